#include "content/game/GameScene.h"

#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "content/game/BallAnnouncement.h"
#include "content/game/BallTube.h"
#include "content/game/CallHistory.h"
#include "content/game/CalledNumbersBoard.h"
#include "content/game/CardCountDialog.h"
#include "content/game/CardsArea.h"
#include "content/game/CountIn.h"
#include "content/game/MovesCounter.h"
#include "content/game/PausePage.h"
#include "content/game/ResultPage.h"
#include "content/sound/VoiceClips.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/ui/Image.h"
#include "game/calling/BingoBallsSource.h"
#include "game/calling/CallerVoice.h"
#include "game/cards/AutoDauber.h"
#include "game/core/GameDeal.h"
#include "game/gameflow/GameBackAction.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/Tags.h"
#include "game/progress/GameNumbers.h"
#include "game/progress/PlayerSettings.h"

#include <string>

namespace Quendal::Content {

namespace {

using Code::Infrastructure::Core::Tags;
using Code::Infrastructure::Generators::BingoBallsSource;
using Code::Scripts::GameController;
using Code::Scripts::GameManager;

// What stands at the side of the table, beside the cards, and the cards, which keep to the middle
// of the room the others leave them.
constexpr const char* SideWidgets[] = {"Board",         "Tube",        "MovesPanel", "PauseButton",
                                       "HistoryButton", "CallHistory", "CardsArea"};

Engine::Object& FilledRoot(Engine::Scene& scene, std::string name) {
    Engine::Object& root = scene.AddRoot(std::move(name));
    WidgetKit::Apply(root, WidgetKit::Place::Fill());
    return root;
}

// Every theme's picture, in the themes page's order, so the stored theme number picks its own.
std::vector<Engine::Sprite> ThemeBackgrounds() {
    std::vector<Engine::Sprite> themes;
    for (int theme = 0; theme < Pictures::ThemeCount(); ++theme)
        themes.push_back(Pictures::ThemeBackground(theme));
    return themes;
}

void AddGameState(Engine::Object& services, Engine::Image& background) {
    auto& state = services.AddChild("GameManager").AddComponent<GameManager>();
    state.Moves = GameScene::Moves;
    state.GameModeSpeeds = {GameScene::EasySpeed, GameScene::MediumSpeed, GameScene::ExpertSpeed};
    // The speed the player chose on the setup page; Medium until they choose.
    state.CurrentGameMode = static_cast<GameManager::GameModes>(Code::Scripts::PlayerSettings::Speed());
    state.bgImage = &background;
    state.bgThemes = ThemeBackgrounds();
}

void AddBallsSource(Engine::Object& services) {
    Engine::Object& source = services.AddChild("BingoBallsSource");
    source.SetTag(std::string(Tags::BingoBallsSourceTag));
    source.AddComponent<BingoBallsSource>();
}

// Moves a widget to the other side of its parent, as in a mirror: a left-handed player reaches the
// tube and the pause button with the left thumb, and the board stands on the right.
void MirrorSide(Engine::Object& object) {
    Engine::Placement& placement = object.GetPlacement();
    const Engine::Vec2 low = placement.AnchorMin();
    const Engine::Vec2 high = placement.AnchorMax();
    placement.SetAnchors({1 - high.x, low.y}, {1 - low.x, high.y});
    placement.SetPivot({1 - placement.Pivot().x, placement.Pivot().y});
    const Engine::Vec2 at = placement.AnchoredPosition();
    placement.SetAnchoredPosition({-at.x, at.y});
}

} // namespace

void GameScene::Build(Engine::Scene& scene) {
    // Before anything is dealt: the cards and the balls come from this game's own generators.
    Code::Infrastructure::Generators::GameDeal::Start(Code::Scripts::GameNumbers::TakeNext());
    Engine::Object& backgroundRoot = FilledRoot(scene, "Background");
    auto& background = backgroundRoot.AddComponent<Engine::Image>();
    // One picture: copied from its own texture, a cached copy of it would only double its memory.
    background.SetRaycastTarget(false);

    // Drawn in this order: the table, then the pages that come over it.
    Engine::Object& table = FilledRoot(scene, "Table");
    Engine::Object& pages = FilledRoot(scene, "Pages");
    Engine::Object& services = scene.AddRoot("Services");

    BuildCalledNumbersBoard(table);
    BuildCardsArea(table);
    Engine::Object& tube = BuildBallTube(table);
    BuildMovesCounter(table);
    BuildBallAnnouncement(table, tube);
    BuildCallHistory(table, services);

    auto& countIn = BuildCountIn(pages);
    BuildCardCountDialog(pages, services);
    BuildPausePage(table, pages, services);
    BuildResultPage(pages);
    if (Code::Scripts::PlayerSettings::LeftHanded())
        for (const char* side : SideWidgets)
            MirrorSide(*table.Find(side));

    services.AddChild("BackAction").AddComponent<Code::Scripts::GameBackAction>();
    auto& voice = services.AddChild("CallerVoice").AddComponent<Code::Infrastructure::Views::CallerVoice>();
    voice._ballClips = Code::Content::VoiceClips::Balls();
    voice._bingoClip = Code::Content::VoiceClips::Word("Bingo");
    auto& controller = services.AddChild("GameController").AddComponent<GameController>();
    controller._readySteadyGoView = &countIn;
    AddGameState(services, background);
    AddBallsSource(services);
    services.AddChild("AutoDauber").AddComponent<Code::Infrastructure::Views::AutoDauber>();
}

} // namespace Quendal::Content
