/*
 * Builds the board of numbers: a panel with five letter heads, five empty columns and a ring for
 * the latest call. The number cells are not made here; the manager on the board's object receives
 * the columns and a cell template. A separate builder makes an inactive set of the same texts,
 * using the same style functions and sizes as the real ones. The heads and the column positions
 * are also offered to other panels that must line up with this one.
 */
#include "content/game/CalledNumbersBoard.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "engine/objects/Object.h"
#include "engine/objects/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ShownLater.h"
#include "game/calling/GeneratedNumberView.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/core/BingoLetter.h"
#include "game/gameflow/Tags.h"
#include "game/progress/PlayerSettings.h"

#include <string>

namespace Quendal::Content {

namespace {

using Code::Infrastructure::Core::GeneratedNumbersManager;
using Code::Infrastructure::Core::Tags;
using Code::Infrastructure::Models::BingoLetter;
using Code::Infrastructure::Views::GeneratedNumberView;
using Engine::Vec2;

// The cards keep a margin from its right edge (-664 on the reference canvas): see the cards area.
constexpr float Padding = 10;
// With the gaps, five columns are 276 wide and fifteen rows are 965 high. The ring and the texts
// made ahead take their size from here too.
constexpr Vec2 CellSize{52, 62};
constexpr float ColumnGap = 4;
constexpr float RowGap = 2.5f;
constexpr int CellsPerColumn = 15;
constexpr float HeadSide = 54;
constexpr float HeadGap = 8;
constexpr int NumberFontSize = 30;
constexpr int LargeNumberFontSize = 38;

// Measured from the board's centre in steps of 56: column 0 is at -112, column 2 at 0 and column 4
// at 112.
constexpr float ColumnX(int column) {
    return (static_cast<float>(column) - 2) * (CellSize.x + ColumnGap);
}

// 15 * 62 plus 14 gaps of 2.5 gives 965, one gap fewer than there are cells.
constexpr float ColumnHeight = CellsPerColumn * CellSize.y + (CellsPerColumn - 1) * RowGap;
constexpr float HeadsY = BoardSize.y / 2 - Padding - HeadSide / 2;
// The centre of a column, not its top: the cells begin 72 below the board's upper edge, after
// padding, head and gap, and end at 1037. BoardSize must be at least that high.
constexpr float ColumnsY = BoardSize.y / 2 - Padding - HeadSide - HeadGap - ColumnHeight / 2;

// Reads the setting at each call, so texts made before and after a change of the setting differ in
// size.
WidgetKit::TextStyle NumberStyle() {
    return WidgetKit::BodyText(Code::Scripts::PlayerSettings::LargeNumbers() ? LargeNumberFontSize
                                                                             : NumberFontSize);
}

// Shared by the heads and the texts made ahead, so that a change of style reaches both.
WidgetKit::TextStyle LetterStyle() {
    WidgetKit::TextStyle style = WidgetKit::TitleText(30);
    style.outlineWidth = 3;
    style.outlineColor = Palette::Outline.WithAlpha(0.8f);
    return style;
}

// Takes columns 0 to 4; beyond them the index no longer picks a letter.
std::string LetterName(int column) {
    return std::string(1, "BINGO"[column]);
}

// A called cell is tinted red by the board; every other state shows the cell's own white face.
Engine::ColorBlock CellTints() {
    Engine::ColorBlock tints;
    tints.normalColor = Engine::Color::White();
    tints.highlightedColor = Engine::Color::White();
    tints.pressedColor = Engine::Color::White();
    tints.selectedColor = Engine::Color::White();
    tints.disabledColor = Engine::Color::White();
    // The light comes on in the frame of the call.
    tints.fadeDuration = 0;
    return tints;
}

// The settings are read inside the lambda, when it runs, and not when the template is made. It
// captures nothing, so the template depends on no object of the builder.
Engine::Template MakeCellTemplate() {
    return Engine::Template("Cell", [](Engine::Object& cell) {
        cell.GetPlacement().SetSize(CellSize);
        auto& face = cell.AddComponent<Engine::Image>();
        face.SetSprite(Pictures::Cell());
        auto& button = cell.AddComponent<Engine::Button>();
        button.SetColors(CellTints());
        // The button tints this face, so the image has to be added before the button can be given
        // it.
        button.SetTargetGraphic(&face);
        // Colour-blind players get the deep blue: white digits stand out on it in every kind of vision.
        cell.AddComponent<GeneratedNumberView>().calledColor =
            Code::Scripts::PlayerSettings::ColourBlind() ? Palette::ContrastDaub : Palette::Called;
        // Left empty, because one template serves all the numbers.
        WidgetKit::Label(cell, "Number", WidgetKit::Place::Fill(), {}, NumberStyle());
    });
}

// Uses the same x as the column below it, so the head stays centred over its numbers if the
// spacing changes.
void AddHead(Engine::Object& heads, int column) {
    const auto letter = static_cast<BingoLetter>(column);
    const std::string name = LetterName(column);
    Engine::Image& head = WidgetKit::Picture(heads, "Head" + name,
                                             WidgetKit::Place::At({ColumnX(column), 0}, {HeadSide, HeadSide}),
                                             Pictures::Ball(letter));
    WidgetKit::Label(head.GetObject(), "Letter", WidgetKit::Place::Fill(), name, LetterStyle());
}

// The column is made empty, with just enough height for fifteen cells and their gaps.
Engine::Object& AddColumn(Engine::Object& board, int column) {
    Engine::LayoutGroup& layout = WidgetKit::Column(
        board, std::string(1, "BINGO"[column]),
        WidgetKit::Place::At({ColumnX(column), ColumnsY}, {CellSize.x, ColumnHeight}), RowGap);
    // A call redraws the one column it lights; the others are copied as they were.
    layout.GetObject().AddComponent<Engine::CachedGroup>();
    return layout.GetObject();
}

} // namespace

// Lets other panels place their columns under the same heads without repeating the spacing.
float BoardColumnX(int column) {
    return ColumnX(column);
}

// The height is given from the parent's centre, because each caller has a different amount of room
// above its heads. The heads have a cached group of their own, apart from the columns, so a lit
// number does not redraw them.
Engine::Object& BuildBoardHeads(Engine::Object& board, float y) {
    Engine::Object& heads =
        WidgetKit::Group(board, "Heads", WidgetKit::Place::At({0, y}, {BoardSize.x, HeadSide}));
    heads.AddComponent<Engine::CachedGroup>();
    for (int column = 0; column < Code::Infrastructure::Models::BingoLettersCount; ++column)
        AddHead(heads, column);
    return heads;
}

// Makes 75 numbers and 5 letters, 80 labels in all. They are piled at the centre because only
// text, style and size need to match the real labels, not the position.
Engine::Object& BuildBoardTextsAhead(Engine::Object& parent) {
    Engine::Object& ahead = WidgetKit::Group(parent, "BoardTextsAhead", WidgetKit::Place::At({}, BoardSize));
    ahead.AddComponent<Engine::ShownLater>();
    for (int number = 1; number <= Code::Infrastructure::Models::BingoLettersCount * CellsPerColumn; ++number)
        WidgetKit::Label(ahead, std::to_string(number), WidgetKit::Place::At({}, CellSize),
                         std::to_string(number), NumberStyle());
    for (int column = 0; column < Code::Infrastructure::Models::BingoLettersCount; ++column)
        WidgetKit::Label(ahead, LetterName(column), WidgetKit::Place::At({}, {HeadSide, HeadSide}),
                         LetterName(column), LetterStyle());
    // Switched off once all the labels are in, so the pile is not seen.
    ahead.SetActive(false);
    return ahead;
}

Engine::Object& BuildCalledNumbersBoard(Engine::Object& parent) {
    Engine::Image& panel = WidgetKit::Panel(
        parent, "Board", {{BoardInset, 0}, BoardSize, WidgetKit::Left},
        Pictures::Panel({Palette::PanelDeep.WithAlpha(0.88f), Palette::Border.WithAlpha(0.92f),
                         Engine::Color::White().WithAlpha(0.8f), 30, 4, true}));
    Engine::Object& board = panel.GetObject();
    // The tag goes on the object that bears the manager, so finding the one by tag leads to the
    // other.
    board.SetTag(std::string(Tags::GeneratedNumberManagerTag));

    BuildBoardHeads(board, HeadsY);
    auto& manager = board.AddComponent<GeneratedNumbersManager>();
    // The column numbers must follow the fields' letters, B to O as 0 to 4; a swap would put
    // numbers under the wrong head.
    manager._bColumn = &AddColumn(board, 0);
    manager._iColumn = &AddColumn(board, 1);
    manager._nColumn = &AddColumn(board, 2);
    manager._gColumn = &AddColumn(board, 3);
    manager._oColumn = &AddColumn(board, 4);
    manager._generatedNumberPrefab = MakeCellTemplate();
    // Over the columns, so it never joins their cached pictures: a call moves it and redraws nothing else.
    const float ringSide = CellSize.x + 10;
    // At 62 by 72 the ring reaches 5 units past a cell on each side, more than the gaps, so it
    // slightly overlaps the neighbours. It takes no raycasts, which leaves the buttons under it in
    // reach.
    WidgetKit::Picture(board, "LatestRing", WidgetKit::Place::At({}, {ringSide, CellSize.y + 10}),
                       Pictures::Panel({Palette::Win.WithAlpha(0.18f), Palette::Win.WithAlpha(0.1f),
                                        Palette::Win, 18, 6, false}),
                       Engine::Color::White(), false)
        .SetRaycastTarget(false);
    // Looked up by the name given above, so the two strings must be changed together.
    manager._latestNumberRing = board.Find("LatestRing");
    return board;
}

} // namespace Quendal::Content
