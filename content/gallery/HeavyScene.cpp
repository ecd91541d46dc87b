/*
 * Fills one page with far more widgets than a plain screen, at fixed places and with fixed
 * numbers, so that each build gives the same picture. Build splits the page in two: the
 * background, board, cards and texts go under one cached group, while the blinking cell and the
 * tube are added to the root after it and lie on top. The Build helpers lay out one part each and
 * work out positions from the centre of their own group, with y growing upwards. Movement comes
 * from one-state looping controllers, so nothing has to drive the scene once it is built.
 */
#include "content/gallery/HeavyScene.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "engine/anim/Animator.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/Image.h"
#include "game/core/BingoLetter.h"

#include <memory>
#include <string>

namespace Quendal::Content {

namespace {
using Code::Infrastructure::Models::BingoLetter;
using Engine::Vec2;
using Place = WidgetKit::Place;

// Indexed by column, 0 to 4.
constexpr const char* Letters[] = {"B", "I", "N", "G", "O"};
constexpr float BoardCell = 56;
constexpr float CardCell = 66;
constexpr float BallSize = 110;

// The cast needs the enumerators to run B, I, N, G, O from 0, in the order of Letters.
BingoLetter LetterOf(int column) {
    return static_cast<BingoLetter>(column);
}

// Endless back and forth of one track, so the benchmark never sees a still frame.
Engine::AnimatorControllerPtr Loop(std::string name, Engine::AnimationClip clip) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    // The one name serves the clip, the state and the entry state. The entry state must match the
    // state's name, and with no transitions the controller stays there while the clip repeats.
    clip.name = name;
    clip.loop = true;
    controller->states.push_back({name, std::move(clip)});
    controller->entryState = name;
    return controller;
}

// Goes out in the first second and comes back in the next. The last key equals the first, so the
// loop starts again without a jump.
Engine::AnimatorControllerPtr Rolling(Vec2 from, Vec2 to) {
    Engine::AnimationClip clip;
    clip.duration = 2;
    clip.anchoredPosition = {{0, from}, {1, to, Engine::Ease::InOutQuad}, {2, from, Engine::Ease::InOutQuad}};
    return Loop("Roll", std::move(clip));
}

// Fades to 0.2 at half a second and back to 1, so the repeat has no visible seam.
Engine::AnimatorControllerPtr Blinking() {
    Engine::AnimationClip clip;
    clip.duration = 1;
    clip.alpha = {{0, 1}, {0.5f, 0.2f}, {1, 1}};
    return Loop("Blink", std::move(clip));
}

// Five columns of sixteen rows: a head and fifteen numbers. The group is 16 cells high, so the
// head's centre at 7.5 cells touches its top edge and the last number at -7.5 cells touches its
// bottom.
void BuildBoard(Engine::Object& root) {
    Engine::Object& board =
        WidgetKit::Group(root, "Board", Place::At({30, 0}, {5 * BoardCell, 16 * BoardCell}, WidgetKit::Left));
    board.AddComponent<Engine::CachedGroup>();
    for (int column = 0; column < 5; ++column) {
        // Column 2 stands in the middle: column 0 gives -112 and column 4 gives 112.
        const float x = (static_cast<float>(column) - 2) * BoardCell;
        WidgetKit::Label(board, std::string("Head ") + Letters[column],
                         Place::At({x, 7.5f * BoardCell}, {BoardCell, BoardCell}), Letters[column],
                         WidgetKit::HeadingText(40));
        for (int row = 0; row < 15; ++row) {
            // Fifteen numbers to a column: column 0, row 0 is 1 and column 4, row 14 is 75.
            const int number = column * 15 + row + 1;
            const Place place =
                Place::At({x, (6.5f - static_cast<float>(row)) * BoardCell}, {BoardCell - 4, BoardCell - 4});
            // Every third number takes its column's colour, so 25 of the 75 cells are coloured and
            // the rest are plain.
            auto& cell = WidgetKit::Picture(board, "Cell " + std::to_string(number), place, Pictures::Cell(),
                                            number % 3 == 0 ? Palette::Column(column) : Palette::Cell, false);
            WidgetKit::Label(cell.GetObject(), "Number", Place::Fill(), std::to_string(number),
                             WidgetKit::BodyText(26));
        }
    }
}

// A card cell's centre from the card's centre, and its size.
Vec2 CellOffset(int row, int column) {
    // Row 0 is the top one, at 1.5 * 66 - 20 = 79, and row 4 is at -185. The shift of 20 leaves
    // room for the heads and title above. Build uses the same offsets to lay the blinking cell
    // exactly over a card's cell.
    return {(static_cast<float>(column) - 2) * CardCell, (1.5f - static_cast<float>(row)) * CardCell - 20};
}
Vec2 CellSize() {
    return {CardCell - 6, CardCell - 6};
}

// A card is 370 by 466. With the centres that Build passes, 480 apart vertically, 14 units stay
// free between the upper and lower cards, so a taller card would soon overlap its neighbour.
void BuildCard(Engine::Object& root, int index, Vec2 centre) {
    const Vec2 size{5 * CardCell + 40, 6 * CardCell + 70};
    auto& panel = WidgetKit::Panel(root, "Card " + std::to_string(index + 1), Place::At(centre, size),
                                   Pictures::CardPanel());
    Engine::Object& card = panel.GetObject();
    WidgetKit::Label(card, "Title", Place::At({0, size.y / 2 - 30}, {size.x, 50}),
                     "CARD " + std::to_string(index + 1), WidgetKit::HeadingText(36));
    for (int column = 0; column < 5; ++column) {
        const float x = (static_cast<float>(column) - 2) * CardCell;
        WidgetKit::Label(card, std::string("Head ") + Letters[column],
                         Place::At({x, 2.5f * CardCell - 10}, {CardCell, CardCell}), Letters[column],
                         WidgetKit::HeadingText(44));
        for (int row = 0; row < 5; ++row) {
            // Rows step by 3, so the five remainders in a column differ and no number repeats on a
            // card. The remainder stays under 15, which keeps each number in its letter's range:
            // card 0, row 2, column 2 gives 30 + 1 + 6 = 37.
            const int number = column * 15 + 1 + (row * 3 + index * 2) % 15;
            const Place place = Place::At(CellOffset(row, column), CellSize());
            auto& cell = WidgetKit::Picture(card, "Cell " + std::to_string(row) + std::to_string(column),
                                            place, Pictures::Cell(), Palette::Cell, false);
            WidgetKit::Label(cell.GetObject(), "Number", Place::Fill(), std::to_string(number),
                             WidgetKit::BodyText(34));
        }
    }
}

// Seven balls stacked one ball size apart, from 330 at the top to -330, with the fourth in the
// middle.
void BuildTube(Engine::Object& root) {
    Engine::Object& tube =
        WidgetKit::Group(root, "Tube", Place::At({-40, -60}, {BallSize, 7 * BallSize}, WidgetKit::Right));
    for (int i = 0; i < 7; ++i) {
        const int column = i % 5;
        const Vec2 position{0, (3 - static_cast<float>(i)) * BallSize};
        auto& ball = WidgetKit::Picture(tube, "Ball " + std::to_string(i + 1),
                                        Place::At(position, {BallSize - 6, BallSize - 6}),
                                        Pictures::Ball(LetterOf(column)));
        // The sixth ball starts the letters over: i = 5 gives column 0 and number 8, still a B.
        // The highest is 67, at i = 4.
        WidgetKit::Label(ball.GetObject(), "Number", Place::Fill(), std::to_string(column * 15 + 3 + i),
                         WidgetKit::HeadingText(40));
        // Only the top ball moves: from 330 down to 110, the third ball's place, and back. The
        // clip starts at the ball's own position, so it does not jump when it begins.
        if (i == 0)
            ball.GetObject().AddComponent<Engine::Animator>().SetController(
                Rolling(position, {position.x, position.y - 2 * BallSize}));
    }
}

void BuildTexts(Engine::Object& root) {
    // Twenty texts along the top and bottom, as counters, titles and hints sit on the game screen.
    const char* texts[] = {"BINGO",  "BALLS LEFT", "42",    "MOVES", "17",     "PAUSE",  "SPEED",
                           "EXPERT", "STAKE",      "300",   "COINS", "12,450", "LINES",  "3",
                           "HINT",   "CLAIM",      "CARDS", "4",     "THEME",  "CLASSIC"};
    // Ten texts to a row, 178 apart and 170 wide, from x = -800 to 802. The loop's bound must
    // match the length of the array.
    for (int i = 0; i < 20; ++i) {
        const bool top = i < 10;
        const float x = -800 + static_cast<float>(i % 10) * 178;
        WidgetKit::Label(root, "Text " + std::to_string(i + 1),
                         Place::At({x, top ? 518.0f : -518.0f}, {170, 50}), texts[i],
                         i % 2 == 0 ? WidgetKit::LightText(30) : WidgetKit::TitleText(36));
    }
}
} // namespace

void HeavyScene::Build(Engine::Scene& scene) {
    Engine::Object& root = scene.AddRoot("Heavy");
    root.GetPlacement().Fill();
    // What stays put is drawn once and copied every frame; what moves is drawn over it.
    Engine::Object& still = WidgetKit::Group(root, "Still", Place::Fill());
    still.AddComponent<Engine::CachedGroup>().SetOpaque(true);
    // Comes first in the group, so that the board, cards and texts are drawn over it.
    WidgetKit::Picture(still, "Background", Place::Fill(), Pictures::ThemeBackground(0),
                       Engine::Color::White(), false);
    BuildBoard(still);
    const Vec2 cards[] = {{-330, 240}, {330, 240}, {-330, -240}, {330, -240}};
    for (int i = 0; i < 4; ++i)
        BuildCard(still, i, cards[i]);
    BuildTexts(still);

    // The called number's cell on the first card blinks, as a called cell does in the game.
    auto& blink = WidgetKit::Picture(root, "Blink", Place::At(cards[0] + CellOffset(2, 2), CellSize()),
                                     Pictures::Cell(), Palette::Win, false);
    // The animated cell is a child of the root, not of the still group, whose cached picture would
    // otherwise change in every frame.
    blink.GetObject().AddComponent<Engine::Animator>().SetController(Blinking());
    // The same number BuildCard works out for card 0 at row 2, column 2. A change to that formula
    // must be repeated here, or the blinking cell will disagree with the one beneath it.
    WidgetKit::Label(blink.GetObject(), "Number", Place::Fill(), "37", WidgetKit::BodyText(34));
    BuildTube(root);
}

} // namespace Quendal::Content
