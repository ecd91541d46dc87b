/*
 * Finds the game's shared services by tag in the current world and remembers them. The getters for
 * scene services each pass their own tag and holder to one lookup, which reuses a service while
 * its object lives and searches again afterwards. Those getters return null when there is no
 * world, no tagged object or no matching component.
 */
#include "game/gameflow/CoreGameObjectsLocator.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "game/cards/BingoCardsCollection.h"
#include "game/gameflow/Tags.h"

namespace Quendal::Code::Infrastructure::Core {

CoreGameObjectsLocator& CoreGameObjectsLocator::Default() {
    static CoreGameObjectsLocator instance;
    return instance;
}

template <class T>
T* CoreGameObjectsLocator::LocateCoreGameObject(std::string_view tag, Holder<T>& instanceHolder) {
    // The service is a raw pointer, so the object's handle must be asked first whether it still
    // exists.
    if (instanceHolder.service && instanceHolder.life.Alive())
        return instanceHolder.service;
    // Emptied before the early returns, so a failed search leaves no stale pointer and the next
    // call tries again.
    instanceHolder = {};
    if (!Engine::World::HasCurrent())
        return nullptr;
    // Counts actual searches of the world; remembered services and calls without a world are not
    // included.
    ++_lookupCount;
    Engine::Object* object = Engine::World::Current().FindWithTag(tag);
    if (!object)
        return nullptr;
    T* service = object->GetComponent<T>();
    if (!service)
        return nullptr;
    instanceHolder.service = service;
    instanceHolder.life = object->Handle();
    return service;
}

Generators::Interfaces::IBingoBallsSource* CoreGameObjectsLocator::BingoBallsSource() {
    return LocateCoreGameObject(Tags::BingoBallsSourceTag, _bingoBallsSource);
}

// Needs no tag or world: the collection is a default instance, so this getter does not return
// null.
Collections::Interfaces::IBingoCardsCollection* CoreGameObjectsLocator::CardsCollection() {
    return &Collections::BingoCardsCollection::Default();
}

Layout::Interfaces::ICardsLayoutManager* CoreGameObjectsLocator::CardsLayoutManager() {
    return LocateCoreGameObject(Tags::CardsLayoutManagerTag, _cardsLayoutManager);
}

Interfaces::IBingoCardsFactory* CoreGameObjectsLocator::CardsFactory() {
    return LocateCoreGameObject(Tags::BingoCardsFactoryTag, _cardsFactory);
}

Interfaces::IDialogManager* CoreGameObjectsLocator::DialogManager() {
    return LocateCoreGameObject(Tags::DialogManagerTag, _dialogManager);
}

Interfaces::IGeneratedNumbersManager* CoreGameObjectsLocator::GeneratedNumbersManager() {
    return LocateCoreGameObject(Tags::GeneratedNumberManagerTag, _generatedNumbersManager);
}

} // namespace Quendal::Code::Infrastructure::Core
