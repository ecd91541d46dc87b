#include "engine/render/SpriteBatch.h"

#include "engine/render/SpriteRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <exception>
#include <utility>

namespace Engine {

namespace {
// Pictures above this many pixels are drawn in bands; below it one worker draws the whole.
constexpr int BandPixels = 128 * 1024;
constexpr unsigned MaxWorkers = 8;

SDL_Surface* FromDocument(const std::string& svg, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!source)
        return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    SDL_RWclose(source);
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

unsigned Workers(std::size_t jobs) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::size_t>({jobs, cores, MaxWorkers}));
}
} // namespace

SpriteBatch::~SpriteBatch() {
    for (Request& request : Finish())
        SDL_FreeSurface(request.surface);
}

bool SpriteBatch::Handles(const Sprite& sprite) {
    const Sprite::Data* data = sprite.GetData();
    return data && !data->painter && (data->svgAtSize || !data->svg.empty());
}

void SpriteBatch::Start(std::vector<Request> requests) {
    for (Request& request : Finish())
        SDL_FreeSurface(request.surface);
    _requests = std::move(requests);
    _bands.clear();
    _next = 0;
    for (std::size_t i = 0; i < _requests.size(); ++i) {
        const Request& request = _requests[i];
        const Sprite::Data& data = *request.sprite.GetData();
        std::shared_ptr<const std::string> document;
        try {
            document = std::make_shared<const std::string>(
                data.svgAtSize ? data.svgAtSize(request.width, request.height) : data.svg);
        } catch (const std::exception&) {
            continue; // the caller's own attempt logs the fault
        }
        // Only a picture written for its exact size can be cut into bands of the same drawing.
        const int bands = data.svgAtSize && request.width * request.height > BandPixels
                              ? std::clamp(request.width * request.height / BandPixels, 2, 16)
                              : 1;
        const int step = (request.height + bands - 1) / bands;
        for (int top = 0; top < request.height; top += step)
            _bands.push_back({i, top, std::min(step, request.height - top), document});
    }
    const unsigned workers = Workers(_bands.size());
    for (unsigned w = 0; w < workers; ++w)
        _workers.emplace_back([this] { Work(); });
}

void SpriteBatch::Work() {
    for (std::size_t index = _next++; index < _bands.size(); index = _next++) {
        Band& band = _bands[index];
        const Request& request = _requests[band.request];
        if (band.height == request.height) {
            band.surface = FromDocument(*band.document, request.width, request.height);
            continue;
        }
        const std::string part = SpriteRasterizer::BandDocument(*band.document, request.width, request.height,
                                                                band.top, band.height);
        if (!part.empty())
            band.surface = FromDocument(part, request.width, band.height);
    }
}

std::vector<SpriteBatch::Request> SpriteBatch::Finish() {
    for (std::thread& worker : _workers)
        worker.join();
    _workers.clear();
    // Bands are laid into the whole picture; a request with any failed band fails as a whole.
    std::vector<bool> failed(_requests.size(), false);
    std::vector<int> bandCount(_requests.size(), 0);
    for (const Band& band : _bands) {
        ++bandCount[band.request];
        failed[band.request] = failed[band.request] || !band.surface;
    }
    for (Band& band : _bands) {
        Request& request = _requests[band.request];
        if (failed[band.request] || bandCount[band.request] == 1) {
            if (!failed[band.request])
                request.surface = band.surface;
            else
                SDL_FreeSurface(band.surface);
            continue;
        }
        if (!request.surface)
            request.surface = SDL_CreateRGBSurfaceWithFormat(0, request.width, request.height, 32,
                                                             SDL_PIXELFORMAT_ARGB8888);
        if (request.surface) {
            SDL_SetSurfaceBlendMode(band.surface, SDL_BLENDMODE_NONE);
            SDL_Rect place{0, band.top, request.width, band.height};
            SDL_BlitSurface(band.surface, nullptr, request.surface, &place);
        }
        SDL_FreeSurface(band.surface);
    }
    _bands.clear();
    return std::exchange(_requests, {});
}

} // namespace Engine
