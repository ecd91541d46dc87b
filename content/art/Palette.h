#pragma once

#include "engine/core/Color.h"
#include "game/core/BingoLetter.h"

#include <cstdint>

namespace Quendal::Content {

// 0xRRGGBB to a colour.
constexpr Engine::Color ColorFromRgb(std::uint32_t rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// The game's colours: warm, friendly and high-contrast, so numbers read at phone size. Every
// scene and picture takes its colours from here.
struct Palette {
    // The column letters: B blue, I red, N silver, G green, O orange.
    static constexpr Engine::Color B = ColorFromRgb(0x2F7BEA);
    static constexpr Engine::Color I = ColorFromRgb(0xE5383B);
    static constexpr Engine::Color N = ColorFromRgb(0x9AA5B4);
    static constexpr Engine::Color G = ColorFromRgb(0x2FB455);
    static constexpr Engine::Color O = ColorFromRgb(0xFF8A1F);
    static constexpr Engine::Color Letter(Code::Infrastructure::Models::BingoLetter letter) {
        using Code::Infrastructure::Models::BingoLetter;
        switch (letter) {
        case BingoLetter::B:
            return B;
        case BingoLetter::I:
            return I;
        case BingoLetter::N:
            return N;
        case BingoLetter::G:
            return G;
        case BingoLetter::O:
            return O;
        }
        return N;
    }
    // The same letters by column index 0..4 (other values: silver).
    static constexpr Engine::Color Column(int column) {
        return column >= 0 && column < Code::Infrastructure::Models::BingoLettersCount
                   ? Letter(static_cast<Code::Infrastructure::Models::BingoLetter>(column))
                   : N;
    }

    // Marks on the cards: the daub, the mark drawn on it, a won card and a bad claim.
    static constexpr Engine::Color Daub = ColorFromRgb(0xE83F8C);
    static constexpr Engine::Color DaubMark = ColorFromRgb(0xFFFFFF);
    static constexpr Engine::Color Win = ColorFromRgb(0xFFC83D);
    static constexpr Engine::Color WinDeep = ColorFromRgb(0xF29F05);
    static constexpr Engine::Color BadClaim = ColorFromRgb(0xD7263D);
    // A called number: the one red of the board's lit cells and of the cards' blinking digits, and the
    // warm face a called cell of a card takes until it is marked.
    static constexpr Engine::Color Called = ColorFromRgb(0xE5383B);
    static constexpr Engine::Color CalledFace = ColorFromRgb(0xFFE7A3);
    // For colour-blind players: a deep blue for a marked cell (and a called number on the board) and an
    // amber face for a called cell of a card. Red-green colour blindness keeps blue, amber and white
    // apart, and the blue stands dark enough behind white digits.
    static constexpr Engine::Color ContrastDaub = ColorFromRgb(0x0A3380);
    static constexpr Engine::Color ContrastCalledFace = ColorFromRgb(0xFFC000);

    // Panels: the cream face of cards and dialogs, its lower gradient stop, border and a deep
    // variant for headers and the dimming surface.
    static constexpr Engine::Color Panel = ColorFromRgb(0xFFF8EC);
    static constexpr Engine::Color PanelShade = ColorFromRgb(0xF6E7CF);
    static constexpr Engine::Color Border = ColorFromRgb(0x5B3A8C);
    static constexpr Engine::Color PanelDeep = ColorFromRgb(0x3B2363);
    static constexpr Engine::Color Cell = ColorFromRgb(0xFFFFFF);
    static constexpr Engine::Color CellBorder = ColorFromRgb(0xE3D3F2);
    static constexpr Engine::Color Dim = ColorFromRgb(0x140A24, 0.65f);

    // Texts: dark on light faces, light on buttons and backgrounds, muted for hints.
    static constexpr Engine::Color Text = ColorFromRgb(0x2A1B45);
    static constexpr Engine::Color TextLight = ColorFromRgb(0xFFFFFF);
    static constexpr Engine::Color TextMuted = ColorFromRgb(0x7A6A92);
    static constexpr Engine::Color Outline = ColorFromRgb(0x2A1B45);

    // Buttons: the main action, the quieter one, and the coin gold.
    static constexpr Engine::Color Primary = ColorFromRgb(0x2FB455);
    static constexpr Engine::Color PrimaryDeep = ColorFromRgb(0x1E8A3E);
    static constexpr Engine::Color Secondary = ColorFromRgb(0x7B4FD6);
    static constexpr Engine::Color SecondaryDeep = ColorFromRgb(0x5A35AE);
    static constexpr Engine::Color Coin = ColorFromRgb(0xFFC83D);
    static constexpr Engine::Color CoinDeep = ColorFromRgb(0xD98E04);
    static constexpr Engine::Color Disabled = ColorFromRgb(0xB9B2C4);
};

} // namespace Quendal::Content
