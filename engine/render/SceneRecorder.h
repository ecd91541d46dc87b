#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/objects/ObjectHandle.h"
#include "engine/render/DisplayList.h"
#include "engine/render/DrawRecorder.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

class CanvasMapping;
class LayerCache;
class Object;
class Placement;
class Scene;
struct RenderStats;

// The walk: records a scene into a display list in hierarchy order (children over their parent,
// later siblings over earlier ones), active objects only, scale and alpha inherited, overlays
// last. Each component records itself (Component::Record); the walk applies the hints it gives.
class SceneRecorder {
public:
    // A placement resolved on the canvas.
    struct Node {
        Vec2 position; // the pivot
        Vec2 scale;
        Vec2 size; // unscaled
        Vec2 pivot;
        Rect WorldRect() const;
        bool operator==(const Node&) const = default;
    };

    SceneRecorder(const CanvasMapping& mapping, LayerCache& layers, RenderStats& stats)
        : _mapping(mapping), _layers(layers), _stats(stats) {}

    static Node Resolve(const Placement& placement, const Node& parent);
    // The canvas itself, the parent of every root; and the node above a (maybe hidden) object.
    Node CanvasNode() const;
    Node ParentNode(const Object& object) const;

    void Record(const Scene& scene, DisplayList& list);
    // A hidden subtree recorded as it will show, directly, for making its pictures and texts.
    void RecordHidden(const Object& object, const Node& parent, DisplayList& list);
    // A hidden subtree that is a cached group scaled on copy, recorded as its texture will hold it.
    // False when it has nothing to draw.
    bool RecordHiddenGroup(const Object& object, const Node& parent, CachedGroupRecording& group);

    // Hidden subtrees marked ShownLater that the walks met, and whether a new one was met.
    std::vector<ObjectHandle>& ShownLater() { return _shownLater; }
    // Whether the object's components still ask for it to be made ahead.
    bool StillShownLater(const Object& object);
    bool TakeShownLaterMet();

    // A cached group that was not marked (Object::MarkForRedraw) and still lies where it lay is
    // not walked: its recording is kept. With the check on, it is recorded anyway and compared,
    // and a difference (a change that did not mark its group) is handed to `unmarked`; on by
    // default in debug builds, where a difference is logged and ends the program.
    using UnmarkedChange = std::function<void(const Object& group)>;
    void CheckMarks(UnmarkedChange unmarked) { _unmarked = std::move(unmarked); }
    static void FailOnUnmarkedChange(const Object& group);
    // Says whether a text's size keeps changing (a tween's): one drawn smaller than its own size,
    // or a little larger, is then drawn scaled from its own size instead of rasterised at each.
    using TextSizeChanging = std::function<bool(const std::string& text, bool outlined)>;
    void SetTextSizeChanging(TextSizeChanging changing) { _textSizeChanging = std::move(changing); }
    // Forgets every kept recording (their textures went).
    void ForgetKept() { _kept.clear(); }

private:
    struct Deferred {
        const Object* object;
        Node parent;
        float alpha;
    };
    struct Context {
        DisplayList* list = nullptr;
        // Pixels of the target's top-left corner (a cached group's texture).
        Vec2 offset{0, 0};
        // The cached group being recorded into its own list, drawn directly there.
        const Object* layerRoot = nullptr;
        // The layer root is drawn at its own scale 1 (its group scales on copy).
        bool layerUnscaled = false;
        // Only pictures and texts are wanted: cached groups are walked directly.
        bool collecting = false;
        // The layer root is hidden and recorded as it will show.
        bool preparing = false;
        // Met inside the layer root: an overlay (which a texture cannot hold), a live part.
        bool overlayMet = false;
        bool liveMet = false;
    };

    void RecordObject(Context& context, const Object& object, const Node& parent, float alpha, DrawClip clip,
                      bool overlayPass);
    // Records a cached group as a copy of its texture (and the live parts over it). False when it
    // must be drawn directly: clipped to its rectangle (`clipped`) in the frame that first meets it.
    bool RecordCached(Context& context, const Object& object, const DrawRecorder& look, const Node& parent,
                      const Node& node, float alpha, const DrawClip& clip, bool& clipped);
    // What lies between a kept group and one of its live parts: the clips and alphas met on the way
    // down, in the order the walk applies them, so that a later frame applies the same arithmetic.
    struct LiveStep {
        enum class Kind : std::uint8_t { Clip, Alpha, Shown };
        Kind kind = Kind::Clip;
        Rect clip;
        float factor = 1;
    };
    struct LivePart {
        ObjectHandle object;
        ObjectHandle parent;
        std::size_t index = 0; // among the parent's children
        Node parentNode;
        std::vector<LiveStep> steps;
        bool operator==(const LivePart&) const;
    };
    // The live parts of a cached group's subtree, in hierarchy order, clipped as drawn directly;
    // each found is noted in `found` (when given) with the path to it.
    void RecordLive(Context& context, const Object& object, const Node& node, float alpha, DrawClip clip,
                    std::vector<LivePart>* found, std::vector<LiveStep>& path);
    // The live parts over a kept group: walked for the first time, or only they, where the walk
    // found them (nothing between the group and them changed, or the group would be marked).
    void RecordLiveOfKept(Context& context, const Object& object, const Node& node, float alpha,
                          DrawClip clip, std::vector<LivePart>& known, bool& knownValid);
    // The noted parts still are where the walk found them, and still live.
    bool LivePartsStillThere(const std::vector<LivePart>& known);
    // `ownScale`: the object's own scale, which a picture made at its own size is made without.
    void RecordPicture(Context& context, const DrawRecorder::Item& item, Rect pixels, Vec2 ownScale,
                       float alpha, const DrawClip& clip);
    void RecordText(Context& context, const DrawRecorder::TextLook& text, Rect pixels, Vec2 scale,
                    float alpha, const DrawClip& clip);
    void RecordOverlays(Context& context);
    // Records the group's subtree into its own list; false when it holds an overlay.
    bool RecordGroup(const Object& object, const Node& parent, bool scalesOnCopy,
                     CachedGroupRecording& group);
    // Records a kept group again and hands a difference to the check.
    void CheckKept(const Object& object, const Node& parent, bool scalesOnCopy,
                   const CachedGroupRecording& kept);
    void DropOldKept();
    // The recorder for the object at this depth of the walk: one object's hints outlive its subtree's.
    DrawRecorder& LookAt(std::size_t depth);

    const CanvasMapping& _mapping;
    TextSizeChanging _textSizeChanging;
    LayerCache& _layers;
    RenderStats& _stats;
    std::vector<Deferred> _overlays;
    std::deque<DrawRecorder> _looks;
    std::size_t _depth = 0;
    // Whether a hidden subtree shown later was renewed since it was last met.
    bool NoteRenewal(const ObjectHandle& handle, std::uint64_t renewals);
    std::vector<ObjectHandle> _shownLater;
    // How often each hidden subtree shown later that was renewed had been when last met.
    std::vector<std::pair<ObjectHandle, std::uint64_t>> _renewals;
    bool _shownLaterMet = false;
    struct Kept {
        std::shared_ptr<CachedGroupRecording> recording;
        std::uint64_t lastMet = 0;
        // Its live parts, found when the recording was first drawn over (a group's subtree may be
        // large, its live parts few).
        std::vector<LivePart> live;
        bool liveKnown = false;
        // Where the group lay when last met, and its sub-pixel phase when last at rest: a group
        // that moves (a card shaken) is recorded at that phase, so its texture is copied to the
        // nearest whole pixel instead of drawn again for every fraction of a pixel it passes.
        Vec2 lastPosition;
        Vec2 restPhase;
    };
    // Where a group's texture lies and its pixels come from (Where::texture, Where::origin).
    void PlaceGroup(const void* id, const Object& object, const Node& node, Rect pixels, SDL_Rect& texture,
                    Vec2& origin);
    std::unordered_map<const void*, Kept> _kept;
#ifdef NDEBUG
    UnmarkedChange _unmarked;
#else
    UnmarkedChange _unmarked = FailOnUnmarkedChange;
#endif
    // Recording for the check: nothing the walk keeps changes.
    bool _checking = false;
};

} // namespace Engine
