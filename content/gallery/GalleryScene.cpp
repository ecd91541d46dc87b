/*
 * Builds a showcase scene of the kit's widgets, the pictures and a working dialog. Build adds
 * three roots in order, background, gallery and dialog, so that the dialog lies over the rest. The
 * widgets must exist before BuildDialog runs, since it looks up the opening button by its path
 * under the gallery root. The picture grid is driven by Pictures::All, with FitTiles choosing its
 * columns and scale from the number of entries. Nothing is stored in the scene class here; the
 * click callbacks reach the dialog through a handle.
 */
#include "content/gallery/GalleryScene.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace Quendal::Content {

namespace {

using Engine::Object;
using Engine::Vec2;
using Place = WidgetKit::Place;

// Matched exactly against the entry names from Pictures::All. A white symbol that is not listed
// here is shown untinted.
const std::array<std::string_view, 10> Symbols{"PadlockShut", "PadlockOpen", "SpeakerOn",   "SpeakerOff",
                                               "Pause",       "BackArrow",   "ChevronDown", "BarChart",
                                               "History",     "CloseCross"};

constexpr Vec2 TileSize{140, 188};
constexpr Vec2 TileSpacing{8, 8};
// The part of the 1220 by 930 picture panel left for tiles. Centred 40 below the middle, it keeps
// 20 at each side, 35 at the bottom and 23 under the heading.
constexpr Vec2 GridRoom{1180, 780};

struct GridFit {
    int columns = 8;
    float scale = 1;
};

// The columns and the scale at which `count` tiles fill the room at their largest: a new picture
// shrinks the tiles rather than spilling out of the panel.
GridFit FitTiles(int count) {
    // The zero scale lets the first workable column count win. Later ones must be strictly better,
    // so a tie keeps fewer columns.
    GridFit best{8, 0};
    for (int columns = 8; columns <= 12; ++columns) {
        // Rounds up, so a part-filled last row still counts. With 41 tiles, 8 columns need 6 rows
        // and a scale of about 0.67; 9 columns need 5 rows and reach 0.802. Ten also need 5, but
        // their width holds them to 0.801, so 9 is chosen.
        const int rows = (count + columns - 1) / columns;
        // There is one gap fewer than there are tiles, so the last one is taken off: 8 * 148 - 8 =
        // 1176, which just fits the room's 1180.
        const float wide = static_cast<float>(columns) * (TileSize.x + TileSpacing.x) - TileSpacing.x;
        const float tall = static_cast<float>(rows) * (TileSize.y + TileSpacing.y) - TileSpacing.y;
        const float scale = std::min({1.0f, GridRoom.x / wide, GridRoom.y / tall});
        if (scale > best.scale)
            best = {columns, scale};
    }
    return best;
}

// The column of widgets on the left, top to bottom, one of each kind and style.
void BuildWidgets(Object& root) {
    // Widgets here anchor to the panel's top and, by default, pivot there too, so each y is the
    // distance down to the widget's upper edge. PlayButton starts at 260 and is 100 high, leaving
    // 20 before the pair at 380. Changing one height means moving everything below it.
    Engine::Image& panel =
        WidgetKit::Panel(root, "Widgets", Place::At({-640, -65}, {600, 930}), Pictures::DialogPanel());
    Object& widgets = panel.GetObject();
    WidgetKit::Label(widgets, "Heading", Place::At({0, -22}, {520, 70}, WidgetKit::Top), "WIDGETS",
                     WidgetKit::HeadingText(52));
    WidgetKit::Label(widgets, "Title", Place::At({0, -95}, {520, 90}, WidgetKit::Top), "BINGO!",
                     WidgetKit::TitleText(76));
    WidgetKit::Label(widgets, "Body", Place::At({0, -185}, {520, 50}, WidgetKit::Top),
                     "Numbers read at a glance", WidgetKit::BodyText(32));

    WidgetKit::Button(widgets, "PlayButton", Place::At({0, -260}, {440, 100}, WidgetKit::Top), "PLAY",
                      WidgetKit::PrimaryButton());
    // This pair lines up with the 440 wide button above: one spans -220 to -10, the other 10 to
    // 220.
    WidgetKit::Button(widgets, "StoreButton", Place::At({-115, -380}, {210, 90}, WidgetKit::Top), "STORE",
                      WidgetKit::SecondaryButton());
    WidgetKit::Button(widgets, "CoinButton", Place::At({115, -380}, {210, 90}, WidgetKit::Top), "500",
                      WidgetKit::CoinButton());

    Engine::LayoutGroup& icons =
        WidgetKit::Row(widgets, "IconButtons", Place::At({0, -492}, {520, 96}, WidgetKit::Top), 20);
    Object& row = icons.GetObject();
    // Only the size matters, because the row arranges its children itself. The empty labels below
    // make Button centre the icons.
    const Place icon = Place::At({}, {96, 96});
    WidgetKit::Button(row, "BackButton", icon, "", WidgetKit::IconButton(Pictures::BackArrow()));
    WidgetKit::Button(row, "PauseButton", icon, "", WidgetKit::IconButton(Pictures::Pause()));
    WidgetKit::Button(row, "SoundButton", icon, "", WidgetKit::IconButton(Pictures::SpeakerOn()));
    WidgetKit::Button(row, "LockButton", icon, "", WidgetKit::IconButton(Pictures::PadlockShut()));
    WidgetKit::Button(row, "DisabledButton", icon, "", WidgetKit::IconButton(Pictures::SpeakerOff()))
        .SetInteractable(false);

    WidgetKit::Slider(widgets, "VolumeSlider", Place::At({0, -610}, {440, 64}, WidgetKit::Top), 0, 1, 0.6f);
    WidgetKit::Dropdown(widgets, "SpeedDropdown", Place::At({0, -692}, {440, 80}, WidgetKit::Top),
                        {"SLOW", "NORMAL", "FAST"}, 1);
    // BuildDialog finds this button by name, so a rename has to be made in both places.
    WidgetKit::Button(widgets, "DialogButton", Place::At({0, -795}, {440, 84}, WidgetKit::Top), "SHOW DIALOG",
                      WidgetKit::SecondaryButton());
}

// Every picture in a grid of labelled tiles, balls with a number on them as the game shows them.
void BuildPictures(Object& root) {
    Engine::Image& panel =
        WidgetKit::Panel(root, "Pictures", Place::At({310, -65}, {1220, 930}), Pictures::CardPanel());
    Object& pictures = panel.GetObject();
    WidgetKit::Label(pictures, "Heading", Place::At({0, -22}, {1000, 70}, WidgetKit::Top), "PICTURES",
                     WidgetKit::HeadingText(52));
    const GridFit fit = FitTiles(static_cast<int>(Pictures::All().size()));
    // The grid is laid out oversized and then scaled down to the room. At a scale of 0.8 it is
    // 1475 by 975 before scaling and 1180 by 780 after, so tile sizes and text can stay in
    // unscaled units.
    Engine::LayoutGroup& grid =
        WidgetKit::Grid(pictures, "Grid", Place::At({0, -40}, GridRoom * (1 / fit.scale)), TileSize,
                        fit.columns, TileSpacing);
    grid.GetObject().GetPlacement().SetLocalScale({fit.scale, fit.scale, 1});
    const std::array<const char*, 5> numbers{"7", "23", "41", "56", "75"};
    int ball = 0;
    for (const Pictures::Entry& entry : Pictures::All()) {
        Object& tile = WidgetKit::Group(grid.GetObject(), entry.name, Place::At({}, TileSize));
        // White symbols are meant to be tinted; show them as a light button would.
        const bool symbol = std::find(Symbols.begin(), Symbols.end(), entry.name) != Symbols.end();
        Engine::Image& picture =
            WidgetKit::Picture(tile, "Picture", Place::At({0, 24}, {124, 124}), entry.sprite,
                               symbol ? Palette::Border : Engine::Color::White());
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The five letters of the prefix are then cut from the caption, which has
        // just 140 to fit in.
        const bool theme = entry.name.rfind("Theme", 0) == 0;
        WidgetKit::Label(tile, "Name", Place::At({0, 10}, {140, 36}, WidgetKit::Bottom),
                         theme ? entry.name.substr(5) : entry.name, WidgetKit::BodyText(19));
        // The first five ball pictures take the numbers in turn, and the bound keeps the index
        // inside the array; further balls stay blank. The number is a child that fills the
        // picture.
        if (entry.name.rfind("Ball", 0) == 0 && ball < 5) {
            WidgetKit::TextStyle style = WidgetKit::BodyText(44);
            WidgetKit::Label(picture.GetObject(), "Number", Place::Fill(),
                             numbers[static_cast<std::size_t>(ball++)], style);
        }
        // Stretchable faces are shown as the wide panels they become.
        if (entry.name.find("Panel") != std::string::npos || entry.name.find("Face") != std::string::npos ||
            entry.name == "SliderTrack" || entry.name == "SliderFill") {
            // With the aspect ratio released, the sprite stretches to the size set next: a 124 by
            // 30 strip for slider parts, 132 by 92 for the other faces.
            picture.SetPreserveAspect(false);
            picture.GetObject().GetPlacement().SetSize(entry.name.rfind("Slider", 0) == 0 ? Vec2{124, 30}
                                                                                          : Vec2{132, 92});
        }
    }
}

// A dialog over a dimming surface, hidden until "SHOW DIALOG" is tapped.
void BuildDialog(Object& root, Object& dialog) {
    // Added before the panel so that the panel and its button lie above it and can still be
    // tapped.
    WidgetKit::Dimmer(dialog, "Dimmer");
    Engine::Image& panel =
        WidgetKit::Panel(dialog, "Panel", Place::At({0, 0}, {820, 500}), Pictures::DialogPanel());
    Object& face = panel.GetObject();
    WidgetKit::Label(face, "Heading", Place::At({0, -70}, {700, 80}, WidgetKit::Top), "A DIALOG",
                     WidgetKit::HeadingText(60));
    WidgetKit::Picture(face, "Star", Place::At({-300, -70}, {80, 80}, WidgetKit::Top), Pictures::Star());
    WidgetKit::Picture(face, "Sparkle", Place::At({300, -70}, {70, 70}, WidgetKit::Top), Pictures::Sparkle());
    WidgetKit::Label(face, "Body", Place::At({0, 10}, {660, 130}), "Nothing beneath the dimmer takes a tap.",
                     [] {
                         // BodyText leaves wrapping off, so it is switched on to let the sentence
                         // break inside its 660 wide box.
                         WidgetKit::TextStyle style = WidgetKit::BodyText(38);
                         style.wrap = true;
                         return style;
                     }());
    Engine::Button& close =
        WidgetKit::Button(face, "CloseButton", Place::At({0, 60}, {360, 100}, WidgetKit::Bottom), "CLOSE");
    dialog.SetActive(false);

    // Both callbacks copy the handle instead of holding a reference. If the dialog has been
    // destroyed, Get returns null and the click does nothing.
    Engine::ObjectHandle handle = dialog.Handle();
    close.OnClick().Subscribe(
        &close,
        [handle] {
            if (Object* target = handle.Get())
                target->SetActive(false);
        },
        close.GetObject().Handle());
    // If the path does not lead to a button, nothing is subscribed and the dialog simply stays
    // hidden.
    Object* opener = root.Find("Widgets/DialogButton");
    if (auto* button = opener ? opener->GetComponent<Engine::Button>() : nullptr)
        button->OnClick().Subscribe(
            button,
            [handle] {
                if (Object* target = handle.Get())
                    target->SetActive(true);
            },
            button->GetObject().Handle());
}

} // namespace

void GalleryScene::Build(Engine::Scene& scene) {
    Object& background = scene.AddRoot("Background");
    background.GetPlacement().Fill();
    auto& image = background.AddComponent<Engine::Image>();
    image.SetSprite(Pictures::ThemeBackground(0));
    image.SetRaycastTarget(false);

    Object& root = scene.AddRoot("Gallery");
    root.GetPlacement().Fill();
    WidgetKit::Label(root, "Title", Place::At({0, -40}, {1200, 90}, WidgetKit::Top), "GALLERY",
                     WidgetKit::TitleText(72));
    BuildWidgets(root);
    BuildPictures(root);

    // A root of its own, not a child of the gallery, so switching it on and off leaves the widgets
    // and pictures alone.
    Object& dialog = scene.AddRoot("Dialog");
    dialog.GetPlacement().Fill();
    BuildDialog(root, dialog);
}

} // namespace Quendal::Content
