/*
 * Builds the dialog that asks how many cards to play, and wires it for the game code. A dimming
 * surface goes under `pages` and holds the panel, which holds the title, the hint and a row of
 * four buttons made from one table of choices. The buttons share one click sound, so that source
 * is made before them. The view on the panel receives the buttons, and the manager, on an object
 * of its own under `services`, receives the surface and the view.
 */
#include "content/game/CardCountDialog.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "content/game/GameSounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/gameflow/DialogManager.h"
#include "game/gameflow/SelectCardsCountDialogView.h"
#include "game/gameflow/Tags.h"

#include <array>
#include <string>

namespace Quendal::Content {

namespace {

using Code::Infrastructure::Core::DialogManager;
using Code::Infrastructure::Core::Tags;
using Code::Infrastructure::Views::SelectCardsCountDialogView;
using Engine::Vec2;

constexpr Vec2 PanelSize{1240, 580};
constexpr Vec2 ButtonSize{262, 262};
// Four buttons and three gaps take 4 * 262 + 3 * 34 = 1150, inside the row's width of 1240 - 60 =
// 1180; a wider button or gap must keep to that.
constexpr float ButtonSpacing = 34;
constexpr float ButtonsY = -86;
constexpr Vec2 MiniCardSize{44, 54};

struct Choice {
    const char* name;
    const char* label;
};
// The order carries meaning: entry 0 gets one little card, entry 3 gets four, and the view's
// fields are filled by the same indices.
constexpr std::array<Choice, 4> Choices{{{"OneCardButton", "1 CARD"},
                                         {"TwoCardsButton", "2 CARDS"},
                                         {"ThreeCardsButton", "3 CARDS"},
                                         {"FourCardsButton", "4 CARDS"}}};

// Little cards over the label, as many as the button deals.
void AddMiniCards(Engine::Object& button, int count) {
    // Four little cards with gaps of 9 need 4 * 44 + 3 * 9 = 203 of the row's 232.
    Engine::LayoutGroup& row = WidgetKit::Row(
        button, "Cards", WidgetKit::Place::At({0, 40}, {ButtonSize.x - 30, MiniCardSize.y}), 9);
    for (int i = 0; i < count; ++i) {
        Engine::Image& card = WidgetKit::Picture(row.GetObject(), "Card" + std::to_string(i + 1),
                                                 WidgetKit::Place::At({}, MiniCardSize),
                                                 Pictures::CardPanel(), Engine::Color::White(), false);
        WidgetKit::Picture(card.GetObject(), "Heads", {{0, -6}, {MiniCardSize.x - 10, 10}, WidgetKit::Top},
                           Pictures::Panel({Palette::Border, Palette::Border, Palette::Border, 4, 0, false}),
                           Engine::Color::White(), false);
    }
}

Engine::Button& AddChoice(Engine::Object& row, int index, Engine::AudioSource& click) {
    // `index` must be 0 to 3, as the lookup does not check it.
    const Choice& choice = Choices[static_cast<std::size_t>(index)];
    WidgetKit::ButtonStyle style = WidgetKit::PrimaryButton();
    style.label = WidgetKit::LightText(48);
    Engine::Button& button =
        WidgetKit::Button(row, choice.name, WidgetKit::Place::At({}, ButtonSize), choice.label, style);
    if (Engine::Text* label = WidgetKit::ButtonLabel(button)) {
        Engine::Placement& placement = label->GetObject().GetPlacement();
        // The negative size is taken off the button's own: 262 - 24 = 238 wide and 262 - 182 = 80
        // high, a strip moved down to leave the upper part to the little cards.
        placement.SetSize({-24, -ButtonSize.y + 80});
        placement.SetAnchoredPosition({0, -76});
    }
    AddMiniCards(button.GetObject(), index + 1);
    // The lambda outlives this call, so it holds a copy of this pointer, which also serves as the
    // subscription's first argument.
    Engine::AudioSource* sound = &click;
    button.OnClick().Subscribe(
        sound, [sound] { sound->Play(); }, click.GetObject().Handle());
    return button;
}

} // namespace

Engine::Object& BuildCardCountDialog(Engine::Object& pages, Engine::Object& services) {
    Engine::Image& surface = WidgetKit::Dimmer(pages, "DialogSurface");
    Engine::Image& panel = WidgetKit::Panel(surface.GetObject(), "CardCountDialog",
                                            WidgetKit::Place::At({}, PanelSize), Pictures::DialogPanel());
    Engine::Object& dialog = panel.GetObject();

    WidgetKit::Label(dialog, "Title", WidgetKit::Place::At({0, 206}, {PanelSize.x - 80, 90}),
                     "HOW MANY CARDS?", WidgetKit::HeadingText(72));
    WidgetKit::TextStyle hint = WidgetKit::BodyText(34);
    hint.color = Palette::TextMuted;
    WidgetKit::Label(dialog, "Hint", WidgetKit::Place::At({0, 136}, {PanelSize.x - 80, 50}),
                     "More cards, more chances to call BINGO!", hint);

    auto& click = dialog.AddComponent<Engine::AudioSource>();
    click.SetClip(GameSounds().ButtonClick());
    Engine::LayoutGroup& row =
        WidgetKit::Row(dialog, "Choices",
                       WidgetKit::Place::At({0, ButtonsY}, {PanelSize.x - 60, ButtonSize.y}), ButtonSpacing);

    auto& view = dialog.AddComponent<SelectCardsCountDialogView>();
    // Each index must match its field, or a button would show one count and stand for another.
    view._oneCardGameButton = &AddChoice(row.GetObject(), 0, click);
    view._twoCardGameButton = &AddChoice(row.GetObject(), 1, click);
    view._threeCardGameButton = &AddChoice(row.GetObject(), 2, click);
    view._fourCardGameButton = &AddChoice(row.GetObject(), 3, click);

    Engine::Object& managerObject = services.AddChild("DialogManager");
    managerObject.SetTag(std::string(Tags::DialogManagerTag));
    auto& manager = managerObject.AddComponent<DialogManager>();
    // The surface is the panel's parent, so this one object covers both the dimming and the
    // dialog.
    manager._dialogSurface = &surface.GetObject();
    manager._selectCardsCountDialogView = &view;
    return managerObject;
}

} // namespace Quendal::Content
