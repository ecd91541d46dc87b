#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/cards/CardsSceneFixture.h"
#include "content/cards/ColourVision.h"
#include "engine/core/Rect.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/Image.h"
#include "game/cards/CardNumberView.h"
#include "game/progress/PlayerSettings.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace Quendal::Tests {
namespace {

using Code::Infrastructure::Layout::BingoCardsLayout;
using Code::Infrastructure::Views::BingoCardView;
using Code::Infrastructure::Views::CardNumberView;
using Code::Scripts::PlayerSettings;
using Vision = ColourVision::Vision;

enum class State { Plain, Called, Marked };
constexpr std::size_t StateCount = 3;
constexpr const char* StateNames[] = {"plain", "called", "marked"};
struct Sum {
    ColourVision::Linear total;
    int count = 0;
    void Add(ColourVision::Linear l) {
        total.r += l.r;
        total.g += l.g;
        total.b += l.b;
        ++count;
    }
    ColourVision::Linear Mean() const {
        const double n = std::max(count, 1);
        return {total.r / n, total.g / n, total.b / n};
    }
};

constexpr std::size_t Index(State state) {
    return static_cast<std::size_t>(state);
}

struct Case {
    const char* name;
    BingoCardsLayout layout;
    int width;
    int height;
    bool largeNumbers;
};

// The smallest cells a player meets (four cards on the smallest window) and the largest, and the
// larger digits that fill more of each cell.
constexpr Case Cases[] = {{"OneCard1920", BingoCardsLayout::SingleCard, 1920, 1080, false},
                          {"FourCards1280", BingoCardsLayout::FourCards, 1280, 720, false},
                          {"FourCards1280Large", BingoCardsLayout::FourCards, 1280, 720, true}};

// What the cells of one state leave in the eye: the mean of every drawn pixel in linear light (digits,
// marks and all, as seen from a phone's distance) and the face, the colour most of their pixels share.
struct Look {
    ColourVision::Linear mean;
    ColourVision::Linear face;
};
using Looks = std::array<Look, StateCount>;

// The cells' colours read back from drawn cards with plain, called and marked cells, for the game's own
// palette and for the colour-blind one, as each kind of vision sees them.
class ColourBlindCardsTest : public CardsSceneFixture, public ::testing::WithParamInterface<Case> {
protected:
    Looks Draw(bool colourBlind) {
        const Case& c = GetParam();
        PlayerSettings::SetColourBlind(colourBlind);
        PlayerSettings::SetLargeNumbers(c.largeNumbers);
        world.reset();
        OpenDisplay(c.width, c.height);
        Load();
        Deal(c.layout);
        for (const BingoCardView* card : Cards()) {
            Mark(*card, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {0, 4}});
            for (const int number : {card->NumbersOnCard()[1][3], card->NumbersOnCard()[3][1],
                                     card->NumbersOnCard()[4][0], card->NumbersOnCard()[2][4]})
                if (!Called(number))
                    Call(number);
        }
        // Past the daubs' stamps, with the called digits half way through their blink.
        Step(1.5);
        CardsSceneFixture::Draw(std::string(c.name) + (colourBlind ? "-colourblind" : "-default"));
        return Read();
    }

    Looks Read() {
        const Surface frame = ReadFrame();
        std::array<Sum, StateCount> all{};
        // Pixels by colour, 4 bits a channel: the fullest bucket is the face, its gradient and all.
        std::array<std::map<int, Sum>, StateCount> buckets;
        for (const BingoCardView* card : Cards()) {
            for (int row = 0; row < 5; ++row) {
                for (int column = 0; column < 5; ++column) {
                    const CardNumberView& cell = *card->CellAt(row, column);
                    const std::size_t state = Index(cell.IsMarked()   ? State::Marked
                                                    : cell.IsCalled() ? State::Called
                                                                      : State::Plain);
                    const Engine::Rect rect = PixelRect(cell.GetObject());
                    // A pixel in from the edge: the gap between the cells is not the cell's.
                    for (int y = static_cast<int>(rect.y) + 1; y < static_cast<int>(rect.y + rect.height) - 1;
                         ++y)
                        for (int x = static_cast<int>(rect.x) + 1;
                             x < static_cast<int>(rect.x + rect.width) - 1; ++x) {
                            const Engine::Testing::Pixel p = Engine::Testing::PixelOf(frame.get(), x, y);
                            const ColourVision::Linear l = ColourVision::FromSrgb(p.r, p.g, p.b);
                            all[state].Add(l);
                            buckets[state][(p.r >> 4) << 8 | (p.g >> 4) << 4 | p.b >> 4].Add(l);
                        }
                }
            }
        }
        Looks looks{};
        for (std::size_t s = 0; s < StateCount; ++s) {
            EXPECT_GT(all[s].count, 0) << "no " << StateNames[s] << " cells";
            const auto fullest =
                std::max_element(buckets[s].begin(), buckets[s].end(), [](const auto& a, const auto& b) {
                    return a.second.count < b.second.count;
                });
            looks[s] = {all[s].Mean(),
                        fullest == buckets[s].end() ? ColourVision::Linear{} : fullest->second.Mean()};
        }
        return looks;
    }

    struct Figures {
        double deltaE = 1e9;   // the closest pair of states' means, CIEDE2000
        double contrast = 1e9; // a marked cell's face against the closer of the other two, WCAG ratio
        std::string text;
    };

    static Figures Measure(const Looks& looks) {
        Figures all;
        std::ostringstream text;
        text.precision(3);
        for (const Vision vision : ColourVision::Visions) {
            const auto mean = [&](State s) { return ColourVision::Seen(looks[Index(s)].mean, vision); };
            const auto face = [&](State s) { return ColourVision::Seen(looks[Index(s)].face, vision); };
            const double plainCalled = ColourVision::DeltaE2000(mean(State::Plain), mean(State::Called));
            const double plainMarked = ColourVision::DeltaE2000(mean(State::Plain), mean(State::Marked));
            const double calledMarked = ColourVision::DeltaE2000(mean(State::Called), mean(State::Marked));
            const double contrast =
                std::min(ColourVision::ContrastRatio(face(State::Marked), face(State::Plain)),
                         ColourVision::ContrastRatio(face(State::Marked), face(State::Called)));
            all.deltaE = std::min({all.deltaE, plainCalled, plainMarked, calledMarked});
            all.contrast = std::min(all.contrast, contrast);
            text << ColourVision::Name(vision) << ": mean dE00 plain-called " << plainCalled
                 << ", plain-marked " << plainMarked << ", called-marked " << calledMarked
                 << ", marked face contrast " << contrast << ":1; ";
        }
        all.text = text.str();
        return all;
    }
};

// Bounds for the colour-blind palette, in normal vision and both simulations: the mean colours of each
// pair of cell states at least 20 CIEDE2000 apart (a difference seen at a glance; about 2 is the least
// one notices), and a marked cell's face at least 4.5:1 in WCAG contrast against a plain and a called
// one, so a daub reads by lightness alone. The game's own palette falls to about 9 and 2.75:1 for
// deuteranopes.
constexpr double MinDeltaE = 20;
constexpr double MinMarkedContrast = 4.5;

TEST_P(ColourBlindCardsTest, CalledMarkedAndPlainCellsStayApartForDeuteranopesAndProtanopes) {
    const Figures standard = Measure(Draw(false));
    const Figures colourBlind = Measure(Draw(true));
    RecordProperty("default", standard.text);
    RecordProperty("colourBlind", colourBlind.text);
    std::cout << GetParam().name << " default palette: " << standard.text << "\n"
              << GetParam().name << " colour-blind palette: " << colourBlind.text << "\n";
    EXPECT_GE(colourBlind.deltaE, MinDeltaE) << colourBlind.text;
    EXPECT_GE(colourBlind.contrast, MinMarkedContrast) << colourBlind.text;
    EXPECT_GT(colourBlind.deltaE, standard.deltaE) << "the option must beat the game's own colours";
}

// The marks themselves, read from one drawn card: each state has a shape where the others have none.
class ColourBlindMarksTest : public CardsSceneFixture {
protected:
    using Pixel = Engine::Testing::Pixel;
    // The pixel at a fraction of the cell's width and height from its top left corner.
    Pixel At(const CardNumberView& cell, float x, float y) const {
        const Engine::Rect rect = PixelRect(cell.GetObject());
        return Engine::Testing::PixelOf(frame.get(), static_cast<int>(rect.x + rect.width * x),
                                        static_cast<int>(rect.y + rect.height * y));
    }
    static bool Light(Pixel p) { return p.r > 225 && p.g > 225 && p.b > 225; }
    static bool Dark(Pixel p) { return p.r + p.g + p.b < 160; }
    static Pixel Of(Engine::Color c) {
        return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f)};
    }

    Surface frame{nullptr, SDL_FreeSurface};
};

TEST_F(ColourBlindMarksTest, AMarkedCellShowsATickedBadgeAndACalledOneAFrameAndAStar) {
    PlayerSettings::SetColourBlind(true);
    OpenDisplay(1920, 1080);
    Load();
    Deal(BingoCardsLayout::SingleCard);
    const BingoCardView& card = *Cards().at(0);
    Mark(card, {{0, 0}});
    Call(card.NumbersOnCard()[1][1]);
    Step(1.0);
    Draw("marks");
    frame = ReadFrame();
    const CardNumberView& marked = *card.CellAt(0, 0);
    const CardNumberView& called = *card.CellAt(1, 1);
    const CardNumberView& plain = *card.CellAt(2, 2);
    ASSERT_TRUE(marked.IsMarked() && called.IsCalled() && !called.IsMarked() && !plain.IsCalled());

    // The badge's white disc at the lower right (above its tick), on the deep blue face.
    const float badgeX = 0.76f, badgeY = 0.71f;
    EXPECT_TRUE(Light(At(marked, badgeX, badgeY)));
    Engine::Testing::ExpectNear(At(marked, 0.12f, 0.15f), Of(Content::Palette::ContrastDaub), 16);
    // The dark frame along the called cell's left edge and the dark star at its top right corner.
    const float frameX = 0.05f, starX = 0.80f, starY = 0.23f;
    EXPECT_TRUE(Dark(At(called, frameX, 0.5f)));
    EXPECT_TRUE(Dark(At(called, starX, starY)));
    Engine::Testing::ExpectNear(At(called, 0.15f, 0.8f), Of(Content::Palette::ContrastCalledFace), 24);
    // Each shape is its state's own: none where the other states have theirs.
    EXPECT_FALSE(Light(At(called, badgeX, badgeY)));
    EXPECT_FALSE(Dark(At(marked, frameX, 0.5f)));
    EXPECT_FALSE(Dark(At(marked, starX, starY)));
    for (const auto& [x, y] : {std::pair{frameX, 0.5f}, {starX, starY}})
        EXPECT_FALSE(Dark(At(plain, x, y))) << x << ", " << y;
}

TEST_F(ColourBlindMarksTest, TheOptionChangesTheMarksPicturesAndOffTheCardsKeepTheirOwn) {
    const auto pictures = [this](bool colourBlind) {
        PlayerSettings::SetColourBlind(colourBlind);
        world.reset();
        Load();
        Deal(BingoCardsLayout::SingleCard);
        const CardNumberView& cell = *Cards().at(0)->CellAt(0, 0);
        const Engine::Object& star = *cell.calledCue->Find("Star");
        return std::pair{cell.correctImage, star.GetComponent<Engine::Image>()->GetSprite()};
    };
    const auto [standardMark, standardStar] = pictures(false);
    const auto [mark, star] = pictures(true);
    EXPECT_TRUE(standardStar == Content::Pictures::Star());
    EXPECT_FALSE(standardMark == Content::Pictures::DaubTick());
    EXPECT_TRUE(mark == Content::Pictures::DaubTick());
    EXPECT_TRUE(star == Content::Pictures::DarkStar());
}

INSTANTIATE_TEST_SUITE_P(Layouts, ColourBlindCardsTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace Quendal::Tests
