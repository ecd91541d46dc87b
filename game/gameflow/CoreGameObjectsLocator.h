#pragma once

#include "engine/objects/ObjectHandle.h"
#include "game/gameflow/IBingoBallsSource.h"
#include "game/gameflow/IBingoCardsCollection.h"
#include "game/gameflow/IBingoCardsFactory.h"
#include "game/gameflow/ICardsLayoutManager.h"
#include "game/gameflow/IDialogManager.h"
#include "game/gameflow/IGeneratedNumbersManager.h"

#include <string_view>

namespace Quendal::Code::Infrastructure::Core {

// Hands out the game scene's services. Each core object is found by its tag on first request and
// remembered; a remembered object that has been destroyed (the scene was reloaded) reads as absent
// and is looked up anew.
class CoreGameObjectsLocator {
public:
    CoreGameObjectsLocator() = default;

    static CoreGameObjectsLocator& Default();

    Generators::Interfaces::IBingoBallsSource* BingoBallsSource();
    Collections::Interfaces::IBingoCardsCollection* CardsCollection();
    Layout::Interfaces::ICardsLayoutManager* CardsLayoutManager();
    Interfaces::IBingoCardsFactory* CardsFactory();
    Interfaces::IDialogManager* DialogManager();
    Interfaces::IGeneratedNumbersManager* GeneratedNumbersManager();

    // How many tag lookups ran; lets tests see that a held service needs none.
    int LookupCount() const { return _lookupCount; }

private:
    template <class T> struct Holder {
        T* service = nullptr;
        Engine::ObjectHandle life;
    };

    template <class T> T* LocateCoreGameObject(std::string_view tag, Holder<T>& instanceHolder);

    Holder<Generators::Interfaces::IBingoBallsSource> _bingoBallsSource;
    Holder<Layout::Interfaces::ICardsLayoutManager> _cardsLayoutManager;
    Holder<Interfaces::IBingoCardsFactory> _cardsFactory;
    Holder<Interfaces::IDialogManager> _dialogManager;
    Holder<Interfaces::IGeneratedNumbersManager> _generatedNumbersManager;
    int _lookupCount = 0;
};

} // namespace Quendal::Code::Infrastructure::Core
