#pragma once

#include "engine/objects/Component.h"
#include "engine/render/DrawRecorder.h"

#include <cstdint>

namespace Engine {

// A drawing hint for a subtree that is hidden now and shown at a moment that must not stutter (a
// page opening, a claim's result panel growing in): once the renderer has met it hidden, it makes
// the subtree's pictures and texts between the frames that follow (Renderer::PrepareAhead), at the
// size they will show, and keeps them while it waits, instead of making them in the frame that
// first shows it. A subtree that is also a cached group scaled on copy then has its texture drawn
// too, as it will show: the frame that shows it only copies it.
// A subtree that can only show at a known moment (a game's result page) is set not expected until
// that moment nears: nothing of it is made or kept before, and what was made goes with the caches'
// leftovers once it is no longer expected.
class ShownLater : public Component {
public:
    ShownLater() { AddRole(ComponentRole::ShownLater); }
    bool Expected() const { return _expected; }
    void SetExpected(bool value) {
        if (value == _expected)
            return;
        _expected = value;
        // The walk that meets it hidden notes it again.
        MarkForRedraw();
    }
    // What the hidden subtree holds changed (a stand-in given the next word to show): it is made
    // again between the frames that follow, not only when its making is next renewed.
    void Renew() {
        ++_renewals;
        MarkForRedraw();
    }
    void Record(DrawRecorder& recorder) const override {
        if (_expected)
            recorder.ShowLater(_renewals);
    }

private:
    bool _expected = true;
    std::uint64_t _renewals = 0;
};
template <> inline constexpr ComponentRole RoleOf<ShownLater> = ComponentRole::ShownLater;

} // namespace Engine
