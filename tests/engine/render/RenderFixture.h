#pragma once

#include "engine/core/ChangeTracker.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/platform/Display.h"
#include "engine/ui/Image.h"

#include <SDL.h>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace Engine::Testing {

struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
};

inline Pixel PixelOf(SDL_Surface* surface, int x, int y) {
    Uint8 r = 0, g = 0, b = 0;
    SDL_LockSurface(surface);
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_UnlockSurface(surface);
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return {r, g, b};
}

// A plain backdrop over the whole canvas, under what a test draws.
inline Image& AddBackdrop(Scene& scene, Color color) {
    Object& background = scene.AddRoot("Background");
    background.GetPlacement().Fill();
    Image& image = background.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

// A headless display and a world with one scene built by the test.
class RenderFixture : public ::testing::Test {
protected:
    void Open(int width = 1920, int height = 1080) {
        display = std::make_unique<Display>(Display::Mode::Headless, width, height);
        world = std::make_unique<World>();
        display->RefreshOutputSize();
        display->GetRenderer().CheckMarks([](const Object& group) {
            ADD_FAILURE() << "the cached group " << group.Name() << " changed without being marked";
        });
    }
    void Build(std::function<void(Scene&)> recipe) {
        if (!display)
            Open();
        world->RegisterScene(0, "test", std::move(recipe));
        ASSERT_TRUE(world->LoadSceneNow(0));
        world->Step(1.0 / 60.0);
    }
    // A frame drawn, and then what it noted to prepare ahead made, as if the player had waited.
    void Draw() {
        display->Draw(*world);
        display->GetRenderer().FinishAhead();
        ChangeTracker::Take();
    }
    // The drawn frame, read back as the screenshot path reads it.
    SDL_Surface* ReadFrame() {
        const Vec2 size = display->OutputSize();
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(
            0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_RenderReadPixels(display->GetRenderer().Target(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                             frame->pixels, frame->pitch);
        return frame;
    }
    // The pixel under a canvas point of the drawn frame.
    Pixel At(Vec2 canvas) {
        SDL_Surface* frame = ReadFrame();
        const Vec2 pixel = display->GetRenderer().Mapping().ToPixel(canvas);
        const Pixel value = PixelOf(frame, static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        SDL_FreeSurface(frame);
        return value;
    }

    // The world goes first: its scene's objects must not outlive the display's caches' users.
    std::unique_ptr<Display> display;
    std::unique_ptr<World> world;

    void TearDown() override {
        world.reset();
        display.reset();
    }
};

inline void ExpectNear(Pixel actual, Pixel expected, int tolerance = 6) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

} // namespace Engine::Testing
