/*
 * Builds the game scene in code and moves it through time for the tests that derive from the
 * fixture. SetUp only prepares pictures and registers the scenes; each load of scene 1 runs Build,
 * which reads the scene values and points the fixture's members at the new objects. Values must
 * therefore be changed before Load, and pointers kept from an earlier load are no longer good
 * after the next. StartCalling continues from a loaded scene up to the point where the caller
 * runs. The fake factory stands in for the real dealing of cards.
 */
#include "game/gameflow/GameHalfFixture.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/Scene.h"
#include "engine/objects/Template.h"
#include "engine/ui/Image.h"
#include "game/calling/BingoBallDisabler.h"
#include "game/calling/BingoBallView.h"
#include "game/calling/GeneratedNumberView.h"
#include "game/cards/BingoCardsCollection.h"
#include "game/gameflow/CoreGameObjectsLocator.h"
#include "game/gameflow/Tags.h"

#include <memory>
#include <string>

namespace Quendal::Tests {

using namespace Code::Infrastructure;
using namespace Code::Scripts;

namespace {

// Tests compare sprites with each other and not by their looks, so an empty 8 by 8 drawing is
// enough.
Engine::Sprite Picture(const std::string& name) {
    return Engine::Sprite::FromSvg(name, "<svg/>", 8, 8);
}

Engine::AudioSource& AddSound(Engine::Object& object, const char* clip) {
    auto& source = object.AddComponent<Engine::AudioSource>();
    source.SetClip(Engine::AudioClip(clip, {0.0f, 0.1f}));
    return source;
}

} // namespace

Engine::Template TestBallTemplate() {
    return Engine::Template("Ball", [](Engine::Object& root) {
        root.AddComponent<Engine::Image>();
        root.AddComponent<Engine::Animator>();
        AddSound(root, "pop");
        auto& view = root.AddComponent<Views::BingoBallView>();
        root.AddComponent<Views::BingoBallDisabler>();
        // The texts are wired inside the builder, so each ball made from the template points at
        // its own children.
        view._letterText = &root.AddChild("Letter").AddComponent<Engine::Text>();
        view._numberText = &root.AddChild("Number").AddComponent<Engine::Text>();
    });
}

namespace {

Engine::Template CellTemplate() {
    return Engine::Template("Cell", [](Engine::Object& root) {
        root.AddComponent<Engine::Image>();
        root.AddComponent<Engine::Button>();
        // Unlike the ball's view, this one is given no reference to its text here; the "Number"
        // child below is simply part of the cell.
        root.AddComponent<Views::GeneratedNumberView>();
        root.AddChild("Number").AddComponent<Engine::Text>().SetColor(Engine::Color::Black());
    });
}

} // namespace

void FakeCardsFactory::CreateAndLayout(Layout::BingoCardsLayout layout) {
    layouts.push_back(layout);
    // Relies on the layout values counting up from zero: ThreeCards is 2 and gives 3 cards.
    const int count = static_cast<int>(layout) + 1;
    // A value past FourCards deals nothing at all instead of stopping at four: 4 makes the count 5
    // and the loop never starts. The request is still recorded above.
    for (int i = 0; i < count && count <= 4; ++i) {
        auto& card = GetObject().AddChild("Card" + std::to_string(i)).AddComponent<FakeCard>();
        cards.push_back(&card);
        // The cards go into the shared collection, the same one whose finishing event the
        // controller listens to.
        Core::CoreGameObjectsLocator::Default().CardsCollection()->AddCard(&card);
    }
}

int CountContaining(const LogCapture& log, Engine::LogLevel level, std::string_view text) {
    int count = 0;
    // The conditional takes in the whole `&&` expression, so a line adds 1 only when both level
    // and text match, and a line holding the text twice still counts once.
    for (const auto& [lineLevel, line] : log.Lines())
        count += lineLevel == level && line.find(text) != std::string::npos ? 1 : 0;
    return count;
}

void GameHalfFixture::SetUp() {
    for (int i = 0; i < 4; ++i)
        backgrounds.push_back(Picture("theme" + std::to_string(i)));
    // BuildTube picks these by index, so the order must stay B, I, N, G, O.
    for (const char* letter : {"B", "I", "N", "G", "O"})
        ballSprites.push_back(Picture(std::string("ball") + letter));
    // Scene 0 is a bare menu, there so that index 0 can be loaded; the game takes index 1, the
    // number Load uses.
    world.RegisterScene(0, "MenuScene", [](Engine::Scene& scene) { scene.AddRoot("Menu"); });
    // Capturing `this` makes Build read the fixture's values at the time of each load, not at
    // registration.
    world.RegisterScene(1, "QuendalScene", [this](Engine::Scene& scene) { Build(scene); });
}

void GameHalfFixture::Load() {
    // A failed assertion leaves only this method; the calling test goes on after it.
    ASSERT_TRUE(world.LoadSceneNow(1));
    StepFrame();
}

void GameHalfFixture::Step(double seconds) {
    // Rounds to the nearest frame, since a product just under a whole number would otherwise lose
    // one: 0.95 s gives 57 frames, 0.1 s gives 6.
    const int frames = static_cast<int>(seconds / Frame + 0.5);
    for (int i = 0; i < frames; ++i)
        world.Step(Frame);
}

// Needs a fresh Load and no usable stored card count, or the dialog would not be open to tap.
// `cards` runs from 1 to 4; other values make at() throw.
void GameHalfFixture::StartCalling(int cards) {
    Step(1.0);
    ASSERT_TRUE(dialog->GetObject().ActiveInHierarchy());
    countButtons.at(static_cast<std::size_t>(cards - 1))->Click();
    ASSERT_TRUE(countIn->GetObject().ActiveSelf());
    // Go is called directly, so the count-in takes no time and tests can measure from this moment.
    countIn->OnGo();
}

void GameHalfFixture::Build(Engine::Scene& scene) {
    Engine::Object& root = scene.AddRoot("Game");
    BuildGameState(root);
    BuildControllerAndDialog(root);
    BuildPausePage(root);
    BuildBoard(root);
    // Switched off before the first load, a part leaves its pointers null, so such tests must not
    // use them.
    if (withTube)
        BuildTube(root);
    if (withResultPage)
        BuildResultPage(root);
}

void GameHalfFixture::BuildGameState(Engine::Object& root) {
    Engine::Object& backgroundObject = root.AddChild("Background");
    background = &backgroundObject.AddComponent<Engine::Image>();

    Engine::Object& state = root.AddChild("GameManager");
    gameManager = &state.AddComponent<GameManager>();
    gameManager->Moves = moves;
    gameManager->GameModeSpeeds = speeds;
    gameManager->CurrentGameMode = mode;
    gameManager->bgImage = background;
    // Takes the first `themes` pictures. The value must lie between 0 and the four that SetUp
    // makes; 0 gives an empty list.
    gameManager->bgThemes.assign(backgrounds.begin(), backgrounds.begin() + themes);

    Engine::Object& movesObject = root.AddChild("Moves");
    movesText = &movesObject.AddComponent<Engine::Text>();
    uiHandler = &movesObject.AddComponent<UIHandler>();
    uiHandler->MovesTxt = movesText;

    Engine::Object& factoryObject = root.AddChild("Cards");
    // No component is handed a pointer to the factory here, so the tag is the way to find it.
    factoryObject.SetTag(std::string(Core::Tags::BingoCardsFactoryTag));
    factory = &factoryObject.AddComponent<FakeCardsFactory>();
}

void GameHalfFixture::BuildControllerAndDialog(Engine::Object& root) {
    Engine::Object& countInObject = root.AddChild("CountIn");
    countIn = &countInObject.AddComponent<ReadySteadyGoView>();
    Engine::Object& controllerObject = root.AddChild("GameController");
    controller = &controllerObject.AddComponent<GameController>();
    controller->_readySteadyGoView = countIn;

    Engine::Object& managerObject = root.AddChild("DialogManager");
    managerObject.SetTag(std::string(Core::Tags::DialogManagerTag));
    dialogManager = &managerObject.AddComponent<Core::DialogManager>();
    // The surface is the dialog's parent, so hiding it also takes the dialog out of the active
    // hierarchy.
    dialogSurface = &root.AddChild("DialogSurface");
    dialogSurface->AddComponent<Engine::Image>();
    Engine::Object& dialogObject = dialogSurface->AddChild("CardCountDialog");
    dialog = &dialogObject.AddComponent<Views::SelectCardsCountDialogView>();
    // A second load runs this again. Without the clearing, indices 0 to 3 would still hold the
    // destroyed scene's buttons and be wired into the new dialog.
    countButtons.clear();
    for (int i = 1; i <= 4; ++i) {
        Engine::Object& button = dialogObject.AddChild("Cards" + std::to_string(i));
        button.AddComponent<Engine::Image>();
        countButtons.push_back(&button.AddComponent<Engine::Button>());
    }
    // Button index i stands for i + 1 cards, which StartCalling and the tests rely on.
    dialog->_oneCardGameButton = countButtons[0];
    dialog->_twoCardGameButton = countButtons[1];
    dialog->_threeCardGameButton = countButtons[2];
    dialog->_fourCardGameButton = countButtons[3];
    dialogManager->_dialogSurface = dialogSurface;
    dialogManager->_selectCardsCountDialogView = dialog;
}

void GameHalfFixture::BuildPausePage(Engine::Object& root) {
    Engine::Object& handlerObject = root.AddChild("Pause");
    pause = &handlerObject.AddComponent<PausePageHandler>();
    // The page is a child of the handler's object, so it can be hidden while the handler stays
    // active.
    pausePage = &handlerObject.AddChild("PausePage");
    Engine::Object& dropdownObject = pausePage->AddChild("Difficulty");
    dropdownObject.AddComponent<Engine::Image>();
    difficulty = &dropdownObject.AddComponent<Engine::Dropdown>();
    // The order follows the mode numbers: choosing 0 gives Easy and choosing 2 gives the expert
    // speed.
    difficulty->SetOptions({"EASY", "MEDIUM", "EXPERT"});
    // Starts on MEDIUM to match the default `mode`; a test that sets another mode does not move
    // the dropdown.
    difficulty->SetValueWithoutNotify(1);
    // A local copy lets the listener hold this scene's handler. Using the member would capture the
    // fixture and read whatever handler a later load had put there.
    PausePageHandler* handler = pause;
    difficulty->OnValueChanged().Subscribe(
        handler, [handler](int) { handler->OnGameModeValueChange(); }, handlerObject.Handle());
    pause->MainObj = pausePage;
    pause->btnSound = &AddSound(handlerObject, "click");
    pause->GameModeValue = difficulty;
}

void GameHalfFixture::BuildBoard(Engine::Object& root) {
    Engine::Object& boardObject = root.AddChild("Board");
    boardObject.SetTag(std::string(Core::Tags::GeneratedNumberManagerTag));
    board = &boardObject.AddComponent<Core::GeneratedNumbersManager>();
    board->_generatedNumberPrefab = CellTemplate();
    // Holds the addresses of the board's fields so that one loop can fill them; the order must
    // match `names` below.
    Engine::ObjectRef* columns[] = {&board->_bColumn, &board->_iColumn, &board->_nColumn, &board->_gColumn,
                                    &board->_oColumn};
    const char* names[] = {"B", "I", "N", "G", "O"};
    for (int i = 0; i < 5; ++i)
        *columns[i] = &boardObject.AddChild(names[i]);

    Engine::Object& callerObject = root.AddChild("Caller");
    // As with the factory, nothing here passes the caller on by pointer, so it has to be found by
    // its tag.
    callerObject.SetTag(std::string(Core::Tags::BingoBallsSourceTag));
    caller = &callerObject.AddComponent<Generators::BingoBallsSource>();
}

void GameHalfFixture::BuildTube(Engine::Object& root) {
    Engine::Object& tubeObject = root.AddChild("Tube");
    Engine::Object& marker = tubeObject.AddChild("Appearance");
    // The marker lies off the origin, so a ball placed at it differs from one left at the default
    // position.
    marker.GetPlacement().SetAnchoredPosition({0, 300});
    tube = &tubeObject.AddComponent<Views::BingoBallsTubeView>();
    tube->_bingoBallPrefab = TestBallTemplate();
    tube->_bBallSprite = ballSprites[0];
    tube->_iBallSprite = ballSprites[1];
    tube->_nBallSprite = ballSprites[2];
    tube->_gBallSprite = ballSprites[3];
    tube->_oBallSprite = ballSprites[4];
    tube->_bingoBallAppearancePosition = &marker;
}

void GameHalfFixture::BuildResultPage(Engine::Object& root) {
    Engine::Object& handlerObject = root.AddChild("Result");
    resultPage = &handlerObject.AddComponent<LevelCompletePageHandler>();
    resultRoot = &handlerObject.AddChild("ResultPage");
    // Starts hidden, so a test that finds it active knows the page was opened. The handler sits on
    // the parent, which stays active.
    resultRoot->SetActive(false);
    resultPage->MainObj = resultRoot;
    resultPage->bingosText = &resultRoot->AddChild("Bingos").AddComponent<Engine::Text>();
    resultPage->rewardcoins = &resultRoot->AddChild("Stake").AddComponent<Engine::Text>();
    resultPage->totalcoins = &resultRoot->AddChild("Total").AddComponent<Engine::Text>();
}

} // namespace Quendal::Tests
