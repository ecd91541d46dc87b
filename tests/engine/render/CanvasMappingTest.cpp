#include "engine/render/CanvasMapping.h"

#include "engine/objects/Object.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

struct Output {
    const char* name;
    int width;
    int height;
    Vec2 canvas;
    float scale;
};

const Output Outputs[] = {
    {"reference", 1920, 1080, {1920, 1080}, 1},
    {"16:9 window", 1280, 720, {1920, 1080}, 2.0f / 3},
    {"wide phone 20:9", 2400, 1080, {2400, 1080}, 1},
    {"4:3 tablet", 1440, 1080, {1920, 1440}, 0.75f},
    {"portrait", 1080, 1920, {1920, 3413.3333f}, 0.5625f},
};

TEST(CanvasMappingTest, TheReferenceAreaFitsAndTheCanvasGrowsOnTheLongerAxis) {
    for (const Output& o : Outputs) {
        const CanvasMapping mapping(o.width, o.height);
        EXPECT_NEAR(mapping.CanvasSize().x, o.canvas.x, 0.01f) << o.name;
        EXPECT_NEAR(mapping.CanvasSize().y, o.canvas.y, 0.01f) << o.name;
        EXPECT_FLOAT_EQ(mapping.Scale(), o.scale) << o.name;
        // The whole reference area is on the output.
        for (const Vec2 corner : {Vec2{-960, 540}, Vec2{960, -540}}) {
            const Vec2 pixel = mapping.ToPixel(corner);
            EXPECT_GE(pixel.x, -0.01f) << o.name;
            EXPECT_LE(pixel.x, static_cast<float>(o.width) + 0.01f) << o.name;
            EXPECT_GE(pixel.y, -0.01f) << o.name;
            EXPECT_LE(pixel.y, static_cast<float>(o.height) + 0.01f) << o.name;
        }
        // Touch fractions: the window's corners are the canvas's corners, its middle the origin.
        const Vec2 topLeft = mapping.FractionToCanvas({0, 0});
        EXPECT_NEAR(topLeft.x, -o.canvas.x / 2, 0.05f) << o.name;
        EXPECT_NEAR(topLeft.y, o.canvas.y / 2, 0.05f) << o.name;
        const Vec2 middle = mapping.FractionToCanvas({0.5f, 0.5f});
        EXPECT_NEAR(middle.x, 0, 0.01f) << o.name;
        EXPECT_NEAR(middle.y, 0, 0.01f) << o.name;
        const Vec2 back = mapping.ToCanvas(mapping.ToPixel({123, -45}));
        EXPECT_NEAR(back.x, 123, 0.01f) << o.name;
        EXPECT_NEAR(back.y, -45, 0.01f) << o.name;
    }
}

class EdgeAnchorTest : public RenderFixture {};

// A red bar pinned 20 units in from the right edge and a blue one at the left, on a background.
void EdgeBars(Scene& scene) {
    AddBackdrop(scene, Color::White());
    Object& right = scene.AddRoot("Right");
    right.GetPlacement().SetAnchor({1, 0.5f});
    right.GetPlacement().SetPivot({1, 0.5f});
    right.GetPlacement().SetAnchoredPosition({-20, 0});
    right.GetPlacement().SetSize({60, 300});
    right.AddComponent<Image>().SetColor(Color::Red());
    Object& left = scene.AddRoot("Left");
    left.GetPlacement().SetAnchor({0, 0.5f});
    left.GetPlacement().SetPivot({0, 0.5f});
    left.GetPlacement().SetSize({60, 300});
    left.AddComponent<Image>().SetColor({0, 0, 1, 1});
}

TEST_F(EdgeAnchorTest, OnWiderAndTallerOutputsEdgeAnchoredElementsStayAtTheirEdge) {
    for (const Output& o : Outputs) {
        TearDown();
        Open(o.width, o.height);
        Build(EdgeBars);
        EXPECT_NEAR(world->CanvasSize().x, o.canvas.x, 0.01f) << o.name;
        Draw();
        SDL_Surface* frame = ReadFrame();
        const int middle = o.height / 2;
        const int inset = static_cast<int>(20 * o.scale);
        const int bar = static_cast<int>(60 * o.scale);
        // Right bar: from (inset + bar) to inset pixels in from the right edge; left bar at x = 0.
        ExpectNear(PixelOf(frame, o.width - inset - bar / 2, middle), {255, 0, 0});
        ExpectNear(PixelOf(frame, o.width - inset / 2 - 1, middle), {255, 255, 255});
        ExpectNear(PixelOf(frame, bar / 2, middle), {0, 0, 255});
        // The background fills everything, the grown margins included.
        ExpectNear(PixelOf(frame, o.width / 2, 2), {255, 255, 255});
        SDL_FreeSurface(frame);
    }
}

} // namespace
} // namespace Engine::Testing
