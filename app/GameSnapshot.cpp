/*
 * Describes the running game as JSON, reading the world without changing it. Take gathers the
 * top-level values from the manager and controller singletons and from views it finds among the
 * world's components, then adds one entry per card and one per ball in the tube. A value whose
 * source does not exist is left out of the object, while the card and tube lists are always there,
 * empty if need be. Cards is also where Autoplay gets the views it plays on.
 */
#include "app/GameSnapshot.h"

#include "app/Snapshot.h"
#include "engine/objects/ComponentCast.h"
#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "engine/ui/Text.h"
#include "game/calling/BallAnnouncementView.h"
#include "game/calling/BingoBallView.h"
#include "game/calling/BingoBallsSource.h"
#include "game/calling/BingoBallsTubeView.h"
#include "game/calling/CallHistoryView.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/cards/BingoCardView.h"
#include "game/cards/CardProgressView.h"
#include "game/cards/CardsLayoutManager.h"
#include "game/gameflow/DialogManager.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/LevelCompletePageHandler.h"
#include "game/gameflow/PausePageHandler.h"

#include <charconv>
#include <string>

namespace Quendal::App {

namespace {

using Code::Infrastructure::Layout::CardsLayoutManager;
using Code::Infrastructure::Views::BingoCardView;
using Code::Scripts::GameController;
using Code::Scripts::GameManager;

// The first live component of a class, shown or not (FindComponent sees only active ones).
template <class T> T* FindLive(const Engine::World& world) {
    // Objects whose destruction was requested are still listed until the frame ends. Passing over
    // them keeps a view that is going away from standing in for its successor.
    for (Engine::Component* component : world.Components())
        if (auto* found = Engine::ComponentCast<T>(component))
            if (found->GetObject().Alive() && !found->GetObject().DestroyRequested())
                return found;
    return nullptr;
}

// The count-in's object stays up after its last word; what shows is whether a word is up.
bool ShowsAWord(const Engine::Object& object) {
    // An inactive object hides its whole branch, so the search stops here without looking at the
    // children.
    if (!object.ActiveInHierarchy())
        return false;
    // Having a Text component is what counts; the string in it is not looked at.
    if (object.GetComponent<Engine::Text>())
        return true;
    for (const auto& child : object.Children())
        if (ShowsAWord(*child))
            return true;
    return false;
}

// Null counts as not shown, so callers can pass what an unset reference gives without a check of
// their own.
bool Shown(const Engine::Object* object) {
    return object && object->ActiveInHierarchy();
}

// An unset reference gives an empty string, which keeps the value a string in the JSON.
std::string TextOf(const Engine::Ref<Engine::Text>& text) {
    return text ? text->GetText() : std::string();
}

nlohmann::json Grid(const Code::Infrastructure::Models::BingoCardNumbers& numbers) {
    nlohmann::json grid = nlohmann::json::array();
    for (const auto& row : numbers)
        grid.push_back(row);
    return grid;
}

const char* ModeName(GameManager::GameModes mode) {
    switch (mode) {
    case GameManager::GameModes::Easy:
        return "Easy";
    case GameManager::GameModes::Medium:
        return "Medium";
    case GameManager::GameModes::Expert:
        return "Expert";
    }
    // Reached only by a value outside the named modes. With no default case, a compiler can warn
    // when a new mode is not handled above.
    return "Unknown";
}

// Compares the card's parent with the four layout objects by identity. The result is JSON null,
// not a string, when there is no layout, no parent or no match.
nlohmann::json AnchorName(const Code::Infrastructure::Layout::CardsLayoutManager* layout,
                          const Engine::Object* parent) {
    if (!layout || !parent)
        return nullptr;
    if (parent == layout->_singleCardLayout.Get())
        return "single";
    if (parent == layout->_twoCardsLayout.Get())
        return "two";
    if (parent == layout->_threeCardsLayout.Get())
        return "three";
    if (parent == layout->_fourCardsLayout.Get())
        return "four";
    return nullptr;
}

nlohmann::json NumberOf(const std::string& text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be a number: "42" gives 42, while "", "4a" and " 7" give null.
    if (error != std::errc() || end != text.data() + text.size())
        return nullptr;
    return number;
}

} // namespace

// The pointers are good only while the cards live. A caller that keeps them past the frame should
// hold them as references, as Autoplay does.
std::vector<BingoCardView*> GameSnapshot::Cards(const Engine::World& world) {
    std::vector<BingoCardView*> cards;
    for (Engine::Component* component : world.Components())
        if (auto* card = Engine::ComponentCast<BingoCardView>(component))
            if (card->GetObject().Alive() && !card->GetObject().DestroyRequested())
                cards.push_back(card);
    return cards;
}

nlohmann::json GameSnapshot::Card(const BingoCardView& card, const CardsLayoutManager* layout) {
    const Engine::Object& object = card.GetObject();
    // The win panel is asked first, so it decides the name if both panels are shown. "numbers"
    // means neither is.
    const char* view = Shown(card._winBingoPanel.Get())   ? "win"
                       : Shown(card._badBingoPanel.Get()) ? "bad"
                                                          : "numbers";
    const Engine::Button* button = card._bingoButton.Get();
    const auto& placement = object.GetPlacement();
    const Engine::Vec2 position = placement.AnchoredPosition();
    const Engine::Vec3 scale = placement.LocalScale();
    const auto* progress = object.GetComponent<Code::Infrastructure::Views::CardProgressView>();
    // Parts a card may lack do not break the entry: without a progress view, burst or button,
    // "best", "celebrating" and "input" are false. "input" also needs the button to be both
    // interactable and visible, since either alone would not let a player press it.
    return {{"numbers", Grid(card.NumbersOnCard())},
            {"marked", Grid(card.MarkedNumbersMap())},
            {"isWinBingo", card.IsWinBingo()},
            {"oneToGo", card.OneToGoCells()},
            {"glowing", card.Glowing()},
            {"toGo", card.MarksToGo()},
            {"best", progress && Shown(progress->bestMark.Get())},
            {"struckLines", card.StruckLines()},
            {"celebrating", card._winBurst && card._winBurst->Playing()},
            {"view", view},
            {"input", button && button->Interactable() && Shown(&button->GetObject())},
            {"anchor", AnchorName(layout, object.Parent())},
            {"position", {Snapshot::Number(position.x), Snapshot::Number(position.y)}},
            {"scale", {Snapshot::Number(scale.x), Snapshot::Number(scale.y), Snapshot::Number(scale.z)}}};
}

nlohmann::json GameSnapshot::Tube(const Engine::World& world) {
    nlohmann::json balls = nlohmann::json::array();
    const auto* tube = FindLive<Code::Infrastructure::Views::BingoBallsTubeView>(world);
    // No tube, or a tube without a queue yet, gives an empty list and not null, so a reader can
    // loop over it in either case.
    if (!tube || !tube->Queue())
        return balls;
    for (const auto& ref : tube->Queue()->Balls()) {
        const auto* ball = ref.Get();
        // The queue holds references, and a ball may be gone while its entry remains. The list can
        // therefore be shorter than the queue.
        if (!ball)
            continue;
        // The letter and number are read from the ball's own texts, so they report what it
        // displays. A number text that is not plain digits becomes null.
        balls.push_back({{"letter", TextOf(ball->_letterText)},
                         {"number", NumberOf(TextOf(ball->_numberText))},
                         {"position", ball->CurrentBallPosition()}});
    }
    return balls;
}

nlohmann::json GameSnapshot::Take(const Engine::World& world) {
    GameManager* manager = GameManager::Instance.Get();
    GameController* controller = GameController::instance.Get();
    // Either singleton is enough to count as the game scene. With just one of them, the keys of
    // the other are left out.
    if (!manager && !controller)
        return nullptr;
    nlohmann::json game = nlohmann::json::object();
    if (manager) {
        game["moves"] = manager->Moves;
        game["totalBingos"] = manager->TotalBingos;
        game["mode"] = ModeName(manager->CurrentGameMode);
        game["number"] = manager->GameNumber;
    }
    if (controller) {
        game["period"] = Snapshot::Number(controller->_ballGenerationFrequency);
        const auto* countIn = controller->_readySteadyGoView.Get();
        game["countIn"] = countIn && ShowsAWord(countIn->GetObject());
    }
    // Being enabled and active is not enough: the next ball must also be scheduled. The call is
    // found by its name as a string, so renaming the scheduled method means changing it here too.
    if (const auto* source = FindLive<Code::Infrastructure::Generators::BingoBallsSource>(world))
        game["calling"] = source->Enabled() && source->GetObject().ActiveInHierarchy() &&
                          source->IsInvoking("RequestNextBingoBall");
    if (const auto* board = Code::Infrastructure::Core::GeneratedNumbersManager::instance.Get())
        game["called"] = board->generatedNumbersFromBall;
    if (const auto* dialogs = FindLive<Code::Infrastructure::Core::DialogManager>(world)) {
        // The dialog's own view is the better witness. The surface behind it is asked only when
        // that view is not there.
        const auto* view = dialogs->_selectCardsCountDialogView.Get();
        game["dialogOpen"] = view ? Shown(&view->GetObject()) : Shown(dialogs->_dialogSurface.Get());
    }
    if (const auto* history = FindLive<Code::Infrastructure::Views::CallHistoryView>(world))
        game["historyOpen"] = history->IsOpen();
    if (const auto* pause = Code::Scripts::PausePageHandler::Instance.Get())
        game["paused"] = Shown(pause->MainObj.Get());
    nlohmann::json cards = nlohmann::json::array();
    // Looked up once for all cards. It may be null, and then each card's anchor is null.
    const auto* layout = FindLive<CardsLayoutManager>(world);
    for (const BingoCardView* card : Cards(world))
        cards.push_back(Card(*card, layout));
    game["cards"] = std::move(cards);
    game["tube"] = Tube(world);
    // Both branches are spelled out as JSON because null and a string have no common type for the
    // conditional. Nothing announced yet reads as null, not as "".
    if (const auto* announcement = FindLive<Code::Infrastructure::Views::BallAnnouncementView>(world))
        game["announcement"] = announcement->Announced().empty() ? nlohmann::json(nullptr)
                                                                 : nlohmann::json(announcement->Announced());
    // Bingos, coins, total and number are the strings on the page, not numbers. While "counting"
    // is true, they may still be changing.
    if (const auto* result = LevelCompletePageHandler::Instance.Get())
        game["result"] = {{"open", Shown(result->MainObj.Get())},
                          {"bingos", TextOf(result->bingosText)},
                          {"coins", TextOf(result->rewardcoins)},
                          {"total", TextOf(result->totalcoins)},
                          {"counting", result->countUp && result->countUp->Counting()},
                          {"number", TextOf(result->gameNumberText)}};
    return game;
}

} // namespace Quendal::App
