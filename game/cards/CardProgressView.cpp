/*
 * Keeps a card's badge in step with the marks it still needs. OnFrame polls the card, rewrites the
 * text only when the number changes, and compares the card with the others in GameManager's list
 * to switch the best mark.
 */
#include "game/cards/CardProgressView.h"

#include "engine/objects/Object.h"
#include "engine/objects/Placement.h"
#include "game/cards/BingoCardView.h"
#include "game/gameflow/GameManager.h"
#include "game/progress/PlayerSettings.h"

#include <algorithm>

namespace Quendal::Code::Infrastructure::Views {

using Scripts::GameManager;
using Scripts::PlayerSettings;

std::string CardProgressView::ToGoText(int marksToGo) {
    return marksToGo <= 0 ? CompleteText : std::to_string(marksToGo) + " " + CaptionText;
}

bool CardProgressView::IsBestCard(const BingoCardView& card) {
    const GameManager* state = GameManager::Instance.Get();
    if (!state)
        return false;
    const int own = card.MarksToGo();
    bool closer = false;
    for (const BingoCardView* other : state->BingoCardViewList) {
        const int theirs = other->MarksToGo();
        if (theirs < own)
            return false;
        // Equal cards do not rule each other out: with 2, 2 and 4 to go both cards at 2 are best,
        // while 2, 2 and 2 or a lone card gives none.
        closer = closer || theirs > own;
    }
    return closer;
}

void CardProgressView::OnCreate() {
    // The scene's position is kept here because OnFrame moves the text to the middle on a bingo
    // and needs the way back.
    if (const Engine::Text* text = toGoText.Get())
        _countPosition = text->GetObject().GetPlacement().AnchoredPosition();
}

void CardProgressView::OnFrame() {
    const BingoCardView* shown = card.Get();
    if (!shown)
        return;
    // Texts are drawn into the card's picture: only a change redraws it.
    const int toGo = shown->MarksToGo();
    // The stored value starts at -1, so the first count of zero or more is drawn.
    if (toGo != _shownToGo) {
        _shownToGo = toGo;
        if (Engine::Text* text = toGoText.Get()) {
            text->SetFontSize(toGo <= 0 ? completeFontSize : countFontSize);
            // Alone once the caption hides, it sits in the middle of the badge.
            Engine::Placement& placement = text->GetObject().GetPlacement();
            placement.SetAnchoredPosition(toGo <= 0 ? Engine::Vec2{} : _countPosition);
            text->SetText(toGo <= 0 ? CompleteText : std::to_string(toGo));
        }
        if (toGoCaption)
            toGoCaption->SetActive(toGo > 0);
    }
    if (bestMark) {
        const bool best = PlayerSettings::Hints() && IsBestCard(*shown);
        if (bestMark->ActiveSelf() != best)
            bestMark->SetActive(best);
    }
}

} // namespace Quendal::Code::Infrastructure::Views
