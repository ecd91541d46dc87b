#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/ui/Text.h"
#include "game/cards/BingoCardView.h"

#include <string>

namespace Quendal::Code::Infrastructure::Views {

// Shows on a card how many marks its nearest line still needs ("2 TO GO", "BINGO!") and, with
// hints on, marks the card that is closest to a line of all the cards in play. Nothing moves.
class CardProgressView : public Engine::Component {
public:
    // Set by the scene.
    Engine::Ref<BingoCardView> card;
    // The count (or "BINGO!") over the caption "TO GO", which hides once a line is complete.
    Engine::Ref<Engine::Text> toGoText;
    Engine::ObjectRef toGoCaption;
    Engine::ObjectRef bestMark;
    // "BINGO!" is wider than a count: it takes a smaller size so that it fits beside the button.
    int countFontSize = 44;
    int completeFontSize = 26;

    static constexpr const char* CaptionText = "TO GO";
    static constexpr const char* CompleteText = "BINGO!";
    // What the card reads: "2 TO GO", "1 TO GO", "BINGO!".
    static std::string ToGoText(int marksToGo);
    // Closest to a line, and closer than some other card (when all are level, none is best).
    static bool IsBestCard(const BingoCardView& card);

    void OnCreate() override;
    void OnFrame() override;

private:
    int _shownToGo = -1;
    Engine::Vec2 _countPosition;
};

} // namespace Quendal::Code::Infrastructure::Views
