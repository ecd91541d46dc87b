#pragma once

#include "engine/core/Color.h"
#include "engine/render/Backdrop.h"
#include "engine/render/CanvasMapping.h"
#include "engine/render/DisplayList.h"
#include "engine/render/DrawPreparer.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameDiff.h"
#include "engine/render/LayerCache.h"
#include "engine/render/ListReplayer.h"
#include "engine/render/RenderStats.h"
#include "engine/render/SceneRecorder.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/StagedRedraw.h"
#include "engine/render/TextCache.h"

#include <SDL_rect.h>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

class Object;
class Scene;

// Draws a scene with an SDL renderer: one walk records the frame's display list, then passes
// prepare its pictures and texts, bring cached groups' textures up to date, find what changed
// since the last frame and replay the list (see README.md).
class Renderer {
public:
    explicit Renderer(SDL_Renderer* renderer);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The output in pixels; sets the canvas mapping.
    void SetOutputSize(int pixelWidth, int pixelHeight);
    const CanvasMapping& Mapping() const { return _mapping; }
    void SetClearColor(Color color) { _clearColor = color; }

    // Clears the output and draws the scene (nothing but the clear colour without one).
    void Draw(const Scene* scene);
    // Pictures drawn coarsely for a first frame (SpriteCache) are refined in the background once a
    // frame is shown: AfterPresent starts that; RefinedReady, asked every frame, says that a frame
    // should be drawn to show them; FinishRefining waits for them (a screenshot) and says whether
    // the next frame shows something new.
    void AfterPresent() { _sprites.StartRefining(); }
    bool RefinedReady() { return _sprites.AdvanceRefining(); }
    bool FinishRefining();
    bool Refining() const { return _sprites.Refining(); }
    // Between frames, after one was presented: makes the pictures and texts of the hidden subtrees
    // marked ShownLater that the walk met (natively on worker threads, in the browser for about
    // `budgetSeconds` a call), and takes in those done. Then draws the textures of those that are
    // cached groups scaled on copy. The frame that shows them finds them made.
    void PrepareAhead(double budgetSeconds);
    // Whether PrepareAhead still has work (a loop that sleeps wakes for it).
    bool PreparingAhead() const;
    // Makes all of it now (tests).
    void FinishAhead();
    // Drops every cached texture (the device lost them).
    void ClearCaches();
    // Drops the textures of cached groups (render targets lost their pixels); they are redrawn.
    void DropLayers();
    // Where only changes are redrawn, a redraw estimated too long for one frame may be spread over
    // the next frames (StagedRedraw): a frame then draws one band of it and nothing else, and the
    // output holds a partial frame until Staging() is false. Off unless allowed, frame by frame.
    void AllowStaging(bool value) { _stagingAllowed = value; }
    bool Staging() const { return _staged.Staging(); }
    // Draws the bands left now (a frame that must be whole follows: a screenshot).
    void FinishStaged();
    // For an output that keeps its pixels from frame to frame (SDL's software renderer): each frame
    // redraws only the rectangles where what is drawn differs from the frame before. Otherwise each
    // frame copies what stayed still from a texture of the output's size (Backdrop) and draws the
    // rest over it.
    void SetRedrawsChangesOnly(bool value);
    // The target is drawn by SDL's software renderer. Soft pictures, made small, are then scaled up
    // taking the nearest pixel instead of smoothing (8 ms for a full screen at 1920 x 1080). A cached
    // group copied scaled and blended (a claim panel growing in) is first stretched into a scratch
    // texture without blending, then blended from there unscaled: SDL's software renderer blends
    // while it scales pixel by pixel, three times slower. A new layer texture is not cleared: SDL
    // made it clear (GPU textures start undefined).
    void SetSoftwareDrawing(bool value);
    // The picture SDL's software renderer draws into (a headless display's): large opaque copies
    // onto it are made in bands on several threads (DirectCopy).
    void SetOutputPicture(SDL_Surface* picture) { _replayer.SetOutput(picture); }
    // The next frame draws the whole output (it lost its pixels, or nobody knows what it shows).
    void RedrawAll() { _redrawAll = true; }
    // Whether the last frame redrew only some rectangles of the output, and which (none when it
    // drew nothing new); a frame that drew everything answers false.
    bool RedrewPartly() const { return _redrewPartly; }
    const std::vector<SDL_Rect>& Redrawn() const { return _redrawn; }
    // Cached groups that were not marked are recorded anyway and compared (SceneRecorder::CheckMarks).
    void CheckMarks(SceneRecorder::UnmarkedChange unmarked) { _recorder.CheckMarks(std::move(unmarked)); }
    // The last frame's display list, prepared.
    const DisplayList& LastList() const { return _list; }

    SDL_Renderer* Target() const { return _renderer; }
    const RenderStats& Stats() const { return _stats; }
    SpriteCache& Sprites() { return _sprites; }
    TextCache& Texts() { return _texts; }
    FontLibrary& Fonts() { return _fonts; }
    const LayerCache& Layers() const { return _layers; }
    LayerCache& Layers() { return _layers; }
    const Backdrop& GetBackdrop() const { return _backdrop; }

private:
    // Notes (or keeps) the pictures and texts of the hidden subtrees marked ShownLater, to be made
    // ahead; their group textures are drawn once those are made.
    void NoteShownLater();
    // The hidden subtrees marked ShownLater still waiting, with the node above each.
    std::vector<std::pair<const Object*, SceneRecorder::Node>> WaitingShownLater();
    // Draws the textures of those that are cached groups scaled on copy: all, or up to the first
    // that had to be drawn; true when none is left to draw.
    bool DrawShownLaterGroups(bool all);
    // Makes together the pictures and texts a list will draw.
    void MakeTogether(const DisplayList& list, bool newScene);
    // Puts refined pictures in place: the groups that drew the coarse ones are recorded again.
    void TakeRefined();
    // Replays the list on the output, only where it changed when only changes are redrawn; a new
    // scene's first frame, which made its pictures too, is spread sooner.
    void Present(const Scene* scene, bool newScene);
    // Clears (where nothing covers them) and replays these rectangles of the list.
    void ReplayRects(const std::vector<SDL_Rect>& changed);
    // Draws the next band of a staged frame; false when there is none to draw.
    bool ContinueStaged(const Scene* scene);

    SDL_Renderer* _renderer;
    CanvasMapping _mapping;
    FontLibrary _fonts;
    SpriteCache _sprites;
    TextCache _texts;
    RenderStats _stats;
    LayerCache _layers;
    SceneRecorder _recorder;
    DrawPreparer _preparer;
    ListReplayer _replayer;
    Backdrop _backdrop;
    Color _clearColor{0.07f, 0.09f, 0.16f, 1};
    DisplayList _list;
    // The last frame's scene, by serial (0: none): a new one may be made where the old one lay.
    std::uint64_t _lastScene = 0;
    bool _changesOnly = false;
    bool _softwareDrawing = false;
    bool _closeFonts = false;
    bool _shownLaterGroupsDue = false;
    bool _returnFreed = false;
    bool _madeInFrame = false; // the last frame drawn made pictures or texts itself
    bool _redrawAll = true;
    bool _stagingAllowed = false;
    StagedRedraw _staged;
    std::vector<FrameDiff::Record> _records;
    std::vector<FrameDiff::Record> _lastRecords;
    bool _redrewPartly = false;
    std::vector<SDL_Rect> _redrawn;
};

} // namespace Engine
