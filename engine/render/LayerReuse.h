#pragma once

#include "engine/render/DisplayList.h"

#include <SDL_rect.h>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class DrawPreparer;

// What a layer's last drawing lends its next recording. A card's numbers go unused between the calls
// that touch the card, and their textures go with the other unused ones; when one cell changes, the
// commands that did not change, away from those that did, keep the draws they made last time and
// need no texture made again, since only the changed rectangles are drawn.
class LayerReuse {
public:
    // A layer's last drawing: each command by what it draws, and the draws it made.
    struct Drawing {
        std::vector<std::size_t> commands;
        std::vector<std::uint32_t> drawEnds;
        std::vector<Draw> draws;
        // Their pictures, kept so that no other picture takes a command's address meanwhile.
        std::vector<Sprite> sprites;
    };

    // A prepared list's commands and draws, as its layer's last drawing.
    static void Keep(const DisplayList& list, Drawing& drawing);
    // Lends the list's unchanged commands, those away from every change, the draws of the drawing
    // (which must outlive the list's preparation); returns how many were lent. Nothing is lent where
    // the changes cover so much of the width x height texture that it will be drawn whole.
    static std::size_t Lend(const Drawing& drawing, DisplayList& list, int width, int height,
                            const DrawPreparer& preparer);
    // Whether a lent draw of the prepared list touches one of the rectangles (or all are redrawn).
    static bool Reached(const DisplayList& list, const std::vector<SDL_Rect>* changed);

    // Changed commands' rectangles are widened by this much: a text's draws may reach a little
    // past its box.
    static constexpr int Margin = 8;
};

} // namespace Engine
