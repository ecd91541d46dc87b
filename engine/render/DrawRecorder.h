#pragma once

#include "engine/core/Color.h"
#include "engine/render/TextAlign.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Sprite;

// What a component tells the drawing walk about its object, through Component::Record: the
// pictures and texts it draws, in component order, and the drawing hints it bears. The walk asks
// every component of an object once, then decides; a new drawable needs no change in the walk.
class DrawRecorder {
public:
    struct TextLook {
        const std::string* text = nullptr;
        int fontSize = 0;
        TextAlign align = TextAlign::Center;
        TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
        bool wrap = false;
        int outlineWidth = 0;
        Color color;        // fill, tint applied
        Color outlineColor; // tint applied
        // Made at its size at scale 1 and drawn scaled from there while smaller (or a bounce larger).
        bool madeAtOwnSize = false;
    };
    struct Item {
        const Sprite* sprite = nullptr; // a picture (or, empty, a filled rectangle), else a text
        Color color;
        bool preserveAspect = false;
        TextLook text;
        // Made at the size it has at its object's own scale 1, drawn scaled from there.
        bool madeAtOwnSize = false;
    };

    // A picture tinted by `color`; an empty sprite fills the rectangle with the colour.
    void Picture(const Sprite& sprite, Color color, bool preserveAspect, bool madeAtOwnSize = false) {
        _items.push_back({&sprite, color, preserveAspect, {}, madeAtOwnSize});
    }
    void Text(const TextLook& look) { _items.push_back({nullptr, {}, false, look}); }
    // Children are clipped to the object's rectangle.
    void ClipChildren() { _clipsChildren = true; }
    // Everything the object and its descendants draw is this transparent too.
    void MultiplyAlpha(float alpha) { _alphas.push_back(alpha); }
    // The subtree is drawn once into a texture (`group` names it) and copied while unchanged; a
    // group that has not come to life yet is drawn directly.
    void CacheGroup(const void* group, bool opaque, bool scalesOnCopy, bool created);
    // Left out of the textures of the groups above, drawn over the outermost one's copy.
    void KeepLive() { _live = true; }
    // Drawn after everything else, unclipped by its ancestors.
    void FloatOver() { _overlay = true; }
    // Hidden now; its pictures and texts are made while it waits.
    // `renewals`: how often what it holds was changed while hidden (ShownLater::Renew).
    void ShowLater(std::uint64_t renewals = 0) {
        _shownLater = true;
        _shownLaterRenewals = renewals;
    }

    // For the walk.
    void Begin();
    const std::vector<Item>& Items() const { return _items; }
    bool ClipsChildren() const { return _clipsChildren; }
    // `alpha` times every factor, in the order the components gave them.
    float ApplyAlpha(float alpha) const;
    // The factors ApplyAlpha multiplies by, in its order.
    const std::vector<float>& Alphas() const { return _alphas; }
    const void* Group() const { return _group; }
    bool GroupCreated() const { return _groupCreated; }
    bool GroupOpaque() const { return _groupOpaque; }
    bool GroupScalesOnCopy() const { return _groupScalesOnCopy; }
    bool Live() const { return _live; }
    bool Overlay() const { return _overlay; }
    bool ShownLater() const { return _shownLater; }
    std::uint64_t ShownLaterRenewals() const { return _shownLaterRenewals; }

private:
    std::vector<Item> _items;
    std::vector<float> _alphas;
    const void* _group = nullptr;
    bool _groupOpaque = false;
    bool _groupScalesOnCopy = false;
    bool _groupCreated = false;
    bool _clipsChildren = false;
    bool _live = false;
    bool _overlay = false;
    bool _shownLater = false;
    std::uint64_t _shownLaterRenewals = 0;
};

} // namespace Engine
