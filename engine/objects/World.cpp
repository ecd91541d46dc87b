/*
 * Runs the game frame by frame and manages the lifetime of scenes, objects and component
 * registrations. Step advances the clock, runs component steps, timers and routines, and leaves
 * requested scene changes and queued destruction to its end. Components are listed by raw pointer
 * with their index stored in them; leaving only nulls a slot, and Compact closes the gaps later,
 * so index loops keep their place while components come and go. SecondsUntilDue reads the same
 * state to tell how long the next frame can wait.
 */
#include "engine/objects/World.h"

#include "engine/core/ChangeTracker.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/ObjectRegistry.h"
#include "engine/objects/Scene.h"
#include "engine/objects/Template.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

World::World() : World(Context::Current()) {}

World::World(Context& context) : _context(context), _previous(context.CurrentWorld()) {
    _context.SetCurrentWorld(this);
}

World::~World() {
    if (_scene) {
        // Moving the roots out empties the scene's own list first, so code that runs during the
        // teardown finds no dying roots in it.
        auto roots = std::move(_scene->_roots);
        for (auto& root : roots)
            DestroyNow(std::move(root));
    }
    _scene.reset();
    // Components of objects that live on outside any scene no longer have a world to leave.
    for (Component* component : _components)
        if (component)
            component->_registeredIn = nullptr;
    _components.clear();
    _firstFramePending.clear();
    // Restores the world that was current when this one was made, so nested worlds have to end in
    // the reverse order of their making.
    _context.SetCurrentWorld(_previous);
}

World& World::Current() {
    Context* context = Context::CurrentOrNull();
    if (!context || !context->CurrentWorld())
        throw std::logic_error("No world is running");
    return *context->CurrentWorld();
}

bool World::HasCurrent() {
    const Context* context = Context::CurrentOrNull();
    return context && context->CurrentWorld();
}

void World::RegisterScene(int index, std::string name, SceneRecipe recipe) {
    // Registering an index a second time replaces the earlier entry.
    std::erase_if(_scenes, [index](const SceneEntry& s) { return s.index == index; });
    _scenes.push_back({index, std::move(name), std::move(recipe)});
}

const World::SceneEntry* World::FindScene(int index) const {
    auto it = std::find_if(_scenes.begin(), _scenes.end(),
                           [index](const SceneEntry& s) { return s.index == index; });
    return it == _scenes.end() ? nullptr : &*it;
}

std::optional<int> World::SceneIndexOf(std::string_view name) const {
    auto it =
        std::find_if(_scenes.begin(), _scenes.end(), [name](const SceneEntry& s) { return s.name == name; });
    return it == _scenes.end() ? std::nullopt : std::optional<int>(it->index);
}

bool World::LoadScene(int index) {
    if (!FindScene(index)) {
        Log::Error("No scene with index " + std::to_string(index));
        return false;
    }
    // Only notes the request: ChangeScene acts on it late in Step, and a later call before then
    // replaces it.
    _pendingScene = index;
    return true;
}

bool World::LoadScene(std::string_view name) {
    const auto index = SceneIndexOf(name);
    if (!index) {
        Log::Error("No scene named " + std::string(name));
        return false;
    }
    _pendingScene = *index;
    return true;
}

int World::CurrentSceneIndex() const {
    return _scene ? _scene->Index() : -1;
}

std::string World::CurrentSceneName() const {
    return _scene ? _scene->Name() : std::string();
}

bool World::LoadSceneNow(int index) {
    const SceneEntry* entry = FindScene(index);
    if (!entry) {
        Log::Error("No scene with index " + std::to_string(index));
        return false;
    }
    // Cleared before the recipe and the creation steps run, so a LoadScene call made by them stays
    // pending for a later frame.
    _pendingScene.reset();
    if (_scene) {
        // Objects waiting for the end of the frame go with their scene now.
        _destroyQueue.clear();
        auto roots = std::move(_scene->_roots);
        for (auto& root : roots)
            DestroyNow(std::move(root));
        _scene.reset();
    }
    Compact();
    _scheduler.Purge();
    _scene = std::make_unique<Scene>(*this, entry->index, entry->name);
    entry->recipe(*_scene);
    _scene->_alive = true;
    // Indexed, with the size read afresh each time, because code run by BringToLife may add roots
    // and reallocate the vector.
    for (std::size_t i = 0; i < _scene->_roots.size(); ++i)
        _scene->_roots[i]->BringToLife();
    ChangeTracker::Mark();
    if (_sceneLoaded)
        _sceneLoaded();
    return true;
}

Object& World::Spawn(std::string name) {
    // Without a loaded scene an unnamed live one is made, with the same index -1 that
    // CurrentSceneIndex gives for no scene.
    if (!_scene) {
        _scene = std::make_unique<Scene>(*this, -1, "");
        _scene->_alive = true;
    }
    return _scene->AddRoot(std::move(name));
}

Object& World::Instantiate(const Template& recipe, Vec3 position, Object* parent) {
    if (!_scene) {
        _scene = std::make_unique<Scene>(*this, -1, "");
        _scene->_alive = true;
    }
    std::unique_ptr<Object> root = recipe.Build();
    Object& clone = *root;
    if (parent) {
        root->_parent = parent;
        parent->_children.push_back(std::move(root));
    } else {
        _scene->AdoptRoot(std::move(root));
    }
    // The clone is linked to its parent by now, which SetWorldPosition needs to convert the canvas
    // position. SetLocalPosition then keeps the resulting x and y and adds the depth. BringToLife
    // comes last so that creation steps see the final placement.
    clone.RecomputeActive(parent ? parent->_activeInHierarchy : true);
    clone.GetPlacement().SetWorldPosition(position.XY());
    clone.GetPlacement().SetLocalPosition(
        {clone.GetPlacement().AnchoredPosition().x, clone.GetPlacement().AnchoredPosition().y, position.z});
    clone.BringToLife();
    return clone;
}

namespace {
Object* FindTagged(const Object& object, std::string_view tag) {
    // Ends the search for the whole subtree, not just for this object.
    if (!object.ActiveInHierarchy())
        return nullptr;
    if (object.Tag() == tag)
        return const_cast<Object*>(&object);
    for (const auto& child : object.Children())
        if (Object* found = FindTagged(*child, tag))
            return found;
    return nullptr;
}
} // namespace

Object* World::FindWithTag(std::string_view tag) const {
    // An empty tag would otherwise match the first active object whose own tag is empty.
    if (!_scene || tag.empty())
        return nullptr;
    for (const auto& root : _scene->Roots())
        if (Object* found = FindTagged(*root, tag))
            return found;
    return nullptr;
}

// An object whose destruction was requested counts as inactive at once, although it is freed
// later, so its components get no further frame steps.
bool World::ComponentActive(const Component& component) {
    return component._created && component._object->ActiveInHierarchy() &&
           !component._object->DestroyRequested();
}

void World::RegisterComponent(Component& component) {
    if (component._registeredIn)
        return;
    component._registeredIn = this;
    ++_componentsSerial;
    // The stored index lets UnregisterComponent find the slot without a search.
    component._registryIndex = _components.size();
    _components.push_back(&component);
    if (!component._firstFrameDone) {
        component._firstFrameIndex = _firstFramePending.size();
        _firstFramePending.push_back(&component);
    }
}

void World::UnregisterComponent(Component& component) {
    ++_componentsSerial;
    const std::size_t index = component._registryIndex;
    if (index < _components.size() && _components[index] == &component) {
        // Nulled rather than erased, so that a step loop under way neither skips a component nor
        // runs one twice.
        _components[index] = nullptr;
        _componentsDirty = true;
    }
    const std::size_t waiting = component._firstFrameIndex;
    // The index goes stale once the first frame has run and the list has closed up: it may then
    // point at another component's slot, which the pointer comparison protects.
    if (waiting < _firstFramePending.size() && _firstFramePending[waiting] == &component)
        _firstFramePending[waiting] = nullptr;
}

void World::SetCanvasSize(Vec2 size) {
    if (size == _canvasSize)
        return;
    _canvasSize = size;
    ChangeTracker::Mark();
}

std::size_t World::LiveObjectCount() const {
    return Context::Current().GetObjects().LiveCount();
}

void World::Step(double unscaledDelta) {
    _clock.Advance(unscaledDelta);
    // Wake requests last one frame: they are dropped before any step runs, and whoever still needs
    // one asks again.
    _wakeAt.reset();
    if (_inputPhase)
        _inputPhase();
    // First-frame steps go before the frame steps, so a component that gets its OnFirstFrame here
    // can get its OnFrame in the same frame.
    RunFirstFrameSteps();
    RunFrameSteps();
    _scheduler.Run(_clock.Time());
    _routines.Run(_clock.Frame(), _clock.Time());
    RunAnimate();
    // Goes before DestroyQueued because a load clears the destroy queue, whose raw pointers would
    // otherwise outlive the old scene's objects.
    ChangeScene();
    DestroyQueued();
}

void World::WakeAt(double gameTime) {
    // The earliest request wins: 5.0 followed by 3.0 keeps 3.0.
    if (!_wakeAt || gameTime < *_wakeAt)
        _wakeAt = gameTime;
}

std::optional<double> World::SecondsUntilDue() const {
    // A pending scene and a waiting first frame do not depend on game time, so they are answered
    // before the check for a paused clock.
    if (_pendingScene)
        return 0.0;
    for (const Component* component : _firstFramePending)
        if (component && !component->_firstFrameDone && ComponentActive(*component))
            return 0.0;
    const double now = _clock.Time();
    std::optional<double> due = _wakeAt;
    for (const std::optional<double> at : {_scheduler.NextDue(), _routines.NextResume(now)})
        if (at && (!due || *at < *due))
            due = at;
    // While game time stands still, a routine waiting frame by frame (a paused animation) is not
    // due either.
    const float scale = _clock.TimeScale();
    if (!due || scale <= 0)
        return std::nullopt;
    if (*due <= now)
        return 0.0;
    // Converts game time to unscaled time: due at 12, now 10 and scale 0.5 gives 2 / 0.5 = 4
    // seconds. The check above keeps a zero scale out of the division.
    return (*due - now) / scale;
}

void World::RunFirstFrameSteps() {
    const std::size_t count = _firstFramePending.size();
    bool ran = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _firstFramePending[i];
        if (component && !component->_firstFrameDone && ComponentActive(*component)) {
            // Flag and slot are settled before the call, since the step may destroy the component;
            // neither is touched afterwards.
            component->_firstFrameDone = true;
            _firstFramePending[i] = nullptr;
            ran = true;
            component->RunStep(&Component::OnFirstFrame, "OnFirstFrame");
        }
    }
    // Inactive components can wait for long, so the list is rebuilt only in frames where a step
    // ran.
    if (!ran)
        return;
    // The step may have destroyed components or added some: those added wait for the next frame.
    std::erase(_firstFramePending, nullptr);
    for (std::size_t i = 0; i < _firstFramePending.size(); ++i)
        _firstFramePending[i]->_firstFrameIndex = i;
}

void World::RunFrameSteps() {
    // The count is fixed up front: components added by these steps are not visited in this pass.
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component && !(component->_stepsMissing & Component::FrameStepMissing) &&
            component->_firstFrameDone && ComponentActive(*component))
            component->RunStep(&Component::OnFrame, "OnFrame");
    }
}

void World::RunAnimate() {
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        // Does not ask for _firstFrameDone as RunFrameSteps does, so a component added earlier in
        // this frame can animate before its OnFirstFrame.
        if (component && !(component->_stepsMissing & Component::AnimateStepMissing) &&
            ComponentActive(*component))
            component->RunStep(&Component::OnAnimate, "OnAnimate");
    }
}

void World::ChangeScene() {
    if (_pendingScene) {
        const int index = *_pendingScene;
        LoadSceneNow(index);
    }
}

void World::QueueDestroy(Object& object) {
    _destroyQueue.push_back(&object);
}

void World::DestroyQueued() {
    if (_destroyQueue.empty()) {
        Compact();
        return;
    }
    // Handles are taken while every queued object still exists. If a parent and then its child are
    // queued, destroying the parent frees both, and the child's handle resolves to null instead of
    // dangling; an object queued twice is covered the same way.
    std::vector<ObjectHandle> queued;
    for (Object* object : _destroyQueue)
        queued.push_back(object->Handle());
    // Emptied before anything is destroyed, so objects queued during the loop below wait for the
    // next call.
    _destroyQueue.clear();
    for (const ObjectHandle& handle : queued) {
        Object* object = handle.Get();
        if (!object)
            continue;            // went with an ancestor
        object->MarkForRedraw(); // the groups it leaves
        std::unique_ptr<Object> owned = object->DetachFromParent();
        if (owned)
            DestroyNow(std::move(owned));
    }
    Compact();
    _scheduler.Purge();
}

void World::DestroyNow(std::unique_ptr<Object> object) {
    // The object is notified while its tree is still whole; only then is it freed.
    object->NotifyDestroyed();
    object.reset();
    ChangeTracker::Mark();
}

void World::Compact() {
    if (!_componentsDirty)
        return;
    std::erase(_components, nullptr);
    // Closing gaps shifts later entries, so the stored indices are rewritten. Doing this inside a
    // step loop would make it skip components.
    for (std::size_t i = 0; i < _components.size(); ++i)
        _components[i]->_registryIndex = i;
    _componentsDirty = false;
}

} // namespace Engine
