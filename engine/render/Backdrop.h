#pragma once

#include "engine/core/Color.h"
#include "engine/render/DisplayList.h"
#include "engine/render/FrameDiff.h"
#include "engine/render/Texture.h"

#include <SDL_rect.h>
#include <cstddef>
#include <vector>

struct SDL_Renderer;

namespace Engine {

class ListReplayer;
struct RenderStats;

// Keeps the still part of a frame composed, for an output that must be painted in full every frame
// (a GPU back buffer). The draws that settled (unchanged since the last frame, or changed once where
// nothing changed before) go into an output-sized texture, each only while no earlier draw left out
// of it overlaps it, so every pixel sees its draws in the order the list gives them. The texture is brought
// up to date only where its own draws changed; the frame is then one opaque copy of it and the draws left
// out, in order.
class Backdrop {
public:
    Backdrop(SDL_Renderer* renderer, ListReplayer& replayer, RenderStats& stats)
        : _renderer(renderer), _replayer(replayer), _stats(stats) {}

    // What the texture holds is no longer known (a new scene, dropped caches, lost render targets,
    // refined pictures): the next frame composes it anew.
    void Invalidate() { _composed = false; }
    // Frees the texture (an output that keeps its own pixels has no use for it).
    void Release();

    // Paints the whole output (the renderer's default target) as replaying the list on it, cleared
    // to `clear`, would. False when it drew nothing, the caller replaying the list instead: no draw
    // was unchanged since the last frame (a new scene's first), or the texture could not be made.
    bool Present(const DisplayList& list, int width, int height, Color clear);

    // Of the last frame: the draws taken from the texture, and its pixels composed again.
    std::size_t HeldDraws() const { return _held.draws.size(); }
    std::uint64_t ComposedPixels() const { return _composedPixels; }
    std::size_t Bytes() const { return _texture.Bytes(); }

private:
    // Splits the list into the draws the texture holds and the rest; false when none is held.
    bool Split(const DisplayList& list);
    bool EnsureTexture(int width, int height);
    // Brings the texture up to date with the held draws.
    void Compose(int width, int height, Color clear);

    SDL_Renderer* _renderer;
    ListReplayer& _replayer;
    RenderStats& _stats;
    Texture _texture;
    bool _composed = false;
    std::uint64_t _composedPixels = 0;
    // Every draw of the last frame, to tell which of this frame's are unchanged.
    std::vector<FrameDiff::Record> _lastRecords;
    std::vector<FrameDiff::Record> _records;
    std::vector<std::size_t> _drawOfRecord;
    // The draws composed in the texture, as of its last composing, and those it is to hold now.
    std::vector<FrameDiff::Record> _composedRecords;
    std::vector<FrameDiff::Record> _heldRecords;
    DisplayList _held;
    DisplayList _rest;
    std::vector<bool> _keptBefore;
    std::vector<bool> _keptNow;
    std::vector<bool> _changedInside;
    std::vector<SDL_Rect> _out;
    // Where the last frame's draws left out lay.
    std::vector<SDL_Rect> _lastOut;
    // Where the draws that changed lie, this frame's and the last's.
    std::vector<SDL_Rect> _changed;
    std::vector<SDL_Rect> _lastChanged;
};

} // namespace Engine
