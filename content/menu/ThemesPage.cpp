/*
 * Builds the themes page: a tile per theme with its preview, name, price and button, plus the
 * marks for a locked theme and for the one in use. BuildTile creates the widgets for all these
 * states at once and appends them to the handler's lists, so the handler can change a tile's state
 * without building anything. Build also gives the handler the prices and the two button looks to
 * switch between.
 */
#include "content/menu/ThemesPage.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "content/menu/MenuHandlers.h"
#include "content/menu/PageFrame.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menu/ThemesPageHandler.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace Quendal::Content {

namespace {

using Place = WidgetKit::Place;

constexpr Engine::Vec2 TileSize{370, 600};
// Shared by the button and the IN USE tag, so that the tag covers the button's spot exactly.
const Place ButtonPlace = Place::At({0, 30}, {300, 110}, WidgetKit::Bottom);
// How far the in-use frame reaches beyond the tile on each side.
constexpr float InUseMargin = 12;

// Used for the button and again for unlockedLook, so a button turned back to SELECT looks as it
// did when built.
WidgetKit::ButtonStyle SelectStyle() {
    WidgetKit::ButtonStyle style = WidgetKit::PrimaryButton();
    style.label = WidgetKit::LightText(42);
    style.label.outlineWidth = 3;
    return style;
}

// Takes just the colour and outline from a label style; size and the rest stay with the button's
// own label.
ThemesPageHandler::StatusLook LookOf(const WidgetKit::TextStyle& style) {
    return {style.color, style.outlineWidth, style.outlineColor};
}

// Appends one entry to each of the handler's lists. An entry's index equals its theme number as
// long as the lists start empty and the tiles are built in order from 0.
void BuildTile(Engine::Object& panel, int theme, float x, ThemesPageHandler& themes) {
    const std::string number = std::to_string(theme);
    Engine::Object& tile = WidgetKit::Group(panel, "Theme" + number, Place::At({x, -60}, TileSize));
    Engine::Object& face = WidgetKit::Panel(tile, "Face", Place::Fill(), Pictures::CardPanel()).GetObject();

    const Place previewPlace = Place::At({0, -24}, {322, 250}, WidgetKit::Top);
    WidgetKit::Picture(face, "Preview", previewPlace, Pictures::ThemeBackground(theme),
                       Engine::Color::White(), false);
    WidgetKit::Label(face, "Name", Place::At({0, -290}, {340, 60}, WidgetKit::Top),
                     Pictures::ThemeName(theme), WidgetKit::HeadingText(44));

    // Shown while the theme is for sale: the preview shaded under a padlock, and the price.
    Engine::Object& locked = WidgetKit::Group(face, "Locked", Place::Fill());
    // The Locked group fills the face, so the preview's own place puts the shade exactly over the
    // picture.
    WidgetKit::Picture(locked, "Shade", previewPlace, {}, Palette::Dim.WithAlpha(0.45f), false);
    WidgetKit::Picture(locked, "Padlock", Place::At({0, -84}, {120, 120}, WidgetKit::Top),
                       Pictures::PadlockShut());
    PageFrame::CoinAmount(locked, "Price", Place::At({0, -100}, {300, 60}), ThemesPage::Prices[theme],
                          WidgetKit::BodyText(44));
    // Added for the free first theme too; leaving it out would shift the indices of the later
    // themes.
    themes.coinsBar.push_back(&locked);

    // A theme for sale shows the coin button's own face and label; an owned one the green SELECT.
    Engine::Button& select = WidgetKit::Button(face, "SelectButton", ButtonPlace, "SELECT", SelectStyle());
    select.OnClick().Subscribe(&themes, &ThemesPageHandler::SelectTheme, theme);
    themes.themeStatus.push_back(WidgetKit::ButtonLabel(select));
    themes.buttonImage.push_back(select.GetObject().GetComponent<Engine::Image>());
    themes.selectButtons.push_back(&select.GetObject());

    // Over the tile: a gold frame, a check and, where the button stood, a flat tag that reads as a
    // state, not as something to tap.
    Engine::Object& inUse = WidgetKit::Group(tile, "InUse", Place::Fill(-InUseMargin));
    // Both fill colours are clear, so the tile shows through and just the border is seen.
    WidgetKit::Panel(
        inUse, "Frame", Place::Fill(),
        Pictures::Panel({Engine::Color::Clear(), Engine::Color::Clear(), Palette::WinDeep, 44, 12}));
    WidgetKit::Picture(inUse, "Check", Place::At({14, 14}, {92, 92}, WidgetKit::TopRight),
                       Pictures::CheckMark());
    // The InUse group reaches 12 lower than the tile, so a place measured from its bottom edge
    // needs 12 more: 30 becomes 42 and the tag lands on the button.
    Place tagPlace = ButtonPlace;
    tagPlace.position.y += InUseMargin;
    Engine::Image& tag =
        WidgetKit::Panel(inUse, "Tag", tagPlace,
                         Pictures::Panel({Palette::Win.WithAlpha(0.28f), Palette::Win.WithAlpha(0.28f),
                                          Palette::WinDeep, ButtonPlace.size.y / 2, 4}));
    WidgetKit::Picture(tag.GetObject(), "Check", Place::At({26, 0}, {58, 58}, WidgetKit::Left),
                       Pictures::CheckMark());
    WidgetKit::TextStyle tagText = WidgetKit::HeadingText(42);
    tagText.color = Palette::Text;
    WidgetKit::Label(tag.GetObject(), "Label", Place::At({30, 0}, {200, 80}), "IN USE", tagText);
    themes.selectedImage.push_back(&inUse);
}

} // namespace

void ThemesPage::Build(Engine::Scene& scene, const MenuHandlers& handlers) {
    ThemesPageHandler& themes = handlers.themes;
    Engine::Object& page = scene.AddRoot("ThemesPage");
    themes.Themeobj = &page;
    const PageFrame::Parts frame = PageFrame::Build(page, "THEMES", {1720, 960}, true, handlers.store);
    frame.back.OnClick().Subscribe(&themes, &ThemesPageHandler::BackBtnClick);
    frame.store->OnClick().Subscribe(&themes, &ThemesPageHandler::StoreBtnClick);

    // Replaces the whole list, with prices at the same indices as the tiles.
    themes.themesPrices.assign(std::begin(Prices), std::end(Prices));
    themes.lockImag = Pictures::ButtonFace(Palette::Coin);
    themes.unlockImage = Pictures::ButtonFace(Palette::Primary);
    themes.lockedLook = LookOf(WidgetKit::CoinButton().label);
    themes.unlockedLook = LookOf(SelectStyle().label);
    // One tile per background of the game scene, in the same order.
    const int count = std::min<int>(Pictures::ThemeCount(), static_cast<int>(std::size(Prices)));
    // The count is the smaller of the backgrounds and the prices, so neither is read past its end.
    // Tiles are centred 400 apart: four stand at -600, -200, 200 and 600, three at -400, 0 and
    // 400.
    for (int theme = 0; theme < count; ++theme)
        BuildTile(frame.panel, theme, (static_cast<float>(theme) - static_cast<float>(count - 1) / 2) * 400,
                  themes);
}

} // namespace Quendal::Content
