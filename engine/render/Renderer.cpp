#include "engine/render/Renderer.h"

#include "engine/core/FreedMemory.h"
#include "engine/core/WorkerThreads.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/render/CoveredCommands.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <utility>

namespace Engine {

namespace {
// After a batch of this many texts the fonts are closed, as after a new scene's: a text or two
// made now and then (a counter) keeps its fonts open.
constexpr std::size_t CloseFontsAfterTexts = 8;
// Well within the frames after which the caches drop what was not used.
constexpr std::uint64_t KeepReadyEveryFrames = 64;
// Half-way between the caches' drops of what went unused for long.
constexpr std::uint64_t ReturnFreedEveryFrames = 64;
// Where workers make what shows later, the main thread makes their textures this long a frame.
constexpr double AheadTexturesSecondsPerFrame = 0.001;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point& mark) {
    const Clock::time_point now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - mark).count();
    mark = now;
    return seconds;
}

// A scene by serial (0: none): a new one may be made where the old one lay.
std::uint64_t SerialOf(const Scene* scene) {
    return scene ? scene->Serial() : 0;
}
} // namespace

Renderer::Renderer(SDL_Renderer* renderer)
    : _renderer(renderer), _sprites(renderer), _texts(renderer, _fonts), _layers(renderer, _stats),
      _recorder(_mapping, _layers, _stats), _preparer(_sprites, _texts), _replayer(renderer, _layers, _stats),
      _backdrop(renderer, _replayer, _stats) {
    _recorder.SetTextSizeChanging(
        [this](const std::string& text, bool outlined) { return _texts.SizeKeepsChanging(text, outlined); });
}

void Renderer::SetOutputSize(int pixelWidth, int pixelHeight) {
    _mapping = CanvasMapping(pixelWidth, pixelHeight);
    _redrawAll = true;
}

void Renderer::SetRedrawsChangesOnly(bool value) {
    _changesOnly = value;
    _redrawAll = true;
    if (value)
        _backdrop.Release();
}

void Renderer::SetSoftwareDrawing(bool value) {
    _softwareDrawing = value;
    _preparer.SetSoftwareDrawing(value);
    _layers.SetSoftwareDrawing(value);
}

void Renderer::ClearCaches() {
    _staged.Abandon();
    _sprites.Clear();
    _texts.Clear();
    _layers.Drop(true);
    _redrawAll = true;
}

void Renderer::MakeTogether(const DisplayList& list, bool newScene) {
    _preparer.WantPictures(list);
    // The old scene's pictures (and then texts) go before the new one's are made.
    if (newScene)
        _sprites.DropUnwanted();
    // The texts' workers open their fonts and lay them out while this thread makes the pictures'
    // textures; then it lays out texts too while workers draw the pictures.
    _preparer.WantTexts(list);
    _texts.StartWanted();
    _sprites.StartWanted();
    const std::size_t texts = _texts.FinishWanted();
    _closeFonts = _closeFonts || (texts > 0 && newScene) || texts >= CloseFontsAfterTexts;
    _sprites.FinishWanted();
    if (newScene)
        _texts.DropUnused();
}

bool Renderer::FinishRefining() {
    if (!_sprites.FinishRefining())
        return false;
    _recorder.ForgetKept();
    _layers.ForgetDrawings();
    _redrawAll = true;
    return true;
}

void Renderer::TakeRefined() {
    if (!_sprites.TakeRefined())
        return;
    _recorder.ForgetKept();
    // Refined pictures take the place of coarse ones under the same names: nothing is lent.
    _layers.ForgetDrawings();
    _redrawAll = true;
}

void Renderer::Draw(const Scene* scene) {
    Clock::time_point mark = Clock::now();
    _stats.spans = {};
    const std::uint64_t pictures = _sprites.Rasterizations();
    const std::uint64_t texts = _texts.Rasterizations();
    // The frame after texts were made together closes the fonts (not the frame itself, which a
    // player waits for); a text made later opens its font again.
    if (std::exchange(_closeFonts, false))
        _fonts.CloseAll();
    // A frame spread over several: this one draws its next band, nothing else.
    if (ContinueStaged(scene)) {
        _stats.spans.replay = SecondsSince(mark);
        return;
    }
    TakeRefined();
    _stats.spans.refine = SecondsSince(mark);
    const bool newScene = SerialOf(scene) != _lastScene;
    // The old scene's cached groups go before the new one is recorded, which meets its groups anew.
    if (scene && newScene) {
        _layers.Drop(true);
        _recorder.ForgetKept();
    }
    _stats.drawCalls = 0;
    _stats.objectsVisited = 0;
    _list.Clear();
    if (scene) {
        _recorder.Record(*scene, _list);
        const Vec2 output = _mapping.OutputSize();
        CoveredCommands::Cull(_list, {0, 0, static_cast<int>(output.x), static_cast<int>(output.y)}, _sprites,
                              _texts);
    }
    _stats.spans.record = SecondsSince(mark);
    // The pictures a frame shows that are not made yet (a new scene's, a page's that was not
    // prepared ahead) are rasterised together on worker threads, and its texts too, before the
    // frame draws, rather than one after another as the draws meet them.
    if (scene && !newScene)
        _layers.Lend(_list, _preparer);
    if (scene)
        MakeTogether(_list, newScene);
    // Subtrees shown later have theirs made while still hidden (after this frame), and kept used
    // so they stay made.
    if (_recorder.TakeShownLaterMet() || _stats.framesDrawn % KeepReadyEveryFrames == 0)
        NoteShownLater();
    if (newScene)
        _redrawAll = true;
    _lastScene = SerialOf(scene);
    _stats.spans.make = SecondsSince(mark);
    _preparer.Resolve(_list);
    _stats.spans.resolve = SecondsSince(mark);
    _layers.Update(_list, _preparer, _replayer);
    _stats.spans.layers = SecondsSince(mark);
    Present(scene, newScene);
    _sprites.EndFrame();
    _texts.EndFrame();
    if (_stats.framesDrawn % 64 == 0) {
        _layers.Drop(false);
        _replayer.ReleaseUnused();
    }
    // What the caches dropped is given back between frames, now and then: it takes 0.3 ms on
    // average (up to 3 ms on a busy machine), and never in a new scene's first frame, the slowest.
    // After that frame too, which dropped the old scene's pictures, texts and layers: else what a
    // scene holds depends on where the frame count stood when it opened (a megabyte either way).
    _returnFreed = _returnFreed || newScene ||
                   (_stats.framesDrawn % ReturnFreedEveryFrames == ReturnFreedEveryFrames / 2);
    ++_stats.framesDrawn;
    _stats.picturesMade = _sprites.Rasterizations() - pictures;
    _stats.textsMade = _texts.Rasterizations() - texts;
    _madeInFrame = newScene || _stats.picturesMade > 0 || _stats.textsMade > 0;
    _stats.spans.replay = SecondsSince(mark);
}

void Renderer::Present(const Scene* scene, bool newScene) {
    _stats.pixelsRedrawn = 0;
    _stats.pixelsCleared = 0;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, ColorChannel(_clearColor.r), ColorChannel(_clearColor.g),
                           ColorChannel(_clearColor.b), 255);
    const Vec2 output = _mapping.OutputSize();
    if (!_changesOnly || !scene) {
        // Whatever made the output redraw everything may have changed what the backdrop shows.
        if (_redrawAll)
            _backdrop.Invalidate();
        _redrawAll = _changesOnly;
        _redrewPartly = false;
        _redrawn.clear();
        _stats.pixelsRedrawn = static_cast<std::uint64_t>(output.x) * static_cast<std::uint64_t>(output.y);
        if (!_changesOnly &&
            _backdrop.Present(_list, static_cast<int>(output.x), static_cast<int>(output.y), _clearColor)) {
            SDL_RenderSetClipRect(_renderer, nullptr);
            return;
        }
        // A draw that paints every pixel (a full-screen background) leaves nothing to clear.
        const SDL_Rect whole{0, 0, static_cast<int>(output.x), static_cast<int>(output.y)};
        if (ListReplayer::LastCovering(_list, whole) == _list.draws.size()) {
            _stats.pixelsCleared = _stats.pixelsRedrawn;
            SDL_RenderClear(_renderer);
        }
        _replayer.ReplayAll(_list);
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    _records.clear();
    FrameDiff::RecordsOf(_list, _records);
    std::vector<SDL_Rect> changed;
    const SDL_Rect whole{0, 0, static_cast<int>(output.x), static_cast<int>(output.y)};
    if (_redrawAll)
        changed.push_back(whole);
    else
        changed = FrameDiff::Changed(_lastRecords, _records);
    // Draws reach past the output's edges; what is redrawn (and shown) stays inside it.
    std::erase_if(changed, [&whole](SDL_Rect& rect) { return !SDL_IntersectRect(&rect, &whole, &rect); });
    _redrewPartly = !_redrawAll;
    _redrawAll = false;
    _redrawn = changed;
    std::swap(_records, _lastRecords);
    // The next frames compare with this list: the output shows it once its bands are drawn.
    ReplayRects(_stagingAllowed ? _staged.Begin(_list, changed, static_cast<int>(output.y), newScene)
                                : changed);
}

void Renderer::ReplayRects(const std::vector<SDL_Rect>& changed) {
    if (!changed.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, ColorChannel(_clearColor.r), ColorChannel(_clearColor.g),
                               ColorChannel(_clearColor.b), 255);
        // Where a draw paints every pixel (a full-screen background), clearing first would only be
        // painted over.
        for (const SDL_Rect& rect : changed) {
            const std::uint64_t pixels =
                static_cast<std::uint64_t>(rect.w) * static_cast<std::uint64_t>(rect.h);
            _stats.pixelsRedrawn += pixels;
            if (ListReplayer::LastCovering(_list, rect) < _list.draws.size())
                continue;
            SDL_RenderFillRect(_renderer, &rect);
            _stats.pixelsCleared += pixels;
        }
        _replayer.ReplayChanged(_list, changed);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
}

bool Renderer::ContinueStaged(const Scene* scene) {
    if (!_staged.Staging())
        return false;
    // A second new scene, a lost output, or a frame that must be whole (a screenshot): the bands
    // left are of no use, or are drawn now.
    const bool sameScene = SerialOf(scene) == _lastScene;
    if (!sameScene || _redrawAll) {
        _staged.Abandon();
        return false;
    }
    _stats.pixelsRedrawn = 0;
    _stats.pixelsCleared = 0;
    do
        ReplayRects(_staged.Next());
    while (!_stagingAllowed && _staged.Staging());
    return true;
}

void Renderer::FinishStaged() {
    while (_staged.Staging())
        ReplayRects(_staged.Next());
}

void Renderer::DropLayers() {
    // A staged list draws from them: the output is redrawn whole instead.
    if (_staged.Staging()) {
        _staged.Abandon();
        _redrawAll = true;
    }
    _layers.Drop(true);
}

std::vector<std::pair<const Object*, SceneRecorder::Node>> Renderer::WaitingShownLater() {
    std::vector<ObjectHandle>& shownLater = _recorder.ShownLater();
    // One no longer expected is forgotten: what was made for it is left to go unused.
    std::erase_if(shownLater, [this](const ObjectHandle& handle) {
        return !handle.Alive() || !_recorder.StillShownLater(*handle.Get());
    });
    std::vector<std::pair<const Object*, SceneRecorder::Node>> waiting;
    for (const ObjectHandle& handle : shownLater) {
        const Object* object = handle.Get();
        // Shown ones are drawn, and so made, as usual.
        if (object && !object->ActiveSelf())
            waiting.emplace_back(object, _recorder.ParentNode(*object));
    }
    return waiting;
}

void Renderer::NoteShownLater() {
    const auto waiting = WaitingShownLater();
    if (waiting.empty())
        return;
    // Each at the scale its group's texture will be drawn at (a tween may have left it shrunk).
    DisplayList hidden;
    for (const auto& [object, parent] : waiting)
        _recorder.RecordHidden(*object, parent, hidden);
    // Kept until they are made ready again, whatever the frames between them leave behind.
    _preparer.WantAhead(hidden, KeepReadyEveryFrames + 1);
    _shownLaterGroupsDue = true;
}

void Renderer::PrepareAhead(double budgetSeconds) {
    // A frame that made pictures or texts of its own (a new scene, a page opened, a ball called)
    // leaves this to the frames after it, and the freed memory goes back in a frame of its own:
    // else one frame carries all three. All of it follows the first frame, which nothing awaits.
    const bool afterFirst = _stats.framesDrawn > 1;
    if (std::exchange(_madeInFrame, false) && afterFirst)
        return;
    Clock::time_point mark = Clock::now();
    if (std::exchange(_returnFreed, false)) {
        FreedMemory::Return();
        ++_stats.freedReturns;
        if (afterFirst) {
            _stats.spans.ahead += SecondsSince(mark);
            return;
        }
    }
    // A first start's coarse pictures are refined first: they show already.
    if (_sprites.Refining())
        return;
    // With threads only the textures are made here, a slice a frame.
    const double slice =
        WorkerThreads::Available ? std::min(budgetSeconds, AheadTexturesSecondsPerFrame) : budgetSeconds;
    const auto until = TextCache::Clock::now() + std::chrono::duration_cast<TextCache::Clock::duration>(
                                                     std::chrono::duration<double>(std::max(slice, 0.0)));
    // Pictures first: natively their workers then run beside the texts' thread.
    const bool pictures = _sprites.PrepareAhead(budgetSeconds);
    const bool texts = _texts.PrepareAhead(until);
    if (!pictures && !texts && _shownLaterGroupsDue)
        _shownLaterGroupsDue = !DrawShownLaterGroups(false);
    _stats.spans.ahead += SecondsSince(mark);
}

bool Renderer::PreparingAhead() const {
    return _sprites.PreparingAhead() || _texts.PreparingAhead() || _shownLaterGroupsDue || _returnFreed;
}

void Renderer::FinishAhead() {
    _sprites.FinishAhead();
    _texts.FinishAhead();
    if (std::exchange(_shownLaterGroupsDue, false))
        DrawShownLaterGroups(true);
}

bool Renderer::DrawShownLaterGroups(bool all) {
    // A group that scales on copy has its texture drawn too, as it will show, and kept while it waits:
    // the frame that shows it only copies it. One a call unless all are asked for: the four claim
    // panels' textures drawn in one go made a frame of their own.
    for (const auto& [object, parent] : WaitingShownLater()) {
        CachedGroupRecording group;
        if (!_recorder.RecordHiddenGroup(*object, parent, group))
            continue;
        _preparer.Hold(group.list, KeepReadyEveryFrames + 1);
        _preparer.Resolve(group.list);
        const std::uint64_t drawn = _stats.layersDrawn;
        if (_layers.UpdateShown(group, _preparer, _replayer) && _softwareDrawing)
            _layers.KeepScratch(group.where.texture.w, group.where.texture.h);
        if (!all && _stats.layersDrawn != drawn)
            return false;
    }
    return true;
}

} // namespace Engine
