#pragma once

#include "engine/objects/ObjectHandle.h"
#include "engine/render/DisplayList.h"
#include "engine/render/FrameDiff.h"
#include "engine/render/LayerReuse.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class DrawPreparer;
class ListReplayer;
struct RenderStats;

// The layer pass: the textures of cached groups. A group's texture is drawn again from its nested
// list only when what the list draws (its signature) changed; nested groups are brought up to date
// first, so a change in one card redraws that card and recomposes the outer group from the others'.
// Groups that draw the same pixels (the same claim panel on four cards) share one texture; one
// that changes gets its own again before it is drawn.
class LayerCache {
public:
    // Groups met before that get their first texture in one frame; the rest wait for later frames.
    static constexpr int NewLayersPerFrame = 2;

    LayerCache(SDL_Renderer* renderer, RenderStats& stats) : _renderer(renderer), _stats(stats) {}
    // A new texture is then not cleared (SDL's software renderer makes it clear; GPU textures start
    // undefined), and a scaled copy of a non-opaque group is stretched before it is blended.
    void SetSoftwareDrawing(bool value) { _softwareDrawing = value; }
    // A kept texture is drawn again only where its list changed (on by default); off, in full.
    void SetRedrawsChangesOnly(bool value) { _changesOnly = value; }

    // Whether the group is drawn directly this frame, being met for the first time (its start-up
    // would otherwise pay for making the texture as well as for drawing into it), or waiting for
    // its texture behind the NewLayersPerFrame of this frame. Keeps the group's texture in use.
    bool DrawsDirectly(const void* group, const ObjectHandle& owner);
    // The group's texture could not be made lately: it is drawn directly.
    bool Failed(const void* group) const;
    // Lends the unchanged commands of the list's groups recorded again the draws their layers were
    // last drawn from (LayerReuse), before the frame's pictures and texts are made.
    void Lend(DisplayList& list, const DrawPreparer& preparer);
    // Lends nothing until the layers are drawn again (pictures changed under the same names).
    void ForgetDrawings();
    // Brings every group of the list up to date and completes the draws that copy them. A kept
    // recording is prepared again before its texture is drawn again (its pictures may have gone).
    void Update(DisplayList& list, DrawPreparer& preparer, ListReplayer& replayer);
    // Draws a hidden group's texture as it will show; false when it cannot be made.
    bool UpdateShown(CachedGroupRecording& group, DrawPreparer& preparer, ListReplayer& replayer);
    // The texture stretched to width x height in the scratch texture, whose top-left corner the
    // copy then blends from; nullptr when the scratch cannot be made.
    SDL_Texture* Stretched(SDL_Texture* texture, int width, int height);
    // Makes (or keeps) a scratch texture of at least width x height; false when it cannot be made.
    bool KeepScratch(int width, int height);
    // Drops every texture, or those unused for a while.
    void Drop(bool all);
    // The groups with a layer, the textures they hold between them (a shared one counts once), and
    // the bytes of those and of the scratch.
    std::size_t Count() const { return _layers.size(); }
    std::size_t Textures() const;
    std::size_t Bytes() const;

private:
    struct Layer {
        std::shared_ptr<Texture> texture;
        std::size_t signature = 0;
        // What its texture shows, wherever the group lies: equal for groups that draw alike.
        std::size_t content = 0;
        std::uint64_t lastUsed = 0;
        // Made and not drawn into yet.
        bool fresh = false;
        bool failed = false;
        ObjectHandle owner;
        // The draws its texture shows, as LayerChanges records them.
        std::vector<FrameDiff::Record> drawn;
        LayerReuse::Drawing drawing;
        // `drawn` says what the texture shows (not once pictures changed under the same names).
        bool drawnKnown = false;
        // Last drawn again only in part: the signature it had before (0: drawn whole or shared since),
        // and the bounds of what was drawn, in its texture's pixels.
        std::size_t signatureBefore = 0;
        SDL_Rect changedInside{};
    };

    // The group's layer with a texture of its size, drawn again if its list changed.
    Layer* Bring(CachedGroupRecording& group, DrawPreparer& preparer, ListReplayer& replayer);
    std::size_t SignatureOf(CachedGroupRecording& group, DrawPreparer& preparer, ListReplayer& replayer);
    // The changed rectangles of a layer that can be drawn in part; false when it is drawn whole.
    bool FindChanged(const Layer& layer, const CachedGroupRecording& group);
    // The group's layer, its texture kept while it has the group's owner and size.
    Layer& LayerFor(const CachedGroupRecording& group);
    // Gives the layer the texture of another that shows the same content; false when none does.
    bool Share(Layer& layer, const CachedGroupRecording& group, std::size_t content);
    // Gives the layer a texture of its own to draw into; false when it cannot be made.
    bool OwnTexture(Layer& layer, const CachedGroupRecording& group);

    SDL_Renderer* _renderer;
    RenderStats& _stats;
    bool _softwareDrawing = false;
    bool _changesOnly = true;
    // Reused from layer to layer.
    std::vector<FrameDiff::Record> _records;
    std::vector<SDL_Rect> _changed;
    std::map<const void*, Layer> _layers;
    Texture _scratch;
    std::uint64_t _scratchUsed = 0;
    std::uint64_t _newLayersFrame = 0;
    int _newLayers = 0;
};

} // namespace Engine
