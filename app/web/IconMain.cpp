// Draws the home-screen icons of the browser build from the game's own pictures and font, at
// build time, so no picture is kept in the repository:
//     bingo_icons FONT.ttf OUTPUT_FOLDER
// Each icon is the menu's blue "B" ball on the classic theme's background.
#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using Quendal::Code::Infrastructure::Models::BingoLetter;
using Quendal::Content::Palette;
using Quendal::Content::Pictures;

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct IconKind {
    const char* file;
    int size;
    // The ball's diameter as a share of the icon's side.
    float ball;
    // The corners' radius as a share of the side; 0 leaves the square full, as launchers that cut
    // their own shape (maskable icons, iOS) want it.
    float corner;
};

// A maskable icon keeps what matters within the middle circle of 80 % of its side, which a
// launcher may cut to any shape: its ball stays within 64 %.
constexpr IconKind Kinds[] = {
    {"icon-192.png", 192, 0.80f, 0.2f},
    {"icon-512.png", 512, 0.80f, 0.2f},
    {"icon-maskable-512.png", 512, 0.64f, 0.0f},
    {"apple-touch-icon.png", 180, 0.76f, 0.0f},
};

Surface Argb(SDL_Surface* surface) {
    if (!surface)
        return nullptr;
    Surface converted(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(surface);
    return converted;
}

Surface Rasterize(const Engine::Sprite& sprite, int width, int height) {
    return Argb(Engine::SpriteRasterizer::Rasterize(sprite, width, height));
}

bool Blit(SDL_Surface* picture, SDL_Surface* onto, float centreX, float centreY) {
    SDL_Rect at{static_cast<int>(std::lround(centreX - static_cast<float>(picture->w) / 2)),
                static_cast<int>(std::lround(centreY - static_cast<float>(picture->h) / 2)), picture->w,
                picture->h};
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    return SDL_BlitSurface(picture, nullptr, onto, &at) == 0;
}

// Gives the icon its outline: every pixel's alpha becomes its cover by a square with corners of
// this radius. Everything under it was drawn on an opaque ground, but blending rounds a few alphas
// down to 254, which a launcher would show as holes.
bool Shape(SDL_Surface* icon, float radius) {
    const int side = icon->w;
    Surface mask;
    if (radius > 0) {
        const std::string size = std::to_string(side);
        const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" +
                                size + "\"><rect width=\"" + size + "\" height=\"" + size + "\" rx=\"" +
                                std::to_string(radius) + "\" fill=\"#fff\"/></svg>";
        mask = Rasterize(Engine::Sprite::FromSvg("icon mask", svg, side, side), side, side);
        if (!mask || mask->w != side || mask->h != side)
            return false;
    }
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
        const auto* cover =
            mask ? reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mask->pixels) + y * mask->pitch)
                 : nullptr;
        for (int x = 0; x < side; ++x)
            row[x] = (row[x] & 0x00FFFFFFu) | (cover ? cover[x] & 0xFF000000u : 0xFF000000u);
    }
    return true;
}

Surface Letter(TTF_Font* font) {
    const Engine::Color color = Palette::B;
    const SDL_Color ink{static_cast<Uint8>(std::lround(color.r * 255)),
                        static_cast<Uint8>(std::lround(color.g * 255)),
                        static_cast<Uint8>(std::lround(color.b * 255)), 255};
    return Argb(TTF_RenderUTF8_Blended(font, "B", ink));
}

bool Draw(const IconKind& kind, const std::string& fontPath, const std::string& folder) {
    const int side = kind.size;
    // The page's own purple under the theme, whose edges the rasteriser leaves a little see-through.
    Surface icon(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888));
    const Surface background = Rasterize(Pictures::ThemeBackground(0), side, side);
    const int ballSide = static_cast<int>(std::lround(static_cast<float>(side) * kind.ball));
    const Surface ball = Rasterize(Pictures::Ball(BingoLetter::B), ballSide, ballSide);
    const float middle = static_cast<float>(side) / 2;
    if (!icon || !background || !ball || SDL_FillRect(icon.get(), nullptr, 0xFF2B1A5Cu) != 0 ||
        !Blit(background.get(), icon.get(), middle, middle)) {
        std::fprintf(stderr, "%s: a picture could not be drawn: %s\n", kind.file, SDL_GetError());
        return false;
    }
    // The letter as the menu's title sets it: about half the ball's height.
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), static_cast<int>(std::lround(ballSide * 0.51f)));
    if (!font) {
        std::fprintf(stderr, "%s: %s\n", fontPath.c_str(), TTF_GetError());
        return false;
    }
    const Surface letter = Letter(font);
    TTF_CloseFont(font);
    if (!letter || !Blit(ball.get(), icon.get(), middle, middle) ||
        !Blit(letter.get(), icon.get(), middle, middle + static_cast<float>(ballSide) * 0.035f) ||
        !Shape(icon.get(), static_cast<float>(side) * kind.corner)) {
        std::fprintf(stderr, "%s: drawing failed: %s\n", kind.file, SDL_GetError());
        return false;
    }
    const std::string path = folder + "/" + kind.file;
    if (IMG_SavePNG(icon.get(), path.c_str()) != 0) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bingo_icons FONT.ttf OUTPUT_FOLDER\n");
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "Font engine failed to start: %s\n", TTF_GetError());
        return 1;
    }
    bool drawn = true;
    for (const IconKind& kind : Kinds)
        drawn = Draw(kind, argv[1], argv[2]) && drawn;
    TTF_Quit();
    return drawn ? 0 : 1;
}
