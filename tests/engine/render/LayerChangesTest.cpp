#include "engine/render/LayerChanges.h"

#include "engine/objects/Object.h"
#include "engine/render/LayerCache.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

const char* WhiteSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<rect x="0" y="0" width="64" height="64" rx="12" fill="#ffffff"/></svg>)";

// Thin stripes both ways, so a scaled copy cropped at another source pixel shows.
std::string Stripes(int width, int height) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                      "\" height=\"" + std::to_string(height) + "\"><rect width=\"" + std::to_string(width) +
                      "\" height=\"" + std::to_string(height) + "\" fill=\"#3050c0\"/>";
    for (int x = 0; x < width; x += 6)
        svg += "<rect x=\"" + std::to_string(x) + "\" width=\"3\" height=\"" + std::to_string(height) +
               "\" fill=\"#f0a040\"/>";
    for (int y = 0; y < height; y += 8)
        svg += "<rect y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(width) +
               "\" height=\"3\" fill=\"#20c060\" fill-opacity=\"0.7\"/>";
    return svg + "</svg>";
}

Draw Fill(SDL_Rect rect) {
    Draw draw;
    draw.kind = Draw::Kind::Fill;
    draw.bounds = rect;
    draw.fractional = {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                       static_cast<float>(rect.h)};
    draw.key = static_cast<std::size_t>(rect.x * 31 + rect.y);
    return draw;
}

// A scaled copy (fractional copies are always taken as scaled).
Draw ScaledCopy(SDL_Rect rect) {
    Draw draw = Fill(rect);
    draw.kind = Draw::Kind::CopyFractional;
    return draw;
}

TEST(LayerChanges, ARectangleTouchingAScaledCopyTakesItWholeAndAPlainDrawsAsItIs) {
    struct Case {
        const char* name;
        std::vector<Draw> before;
        std::vector<Draw> now;
        bool partly;
        std::vector<SDL_Rect> expected;
    };
    const Draw cell = Fill({10, 10, 20, 20});
    Draw lit = cell;
    lit.key += 1;
    const Draw soft = ScaledCopy({25, 25, 100, 60});
    const Draw far = Fill({300, 300, 20, 20});
    Draw farLit = far;
    farLit.key += 1;
    const Case cases[] = {
        {"a plain cell changed",
         {Fill({0, 0, 400, 400}), cell},
         {Fill({0, 0, 400, 400}), lit},
         true,
         {{10, 10, 20, 20}}},
        {"a cell over a scaled copy", {soft, cell}, {soft, lit}, true, {{10, 10, 115, 75}}},
        {"a cell under a scaled copy that reaches another",
         {cell, soft, ScaledCopy({120, 80, 40, 40})},
         {lit, soft, ScaledCopy({120, 80, 40, 40})},
         true,
         {{10, 10, 150, 110}}},
        {"two cells far apart", {cell, far}, {lit, farLit}, true, {{10, 10, 20, 20}, {300, 300, 20, 20}}},
        {"nothing changed", {cell, far}, {cell, far}, true, {}},
        {"most of the texture", {Fill({0, 0, 400, 300})}, {Fill({0, 0, 400, 301})}, false, {}},
        {"a draw reaching past the texture",
         {cell},
         {lit, Fill({390, 390, 50, 50})},
         true,
         {{10, 10, 20, 20}, {390, 390, 10, 10}}},
    };
    for (const Case& c : cases) {
        DisplayList before;
        before.draws = c.before;
        DisplayList now;
        now.draws = c.now;
        std::vector<FrameDiff::Record> beforeRecords;
        std::vector<FrameDiff::Record> nowRecords;
        LayerChanges::RecordsOf(before, beforeRecords);
        LayerChanges::RecordsOf(now, nowRecords);
        std::vector<SDL_Rect> changed;
        EXPECT_EQ(LayerChanges::Find(beforeRecords, nowRecords, now, 400, 400, changed), c.partly) << c.name;
        if (!c.partly)
            continue;
        ASSERT_EQ(changed.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < changed.size(); ++i)
            EXPECT_TRUE(SDL_RectEquals(&changed[i], &c.expected[i]))
                << c.name << ": " << changed[i].x << "," << changed[i].y << " " << changed[i].w << "x"
                << changed[i].h;
    }
}

// A card-like group: a translucent face, a soft picture drawn scaled, a grid of tinted cells with
// numbers, a shade blended over two of them and a badge that is a group of its own.
class LayerChangesTest : public RenderFixture {
protected:
    static constexpr int Columns = 5;
    static constexpr int Rows = 3;

    void Start(bool changesOnly, bool outputWhole = false) {
        Open();
        display->GetRenderer().Layers().SetRedrawsChangesOnly(changesOnly);
        // Painted in full every frame, as a GPU's back buffer is: through the backdrop.
        if (outputWhole)
            display->GetRenderer().SetRedrawsChangesOnly(false);
        // Pictures drawn one by one are never coarse: the runs would differ by how each was made.
        display->GetRenderer().Sprites().SetCoarseFirst(false);
        cells.clear();
        numbers.clear();
        ticks = 0;
        Build([this](Scene& scene) {
            AddBackdrop(scene, {0.9f, 0.85f, 0.8f, 1});
            Object& ticker = scene.AddRoot("Ticker");
            ticker.GetPlacement().SetAnchoredPosition({700, 450});
            ticker.GetPlacement().SetSize({40, 40});
            this->ticker = &ticker.AddComponent<Image>();
            this->ticker->SetColor({0.5f, 0.5f, 0.5f, 1});
            Object& card = scene.AddRoot("Card");
            card.GetPlacement().SetSize({900, 700});
            face = &card.AddComponent<Image>();
            face->SetColor({0.1f, 0.3f, 0.5f, 0.85f});
            card.AddComponent<CachedGroup>();
            Object& soft = card.AddChild("Soft");
            soft.GetPlacement().SetAnchoredPosition({-255, 180});
            soft.GetPlacement().SetSize({161, 121});
            const Sprite stripes = Sprite::FromSoftSvgAtSize("soft", &Stripes, 161, 121, 0.37f);
            soft.AddComponent<Image>().SetSprite(stripes);
            // The same picture outside the card: shown, it has the picture made again.
            Object& outside = scene.AddRoot("SoftOutside");
            outside.GetPlacement().SetAnchoredPosition({-800, 400});
            outside.GetPlacement().SetSize({161, 121});
            outside.AddComponent<Image>().SetSprite(stripes);
            outside.SetActive(false);
            softOutside = &outside;
            for (int row = 0; row < Rows; ++row)
                for (int column = 0; column < Columns; ++column) {
                    Object& cell = card.AddChild("Cell");
                    cell.GetPlacement().SetAnchoredPosition({-340.0f + 170.0f * static_cast<float>(column),
                                                             170.0f - 170.0f * static_cast<float>(row)});
                    cell.GetPlacement().SetSize({150, 150});
                    Image& image = cell.AddComponent<Image>();
                    image.SetSprite(Sprite::FromSvg("cell", WhiteSquare, 64, 64));
                    image.SetColor({0.95f, 0.95f, 0.95f, 0.9f});
                    cells.push_back(&image);
                    Object& label = cell.AddChild("Number");
                    label.GetPlacement().SetSize({150, 150});
                    Text& text = label.AddComponent<Text>();
                    text.SetText(std::to_string(1 + row * Columns + column));
                    text.SetFontSize(60);
                    text.SetColor({0.1f, 0.1f, 0.2f, 1});
                    numbers.push_back(&text);
                }
            Object& shade = card.AddChild("Shade");
            shade.GetPlacement().SetAnchoredPosition({-255, -170});
            shade.GetPlacement().SetSize({250, 100});
            this->shade = &shade.AddComponent<Image>();
            this->shade->SetColor({0, 0, 0, 0.4f});
            Object& badge = card.AddChild("Badge");
            badge.GetPlacement().SetAnchoredPosition({300, -300});
            badge.GetPlacement().SetSize({200, 80});
            badge.AddComponent<Image>().SetColor({0.8f, 0.2f, 0.2f, 0.7f});
            badge.AddComponent<CachedGroup>();
            Object& count = badge.AddChild("Count");
            count.GetPlacement().SetSize({200, 80});
            badgeText = &count.AddComponent<Text>();
            badgeText->SetText("3 TO GO");
            badgeText->SetFontSize(40);
            badgeText->SetColor(Color::White());
        });
    }
    std::vector<Uint8> FrameBytes() {
        SDL_Surface* frame = ReadFrame();
        const auto* pixels = static_cast<const Uint8*>(frame->pixels);
        std::vector<Uint8> bytes(pixels, pixels + static_cast<std::size_t>(frame->pitch) * frame->h);
        SDL_FreeSurface(frame);
        return bytes;
    }
    std::uint64_t LayerPixels() { return display->GetRenderer().Stats().layerPixelsDrawn; }

    struct Step {
        const char* name;
        std::function<void()> change;
        bool partly; // drawn again only where it changed
        // The card's textures went first, as unused ones go while a card waits for its numbers.
        bool aged = false;
        // Then at most (and at least) this many pictures and texts are made, drawn in part.
        std::uint64_t mostMade = 2;
        std::uint64_t leastMade = 0;
        // Done in a frame of its own after they went, before the change.
        std::function<void()> before = nullptr;
        // Changes far apart in the layer: the output takes their bounds, less than the card.
        bool apart = false;
    };
    std::vector<Step> Steps() {
        return {
            {"a cell lit",
             [this] {
                 cells[0]->SetColor({1, 0.8f, 0.2f, 1});
             },
             true},
            {"a number changed", [this] { numbers[7]->SetText("77"); }, true},
            {"a cell hidden", [this] { cells[3]->GetObject().SetActive(false); }, true},
            {"and shown again", [this] { cells[3]->GetObject().SetActive(true); }, true},
            {"a cell moved by 3 pixels",
             [this] {
                 cells[12]->GetObject().GetPlacement().SetAnchoredPosition({-337, -173});
             },
             true},
            {"a cell over the scaled picture",
             [this] {
                 cells[1]->SetColor({0.2f, 1, 0.4f, 0.5f});
             },
             true},
            {"a cell under the shade",
             [this] {
                 cells[11]->SetColor({0.9f, 0.1f, 0.1f, 1});
             },
             true},
            {"the shade",
             [this] {
                 shade->SetColor({0, 0, 0.3f, 0.6f});
             },
             true},
            {"inside the badge", [this] { badgeText->SetText("2 TO GO"); }, true},
            {"two cells far apart",
             [this] {
                 cells[4]->SetColor({0.3f, 0.3f, 1, 1});
                 cells[10]->SetColor({0.3f, 1, 1, 1});
             },
             true, false, 2, 0, nullptr, true},
            {"a cell lit once the card's textures went",
             [this] {
                 cells[6]->SetColor({1, 0.5f, 0.5f, 1});
             },
             true, true},
            {"a number changed once they went", [this] { numbers[9]->SetText("99"); }, true, true},
            // The scaled picture, made again, is taken whole, and what it touches is made again.
            {"a cell over the scaled picture once they went",
             [this] {
                 cells[0]->SetColor({0.4f, 0.4f, 1, 0.6f});
             },
             true, true, 5},
            // Made again, the picture lends nothing to its neighbour, yet taking it whole reaches that:
            // the card is prepared in full (all it lent made again), and still drawn in part.
            {"a cell over the scaled picture made again once the rest went",
             [this] {
                 cells[1]->SetColor({0.9f, 0.9f, 0.2f, 0.7f});
             },
             true, true, 100, 15, [this] { softOutside->SetActive(true); }},
            {"the whole face once they went",
             [this] {
                 face->SetColor({0.2f, 0.4f, 0.3f, 0.8f});
             },
             false, true},
            {"the whole face",
             [this] {
                 face->SetColor({0.5f, 0.1f, 0.3f, 0.7f});
             },
             false},
        };
    }
    // A frame that leaves the card as it was, then the textures it did not use dropped.
    void Age() {
        ticker->SetColor({0.2f + 0.01f * static_cast<float>(++ticks), 0.5f, 0.5f, 1});
        world->Step(1.0 / 60);
        Draw();
        display->GetRenderer().Texts().DropUnused();
        display->GetRenderer().Sprites().DropUnwanted();
    }
    // What a played step cost.
    struct Cost {
        std::uint64_t layerPixels = 0;  // drawn into layers
        std::uint64_t made = 0;         // pictures and texts made
        std::uint64_t outputPixels = 0; // redrawn on the output, or composed into its backdrop
    };
    // The frames after each step and what each step cost. Painting the output whole, two still
    // frames go before each step, so the backdrop holds the card as the change comes.
    std::vector<std::vector<Uint8>> Play(bool changesOnly, std::vector<Cost>& costs,
                                         bool outputWhole = false) {
        Start(changesOnly, outputWhole);
        Draw(); // drawn directly
        Draw(); // into its texture
        std::vector<std::vector<Uint8>> frames{FrameBytes()};
        for (const Step& step : Steps()) {
            if (step.aged)
                Age();
            if (step.before) {
                step.before();
                world->Step(1.0 / 60);
                Draw();
            }
            for (int still = 0; outputWhole && still < 2; ++still) {
                world->Step(1.0 / 60);
                Draw();
            }
            const std::uint64_t before = LayerPixels();
            step.change();
            world->Step(1.0 / 60);
            Draw();
            const Renderer& renderer = display->GetRenderer();
            const RenderStats& stats = renderer.Stats();
            costs.push_back({LayerPixels() - before, stats.picturesMade + stats.textsMade,
                             outputWhole ? renderer.GetBackdrop().ComposedPixels() : stats.pixelsRedrawn});
            frames.push_back(FrameBytes());
        }
        TearDown();
        return frames;
    }

    Image* face = nullptr;
    Image* ticker = nullptr;
    Object* softOutside = nullptr;
    int ticks = 0;
    Image* shade = nullptr;
    Text* badgeText = nullptr;
    std::vector<Image*> cells;
    std::vector<Text*> numbers;
};

TEST_F(LayerChangesTest, AKeptLayerDrawnWhereItChangedEqualsItDrawnWhole) {
    std::vector<Cost> partial;
    std::vector<Cost> whole;
    const auto changed = Play(true, partial);
    const auto full = Play(false, whole);
    const std::vector<Step> steps = Steps();
    ASSERT_EQ(changed.size(), full.size());
    EXPECT_TRUE(changed[0] == full[0]) << "before any change";
    const std::uint64_t card = 900 * 700;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_TRUE(changed[i + 1] == full[i + 1]) << steps[i].name;
        EXPECT_GE(whole[i].layerPixels, card) << steps[i].name;
        // The output is redrawn where the layer changed, not over the whole card.
        EXPECT_GE(whole[i].outputPixels, card) << steps[i].name;
        if (steps[i].partly) {
            EXPECT_LT(partial[i].layerPixels, card / 4) << steps[i].name;
            EXPECT_LT(partial[i].outputPixels, steps[i].apart ? card * 3 / 4 : card / 4) << steps[i].name;
        } else {
            EXPECT_GE(partial[i].layerPixels, card) << steps[i].name;
        }
        if (!steps[i].aged)
            continue;
        // Drawn whole, every picture and number is made again; in part, only what the change reaches.
        EXPECT_GE(whole[i].made, 15u) << steps[i].name;
        if (steps[i].partly) {
            EXPECT_LE(partial[i].made, steps[i].mostMade) << steps[i].name;
            EXPECT_GE(partial[i].made, steps[i].leastMade) << steps[i].name;
        }
    }
}

TEST_F(LayerChangesTest, AnOutputPaintedWholeComposesALayerAgainOnlyWhereItChanged) {
    std::vector<Cost> kept;
    std::vector<Cost> composed;
    const auto changed = Play(true, kept);
    const auto painted = Play(true, composed, true);
    const std::vector<Step> steps = Steps();
    ASSERT_EQ(changed.size(), painted.size());
    const std::uint64_t card = 900 * 700;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_TRUE(changed[i + 1] == painted[i + 1]) << steps[i].name;
        if (steps[i].partly)
            EXPECT_LT(composed[i].outputPixels, steps[i].apart ? card * 3 / 4 : card / 4) << steps[i].name;
        else
            EXPECT_GE(composed[i].outputPixels, card) << steps[i].name;
    }
}

} // namespace
} // namespace Engine::Testing
