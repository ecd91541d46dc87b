/*
 * Builds a small playable cards scene in code and gives the tests a player's hands: calling balls,
 * tapping cells, claiming, and reading back the drawn frame. A test may open a display, then must
 * load, which creates the world and wires the board, the cards area, the result page and the game
 * services together, and then deal. Helpers look up objects in that world, and the references they
 * return die with it at the next load or at teardown. Taps go through the input system at canvas
 * points, so a covered or locked control behaves as it would in play.
 */
#include "content/cards/CardsSceneFixture.h"

#include "content/art/Pictures.h"
#include "content/game/CardsArea.h"
#include "content/game/ResultPage.h"
#include "engine/objects/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/Text.h"
#include "game/calling/BingoBallsSource.h"
#include "game/calling/GeneratedNumberView.h"
#include "game/cards/BingoCardsCollection.h"
#include "game/core/BingoBall.h"
#include "game/core/BingoLetterCaster.h"
#include "game/gameflow/CoreGameObjectsLocator.h"
#include "game/gameflow/ReadySteadyGoView.h"
#include "game/gameflow/ResultCountUp.h"
#include "game/gameflow/Tags.h"
#include "game/gameflow/UIHandler.h"
#include "game/progress/PrefsKeys.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace Quendal::Tests {

using namespace Code::Infrastructure;
using namespace Code::Scripts;
using Views::BingoCardView;

namespace {

// The cell's picture ignores raycasts, so it can't catch a tap meant for a card.
Engine::Template BoardCellTemplate() {
    return Engine::Template("BoardCell", [](Engine::Object& root) {
        root.AddComponent<Engine::Image>().SetRaycastTarget(false);
        root.AddComponent<Engine::Button>();
        root.AddComponent<Views::GeneratedNumberView>();
        root.AddChild("Number").AddComponent<Engine::Text>();
    });
}

// The root stretches over its whole area, so what is laid out under it has the full canvas to work
// with. The scene owns the object.
Engine::Object& FilledRoot(Engine::Scene& scene, std::string name) {
    Engine::Object& root = scene.AddRoot(std::move(name));
    root.GetPlacement().Fill();
    return root;
}

} // namespace

// The balance is stored here, before the test body runs, so changing coins later in a test doesn't
// reach the preferences. The stake is stored on load instead and can still be set before that.
void CardsSceneFixture::SetUp() {
    Engine::Preferences::SetInt(PrefsKeys::Coins, coins);
}

void CardsSceneFixture::TearDown() {
    // The world goes first, as it is drawn through the display.
    world.reset();
    display.reset();
}

// Needed only by tests that draw or ask for pixel rectangles, and before the scene loads. The
// others leave the display null.
void CardsSceneFixture::OpenDisplay(int width, int height) {
    display = std::make_unique<Engine::Display>(Engine::Display::Mode::Headless, width, height);
}

// Replaces any earlier world. The assertion inside returns from this function only, so the calling
// test goes on even if the scene failed to load.
void CardsSceneFixture::Load() {
    Engine::Preferences::SetInt(PrefsKeys::BetCoins, stake);
    world = std::make_unique<Engine::World>();
    if (display)
        display->RefreshOutputSize();
    world->RegisterScene(0, "MenuScene", [](Engine::Scene& scene) { scene.AddRoot("Menu"); });
    world->RegisterScene(1, "QuendalScene", [this](Engine::Scene& scene) { Build(scene); });
    ASSERT_TRUE(world->LoadSceneNow(1));
    // The first frame runs before the cancel, so that a dialog scheduled during it is caught as
    // well. Left alone, it would open in the middle of a test.
    StepFrame();
    controller->CancelInvoke("ShowDialog");
}

// Runs when the scene loads and fills in by hand the references its components need. The fixture's
// pointers to the board, the game manager and the controller are set here and are good only for
// this world.
void CardsSceneFixture::Build(Engine::Scene& scene) {
    Engine::Object& background = FilledRoot(scene, "Background");
    auto& picture = background.AddComponent<Engine::Image>();
    picture.SetRaycastTarget(false);

    Engine::Object& table = FilledRoot(scene, "Table");
    Engine::Object& pages = FilledRoot(scene, "Pages");
    Engine::Object& services = scene.AddRoot("Services");
    services.GetPlacement().SetAnchoredPosition({-5000, 0}); // the plain moves text stays off the canvas

    Engine::Object& boardObject = table.AddChild("Board");
    boardObject.SetTag(std::string(Core::Tags::GeneratedNumberManagerTag));
    // The plain board is not part of these looks and takes no taps.
    boardObject.AddComponent<Engine::CanvasGroup>().SetAlpha(0);
    board = &boardObject.AddComponent<Core::GeneratedNumbersManager>();
    board->_generatedNumberPrefab = BoardCellTemplate();
    // Pointers to the board's five column fields, in the order B, I, N, G, O, so that the loop
    // below can create each column and assign it by index.
    Engine::ObjectRef* columns[] = {&board->_bColumn, &board->_iColumn, &board->_nColumn, &board->_gColumn,
                                    &board->_oColumn};
    for (int i = 0; i < 5; ++i) {
        Engine::Object& column = boardObject.AddChild("Column" + std::to_string(i));
        *columns[i] = &column;
    }

    // The cards area is added to the table after the board, and the result page gets its own root
    // after the table's.
    Content::BuildCardsArea(table);
    Content::BuildResultPage(pages);

    gameManager = &services.AddChild("GameManager").AddComponent<GameManager>();
    // Copied at this point, so a test that wants another number of moves must set it before
    // loading. Later changes have to go to the game manager itself, as the last ball does.
    gameManager->Moves = moves;
    gameManager->GameModeSpeeds = {4.0f, 3.0f, 2.0f};
    gameManager->bgImage = &picture;
    gameManager->bgThemes = {Content::Pictures::ThemeBackground(0)};
    Engine::Object& movesObject = services.AddChild("Moves");
    movesObject.AddComponent<UIHandler>().MovesTxt = &movesObject.AddComponent<Engine::Text>();
    auto& countIn = services.AddChild("CountIn").AddComponent<ReadySteadyGoView>();
    controller = &services.AddChild("GameController").AddComponent<GameController>();
    controller->_readySteadyGoView = &countIn;
    Engine::Object& caller = services.AddChild("Caller");
    caller.SetTag(std::string(Core::Tags::BingoBallsSourceTag));
    caller.AddComponent<Generators::BingoBallsSource>();
}

// Needs a loaded scene, since the factory and the collection come from the locator. The new cards
// spend their first frame disabled and are enabled after it, so they are ready for taps on return.
void CardsSceneFixture::Deal(Layout::BingoCardsLayout layout) {
    auto& locator = Core::CoreGameObjectsLocator::Default();
    locator.CardsFactory()->CreateAndLayout(layout);
    locator.CardsCollection()->DisableAllCards();
    StepFrame();
    locator.CardsCollection()->EnableAllCards();
}

// A copy of the list, but the cards in it are not owned. It doesn't follow a later deal.
std::vector<BingoCardView*> CardsSceneFixture::Cards() const {
    return gameManager->BingoCardViewList;
}

void CardsSceneFixture::Step(double seconds) {
    // Rounded to the nearest whole frame. With a frame of a sixtieth of a second, 0.45 seconds
    // would be 27 frames, and anything under half a frame would step none. Each call rounds by
    // itself, so many short steps can drift from one long one.
    const int frames = static_cast<int>(seconds / Frame + 0.5);
    for (int i = 0; i < frames; ++i)
        StepFrame();
}

void CardsSceneFixture::Call(int number) {
    // Letters go by blocks of fifteen. Taking one off first keeps the last number of a block in
    // it: 15 gives 0, 16 gives 1 and 75 gives 4. Numbers outside 1 to 75 have no letter.
    const auto letter = Core::BingoLetterCaster::IntToBingoLetter((number - 1) / 15);
    board->OnBingoBallGeneratedNew(Models::BingoBall(letter, number));
    StepFrame();
}

bool CardsSceneFixture::Called(int number) const {
    const auto& called = board->generatedNumbersFromBall;
    return std::find(called.begin(), called.end(), number) != called.end();
}

// Taps the middle of the object's rectangle and steps no frame. Whatever lies on top at that point
// gets the tap, which need not be the object passed in.
void CardsSceneFixture::TapOn(const Engine::Object& object) {
    const Engine::Rect rect = object.GetPlacement().WorldRect();
    Engine::InputSystem::Tap({rect.x + rect.width / 2, rect.y + rect.height / 2});
}

void CardsSceneFixture::TapCell(const BingoCardView& card, Cell cell) {
    TapOn(card.CellAt(cell.first, cell.second)->GetObject());
}

void CardsSceneFixture::Mark(const BingoCardView& card, const std::vector<Cell>& cells) {
    for (const Cell& cell : cells) {
        const int number = card.NumbersOnCard()[cell.first][cell.second];
        // Cards can share numbers, so one already called for another cell or card isn't called
        // twice. Each new call steps a frame, but the tap after it doesn't: step before looking at
        // anything that moves.
        if (!Called(number))
            Call(number);
        TapCell(card, cell);
    }
}

void CardsSceneFixture::Claim(const BingoCardView& card) {
    TapOn(Part(card, "BingoButton"));
}

// Plays the game's final ball and waits for the result page. Its assertions leave only this
// function, not the test that called it.
void CardsSceneFixture::LastBall(bool waitForTheCount) {
    gameManager->Moves = 1;
    for (int number = 1; number <= 75; ++number) {
        // Seeking a number that is neither called nor on a card, so the final ball changes no card
        // and leaves marks and lines as the test made them.
        bool onCard = Called(number);
        for (const auto* card : Cards())
            for (const auto& row : card->NumbersOnCard())
                for (int n : row)
                    onCard = onCard || n == number;
        if (!onCard) {
            Call(number);
            break;
        }
    }
    // Also fails when no free number was found, since then no ball was called and the one move is
    // still there.
    ASSERT_EQ(gameManager->Moves, 0);
    Engine::Object& page = At("Pages/ResultPage/Page");
    // The page must still be hidden at 4.9 seconds and shown at 5.1, which pins the delay to about
    // five seconds.
    Step(4.9);
    ASSERT_FALSE(page.ActiveInHierarchy());
    Step(0.2);
    ASSERT_TRUE(page.ActiveInHierarchy());
    // The page's numbers count up before its buttons show.
    if (waitForTheCount)
        Step(ResultCountUp::CountSeconds + 0.05);
}

Engine::Object& CardsSceneFixture::At(std::string_view path) const {
    // The part before the first slash names a root and the rest is searched below it:
    // "Pages/ResultPage/Page" looks for "ResultPage/Page" under "Pages". A path without a slash is
    // the root itself.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    // Roots may share a name, so a failed search under one goes on to the next.
    for (const auto& root : world->CurrentScene()->Roots()) {
        if (root->Name() != rootName)
            continue;
        Engine::Object* found =
            slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        if (found)
            return *found;
    }
    // A reference can't be null, so a wrong path throws, and the test fails with the path in its
    // message.
    throw std::runtime_error("no object at " + std::string(path));
}

// The path starts below the card, so the same one works for each card on the table. Hidden parts
// such as the outcome panels can be fetched before they show.
Engine::Object& CardsSceneFixture::Part(const BingoCardView& card, std::string_view path) {
    Engine::Object* found = card.GetObject().Find(path);
    if (!found)
        throw std::runtime_error("the card has no " + std::string(path));
    return *found;
}

void CardsSceneFixture::Draw(const std::string& shotName) {
    ASSERT_TRUE(display);
    display->Draw(*world);
    // Frames are written to disk only when the variable is set, so normal runs leave no files
    // behind.
    if (const char* directory = std::getenv("BINGO_SHOT_DIR")) {
        std::filesystem::create_directories(directory);
        EXPECT_TRUE(display->Screenshot(std::string(directory) + "/" + shotName + ".png"));
    }
}

// Copies the whole render target into a new surface owned by the caller, which later frames don't
// change. It reads what was drawn last, so draw first.
CardsSceneFixture::Surface CardsSceneFixture::ReadFrame() const {
    const Engine::Vec2 size = display->OutputSize();
    Surface frame(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                 SDL_PIXELFORMAT_ARGB8888),
                  SDL_FreeSurface);
    // The format asked for must match the surface's own, since the pixels are written straight
    // into its memory. The pitch tells how many bytes each row takes.
    SDL_RenderReadPixels(display->GetRenderer().Target(), nullptr, SDL_PIXELFORMAT_ARGB8888, frame->pixels,
                         frame->pitch);
    return frame;
}

// The result depends on the display's size, so a display must be open, and a rectangle taken for
// one size doesn't fit another.
Engine::Rect CardsSceneFixture::PixelRect(const Engine::Object& object) const {
    return display->GetRenderer().Mapping().ToPixelRect(object.GetPlacement().WorldRect());
}

} // namespace Quendal::Tests
