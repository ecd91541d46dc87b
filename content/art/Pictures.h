#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/render/Sprite.h"
#include "game/core/BingoLetter.h"

#include <string>
#include <vector>

namespace Quendal::Content {

// Every picture of the game, made by the game itself from SVG strings (no art files). Each is made
// once and cached by name, so repeated calls return the same Sprite. Sizes are the pixel size the
// picture is designed for; the renderer rasterises it at the size it is drawn.
class Pictures {
public:
    // A rounded rectangle with a vertical gradient and a border. Radius and border are in pixels
    // of the drawn picture, so corners keep their shape however the panel is stretched.
    struct PanelStyle {
        Engine::Color top;
        Engine::Color bottom;
        Engine::Color border;
        float radius = 28;
        float borderWidth = 6;
        // A soft darker band along the bottom edge, as if the panel stood off the page.
        bool raised = false;
        // A shine across the upper half, as on buttons.
        bool gloss = false;
        // When set, the radius and border are those of a panel this many pixels tall: drawn smaller
        // (on a small window, on four cards) they shrink with it, so the corners keep their shape.
        float designHeight = 0;
    };
    // Each distinct style is one picture kept for the program's life: use a handful of styles,
    // not one per animation frame.
    static Engine::Sprite Panel(const PanelStyle& style);
    // The cream face of cards, dialogs and pages.
    static Engine::Sprite CardPanel();
    static Engine::Sprite DialogPanel();
    // A raised button face in the given colour (its lower stop a shade darker).
    static Engine::Sprite ButtonFace(Engine::Color color);
    // A white cell of the card and of the called-numbers board.
    static Engine::Sprite Cell();

    // A shaded ball in its letter's colour with a white disc for the number.
    static Engine::Sprite Ball(Code::Infrastructure::Models::BingoLetter letter);
    // The round daub on a marked number; drawn translucent over the number.
    static Engine::Sprite DaubMark();
    // The daub for colour-blind players: a white badge with a tick at the lower right of the deep blue
    // face, a shape no other mark of a cell has, clear of the number.
    static Engine::Sprite DaubTick();
    static Engine::Sprite CheckMark();
    static Engine::Sprite Cross();
    // The symbols below are white, so an Image's colour tints them (dark on a light button,
    // white on a coloured one).
    static Engine::Sprite PadlockShut();
    static Engine::Sprite PadlockOpen();
    static Engine::Sprite SpeakerOn();
    static Engine::Sprite SpeakerOff();
    static Engine::Sprite Pause();
    // The call history's button: a list of balls; and the cross that closes a panel.
    static Engine::Sprite History();
    static Engine::Sprite CloseCross();
    static Engine::Sprite BackArrow();
    // Three bars rising left to right: the statistics.
    static Engine::Sprite BarChart();
    // The drop-down's arrow.
    static Engine::Sprite ChevronDown();
    // In their own colours.
    static Engine::Sprite Coin();
    static Engine::Sprite SliderKnob();
    static Engine::Sprite SliderTrack();
    static Engine::Sprite SliderFill();
    // A chart's bar in the given colour, with the buttons' shine; drawn on a slider track.
    static Engine::Sprite Bar(Engine::Color color);
    static Engine::Sprite Star();
    // The same star in grey, for a goal not yet reached.
    static Engine::Sprite UnearnedStar();
    // The star in the dark text colour with a white edge: it reads on the amber face of a called cell.
    static Engine::Sprite DarkStar();
    // A gold stroke with a dark edge through `points` (in a `width` x `height` box, y down), or a
    // gold ring around each point when `rings` is set: a winning line struck through.
    static Engine::Sprite Strike(const std::string& name, const std::vector<Engine::Vec2>& points,
                                 float width, float height, bool rings = false);
    static Engine::Sprite Sparkle();

    // Theme backgrounds, in the order the menu's themes page and the game scene list them.
    // Theme 0 is "CLASSIC". Out-of-range indexes fall back to theme 0.
    static int ThemeCount();
    static std::string ThemeName(int theme);
    static Engine::Sprite ThemeBackground(int theme);

    // Every picture above (panels in their preset forms, each ball, each theme), for the gallery
    // and for tests; the colour-blind daubs' two pictures only show on the cards.
    struct Entry {
        std::string name;
        Engine::Sprite sprite;
    };
    static std::vector<Entry> All();
};

} // namespace Quendal::Content
