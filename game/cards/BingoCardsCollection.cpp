/*
 * Keeps the cards in play and announces when all of them have finished. AddCard subscribes to a
 * card's bad-bingo and win-bingo events; either one leads to CheckEndGame, which tests the cards,
 * counts the winners and raises AllCardsFinishToPlay with that count. Entries whose object is gone
 * are dropped or skipped before their pointer is used, so even a query such as Count can shorten
 * the list.
 */
#include "game/cards/BingoCardsCollection.h"

#include "engine/core/Log.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <algorithm>
#include <string>

namespace Quendal::Code::Infrastructure::Collections {

using Events::Args::AllCardsFinishToPlayEventArgs;

BingoCardsCollection& BingoCardsCollection::Default() {
    static BingoCardsCollection* instance = new BingoCardsCollection(); // lives until the program ends
    return *instance;
}

void BingoCardsCollection::AddCard(Views::Interfaces::IBingoCardViewController* cardController) {
    if (!cardController)
        return;
    SubscribeOnCardEvents(cardController);
    Entry entry{cardController, {}, false};
    // Only a card that is also a component has an object whose life can be followed; any other
    // card counts as alive until the collection is cleared.
    if (auto* component = dynamic_cast<Engine::Component*>(cardController)) {
        entry.life = component->GetObject().Handle();
        entry.tracksLife = true;
    }
    _bingoCards.push_back(entry);
}

void BingoCardsCollection::SubscribeOnCardEvents(
    Views::Interfaces::IBingoCardViewController* cardController) {
    // Unsubscribing first keeps a single subscription when the same card is added again.
    cardController->BadBingoStated().Unsubscribe(this, &BingoCardsCollection::OnBadBingoStated);
    cardController->BadBingoStated().Subscribe(this, &BingoCardsCollection::OnBadBingoStated);
    cardController->WinBingoStated().Unsubscribe(this, &BingoCardsCollection::OnWinBingoStated);
    cardController->WinBingoStated().Subscribe(this, &BingoCardsCollection::OnWinBingoStated);
}

void BingoCardsCollection::UnsubscribeFromCardsEvents() {
    for (const Entry& entry : _bingoCards) {
        // The pointer of a dead card no longer leads to a card, so its events must not be touched.
        if (!entry.Alive())
            continue;
        entry.card->BadBingoStated().Unsubscribe(this, &BingoCardsCollection::OnBadBingoStated);
        entry.card->WinBingoStated().Unsubscribe(this, &BingoCardsCollection::OnWinBingoStated);
    }
}

void BingoCardsCollection::ClearCollection() {
    // This has to come before the clear, because it finds the cards through the entries.
    UnsubscribeFromCardsEvents();
    _bingoCards.clear();
}

void BingoCardsCollection::DropDeadCards() {
    std::erase_if(_bingoCards, [](const Entry& entry) { return !entry.Alive(); });
}

std::size_t BingoCardsCollection::Count() {
    DropDeadCards();
    return _bingoCards.size();
}

void BingoCardsCollection::DisableAllCards() {
    DropDeadCards();
    // The loop walks a copy, so a card that adds or clears cards while it reacts cannot invalidate
    // the iterators.
    const auto cards = _bingoCards;
    for (const Entry& entry : cards)
        entry.card->DisableCard();
}

void BingoCardsCollection::EnableAllCards() {
    DropDeadCards();
    const auto cards = _bingoCards;
    for (const Entry& entry : cards)
        entry.card->EnableCard();
}

void BingoCardsCollection::OnBadBingoStated(Events::Handlers::Sender, const Events::Args::EventArgs&) {
    CheckEndGame();
}

void BingoCardsCollection::OnWinBingoStated(Events::Handlers::Sender, const Events::Args::EventArgs&) {
    CheckEndGame();
}

void BingoCardsCollection::CheckEndGame() {
    if (!IsAllCardsFinished())
        return;
    const int count = GetWinCardsCount();
    Engine::Log::Info("------ Check End Game winCardsCount=" + std::to_string(count));
    OnAllCardsFinishToPlay(count);
}

bool BingoCardsCollection::IsAllCardsFinished() {
    DropDeadCards();
    // With no cards left the answer is true, as all_of holds for an empty range.
    return std::all_of(_bingoCards.begin(), _bingoCards.end(),
                       [](const Entry& e) { return e.card->Finished(); });
}

int BingoCardsCollection::GetWinCardsCount() {
    DropDeadCards();
    Engine::Log::Info("----- GetWinCardsCount _bingoCardscount=" + std::to_string(_bingoCards.size()));
    int count = 0;
    for (const Entry& entry : _bingoCards)
        if (entry.card->Finished() && entry.card->IsWinBingo())
            ++count;
    return count;
}

void BingoCardsCollection::OnAllCardsFinishToPlay(int winCardsCount) {
    if (!_allCardsFinishToPlay.HasSubscribers())
        return;
    // Listeners get a count of zero or more.
    const AllCardsFinishToPlayEventArgs args(std::max(0, winCardsCount));
    _allCardsFinishToPlay.Raise(this, args);
}

} // namespace Quendal::Code::Infrastructure::Collections
