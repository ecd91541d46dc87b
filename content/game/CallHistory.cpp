/*
 * Builds the panel of called balls and wires it to its view. The view is made first, because both
 * buttons subscribe to its methods; the panel, the count text and the entries are then handed to
 * it through its fields. All rows are made ahead and hidden, so a call needs no new widgets. Size,
 * inset, heads and column positions come from the called numbers board, which keeps the panel in
 * line with the board it covers.
 */
#include "content/game/CallHistory.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "content/game/CalledNumbersBoard.h"
#include "content/game/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/Image.h"
#include "game/calling/CallHistoryView.h"
#include "game/core/BingoLetter.h"

#include <string>

namespace Quendal::Content {

namespace {

using Code::Infrastructure::Models::BingoLetter;
using Code::Infrastructure::Views::CallHistoryView;
using Engine::Vec2;
using Place = WidgetKit::Place;

constexpr Vec2 ButtonSize{100, 100};
// Left of the pause button, the same size.
constexpr Vec2 ButtonPosition{-136, -14};
constexpr float Padding = 10;
constexpr float TopHeight = 64;
constexpr float HeadSide = 54;
constexpr Vec2 EntrySize{52, 56};
constexpr float EntryGap = 2.5f;
// A letter has fifteen numbers, so a column has room for all of them even when every ball has been
// called.
constexpr int EntriesPerColumn = 15;
constexpr float BallSide = 50;

// Heights are measured from the panel's centre and chained downwards: the top row's centre lies 42
// below the upper edge, the heads' 107 and the first entry's 170. A change to one height moves
// everything beneath it.
constexpr float TopY = BoardSize.y / 2 - Padding - TopHeight / 2;
constexpr float HeadsY = TopY - TopHeight / 2 - 6 - HeadSide / 2;
constexpr float FirstEntryY = HeadsY - HeadSide / 2 - 8 - EntrySize.y / 2;

// Makes one hidden row and returns pointers to the parts that change. The ball's picture is fixed
// here, since a column keeps its letter.
CallHistoryView::Entry AddEntry(Engine::Object& column, int letter, int row) {
    // Rows are 58.5 apart, so row 14 lies 819 below row 0 and its lower edge is 1017 below the
    // panel's top. Larger entries or gaps need a taller board.
    const float y = FirstEntryY - static_cast<float>(row) * (EntrySize.y + EntryGap);
    Engine::Object& entry =
        WidgetKit::Group(column, "Entry" + std::to_string(row), Place::At({0, y}, EntrySize));
    Engine::Image& ball = WidgetKit::Picture(entry, "Ball", Place::At({0, -2}, {BallSide, BallSide}),
                                             Pictures::Ball(static_cast<BingoLetter>(letter)));
    WidgetKit::TextStyle number = WidgetKit::BodyText(24);
    auto& numberText = WidgetKit::Label(ball.GetObject(), "Number", Place::Fill(), {}, number);
    // Its place in the whole call order, on a small tag at the ball's shoulder.
    Engine::Image& tag = WidgetKit::Picture(
        entry, "Order", Place::At({-2, 2}, {34, 23}, WidgetKit::TopLeft),
        Pictures::Panel({Palette::PanelDeep, Palette::PanelDeep, Palette::TextLight, 10, 0, false}),
        Engine::Color::White(), false);
    WidgetKit::TextStyle order = WidgetKit::LightText(18);
    order.outlineWidth = 0;
    auto& orderText = WidgetKit::Label(tag.GetObject(), "Text", Place::Fill(), {}, order);
    // Hidden until its ball is called, so an empty row shows neither ball nor tag.
    entry.SetActive(false);
    // The order must follow the members of Entry. The last two are both texts, so swapping them
    // would put the call order on the ball and the number on the tag.
    return {&entry, &numberText, &orderText};
}

} // namespace

void BuildCallHistory(Engine::Object& table, Engine::Object& services) {
    Engine::Object& viewObject = services.AddChild("CallHistory");
    auto& sound = viewObject.AddComponent<Engine::AudioSource>();
    sound.SetClip(GameSounds().ButtonClick());
    auto& view = viewObject.AddComponent<CallHistoryView>();
    // The view sits under the services and not on the panel, so hiding the panel does not switch
    // off the view or its sound.
    view._sound = &sound;

    WidgetKit::Button(table, "HistoryButton", {ButtonPosition, ButtonSize, WidgetKit::TopRight}, {},
                      WidgetKit::IconButton(Pictures::History()))
        .OnClick()
        .Subscribe(&view, &CallHistoryView::Toggle);

    // In the board's place: the cards and their BINGO buttons stay in reach while it is open.
    Engine::Image& face = WidgetKit::Panel(
        table, "CallHistory", {{BoardInset, 0}, BoardSize, WidgetKit::Left}, Pictures::DialogPanel());
    Engine::Object& panel = face.GetObject();
    view._panel = &panel;

    WidgetKit::TextStyle count = WidgetKit::HeadingText(32);
    count.align = Engine::TextAlign::Left;
    // The starting text agrees with the rows, which are all hidden at first.
    view._countText = &WidgetKit::Label(
        panel, "Count", Place::At({Padding + 8, TopY}, {190, TopHeight}, WidgetKit::Left), "0 CALLED", count);
    WidgetKit::Button(panel, "CloseButton",
                      Place::At({-Padding, TopY}, {TopHeight, TopHeight}, WidgetKit::Right), {},
                      WidgetKit::IconButton(Pictures::CloseCross()))
        .OnClick()
        .Subscribe(&view, &CallHistoryView::Close);

    // The same heads as the board's, set lower to leave room for the count and the close button.
    BuildBoardHeads(panel, HeadsY);
    for (int letter = 0; letter < Code::Infrastructure::Models::BingoLettersCount; ++letter) {
        // As tall as the panel and centred on it, so the entries' heights, measured from the
        // panel's centre, hold unchanged inside the column.
        Engine::Object& column =
            WidgetKit::Group(panel, std::string(1, "BINGO"[letter]),
                             Place::At({BoardColumnX(letter), 0}, {EntrySize.x, BoardSize.y}));
        // A call redraws the one column it joins.
        column.AddComponent<Engine::CachedGroup>();
        // Pushed from the top down, so an entry's index in the vector is its row on the screen.
        for (int row = 0; row < EntriesPerColumn; ++row)
            view._columns[static_cast<std::size_t>(letter)].push_back(AddEntry(column, letter, row));
    }
}

} // namespace Quendal::Content
