#pragma once

#include "engine/objects/ObjectHandle.h"
#include "game/gameflow/IBingoCardsCollection.h"

#include <vector>

namespace Quendal::Code::Infrastructure::Collections {

// The cards in play. It outlives the game scene, so it never keeps a card whose object is gone:
// the cards of an earlier load are dropped as soon as their objects are gone.
class BingoCardsCollection : public Interfaces::IBingoCardsCollection {
public:
    static BingoCardsCollection& Default();

    void AddCard(Views::Interfaces::IBingoCardViewController* cardController) override;
    void ClearCollection() override;
    void DisableAllCards() override;
    void EnableAllCards() override;
    Events::Handlers::AllCardsFinishToPlayEventHandler& AllCardsFinishToPlay() override {
        return _allCardsFinishToPlay;
    }

    std::size_t Count();

private:
    BingoCardsCollection() = default;

    struct Entry {
        Views::Interfaces::IBingoCardViewController* card;
        Engine::ObjectHandle life; // empty for a card that is not a scene object
        bool tracksLife;
        bool Alive() const { return !tracksLife || life.Alive(); }
    };

    void SubscribeOnCardEvents(Views::Interfaces::IBingoCardViewController* cardController);
    void UnsubscribeFromCardsEvents();
    void OnBadBingoStated(Events::Handlers::Sender sender, const Events::Args::EventArgs& e);
    void OnWinBingoStated(Events::Handlers::Sender sender, const Events::Args::EventArgs& e);
    void CheckEndGame();
    bool IsAllCardsFinished();
    int GetWinCardsCount();
    void OnAllCardsFinishToPlay(int winCardsCount);
    void DropDeadCards();

    std::vector<Entry> _bingoCards;
    Events::Handlers::AllCardsFinishToPlayEventHandler _allCardsFinishToPlay;
};

} // namespace Quendal::Code::Infrastructure::Collections
