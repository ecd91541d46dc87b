#pragma once

#include "engine/render/PictureStore.h"
#include "engine/render/Sprite.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

// Rasterises the SVG pictures a new scene needs all at once, on worker threads, while the main
// thread goes on (laying out texts); a large picture is split into bands drawn side by side, each
// written straight into the picture's pixels.
// Painted sprites are left to the caller, whose drawing code may not be thread-safe.
// Given a picture store, a picture found there is read instead of drawn, and one drawn is stored.
// A batch started in the background draws on low-priority workers while frames go on (or, without
// threads, a few bands at a time through WorkSome) and is finished once Done.
class SpriteBatch {
public:
    struct Request {
        Sprite sprite;
        int width = 0;
        int height = 0;
        // Where the picture goes: width x height ARGB8888 pixels that stay writable until Finish.
        void* pixels = nullptr;
        int pitch = 0;
        // A picture the store does not have may be drawn coarsely (smaller, and smoothed up to its
        // size), to be drawn in full after the frame that needs it.
        bool coarseFirst = false;
        // Drawn, it is stored (off for a tween's passing sizes).
        bool keep = true;
        // Results: whether every band was drawn, whether every pixel is opaque, whether the
        // picture came from the store, and whether it was drawn coarsely (and not stored).
        bool drawn = false;
        bool opaque = false;
        bool stored = false;
        bool coarse = false;
    };
    enum class Mode { Now, Background };

    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    static bool Handles(const Sprite& sprite);
    void SetStore(std::shared_ptr<PictureStore> store) { _store = std::move(store); }
    // A request without pixels is left out (its texture could not be made).
    void Start(std::vector<Request> requests, Mode mode = Mode::Now);
    // Whether a batch was started and not yet finished.
    bool Running() const { return _running; }
    // Whether every band of the batch is drawn (Finish then does not wait).
    bool Done() const { return _bandsDone == _bands.size(); }
    // Without worker threads, draws bands of a background batch until `seconds` have passed (at
    // least one band); with them it does nothing.
    void WorkSome(double seconds);
    // Waits until every band is drawn (helping the workers); the results stay for Finish.
    void Wait();
    // Waits for the workers and hands the results over.
    std::vector<Request> Finish();
    // Leaves the bands not yet begun undrawn (their pictures fail and are not stored).
    void Cancel();

private:
    struct Band {
        std::size_t request;
        int top;
        int height;
        bool drawn = false;
        bool opaque = false;
    };
    // A picture's SVG document, written (and looked up in the store) once for all its bands; the
    // band that finishes the picture stores it.
    struct Document {
        std::once_flag once;
        std::string text;
        bool written = false;
        bool stored = false;
        bool storedOpaque = false;
        std::atomic<int> bandsLeft{0};
        std::atomic<bool> failed{false};
        std::atomic<bool> translucent{false};
        bool coarse = false;
    };
    void Work();
    // Draws one band; false when none is left.
    bool WorkOne();
    void DrawCoarse(const Request& request, Document& made, Band& band);

    std::vector<Request> _requests;
    std::vector<Band> _bands;
    std::vector<Document> _documents;
    std::atomic<std::size_t> _next{0};
    std::atomic<std::size_t> _bandsDone{0};
    bool _running = false;
    std::vector<std::thread> _workers;
    std::shared_ptr<PictureStore> _store;
};

} // namespace Engine
