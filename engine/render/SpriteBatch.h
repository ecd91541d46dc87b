#pragma once

#include "engine/render/Sprite.h"

#include <atomic>
#include <barrier>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

// Rasterises the SVG pictures a new scene needs all at once, on worker threads, while the main
// thread goes on (laying out texts); a large picture is split into bands drawn side by side, each
// written straight into the picture's pixels. A soft picture is drawn smaller into a scratch
// picture, then smoothed up into its pixels by the same workers.
// Painted sprites are left to the caller, whose drawing code may not be thread-safe.
class SpriteBatch {
public:
    struct Request {
        Sprite sprite;
        int width = 0;
        int height = 0;
        // Where the picture goes: width x height ARGB8888 pixels that stay writable until Finish.
        void* pixels = nullptr;
        int pitch = 0;
        // Results: whether every band was drawn, and whether every pixel is opaque.
        bool drawn = false;
        bool opaque = false;
    };

    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    static bool Handles(const Sprite& sprite);
    // A soft picture's pixels may be left out and delivered after Start, so a large texture is
    // made while the workers draw; Delivered (or Finish) lets them smooth into what was delivered.
    void Start(std::vector<Request> requests);
    void Deliver(std::size_t index, void* pixels, int pitch);
    void Delivered();
    // Waits for the workers and hands the results over.
    std::vector<Request> Finish();

private:
    struct Band {
        std::size_t request;
        int top;
        int height;
        std::shared_ptr<const std::string> document;
        bool drawn = false;
        bool opaque = false;
    };
    // A soft picture drawn at a fraction of its size, waiting to be smoothed up.
    struct Scratch {
        std::vector<std::uint32_t> pixels;
        int width = 0;
        int height = 0;
    };
    // Rows top..top+height of a soft request's pixels, made from its scratch picture.
    struct Smoothing {
        std::size_t request;
        int top;
        int height;
    };
    void Work();

    std::vector<Request> _requests;
    std::vector<Scratch> _scratch; // one per request, empty for pictures drawn at their size
    std::vector<Band> _bands;
    std::vector<Smoothing> _smoothings;
    std::atomic<std::size_t> _next{0};
    std::atomic<std::size_t> _nextSmoothing{0};
    std::atomic<bool> _delivered{false};
    std::unique_ptr<std::barrier<>> _bandsDone;
    std::vector<std::thread> _workers;
};

} // namespace Engine
