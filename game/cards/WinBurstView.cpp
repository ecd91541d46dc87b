/*
 * Animates a burst in which the pieces fly outwards from the origin to recorded end points,
 * growing and then fading. OnCreate records the end points before anything moves, Play starts the
 * Burst routine, and Burst updates the pieces once a frame until it hides them. A non-empty
 * _routine marks a burst in progress.
 */
#include "game/cards/WinBurstView.h"

#include "engine/anim/Ease.h"
#include "engine/objects/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace Quendal::Code::Infrastructure::Views {

namespace {

void SetAlpha(Engine::Object& object, float alpha) {
    if (auto* group = object.GetComponent<Engine::CanvasGroup>())
        group->SetAlpha(alpha);
}

} // namespace

void WinBurstView::OnCreate() {
    _ends.clear();
    // A missing piece still gets a zero entry, so that _ends[i] keeps matching _pieces[i] in
    // Burst.
    for (const auto& piece : _pieces)
        _ends.push_back(piece ? piece->GetPlacement().AnchoredPosition() : Engine::Vec2{});
    Hide();
}

void WinBurstView::OnDisabled() {
    _routine.Clear();
    Hide();
}

void WinBurstView::Play() {
    // Two bursts at once would both write the same positions and alphas, so the running one is
    // stopped first.
    if (!_routine.Empty())
        StopRoutine(_routine);
    _routine = StartRoutine(Burst());
}

void WinBurstView::Hide() {
    for (const auto& piece : _pieces)
        if (piece)
            piece->SetActive(false);
    if (_frameGlow)
        _frameGlow->SetActive(false);
}

Engine::Routine WinBurstView::Burst() {
    for (const auto& piece : _pieces)
        if (piece)
            piece->SetActive(true);
    if (_frameGlow)
        _frameGlow->SetActive(true);
    float t = 0;
    for (;;) {
        const float progress = std::min(t / BurstSeconds, 1.0f);
        const float flight = Engine::ApplyEase(Engine::Ease::OutCubic, progress);
        // Full strength for the first half, then gone by the end.
        const float alpha = progress < 0.5f ? 1 : 1 - (progress - 0.5f) * 2;
        // At half time the cubic ease gives a flight of 0.875, so a piece is at 87.5% of its way
        // with scale 0.925. At progress 0.75 its alpha is 0.5.
        for (std::size_t i = 0; i < _pieces.size(); ++i) {
            Engine::Object* piece = _pieces[i].Get();
            if (!piece)
                continue;
            piece->GetPlacement().SetAnchoredPosition({_ends[i].x * flight, _ends[i].y * flight});
            const float scale = 0.4f + 0.6f * flight;
            piece->GetPlacement().SetLocalScale({scale, scale, 1});
            SetAlpha(*piece, alpha);
        }
        if (_frameGlow)
            SetAlpha(*_frameGlow, progress < 0.7f ? 1 : 1 - (progress - 0.7f) / 0.3f);
        // Tested after drawing, so the end state at progress 1 is applied even when a long frame
        // jumps past the duration.
        if (progress >= 1)
            break;
        co_await Engine::NextFrame{};
        t += Engine::Time::DeltaTime();
    }
    Hide();
    // Makes Playing() false again once the burst has run out.
    _routine.Clear();
}

} // namespace Quendal::Code::Infrastructure::Views
