#include "engine/render/SpriteBatch.h"

#include "engine/render/SpriteRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace Engine {

namespace {
// Pictures above this many pixels are drawn in bands; below it one worker draws the whole.
constexpr int BandPixels = 64 * 1024;
constexpr unsigned MaxWorkers = 8;
// Rows of a soft picture smoothed up by one job.
constexpr int SmoothingRows = 64;

// Draws the document into rows of the destination; false when it could not be drawn.
bool DrawDocument(const std::string& svg, int width, int height, void* destination, int pitch, bool& opaque) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!source)
        return false;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    SDL_RWclose(source);
    if (!surface)
        return false;
    const bool fits = surface->w == width && surface->h == height;
    if (fits)
        SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_ARGB8888, destination, pitch);
    SDL_FreeSurface(surface);
    if (!fits)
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

// Band pictures are large and short-lived. glibc raises its threshold for handing such blocks
// straight back to the system each time one is freed, after which they stay in the workers' heaps
// for the rest of the run; a fixed threshold returns them at once.
void KeepLargeBlocksOutOfTheHeap() {
#ifdef __GLIBC__
    static const bool done = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    (void)done;
#endif
}

// Rows of a bilinear enlargement of source (sourceWidth x sourceHeight, packed) into destination,
// pixel centres aligned. A pixel's four channels are spread into 16-bit lanes of one 64-bit word,
// so each blend is two multiplications; source rows are widened once and blended per row.
void Enlarge(const Uint32* source, int sourceWidth, int sourceHeight, void* destination, int pitch, int width,
             int height, int top, int rows) {
    constexpr std::uint64_t Lanes = 0x00FF00FF00FF00FFull;
    struct Tap {
        int near, far;
        std::uint64_t weight; // of the far pixel, in 1/256
    };
    const auto tap = [](int at, int from, int to) {
        const double position = std::clamp((at + 0.5) * from / to - 0.5, 0.0, static_cast<double>(from - 1));
        const int near = static_cast<int>(position);
        return Tap{near, std::min(near + 1, from - 1), static_cast<std::uint64_t>((position - near) * 256.0)};
    };
    const auto spread = [](std::uint64_t v) {
        v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
        return (v | (v << 8)) & Lanes;
    };
    const auto blend = [](std::uint64_t a, std::uint64_t b, std::uint64_t weight) {
        return ((a * (256 - weight) + b * weight) >> 8) & Lanes;
    };
    std::vector<Tap> taps(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        taps[static_cast<std::size_t>(x)] = tap(x, sourceWidth, width);
    // Source rows widened to the destination's width, in spread form; the two last ones are kept.
    std::vector<std::uint64_t> widened[2]{std::vector<std::uint64_t>(static_cast<std::size_t>(width)),
                                          std::vector<std::uint64_t>(static_cast<std::size_t>(width))};
    int widenedRow[2]{-1, -1};
    const auto widen = [&](int sourceRow) -> const std::vector<std::uint64_t>& {
        for (int i = 0; i < 2; ++i)
            if (widenedRow[i] == sourceRow)
                return widened[i];
        const int slot = widenedRow[0] == sourceRow - 1 ? 1 : 0;
        const Uint32* line = source + static_cast<std::ptrdiff_t>(sourceRow) * sourceWidth;
        std::vector<std::uint64_t>& out = widened[slot];
        for (int x = 0; x < width; ++x) {
            const Tap& across = taps[static_cast<std::size_t>(x)];
            out[static_cast<std::size_t>(x)] =
                blend(spread(line[across.near]), spread(line[across.far]), across.weight);
        }
        widenedRow[slot] = sourceRow;
        return out;
    };
    for (int y = top; y < top + rows; ++y) {
        const Tap down = tap(y, sourceHeight, height);
        const std::uint64_t* upper = widen(down.near).data();
        const std::uint64_t* lower = widen(down.far).data();
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(destination) +
                                              static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < width; ++x) {
            std::uint64_t v = blend(upper[x], lower[x], down.weight);
            v = (v | (v >> 8)) & 0x0000FFFF0000FFFFull;
            row[x] = static_cast<Uint32>(v | (v >> 16));
        }
    }
}

unsigned Workers(std::size_t jobs) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::size_t>({jobs, cores, MaxWorkers}));
}
} // namespace

SpriteBatch::~SpriteBatch() {
    Finish();
}

bool SpriteBatch::Handles(const Sprite& sprite) {
    const Sprite::Data* data = sprite.GetData();
    return data && !data->painter && (data->svgAtSize || !data->svg.empty());
}

void SpriteBatch::Start(std::vector<Request> requests) {
    Finish();
    _requests = std::move(requests);
    _scratch.assign(_requests.size(), {});
    _bands.clear();
    _smoothings.clear();
    _next = 0;
    _nextSmoothing = 0;
    _delivered = false;
    for (std::size_t i = 0; i < _requests.size(); ++i) {
        const Request& request = _requests[i];
        const Sprite::Data& data = *request.sprite.GetData();
        int width = request.width;
        int height = request.height;
        if (data.detail < 1.0f) {
            Scratch& scratch = _scratch[i];
            scratch.width =
                std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * data.detail)));
            scratch.height =
                std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * data.detail)));
            if (scratch.width < width || scratch.height < height) {
                width = scratch.width;
                height = scratch.height;
                scratch.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
                for (int top = 0; top < request.height; top += SmoothingRows)
                    _smoothings.push_back({i, top, std::min(SmoothingRows, request.height - top)});
            } else {
                scratch = {};
            }
        }
        // Only a soft picture's pixels may come later, when it is smoothed up.
        if (!request.pixels && _scratch[i].pixels.empty())
            continue;
        std::shared_ptr<const std::string> document;
        try {
            document = std::make_shared<const std::string>(data.svgAtSize ? data.svgAtSize(width, height)
                                                                          : data.svg);
        } catch (const std::exception&) {
            continue; // the caller's own attempt logs the fault
        }
        // Only a picture written for its exact size can be cut into bands of the same drawing.
        const int bands = data.svgAtSize && width * height > BandPixels
                              ? std::clamp(width * height / BandPixels, 2, 16)
                              : 1;
        const int step = (height + bands - 1) / bands;
        for (int top = 0; top < height; top += step)
            _bands.push_back({i, top, std::min(step, height - top), document});
    }
    // The largest bands first, so no worker is left with a long one at the end.
    const auto bandPixels = [this](const Band& band) {
        const Scratch& scratch = _scratch[band.request];
        return band.height * (scratch.pixels.empty() ? _requests[band.request].width : scratch.width);
    };
    std::stable_sort(_bands.begin(), _bands.end(),
                     [&](const Band& a, const Band& b) { return bandPixels(a) > bandPixels(b); });
    KeepLargeBlocksOutOfTheHeap();
    const unsigned workers = Workers(std::max(_bands.size(), _smoothings.empty() ? 0 : std::size_t{1}));
    _bandsDone = _smoothings.empty() ? nullptr : std::make_unique<std::barrier<>>(workers);
    for (unsigned w = 0; w < workers; ++w)
        _workers.emplace_back([this] { Work(); });
}

void SpriteBatch::Work() {
    for (std::size_t index = _next++; index < _bands.size(); index = _next++) {
        Band& band = _bands[index];
        const Request& request = _requests[band.request];
        Scratch& scratch = _scratch[band.request];
        const bool soft = !scratch.pixels.empty();
        const int width = soft ? scratch.width : request.width;
        const int height = soft ? scratch.height : request.height;
        const int pitch = soft ? width * 4 : request.pitch;
        void* rows = (soft ? static_cast<void*>(scratch.pixels.data()) : request.pixels);
        rows = static_cast<Uint8*>(rows) + static_cast<std::ptrdiff_t>(band.top) * pitch;
        if (band.height == height) {
            band.drawn = DrawDocument(*band.document, width, height, rows, pitch, band.opaque);
            continue;
        }
        const std::string part =
            SpriteRasterizer::BandDocument(*band.document, width, height, band.top, band.height);
        if (!part.empty())
            band.drawn = DrawDocument(part, width, band.height, rows, pitch, band.opaque);
    }
    if (_bandsDone) {
        // Smoothing reads rows of the scratch picture that other workers drew.
        _bandsDone->arrive_and_wait();
        _delivered.wait(false);
        for (std::size_t index = _nextSmoothing++; index < _smoothings.size(); index = _nextSmoothing++) {
            const Smoothing& smoothing = _smoothings[index];
            const Request& request = _requests[smoothing.request];
            const Scratch& scratch = _scratch[smoothing.request];
            if (request.pixels)
                Enlarge(scratch.pixels.data(), scratch.width, scratch.height, request.pixels, request.pitch,
                        request.width, request.height, smoothing.top, smoothing.height);
        }
    }
    // SDL keeps each thread's error text in storage it frees only for its own threads.
    SDL_TLSCleanup();
}

void SpriteBatch::Deliver(std::size_t index, void* pixels, int pitch) {
    if (index < _requests.size() && !_delivered) {
        _requests[index].pixels = pixels;
        _requests[index].pitch = pitch;
    }
}

void SpriteBatch::Delivered() {
    _delivered = true;
    _delivered.notify_all();
}

std::vector<SpriteBatch::Request> SpriteBatch::Finish() {
    Delivered();
    for (std::thread& worker : _workers)
        worker.join();
    _workers.clear();
    _bandsDone.reset();
    _scratch.clear();
    _smoothings.clear();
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
