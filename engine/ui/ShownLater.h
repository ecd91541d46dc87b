#pragma once

#include "engine/objects/Component.h"
#include "engine/render/DrawRecorder.h"

#include <cstdint>
#include <string>
#include <utility>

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
    // A page that a later scene may open on (the setup page, which PLAY AGAIN opens in a new menu):
    // what it was last made of is remembered under this name, across scenes, for a stand-in.
    void RememberAs(std::string name) { _rememberedAs = std::move(name); }
    // A hidden subtree that stands for a remembered page of another scene (under the button that
    // leads there): the page's pictures and texts are made ahead with it, so the scene's first
    // frame finds them made. Nothing is made when nothing was remembered under the name.
    void StandFor(std::string name) {
        _standsFor = std::move(name);
        MarkForRedraw();
    }
    void Record(DrawRecorder& recorder) const override {
        if (_expected)
            recorder.ShowLater(_renewals, _rememberedAs, _standsFor);
    }

private:
    bool _expected = true;
    std::uint64_t _renewals = 0;
    std::string _rememberedAs;
    std::string _standsFor;
};
template <> inline constexpr ComponentRole RoleOf<ShownLater> = ComponentRole::ShownLater;

} // namespace Engine
