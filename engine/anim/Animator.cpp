/*
 * Drives an object's position, scale, alpha and colour from the clip of its current state.
 * SetInteger picks a transition and Enter switches state, posing the object at time 0 but leaving
 * the clip's events to OnAnimate, which advances the time, poses through Apply and fires the
 * events it passed. Events run component code that may enter another state in the middle of an
 * advance; the entry counter is how the advance notices and stops. `_state` points into the
 * controller held by `_controller`, so the two have to change together.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/objects/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Engine {

namespace {
// The factor is not clamped in these overloads, because an ease such as OutBack goes past 1: from
// 0 to 10 at 1.1 gives 11.
Vec2 Mix(Vec2 a, Vec2 b, float f) {
    return a + (b - a) * f;
}
Vec3 Mix(Vec3 a, Vec3 b, float f) {
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
}
float Mix(float a, float b, float f) {
    return a + (b - a) * f;
}
Color Mix(Color a, Color b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

// The track's value at time t: held before the first key and after the last; a key's ease shapes
// the way from the previous key to it.
template <class T> T Sample(const std::vector<AnimationClip::Key<T>>& keys, float t) {
    // Needs at least one key, which Apply checks before sampling, and keys in rising time order.
    if (t <= keys.front().time)
        return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const auto& from = keys[i - 1];
        const auto& to = keys[i];
        // With linear keys 0 at 0 s and 10 at 0.5 s, t = 0.125 gives f = 0.25 and the value 2.5.
        // Of two later keys at one time, the second wins from that time on, which makes a jump.
        if (t < to.time) {
            const float span = to.time - from.time;
            const float f = span > 0 ? (t - from.time) / span : 1.0f;
            return Mix(from.value, to.value, ApplyEase(to.ease, f));
        }
    }
    return keys.back().value;
}

// Looks at all states, not just the entry state, since a transition may reach an alpha track
// later.
bool HasAlphaTrack(const AnimatorController& controller) {
    return std::any_of(controller.states.begin(), controller.states.end(),
                       [](const auto& state) { return !state.clip.alpha.empty(); });
}
} // namespace

// Parameters start again from the new controller's defaults. The state is dropped because it
// points into the old controller, and clearing it also lets OnCreate pick the new entry state.
void Animator::SetController(AnimatorControllerPtr controller) {
    _controller = std::move(controller);
    _parameters.clear();
    _state = nullptr;
    _stateTime = 0;
    if (!_controller)
        return;
    for (const auto& parameter : _controller->parameters)
        _parameters.push_back({parameter.name, parameter.defaultValue});
    if (Created())
        OnCreate();
}

void Animator::OnCreate() {
    if (!_controller)
        return;
    // Added here rather than while animating, so the object's components settle before frame one.
    if (HasAlphaTrack(*_controller) && !GetObject().GetComponent<CanvasGroup>())
        GetObject().AddComponent<CanvasGroup>();
    // A state entered by SetInteger before creation is kept. An entry name that matches no state
    // falls back to the first one.
    if (!_state) {
        const auto& states = _controller->states;
        auto entry = std::find_if(states.begin(), states.end(),
                                  [&](const auto& state) { return state.name == _controller->entryState; });
        if (entry == states.end() && !states.empty())
            entry = states.begin();
        if (entry != states.end())
            Enter(&*entry);
    }
}

void Animator::OnEnabled() {
    if (_state)
        Apply();
}

// The value is stored even without a controller. Setting the same value again still takes a
// matching transition, which restarts the clip if it leads to the current state.
void Animator::SetInteger(std::string_view name, int value) {
    auto parameter =
        std::find_if(_parameters.begin(), _parameters.end(), [&](const auto& p) { return p.name == name; });
    if (parameter == _parameters.end())
        _parameters.push_back({std::string(name), value});
    else
        parameter->value = value;
    if (!_controller)
        return;
    const std::string& current = CurrentState();
    // The first match in list order wins, and one call takes at most one transition.
    for (const auto& transition : _controller->transitions) {
        if (transition.parameter != name || transition.value != value)
            continue;
        if (!transition.from.empty() && transition.from != current)
            continue;
        const auto& states = _controller->states;
        auto target = std::find_if(states.begin(), states.end(),
                                   [&](const auto& state) { return state.name == transition.to; });
        if (target == states.end()) {
            Log::Error("Animator of " + GetObject().Name() + " has no state " + transition.to);
            return;
        }
        Enter(&*target);
        return;
    }
}

int Animator::GetInteger(std::string_view name) const {
    for (const auto& parameter : _parameters)
        if (parameter.name == name)
            return parameter.value;
    return 0;
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return _state ? _state->name : none;
}

// Events at time 0 are not fired here but on the next advance with a positive delta.
void Animator::Enter(const AnimatorController::State* state) {
    _state = state;
    _stateTime = 0;
    _eventsFromStart = true;
    ++_entries;
    Apply();
}

void Animator::OnAnimate() {
    if (!_state)
        return;
    const float delta = Time::DeltaTime();
    if (delta <= 0)
        return; // paused: the pose and the events wait
    const AnimatorController::State* state = _state;
    const AnimationClip& clip = state->clip;
    const float duration = clip.duration;
    const float before = _stateTime;
    const bool fromStart = _eventsFromStart;
    // Cleared before any event runs: an event that enters a state sets it again for that state,
    // and clearing it later would lose that state's events at time 0.
    _eventsFromStart = false;

    // With duration 1, a step of 0.25 from 0.9 fires (0.9, 1], then wraps to 0.15 and fires [0,
    // 0.15]. A step longer than the clip fires a full pass for each wrap.
    if (clip.loop && duration > 0) {
        float now = before + delta;
        // Each pass over the end fires the rest of that loop, then the clip starts again at 0.
        bool first = fromStart;
        float from = before;
        while (now >= duration) {
            // After an event entered a state, `_stateTime` belongs to that state and must not be
            // overwritten below.
            if (!FireEvents(state, from, duration, first))
                return;
            now -= duration;
            from = 0;
            first = true;
        }
        _stateTime = now;
        Apply();
        FireEvents(state, from, now, first);
        return;
    }
    // The `fromStart` test gives a clip of zero duration one advance, so its events at time 0
    // still fire.
    if (before >= duration && !fromStart)
        return; // a finished clip holds its last pose
    _stateTime = std::min(before + delta, duration);
    Apply();
    FireEvents(state, before, _stateTime, fromStart);
}

// The open lower end keeps an event lying exactly where one advance stopped from firing again on
// the next.
bool Animator::FireEvents(const AnimatorController::State* state, float from, float to, bool includeFrom) {
    const std::uint64_t entry = _entries;
    for (const auto& event : state->clip.events) {
        const bool inside = (includeFrom ? event.time >= from : event.time > from) && event.time <= to;
        if (!inside)
            continue;
        CallEvent(event.operation);
        // An event that changed the state or hid the object ends this clip's events.
        if (_entries != entry || !GetObject().ActiveInHierarchy())
            return false;
    }
    return true;
}

// Only the first component that has the operation receives it, even if it throws.
void Animator::CallEvent(const std::string& operation) {
    for (const auto& component : GetObject().Components()) {
        if (!component->HasOperation(operation))
            continue;
        try {
            component->CallOperation(operation);
        } catch (const std::exception& e) {
            Log::Error("Exception in animation event " + operation + " of " + GetObject().Name() + ": " +
                       e.what());
        } catch (...) {
            Log::Error("Unknown exception in animation event " + operation + " of " + GetObject().Name());
        }
        return;
    }
    Log::Error("Animation event " + operation + " of " + GetObject().Name() + " has no receiver");
}

// A track without keys leaves its property as the previous state left it; nothing is reset on a
// state change.
void Animator::Apply() {
    if (!_state)
        return;
    const AnimationClip& clip = _state->clip;
    Object& object = GetObject();
    Placement& placement = object.GetPlacement();
    if (!clip.anchoredPosition.empty()) {
        const Vec2 position = Sample(clip.anchoredPosition, _stateTime);
        if (placement.AnchoredPosition() != position)
            placement.SetAnchoredPosition(position);
    }
    if (!clip.scale.empty()) {
        const Vec3 scale = Sample(clip.scale, _stateTime);
        if (placement.LocalScale() != scale)
            placement.SetLocalScale(scale);
    }
    if (!clip.alpha.empty()) {
        auto* group = object.GetComponent<CanvasGroup>();
        if (!group)
            group = &object.AddComponent<CanvasGroup>();
        group->SetAlpha(Sample(clip.alpha, _stateTime));
    }
    if (!clip.color.empty())
        if (auto* graphic = object.GetComponent<Graphic>())
            graphic->SetColor(Sample(clip.color, _stateTime));
}

} // namespace Engine
