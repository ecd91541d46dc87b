#include "engine/render/SpriteBatch.h"

#include "engine/core/Processors.h"
#include "engine/core/WorkerThreads.h"
#include "engine/render/SpriteRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace Engine {

namespace {
// Pictures above this many pixels are drawn in bands; below it one worker draws the whole.
constexpr int BandPixels = 64 * 1024;
constexpr unsigned MaxWorkers = 8;
// A coarse picture is drawn at this fraction of each side: a quarter of the rasterising, and for a
// soft one (gradients and faint shapes) a sixteenth.
constexpr int CoarseDivisor = 2;
constexpr int SoftCoarseDivisor = 4;

// Draws the document into rows of the destination; false when it could not be drawn.
bool DrawDocument(const std::string& svg, int width, int height, void* destination, int pitch, bool& opaque) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!source)
        return false;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    SDL_RWclose(source);
    if (!surface)
        return false;
    bool drawn = true;
    if (surface->w == width && surface->h == height) {
        SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_ARGB8888, destination, pitch);
    } else {
        // A picture that keeps its own aspect ratio comes out a pixel or so narrower than asked;
        // stretched over the asked size, as its texture would be where it is drawn.
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(destination, width, height, 32, pitch,
                                                                 SDL_PIXELFORMAT_ARGB8888);
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
        drawn = target && SDL_BlitScaled(surface, nullptr, target, nullptr) == 0;
        SDL_FreeSurface(target);
    }
    SDL_FreeSurface(surface);
    if (!drawn)
        return false;
    opaque = true;
    for (int y = 0; y < height && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(destination) +
                                                          static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    return true;
}

unsigned Workers(std::size_t jobs) {
    const unsigned cores = Processors::Usable();
    return static_cast<unsigned>(std::min<std::size_t>({jobs, cores, MaxWorkers}));
}
} // namespace

SpriteBatch::~SpriteBatch() {
    // What was not begun is not waited for (a game that quits while pictures are refined).
    Cancel();
    Finish();
}

bool SpriteBatch::Handles(const Sprite& sprite) {
    const Sprite::Data* data = sprite.GetData();
    return data && !data->painter && (data->svgAtSize || !data->svg.empty());
}

void SpriteBatch::Start(std::vector<Request> requests, Mode mode) {
    Finish();
    _requests = std::move(requests);
    _bands.clear();
    // Each picture's document is written by the first worker that draws a band of it.
    _documents = std::vector<Document>(_requests.size());
    _next = 0;
    _bandsDone = 0;
    _running = true;
    for (std::size_t i = 0; i < _requests.size(); ++i) {
        const Request& request = _requests[i];
        const Sprite::Data& data = *request.sprite.GetData();
        if (!request.pixels)
            continue;
        // Only a picture written for its exact size can be cut into bands of the same drawing; a
        // coarse one is small enough for one.
        const int pixels = request.width * request.height;
        const int bands = data.svgAtSize && pixels > BandPixels && !request.coarseFirst
                              ? std::clamp(pixels / BandPixels, 2, 16)
                              : 1;
        const int step = (request.height + bands - 1) / bands;
        for (int top = 0; top < request.height; top += step) {
            _bands.push_back({i, top, std::min(step, request.height - top)});
            ++_documents[i].bandsLeft;
        }
    }
    // The largest bands first, so no worker is left with a long one at the end.
    const auto bandPixels = [this](const Band& band) { return band.height * _requests[band.request].width; };
    std::stable_sort(_bands.begin(), _bands.end(),
                     [&](const Band& a, const Band& b) { return bandPixels(a) > bandPixels(b); });
    if (!WorkerThreads::Available) {
        if (mode == Mode::Now)
            Work();
        return;
    }
    const unsigned workers = Workers(_bands.size());
    // One band wanted now (a small picture shown later, a picture read from the store) is drawn
    // here: starting a thread for it costs more than it saves, and on a busy machine it waits to
    // be scheduled.
    if (mode == Mode::Now && workers <= 1)
        return Work();
    for (unsigned w = 0; w < workers; ++w)
        _workers.emplace_back([this, mode] {
            // Frames go on while a background batch draws; they come first.
            if (mode == Mode::Background)
                SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
            Work();
            // SDL keeps each thread's error text in storage it frees only for its own threads.
            SDL_TLSCleanup();
        });
}

void SpriteBatch::WorkSome(double seconds) {
    if (WorkerThreads::Available || !_running)
        return;
    const Uint64 start = SDL_GetPerformanceCounter();
    const auto limit = static_cast<Uint64>(seconds * static_cast<double>(SDL_GetPerformanceFrequency()));
    while (WorkOne() && SDL_GetPerformanceCounter() - start < limit) {
    }
}

void SpriteBatch::Cancel() {
    const std::size_t begun = std::min(_next.exchange(_bands.size()), _bands.size());
    _bandsDone += _bands.size() - begun;
}

void SpriteBatch::Work() {
    while (WorkOne()) {
    }
}

bool SpriteBatch::WorkOne() {
    const std::size_t index = _next++;
    if (index >= _bands.size())
        return false;
    Band& band = _bands[index];
    const Request& request = _requests[band.request];
    Document& made = _documents[band.request];
    std::call_once(made.once, [this, &request, &made] {
        const Sprite::Data& data = *request.sprite.GetData();
        try {
            made.text = data.svgAtSize ? data.svgAtSize(request.width, request.height) : data.svg;
            made.written = true;
        } catch (const std::exception&) {
            // The caller's own attempt logs the fault.
            return;
        }
        if (_store)
            made.stored = _store->Read(made.text, request.width, request.height, request.pixels,
                                       request.pitch, made.storedOpaque);
    });
    if (!made.written) {
        ++_bandsDone;
        return true;
    }
    if (made.stored) {
        band.drawn = true;
        band.opaque = made.storedOpaque;
        ++_bandsDone;
        return true;
    }
    if (request.coarseFirst) {
        DrawCoarse(request, made, band);
        ++_bandsDone;
        return true;
    }
    const std::string& document = made.text;
    void* rows = static_cast<Uint8*>(request.pixels) + static_cast<std::ptrdiff_t>(band.top) * request.pitch;
    if (band.height == request.height) {
        band.drawn = DrawDocument(document, request.width, request.height, rows, request.pitch, band.opaque);
    } else {
        const std::string part =
            SpriteRasterizer::BandDocument(document, request.width, request.height, band.top, band.height);
        if (!part.empty())
            band.drawn = DrawDocument(part, request.width, band.height, rows, request.pitch, band.opaque);
    }
    if (!band.drawn)
        made.failed = true;
    if (!band.opaque)
        made.translucent = true;
    if (--made.bandsLeft == 0 && _store && !made.failed && request.keep)
        _store->Write(document, request.width, request.height, request.pixels, request.pitch,
                      !made.translucent);
    ++_bandsDone;
    return true;
}

void SpriteBatch::DrawCoarse(const Request& request, Document& made, Band& band) {
    // The picture's own document drawn smaller: the same picture, only less sharp.
    const int divisor = request.sprite.GetData()->detail < 1.0f ? SoftCoarseDivisor : CoarseDivisor;
    const int width = std::max(1, request.width / divisor);
    const int height = std::max(1, request.height / divisor);
    SDL_Surface* coarse = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(request.pixels, request.width, request.height,
                                                             32, request.pitch, SDL_PIXELFORMAT_ARGB8888);
    band.drawn = coarse && target &&
                 DrawDocument(made.text, width, height, coarse->pixels, coarse->pitch, band.opaque) &&
                 SDL_SoftStretchLinear(coarse, nullptr, target, nullptr) == 0;
    SDL_FreeSurface(target);
    SDL_FreeSurface(coarse);
    made.coarse = true;
}

void SpriteBatch::Wait() {
    // The calling thread draws what no worker has begun (all of it, where there are no threads).
    Work();
    for (std::thread& worker : _workers)
        worker.join();
    _workers.clear();
}

std::vector<SpriteBatch::Request> SpriteBatch::Finish() {
    Wait();
    _running = false;
    for (std::size_t i = 0; i < _documents.size() && i < _requests.size(); ++i) {
        _requests[i].stored = _documents[i].stored;
        _requests[i].coarse = _documents[i].coarse;
    }
    _documents.clear();
    if (_store)
        _store->LogFailure();
    std::vector<int> bands(_requests.size(), 0);
    for (const Band& band : _bands)
        ++bands[band.request];
    for (Request& request : _requests) {
        request.drawn = true;
        request.opaque = true;
    }
    for (std::size_t i = 0; i < _requests.size(); ++i)
        if (bands[i] == 0 || !_requests[i].pixels)
            _requests[i].drawn = false;
    for (const Band& band : _bands) {
        Request& request = _requests[band.request];
        request.drawn = request.drawn && band.drawn;
        request.opaque = request.opaque && band.opaque;
    }
    _bands.clear();
    return std::exchange(_requests, {});
}

} // namespace Engine
