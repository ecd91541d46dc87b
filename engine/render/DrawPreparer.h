#pragma once

#include "engine/render/DisplayList.h"

#include <cstdint>

namespace Engine {

class SpriteCache;
class TextCache;

// The preparation pass: gathers the pictures and texts a list will draw, so they are made together
// (the batch), then turns every command into the plain draws it makes, its textures found (or made
// one by one when the batch missed them).
class DrawPreparer {
public:
    DrawPreparer(SpriteCache& sprites, TextCache& texts) : _sprites(sprites), _texts(texts) {}
    // Soft pictures, made small, are then scaled up taking the nearest pixel.
    void SetSoftwareDrawing(bool value) { _softwareDrawing = value; }

    // Notes every picture, or every text, of the list and of its groups' lists.
    void WantPictures(const DisplayList& list);
    void WantTexts(const DisplayList& list);
    // Keeps the list's pictures and texts (its groups' too) through the next `frames` frames.
    void Hold(const DisplayList& list, std::uint64_t frames);
    // Notes every picture and text of the list to be made ahead of the frame that shows them, each
    // held (made or once made) through the next `heldFrames` frames.
    void WantAhead(const DisplayList& list, std::uint64_t heldFrames);
    // Whether what the command draws is made: preparing it would make nothing.
    bool Made(const DrawCommand& command) const;
    // Fills the draws of the list and of its groups' lists from their commands (a group's recording
    // kept from an earlier frame keeps its draws).
    void Resolve(DisplayList& list);

private:
    void ResolvePicture(const DrawCommand& command, std::vector<Draw>& draws);
    void ResolveText(const DrawCommand& command, std::vector<Draw>& draws);

    SpriteCache& _sprites;
    TextCache& _texts;
    bool _softwareDrawing = false;
};

} // namespace Engine
