/*
 * Walks a scene's object tree and turns it into a display list of fills, pictures, texts and group
 * copies. Each object is resolved to a node from its parent's node, read through a DrawRecorder
 * shared by depth, and recorded with the alpha and clip inherited from above. A cached group gets
 * a display list of its own, kept by id between frames and recorded again when it is marked or its
 * owner or geometry differs. Live parts stay out of that list, and overlays are put off until the
 * roots are done. Code that still needs its look must raise _depth before recording another
 * object, or the look is overwritten.
 */
#include "engine/render/SceneRecorder.h"

#include "engine/core/Log.h"
#include "engine/objects/Object.h"
#include "engine/objects/Placement.h"
#include "engine/objects/Scene.h"
#include "engine/render/CanvasMapping.h"
#include "engine/render/LayerCache.h"
#include "engine/render/RenderStats.h"

#include <SDL_render.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace Engine {

namespace {
// Compared with "greater than", and only in the pass Record runs when framesDrawn is a multiple of
// 64. A recording last met at frame 10 is past the limit from frame 131 and goes at frame 192.
constexpr std::uint64_t UnmetFramesBeforeDrop = 120;

// Font sizes follow the object's scale in eighth octaves, so a scaling tween rasterises a few
// sizes instead of one per frame; scale 1 stays exact.
float QuantizeScale(float scale) {
    // Returning exactly 1 matters: RecordText compares the result with 1 to tell whether the text
    // is at its own size.
    if (std::fabs(scale - 1.0f) < 1e-4f)
        return 1.0f;
    // A scale of 1.3 is 3.03 eighth octaves, rounds to 3 and gives about 1.297. The scale must be
    // above 0 for the logarithm; RecordText returns before this for a zero scale.
    return std::exp2(std::round(std::log2(scale) * 8.0f) / 8.0f);
}

// A text whose size keeps changing is drawn from its own size up to an eighth octave larger (an
// overshoot's bounce), a shade soft there, rather than rasterised at that size too.
const float MaxTweenUpscale = std::exp2(1.0f / 8.0f) * 1.001f;

int WrappedAlign(TextAlign align) {
    switch (align) {
    case TextAlign::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    // Center shares the return after the switch, which also catches a value outside the enum.
    case TextAlign::Center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// Refills look from one object's components, in their order. Whatever an earlier object left in
// the same look must not be used after this call.
void RecordComponents(const Object& object, DrawRecorder& look) {
    look.Begin();
    for (const auto& component : object.Components())
        component->Record(look);
}
} // namespace

// The pivot point stays at position whatever the scale: size 100 x 50, scale 2 and a centred pivot
// give a rectangle from -100, -50 with extent 200 x 100 around it. A negative scale gives a
// negative extent, which RecordPicture reads as a flip.
Rect SceneRecorder::Node::WorldRect() const {
    const Vec2 scaled = size * scale;
    return {position.x - pivot.x * scaled.x, position.y - pivot.y * scaled.y, scaled.x, scaled.y};
}

SceneRecorder::Node SceneRecorder::Resolve(const Placement& placement, const Node& parent) {
    // The same arithmetic as Placement::WorldRect, from the parent's resolved node.
    const Vec2 parentOrigin{-parent.pivot.x * parent.size.x, -parent.pivot.y * parent.size.y};
    const Vec2 anchorMin = placement.AnchorMin();
    const Vec2 anchorMax = placement.AnchorMax();
    const Vec2 pivot = placement.Pivot();
    const Vec2 min = parentOrigin + anchorMin * parent.size;
    const Vec2 max = parentOrigin + anchorMax * parent.size;
    // The point between the anchors that the anchored position is measured from, in the parent's
    // unscaled units relative to the parent's pivot.
    const Vec2 reference{min.x + (max.x - min.x) * pivot.x, min.y + (max.y - min.y) * pivot.y};
    const Vec3 localScale = placement.LocalScale();
    Node node;
    // Size stays unscaled, as WorldRect applies the accumulated scale once. With a parent 200
    // wide, anchors at 0 and 1 and a placement size of -20, the width is 200 - 20 = 180.
    node.size = (anchorMax - anchorMin) * parent.size + placement.Size();
    node.pivot = pivot;
    node.scale = parent.scale * Vec2{localScale.x, localScale.y};
    node.position = parent.position + parent.scale * (reference + placement.AnchoredPosition());
    return node;
}

// The node that roots are resolved against. With the pivot in the centre, an object anchored at
// 0.5, 0.5 with no anchored position lands on this node's position.
SceneRecorder::Node SceneRecorder::CanvasNode() const {
    Node canvas;
    canvas.size = _mapping.CanvasSize();
    canvas.scale = {1, 1};
    canvas.pivot = {0.5f, 0.5f};
    return canvas;
}

// Resolves the ancestors without the object itself; for a root the result is the canvas node.
SceneRecorder::Node SceneRecorder::ParentNode(const Object& object) const {
    std::vector<const Object*> chain;
    for (const Object* above = object.Parent(); above; above = above->Parent())
        chain.push_back(above);
    Node node = CanvasNode();
    // The chain was gathered from the nearest parent upwards, but each Resolve needs the node
    // above it, so it is walked from the outermost down.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        node = Resolve((*it)->GetPlacement(), node);
    return node;
}

// Asks the components afresh instead of relying on what was noted when the object was met, and
// overwrites the look at the current depth.
bool SceneRecorder::StillShownLater(const Object& object) {
    DrawRecorder& look = LookAt(_depth);
    RecordComponents(object, look);
    return look.ShownLater();
}

// Tells whether this renewal count is news for the object. A first call with 2 returns true, a
// second with 2 false, and one with 3 true again. The test is for a different count, not a higher
// one.
bool SceneRecorder::NoteRenewal(const ObjectHandle& handle, std::uint64_t renewals) {
    // Handles of dead objects go first, so the list does not grow with objects long gone.
    std::erase_if(_renewals, [](const auto& renewal) { return !renewal.first.Alive(); });
    for (auto& [object, seen] : _renewals)
        if (object == handle)
            return std::exchange(seen, renewals) != renewals;
    _renewals.emplace_back(handle, renewals);
    return true;
}

// Reading clears the flag, so a caller learns of each batch of newly met objects once.
bool SceneRecorder::TakeShownLaterMet() {
    return std::exchange(_shownLaterMet, false);
}

// Callers hold the returned reference while deeper calls add looks at the end, so _looks must be a
// container that keeps references valid when it grows there, as std::deque does.
DrawRecorder& SceneRecorder::LookAt(std::size_t depth) {
    while (_looks.size() <= depth)
        _looks.emplace_back();
    return _looks[depth];
}

void SceneRecorder::Record(const Scene& scene, DisplayList& list) {
    if (_stats.framesDrawn % 64 == 0)
        DropOldKept();
    Context context;
    context.list = &list;
    _overlays.clear();
    for (const auto& root : scene.Roots())
        RecordObject(context, *root, CanvasNode(), 1.0f, {}, false);
    // Last, so that the overlays' commands follow those of all the roots.
    RecordOverlays(context);
}

void SceneRecorder::RecordOverlays(Context& context) {
    // Overlays float over everything, unclipped; the list can grow while it is recorded only
    // through nested overlays, which are recorded with their outer one.
    for (std::size_t i = 0; i < _overlays.size(); ++i) {
        // A copy, not a reference, which an addition to _overlays during the recording could leave
        // dangling.
        const Deferred overlay = _overlays[i];
        RecordObject(context, *overlay.object, overlay.parent, overlay.alpha, {}, true);
    }
    _overlays.clear();
}

// Records a subtree flat into list even if its top object is hidden. As layerRoot of a collecting
// context the object passes the active test, and groups below it are recorded as their contents
// instead of as copies.
void SceneRecorder::RecordHidden(const Object& object, const Node& parent, DisplayList& list) {
    DrawRecorder& look = LookAt(_depth);
    RecordComponents(object, look);
    Context context;
    context.list = &list;
    context.layerRoot = &object;
    // At the scale its group's texture will be drawn at.
    context.layerUnscaled = look.Group() && look.GroupScalesOnCopy();
    context.collecting = true;
    // Only the overlays added by this recording are thrown away afterwards; those already waiting
    // keep their place.
    const std::size_t overlays = _overlays.size();
    RecordObject(context, object, parent, 1.0f, {}, false);
    _overlays.erase(_overlays.begin() + static_cast<std::ptrdiff_t>(overlays), _overlays.end());
}

// Records a hidden group as its first copy will need it. It returns false, leaving group
// untouched, when there is no group, the group does not scale on copy or its texture would be
// empty. It also returns false, with group already filled, when an overlay was met.
bool SceneRecorder::RecordHiddenGroup(const Object& object, const Node& parent, CachedGroupRecording& group) {
    DrawRecorder& look = LookAt(_depth);
    RecordComponents(object, look);
    if (!look.Group() || !look.GroupScalesOnCopy())
        return false;
    const Node node = Resolve(object.GetPlacement(), parent);
    Node drawn = node;
    // The texture is measured without the group's own scale, which is applied when it is copied.
    drawn.scale = parent.scale;
    const SDL_Rect texture = SnapToPixels(_mapping.ToPixelRect(drawn.WorldRect()));
    if (texture.w <= 0 || texture.h <= 0)
        return false;
    group = {};
    group.id = look.Group();
    group.owner = object.Handle();
    group.where.texture = texture;
    group.where.opaque = look.GroupOpaque();
    group.asShown = true;
    // The same values in the same order as in RecordCached, where a group that scales on copy also
    // has its parent's scale. Change both together, or the seeds of the two recordings differ.
    HashCombine(group.seed, node.position);
    HashCombine(group.seed, parent.scale);
    HashCombine(group.seed, _mapping.Scale());
    Context context;
    context.list = &group.list;
    context.offset = {static_cast<float>(texture.x), static_cast<float>(texture.y)};
    context.layerRoot = &object;
    context.layerUnscaled = true;
    // Unlike collecting, this still lets groups nested inside become copies with recordings of
    // their own.
    context.preparing = true;
    const std::size_t overlays = _overlays.size();
    ++_depth;
    RecordObject(context, object, parent, 1.0f, {}, false);
    --_depth;
    _overlays.erase(_overlays.begin() + static_cast<std::ptrdiff_t>(overlays), _overlays.end());
    return !context.overlayMet;
}

// Records one object and what lies below it. The order of the tests matters: hidden, overlay,
// live, alpha and then cached group each may end the visit. The object's own items come before its
// children, so that the children are drawn over them.
void SceneRecorder::RecordObject(Context& context, const Object& object, const Node& parent, float alpha,
                                 DrawClip clip, bool overlayPass) {
    DrawRecorder& look = LookAt(_depth);
    RecordComponents(object, look);
    object.NoteDrawHints(look.Group() != nullptr, look.Live());
    // A live part is drawn over its group's copy, never into the texture; noted even while hidden,
    // as showing it marks no group.
    const bool livePart = context.layerRoot && &object != context.layerRoot && look.Live();
    context.liveMet = context.liveMet || livePart;
    // A hidden subtree shown later is noted, and made ready by itself (Renderer::MakeShownLaterReady).
    const bool readying = (context.collecting || context.preparing) && &object == context.layerRoot;
    if (!object.ActiveSelf() && !readying) {
        // A check pass records a group a second time and must leave no notes. The walk does not
        // enter a hidden subtree, so objects shown later inside it are not noted.
        if (look.ShownLater() && !_checking) {
            if (std::find(_shownLater.begin(), _shownLater.end(), object.Handle()) == _shownLater.end()) {
                _shownLater.push_back(object.Handle());
                _shownLaterMet = true;
            }
            // An object already in the list raises the flag again when its renewal count changes.
            if (look.ShownLaterRenewals() > 0 && NoteRenewal(object.Handle(), look.ShownLaterRenewals()))
                _shownLaterMet = true;
        }
        return;
    }
    if (!overlayPass && look.Overlay()) {
        // The alpha stored is the inherited one. The object's own factor is applied when the
        // overlay pass visits it again, so it counts once.
        _overlays.push_back({&object, parent, alpha});
        // Tells RecordGroup or RecordHiddenGroup that this subtree cannot go into a texture.
        context.overlayMet = context.overlayMet || context.layerRoot;
        return;
    }
    if (livePart)
        return;
    ++_stats.objectsVisited;
    Node node = Resolve(object.GetPlacement(), parent);
    // Takes the group's own scale out of its texture, and so out of everything below it, since the
    // children are resolved from this node.
    if (&object == context.layerRoot && context.layerUnscaled)
        node.scale = parent.scale;
    // The root's own alpha is already in the copy command. With a factor of 0.5 the copy has alpha
    // 0.5 and its contents 1; applying it here too would give 0.25.
    if (&object != context.layerRoot)
        alpha = look.ApplyAlpha(alpha);
    if (alpha <= 0)
        return;

    bool clippedToGroup = false;
    // Leaving out the layer root stops endless recursion, as RecordGroup comes back here with the
    // same object. Groups within an overlay are drawn directly.
    if (&object != context.layerRoot && !overlayPass && !context.collecting && look.Group() &&
        look.GroupCreated()) {
        // The recording of the group must fill another look: the items in this one are still
        // needed if the group ends up drawn directly.
        ++_depth;
        const bool copied = RecordCached(context, object, look, parent, node, alpha, clip, clippedToGroup);
        --_depth;
        if (copied)
            return;
    }

    // Moves canvas pixels into the space of the texture being recorded.
    Rect pixels = _mapping.ToPixelRect(node.WorldRect());
    pixels.x -= context.offset.x;
    pixels.y -= context.offset.y;
    // Drawn directly, the group is cut to its rectangle as its texture would cut it.
    if (clippedToGroup)
        clip = clip.Within(pixels.Normalized());
    for (const DrawRecorder::Item& item : look.Items()) {
        if (item.sprite) {
            const Vec3 own = object.GetPlacement().LocalScale();
            // Gets the object's own scale and not the accumulated one, as only its own is divided
            // out for a picture made at its own size.
            RecordPicture(context, item, pixels, {own.x, own.y}, alpha, clip);
        } else
            RecordText(context, item.text, pixels, node.scale, alpha, clip);
    }
    if (object.Children().empty())
        return;
    // Narrowed after the object's own items are recorded, so the clip applies to its children
    // alone.
    if (look.ClipsChildren())
        clip = clip.Within(pixels.Normalized());
    ++_depth;
    // Passing overlayPass on records nested overlays in place instead of putting them off again.
    for (const auto& child : object.Children())
        RecordObject(context, *child, node, alpha, clip, overlayPass);
    --_depth;
}

// Returns true when the object is dealt with, either by a copy or because it covers no pixels, and
// false when the caller must draw it directly. It sets clipped if that direct drawing must be cut
// to the group's rectangle.
bool SceneRecorder::RecordCached(Context& context, const Object& object, const DrawRecorder& look,
                                 const Node& parent, const Node& node, float alpha, const DrawClip& clip,
                                 bool& clipped) {
    const auto toPixels = [this, &context](const Node& n) {
        Rect pixels = _mapping.ToPixelRect(n.WorldRect());
        pixels.x -= context.offset.x;
        pixels.y -= context.offset.y;
        return pixels;
    };
    const Rect pixels = toPixels(node);
    const SDL_Rect rect = SnapToPixels(pixels);
    if (rect.w <= 0 || rect.h <= 0)
        return true;
    // What the texture holds: the group at its own scale 1 when that scale applies on copy.
    const bool scalesOnCopy = look.GroupScalesOnCopy();
    Node drawn = node;
    if (scalesOnCopy)
        drawn.scale = parent.scale;
    const Rect texturePixels = scalesOnCopy ? toPixels(drawn) : pixels;
    const SDL_Rect texture = SnapToPixels(texturePixels);
    if (texture.w <= 0 || texture.h <= 0)
        return true;
    // The frame that first meets a group draws it directly: a scene's first frame would otherwise
    // pay for making every texture as well as for drawing into it. A group that scales on copy is
    // drawn at its own scale 1 even then: drawn directly at the scale it grows from, its pictures
    // and texts would be made again at that size.
    if (_layers.Failed(look.Group()))
        return false;
    if (!scalesOnCopy && !_checking && _layers.DrawsDirectly(look.Group(), object.Handle())) {
        clipped = true;
        return false;
    }
    const void* id = look.Group();
    // Gathers what a recording depends on from outside the group; a difference in it means
    // recording again. Alpha and clip are left out because they go on the copy command, so a fade
    // alone keeps the recording usable.
    CachedGroupRecording::Where where;
    where.position = node.position;
    where.scale = drawn.scale;
    where.size = node.size;
    where.pivot = node.pivot;
    where.offset = context.offset;
    where.texture = texture;
    where.origin = {static_cast<float>(texture.x), static_cast<float>(texture.y)};
    // Not in a check pass, as this updates the kept position and phase.
    if (!_checking)
        PlaceGroup(look.Group(), object, drawn, texturePixels, where.texture, where.origin);
    where.canvasScale = _mapping.Scale();
    where.opaque = look.GroupOpaque();
    where.nested = context.layerRoot != nullptr;
    // Asked for before the lookup, so the mark is taken even when nothing is kept or the geometry
    // differs. A check pass leaves it alone.
    const bool marked = !_checking && object.TakeRedrawMark();
    std::shared_ptr<CachedGroupRecording> recording;
    // The id is a bare address that could come to belong to another object's group, so the owner
    // must match as well.
    if (const auto found = _kept.find(id); found != _kept.end() && !marked &&
                                           found->second.recording->owner == object.Handle() &&
                                           found->second.recording->where == where) {
        recording = found->second.recording;
        recording->kept = true;
        if (!_checking) {
            found->second.lastMet = _stats.framesDrawn;
            if (_unmarked)
                CheckKept(object, parent, scalesOnCopy, *recording);
        }
    } else {
        recording = std::make_shared<CachedGroupRecording>();
        recording->id = id;
        recording->owner = object.Handle();
        recording->where = where;
        HashCombine(recording->seed, node.position);
        HashCombine(recording->seed, drawn.scale);
        HashCombine(recording->seed, _mapping.Scale());
        if (!RecordGroup(object, parent, scalesOnCopy, *recording)) {
            // A texture cannot hold an overlay: the group is drawn directly.
            if (!_checking)
                _kept.erase(id);
            return false;
        }
        if (!_checking) {
            // An entry that exists keeps its position and phase, which PlaceGroup has just brought
            // up to date; only a new one needs them set.
            const auto [at, first] = _kept.try_emplace(id);
            Kept& kept = at->second;
            if (first) {
                kept.lastPosition = node.position;
                kept.restPhase = {texturePixels.x - static_cast<float>(texture.x),
                                  texturePixels.y - static_cast<float>(texture.y)};
            }
            kept.recording = recording;
            kept.lastMet = _stats.framesDrawn;
            // The noted live parts belong to the replaced recording, so the next use walks the
            // group again.
            kept.live.clear();
            kept.liveKnown = false;
        }
    }
    DrawCommand copy;
    copy.kind = DrawCommand::Kind::Group;
    copy.clip = clip;
    copy.alpha = alpha;
    // A group 100 x 40 pixels at its own scale of 0.5 has a 100 x 40 texture copied into 50 x 20.
    // Without scaling on copy, the target is the texture's own rectangle.
    copy.rect = scalesOnCopy ? rect : where.texture;
    // The index the recording is about to get, so it must be read before the push.
    copy.group = context.list->groups.size();
    // Read before the move below, which leaves recording null.
    const bool live = recording->liveMet;
    context.list->groups.push_back(std::move(recording));
    context.list->commands.push_back(std::move(copy));
    // The outermost group records the live parts of everything it holds over its copy.
    if (!context.layerRoot && live) {
        const auto kept = _checking ? _kept.end() : _kept.find(id);
        if (kept != _kept.end()) {
            RecordLiveOfKept(context, object, node, alpha, clip.Within(pixels), kept->second.live,
                             kept->second.liveKnown);
        } else {
            std::vector<LiveStep> path;
            RecordLive(context, object, node, alpha, clip.Within(pixels), nullptr, path);
        }
    }
    return true;
}

// Keeps a moving group's texture at its resting size and its contents at the same fraction of a
// pixel, so that moving does not change how they round. With pixels.x 10.4 and texture.x 10 at
// rest, the phase is 0.4. At 13.7 the origin is 13.3 and the texture goes to 13, while the
// contents still start at 0.4 from the origin.
void SceneRecorder::PlaceGroup(const void* id, const Object& object, const Node& node, Rect pixels,
                               SDL_Rect& texture, Vec2& origin) {
    const auto found = _kept.find(id);
    if (found == _kept.end())
        return;
    Kept& kept = found->second;
    const CachedGroupRecording::Where& was = kept.recording->where;
    const bool moved = node.position != kept.lastPosition;
    kept.lastPosition = node.position;
    // At rest the texture is exactly where the group is, as a first recording has it.
    if (!moved || kept.recording->owner != object.Handle() || was.size != node.size ||
        was.scale != node.scale || was.pivot != node.pivot || was.canvasScale != _mapping.Scale()) {
        kept.restPhase = {pixels.x - static_cast<float>(texture.x), pixels.y - static_cast<float>(texture.y)};
        return;
    }
    origin = {pixels.x - kept.restPhase.x, pixels.y - kept.restPhase.y};
    texture = {static_cast<int>(std::lround(origin.x)), static_cast<int>(std::lround(origin.y)),
               was.texture.w, was.texture.h};
}

// Records the group's contents at alpha 1 and unclipped into its own list. Returns false if an
// overlay was met.
bool SceneRecorder::RecordGroup(const Object& object, const Node& parent, bool scalesOnCopy,
                                CachedGroupRecording& group) {
    Context inner;
    inner.list = &group.list;
    // The origin is relative to the enclosing texture, so the offsets add up: a group at 30 inside
    // a texture at 100 records with an offset of 130.
    inner.offset = {group.where.offset.x + group.where.origin.x, group.where.offset.y + group.where.origin.y};
    inner.layerRoot = &object;
    inner.layerUnscaled = scalesOnCopy;
    const std::size_t overlays = _overlays.size();
    RecordObject(inner, object, parent, 1.0f, {}, false);
    if (inner.overlayMet) {
        // Drawing the group directly meets the same overlays and would add them a second time.
        // Inside another group that direct drawing also sets the outer overlayMet, so the outer
        // group fails in turn.
        _overlays.erase(_overlays.begin() + static_cast<std::ptrdiff_t>(overlays), _overlays.end());
        return false;
    }
    group.liveMet = inner.liveMet;
    group.commandHash = group.list.CommandHash();
    return true;
}

// Records a kept group once more and compares command hash and liveMet with what was kept. A
// difference means something changed without marking the group, and it is reported through
// _unmarked.
void SceneRecorder::CheckKept(const Object& object, const Node& parent, bool scalesOnCopy,
                              const CachedGroupRecording& kept) {
    CachedGroupRecording again;
    // The kept geometry is reused so that both recordings have the same offset.
    again.where = kept.where;
    const bool before = std::exchange(_checking, true);
    const std::uint64_t visited = _stats.objectsVisited;
    const bool recorded = RecordGroup(object, parent, scalesOnCopy, again);
    // The second visit is taken out of the statistics again.
    _stats.objectsVisited = visited;
    _checking = before;
    if (!recorded || again.commandHash != kept.commandHash || again.liveMet != kept.liveMet)
        _unmarked(object);
}

void SceneRecorder::FailOnUnmarkedChange(const Object& group) {
    Log::Error("Renderer: the cached group " + group.Name() +
               " changed without being marked (a setter that does not call MarkForRedraw)");
    // Ends the process without unwinding, so the message has to be logged first.
    std::abort();
}

// A dead owner drops its entry whatever its age. Nothing kept for a living group is needed for
// correctness: without it the group is recorded again.
void SceneRecorder::DropOldKept() {
    std::erase_if(_kept, [this](const auto& item) {
        return !item.second.recording->owner.Alive() ||
               _stats.framesDrawn - item.second.lastMet > UnmetFramesBeforeDrop;
    });
}

bool SceneRecorder::LivePart::operator==(const LivePart& other) const {
    // Floats are compared exactly because both sides come from the same arithmetic on the same
    // inputs. The step counts are compared here too, so that the loop below can index both lists.
    if (object != other.object || parent != other.parent || index != other.index ||
        !(parentNode == other.parentNode) || steps.size() != other.steps.size())
        return false;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].kind != other.steps[i].kind || !(steps[i].clip == other.steps[i].clip) ||
            steps[i].factor != other.steps[i].factor)
            return false;
    return true;
}

// Walks below a group and records its live parts over the copy. With found set it also notes each
// part with the steps that led to it, for RecordLiveOfKept to replay. The path is handed back at
// the length it came in with.
void SceneRecorder::RecordLive(Context& context, const Object& object, const Node& node, float alpha,
                               DrawClip clip, std::vector<LivePart>* found, std::vector<LiveStep>& path) {
    DrawRecorder& look = LookAt(_depth);
    RecordComponents(object, look);
    const std::size_t pathSize = path.size();
    if (look.ClipsChildren()) {
        const Rect within = _mapping.ToPixelRect(node.WorldRect()).Normalized();
        clip.pixels = IntersectRects(clip.pixels, within);
        if (found)
            path.push_back({LiveStep::Kind::Clip, within, 1});
    }
    ++_depth;
    for (std::size_t index = 0; index < object.Children().size(); ++index) {
        const auto& child = object.Children()[index];
        // A hidden live part is noted too: showing it marks no group.
        if (!found && !child->ActiveSelf())
            continue;
        DrawRecorder& childLook = LookAt(_depth);
        RecordComponents(*child, childLook);
        if (childLook.Live()) {
            // Noted with its index, parent and parent node, so that it can later be looked up and
            // recorded without a walk.
            if (found)
                found->push_back({child->Handle(), object.Handle(), index, node, path});
            // Passes the alpha without the child's own factor, which RecordObject applies itself.
            if (child->ActiveSelf())
                RecordObject(context, *child, node, alpha, clip, false);
            continue;
        }
        if (!child->ActiveSelf() || child->Children().empty())
            continue;
        const float childAlpha = childLook.ApplyAlpha(alpha);
        if (childAlpha <= 0)
            continue;
        const std::size_t childPath = path.size();
        if (found) {
            // The factors are stored one by one, not as a product, so the replay multiplies in the
            // same order and rounds the same way.
            for (const float factor : childLook.Alphas())
                path.push_back({LiveStep::Kind::Alpha, {}, factor});
            // Marks where the walk tests for zero alpha, so the replay can leave the part out at
            // the same place.
            path.push_back({LiveStep::Kind::Shown, {}, 1});
        }
        RecordLive(context, *child, Resolve(child->GetPlacement(), node), childAlpha, clip, found, path);
        // Drops this child's steps so that the next sibling starts from the path of their parent.
        path.resize(childPath);
    }
    --_depth;
    path.resize(pathSize);
}

// Checks that each noted part is alive, at the same index under the same parent and still live.
// Parts not yet noted are not looked for; they are found by the walk that follows a new recording
// of the group.
bool SceneRecorder::LivePartsStillThere(const std::vector<LivePart>& known) {
    for (const LivePart& part : known) {
        const Object* object = part.object.Get();
        const Object* parent = part.parent.Get();
        if (!object || !parent || object->Parent() != parent || part.index >= parent->Children().size() ||
            parent->Children()[part.index].get() != object)
            return false;
        DrawRecorder& look = LookAt(_depth);
        RecordComponents(*object, look);
        if (!look.Live())
            return false;
    }
    return true;
}

// Records a kept group's live parts from the notes when these still hold, and otherwise walks the
// group and replaces them. With _unmarked set it walks in each call, so the notes can be compared.
void SceneRecorder::RecordLiveOfKept(Context& context, const Object& object, const Node& node, float alpha,
                                     DrawClip clip, std::vector<LivePart>& known, bool& knownValid) {
    ++_depth;
    knownValid = knownValid && LivePartsStillThere(known);
    --_depth;
    if (!knownValid || _unmarked) {
        // Walked, and with the check on compared with what was noted.
        std::vector<LivePart> found;
        std::vector<LiveStep> path;
        RecordLive(context, object, node, alpha, clip, &found, path);
        // Notes already known to be out of date are not compared, since a difference there is
        // expected.
        if (knownValid && _unmarked && !(found == known))
            _unmarked(object);
        known = std::move(found);
        knownValid = true;
        return;
    }
    // The same arithmetic as the walk, in the same order, from this frame's alpha and clip.
    ++_depth;
    for (const LivePart& part : known) {
        // The handle can be dereferenced, as LivePartsStillThere has just found the object alive.
        const Object& live = *part.object.Get();
        if (!live.ActiveSelf())
            continue;
        float partAlpha = alpha;
        DrawClip partClip = clip;
        bool shown = true;
        for (const LiveStep& step : part.steps) {
            switch (step.kind) {
            case LiveStep::Kind::Clip:
                partClip.pixels = IntersectRects(partClip.pixels, step.clip);
                break;
            case LiveStep::Kind::Alpha:
                // From a group alpha of 0.8, a noted factor of 0.5 gives 0.4. Since the group's
                // alpha comes in fresh, a fade needs no new walk.
                partAlpha *= step.factor;
                break;
            case LiveStep::Kind::Shown:
                shown = shown && partAlpha > 0;
                break;
            }
        }
        if (shown)
            RecordObject(context, live, part.parentNode, partAlpha, partClip, false);
    }
    --_depth;
}

void SceneRecorder::RecordPicture(Context& context, const DrawRecorder::Item& item, Rect pixels,
                                  Vec2 ownScale, float alpha, const DrawClip& clip) {
    const Color color = item.color;
    alpha *= color.a;
    if (alpha <= 0)
        return;
    // Read before Normalized, which drops the signs the flip is taken from.
    const int flip =
        (pixels.width < 0 ? SDL_FLIP_HORIZONTAL : 0) | (pixels.height < 0 ? SDL_FLIP_VERTICAL : 0);
    pixels = pixels.Normalized();
    if (pixels.width <= 0 || pixels.height <= 0)
        return;
    const Sprite& sprite = *item.sprite;
    DrawCommand command;
    command.clip = clip;
    command.color = color;
    command.alpha = alpha;
    // An item with an empty sprite is a plain fill, which keeps its unrounded area.
    if (!sprite) {
        command.kind = DrawCommand::Kind::Fill;
        command.area = pixels;
        context.list->commands.push_back(std::move(command));
        return;
    }
    // Fits the picture inside the rectangle around its centre. A square sprite in 200 x 100 is too
    // wide at 2 > 1, so it becomes 100 x 100 and moves right by 50.
    if (item.preserveAspect && sprite.Width() > 0 && sprite.Height() > 0) {
        const float aspect = static_cast<float>(sprite.Width()) / static_cast<float>(sprite.Height());
        const Vec2 centre = pixels.Center();
        if (pixels.width / pixels.height > aspect)
            pixels.width = pixels.height * aspect;
        else
            pixels.height = pixels.width / aspect;
        pixels.x = centre.x - pixels.width / 2;
        pixels.y = centre.y - pixels.height / 2;
    }
    // Whole pixels, so a picture cached at its drawn size is copied without any scaling.
    const SDL_Rect rect = SnapToPixels(pixels);
    if (rect.w <= 0 || rect.h <= 0)
        return;
    command.kind = DrawCommand::Kind::Picture;
    command.rect = rect;
    command.flip = flip;
    // A sided picture is made narrow and drawn in pieces (a flipped one is made whole); a soft one
    // is made small and drawn scaled up.
    command.made = flip == SDL_FLIP_NONE || sprite.GetData()->detail < 1.0f ? sprite.MadeSize(rect.w, rect.h)
                                                                            : Sprite::Size{rect.w, rect.h};
    const float ownX = std::fabs(ownScale.x);
    const float ownY = std::fabs(ownScale.y);
    // Only the size the picture is made at changes here, not the rectangle it is drawn into: 150
    // pixels at an own scale of 1.5 ask for 100. A zero scale is kept out of the division.
    if (item.madeAtOwnSize && ownX > 0 && ownY > 0 && (ownX != 1 || ownY != 1)) {
        // From the unrounded extent, so every scale of the animation asks for the same size.
        const auto unscaled = [](float extent, float scale) {
            return std::max(1, static_cast<int>(std::lround(extent / scale)));
        };
        // Whole, not narrowed to its sides: those are drawn at the picture's own pixels.
        const Sprite::Size own{unscaled(pixels.width, ownX), unscaled(pixels.height, ownY)};
        command.made = sprite.GetData()->detail < 1.0f ? sprite.MadeSize(own.width, own.height) : own;
    }
    command.sprite = sprite;
    context.list->commands.push_back(std::move(command));
}

void SceneRecorder::RecordText(Context& context, const DrawRecorder::TextLook& text, Rect pixels, Vec2 scale,
                               float alpha, const DrawClip& clip) {
    if (text.text->empty() || alpha * text.color.a <= 0 || text.fontSize <= 0)
        return;
    // The vertical scale alone decides the font size; a different horizontal scale goes into
    // factorX.
    const float scaleY = std::fabs(scale.y);
    const float scaleX = std::fabs(scale.x);
    if (scaleY <= 0 || scaleX <= 0)
        return;
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.clip = clip;
    command.color = text.color;
    command.outlineColor = text.outlineColor;
    command.alpha = alpha;
    command.area = pixels.Normalized();
    command.align = text.align;
    command.verticalAlign = text.verticalAlign;
    // A scale of 1.05 rounds up to about 1.09 and may be taken back to 1 below. The limit has no
    // lower end, so a word shrunk to 0.5 can also be made at its own size and drawn smaller.
    float quantized = QuantizeScale(scaleY);
    // A growing word (the count-in's, 1.6 MB at its largest with its outline) would otherwise be
    // rasterised at a dozen sizes, each in the frame that shows it: one that says so is drawn from
    // its own size from the start, any other once its size keeps changing. Not inside a cached
    // group, whose kept recording must not change when the size stops changing.
    if (quantized != 1 && quantized <= MaxTweenUpscale && !context.layerRoot &&
        (text.madeAtOwnSize || (_textSizeChanging && _textSizeChanging(*text.text, text.outlineWidth > 0))))
        quantized = 1;
    const float rasterScale = _mapping.Scale() * quantized;
    TextCache::Key& key = command.text;
    key.pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * rasterScale)));
    // Drawn pixels per rasterised pixel, on each axis.
    command.factorY =
        static_cast<float>(text.fontSize) * _mapping.Scale() * scaleY / static_cast<float>(key.pixelSize);
    command.factorX = command.factorY * scaleX / scaleY;
    key.text = *text.text;
    // Wrapping happens in rasterised pixels, so the drawn width is divided by the factor: 300 at
    // 1.05 wraps at 285. The lower bound of 1 keeps a very narrow text apart from 0, which stands
    // for no wrapping.
    key.wrapWidth = text.wrap ? std::max(1, static_cast<int>(command.area.width / command.factorX)) : 0;
    // At least one pixel, so a thin outline does not vanish at small scales.
    key.outline =
        text.outlineWidth > 0
            ? std::max(1, static_cast<int>(std::lround(static_cast<float>(text.outlineWidth) * rasterScale)))
            : 0;
    key.align = WrappedAlign(text.align);
    context.list->commands.push_back(std::move(command));
}

} // namespace Engine
