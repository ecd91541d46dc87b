#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/objects/ObjectHandle.h"
#include "engine/render/CanvasMapping.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameDiff.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"

#include <SDL_rect.h>
#include <cstdint>
#include <map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class CachedGroup;
class Image;
class Object;
class Placement;
class Scene;
class Text;
class Texture;

// Draws a scene with an SDL renderer: hierarchy order (children over their parent, later siblings
// over earlier ones), active objects only, scale and alpha inherited, overlays last. Placements are
// resolved top-down once per frame.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The output in pixels; sets the canvas mapping.
    void SetOutputSize(int pixelWidth, int pixelHeight);
    const CanvasMapping& Mapping() const { return _mapping; }
    void SetClearColor(Color color) { _clearColor = color; }

    // Clears the output and draws the scene (nothing but the clear colour without one).
    void Draw(const Scene* scene);
    // Drops every cached texture (the device lost them).
    void ClearCaches();
    // Drops the textures of cached groups (render targets lost their pixels); they are redrawn.
    void DropLayers() { DropLayers(true); }
    // For an output that keeps its pixels from frame to frame (SDL's software renderer): each frame
    // redraws only the rectangles where what is drawn differs from the frame before.
    void SetRedrawsChangesOnly(bool value);
    // The target is drawn by SDL's software renderer. Soft pictures, made small, are then scaled up
    // taking the nearest pixel instead of smoothing (8 ms for a full screen at 1920 x 1080). A cached
    // group copied scaled and blended (a claim panel growing in) is first stretched into a scratch
    // texture without blending, then blended from there unscaled: SDL's software renderer blends
    // while it scales pixel by pixel, three times slower. A new layer texture is not cleared: SDL
    // made it clear (GPU textures start undefined).
    void SetSoftwareDrawing(bool value) { _softwareDrawing = value; }
    // The next frame draws the whole output (it lost its pixels, or nobody knows what it shows).
    void RedrawAll() { _redrawAll = true; }
    // Whether the last frame redrew only some rectangles of the output, and which (none when it
    // drew nothing new); a frame that drew everything answers false.
    bool RedrewPartly() const { return _redrewPartly; }
    const std::vector<SDL_Rect>& Redrawn() const { return _redrawn; }

    SDL_Renderer* Target() const { return _renderer; }
    const RenderStats& Stats() const { return _stats; }
    SpriteCache& Sprites() { return _sprites; }
    TextCache& Texts() { return _texts; }
    FontLibrary& Fonts() { return _fonts; }

private:
    // A placement resolved on the canvas.
    struct Node {
        Vec2 position; // the pivot
        Vec2 scale;
        Vec2 size; // unscaled
        Vec2 pivot;
        Rect WorldRect() const;
    };
    struct Clip {
        bool active = false;
        Rect pixels; // top-left origin
        // This clip narrowed to a rectangle too.
        Clip Within(Rect rect) const;
    };
    struct Deferred {
        const Object* object;
        Node parent;
        float alpha;
    };

    // The texture of a cached group, and what it showed when it was drawn.
    struct Layer {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::size_t signature = 0;
        std::uint64_t lastUsed = 0;
        // The frame (plus one) whose first walk checked the signature.
        std::uint64_t checkedInFrame = 0;
        // The frame (plus one) that first met the group, which draws it directly; the texture is
        // made from the next frame on.
        std::uint64_t metInFrame = 0;
        // Made and not drawn into yet.
        bool fresh = false;
        ObjectHandle owner;
    };

    // What a walk over the scene does: draw, or only gather the pictures or the texts it will draw.
    enum class Collect { None, Pictures, Texts };

    static Node Resolve(const Placement& placement, const Node& parent);
    void Walk(const Scene& scene);
    // Makes (or keeps) the pictures and texts of the hidden subtrees marked ShownLater.
    void MakeShownLaterReady();
    // Draws a cached group's subtree from its texture, redrawing the texture when the subtree
    // changed. False when the group must be drawn directly: clipped to its rectangle (`clipped`)
    // in the frame that first meets it (unless it scales on copy), whose start-up would otherwise
    // pay for making the texture as well as for drawing into it.
    bool DrawCached(const Object& object, const CachedGroup& group, const Node& parent, const Node& node,
                    float alpha, const Clip& clip, bool& clipped);
    // Draws the live parts of a cached group's subtree (they are not in its texture), in hierarchy
    // order, clipped as they would be drawn directly.
    void DrawLive(const Object& object, const Node& node, float alpha, Clip clip);
    Layer* LayerFor(const CachedGroup& group, int width, int height);
    // The group's texture (texture: where it lies on the output, in pixels), drawn again if the
    // subtree changed since; nullptr when the group must be drawn directly. `asShown`: the root is
    // hidden (shown later) and is drawn as it will show.
    Layer* UpdateLayer(const Object& object, const CachedGroup& group, const Node& parent, const Node& node,
                       const SDL_Rect& texture, bool asShown);
    // The layer's texture stretched to width x height in the scratch texture, which the copy then
    // blends from its top-left corner; nullptr when the scratch cannot be made.
    SDL_Texture* Stretched(SDL_Texture* texture, int width, int height);
    // Makes (or keeps) a scratch texture of at least width x height; false when it cannot be made.
    bool KeepScratch(int width, int height);
    void DropLayers(bool all);
    void DrawObject(const Object& object, const Node& parent, float alpha, Clip clip, bool overlayPass);
    // An object's own pictures and texts, then its children, at its resolved node and pixels.
    void DrawContent(const Object& object, const Node& node, Rect pixels, float alpha, Clip clip,
                     bool overlayPass);
    void DrawImage(const Image& image, Rect pixels, float alpha);
    void DrawText(const Text& text, Rect pixels, Vec2 scale, float alpha);
    // A sided picture's texture drawn across a wider rectangle (Sprite::FromSidedSvgAtSize).
    void DrawSided(const Texture& texture, int side, SDL_Rect rect, std::size_t key);
    void ApplyClip(const Clip& clip);
    // Around a draw on the output, called with pass 0, 1, ... until false, drawing each time it is
    // true: while the frame's draws are listed, lists this one and draws nothing; while changed
    // rectangles are redrawn, clips the draw to each one it touches in turn; otherwise draws once.
    // `opaque`: the draw paints every pixel of its rectangle (an opaque picture copied unblended).
    bool Emit(SDL_Rect rect, std::size_t key, int pass, bool opaque = false);

    SDL_Renderer* _renderer;
    CanvasMapping _mapping;
    FontLibrary _fonts;
    SpriteCache _sprites;
    TextCache _texts;
    RenderStats _stats;
    Color _clearColor{0.07f, 0.09f, 0.16f, 1};
    std::vector<Deferred> _overlays;
    std::map<const CachedGroup*, Layer> _layers;
    // Where a scaled group's texture is stretched before it is blended (SetSoftwareDrawing).
    struct Scratch {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    } _scratch;
    // Pixels of the drawing target's top-left corner, while a cached group draws into its texture.
    Vec2 _offset{0, 0};
    Collect _collect = Collect::None;
    const Scene* _lastScene = nullptr;
    std::uint64_t _rasterizedLastFrame = 0;
    // The cached group being drawn into its texture (drawn directly, not from that texture).
    const Object* _layerRoot = nullptr;
    // The layer root is drawn at its own scale 1 (its group scales on copy).
    bool _layerUnscaled = false;
    bool _changesOnly = false;
    bool _softwareDrawing = false;
    bool _closeFonts = false;
    // A hidden subtree's texture is being drawn as it will show (UpdateLayer).
    bool _preparing = false;
    bool _redrawAll = true;
    bool _listing = false;
    std::vector<FrameDiff::Record> _records;
    std::vector<FrameDiff::Record> _lastRecords;
    // The clip applied now (output pixels), and the changed rectangle being redrawn.
    Clip _clipNow;
    bool _redrawing = false;
    std::vector<SDL_Rect> _changed;
    std::size_t _nextChanged = 0;
    bool _redrewPartly = false;
    std::vector<SDL_Rect> _redrawn;
    // Hidden subtrees marked ShownLater that the walks met, and whether a new one was met.
    std::vector<ObjectHandle> _shownLater;
    bool _shownLaterMet = false;
};

} // namespace Engine
