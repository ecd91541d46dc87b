/*
 * Builds a small game scene in code and drives it for the card tests. SetUp registers the scene,
 * Load builds it and runs its first frame, and only then can Deal or DealOne put cards under the
 * layout's anchors. Call, Tap, Mark and Claim act through the board and the card's buttons, while
 * the static accessors at the end find parts of a card by the names and child order that
 * TestCardTemplate gives them. The pointers to scene objects are filled in by Build, so they are
 * null before Load and belong to the scene, not to the fixture.
 */
#include "game/cards/CardFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/objects/Scene.h"
#include "game/calling/BingoBallsSource.h"
#include "game/calling/GeneratedNumberView.h"
#include "game/core/BingoBall.h"
#include "game/core/BingoLetterCaster.h"
#include "game/gameflow/ReadySteadyGoView.h"
#include "game/gameflow/Tags.h"
#include "game/gameflow/UIHandler.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace Quendal::Tests {

using namespace Code::Infrastructure;
using namespace Code::Scripts;
using Views::BingoCardView;
using Views::CardNumberView;

namespace {

// The pictures share the same empty drawing and size and differ by name alone.
Engine::Sprite Picture(const std::string& name) {
    return Engine::Sprite::FromSvg(name, "<svg/>", 8, 8);
}

Engine::Template BoardCellTemplate() {
    return Engine::Template("BoardCell", [](Engine::Object& root) {
        root.AddComponent<Engine::Image>();
        root.AddComponent<Engine::Button>();
        root.AddComponent<Views::GeneratedNumberView>();
        root.AddChild("Number").AddComponent<Engine::Text>();
    });
}

// The clip takes the name of its object, which is the name tests read back from the record of
// played sounds.
Engine::AudioSource& AddSound(Engine::Object& parent, const char* name) {
    auto& source = parent.AddChild(name).AddComponent<Engine::AudioSource>();
    source.SetClip(Engine::AudioClip(name, {0.0f, 0.1f}));
    return source;
}

} // namespace

// The sprites are captured by value, so the template can be used after the caller's arguments are
// gone. The builder runs for each card made, and each card gets its own objects and links.
Engine::Template TestCardTemplate(Engine::Sprite correct, Engine::Sprite wrong) {
    return Engine::Template("Card", [correct, wrong](Engine::Object& root) {
        root.GetPlacement().SetSize({640, 740});
        auto& card = root.AddComponent<BingoCardView>();
        Engine::Object& panel = root.AddChild("NumbersPanel");
        for (int r = 0; r < 5; ++r) {
            for (int k = 0; k < 5; ++k) {
                Engine::Object& object =
                    panel.AddChild("Cell" + std::to_string(r + 1) + std::to_string(k + 1));
                // Offsets are taken from the middle cell, with rows going down: row 0, column 0
                // lies at (-240, 216), and row 2, column 2 at (0, 0).
                object.GetPlacement().SetAnchoredPosition({(k - 2) * 120.0f, (2 - r) * 108.0f});
                auto& face = object.AddComponent<Engine::Image>();
                auto& button = object.AddComponent<Engine::Button>();
                button.SetTargetGraphic(&face);
                Engine::ColorBlock tints;
                tints.pressedColor = Engine::Color{0.9f, 0.2f, 0.5f, 1};
                button.SetColors(tints);
                object.AddComponent<Engine::Text>().SetColor(Engine::Color{0.2f, 0.1f, 0.3f, 1});
                // Select has to stay the first child and Highlight the second: SelectImage and
                // HighlightText fetch them by index. Later children are found by name or through
                // the cell's fields.
                object.AddChild("Select").AddComponent<Engine::Image>();
                object.AddChild("Highlight").AddComponent<Engine::Text>();
                Engine::Object& cue = object.AddChild("CalledCue");
                cue.AddComponent<Engine::Image>();
                cue.SetActive(false);
                auto& cell = object.AddComponent<CardNumberView>();
                cell.calledCue = &cue;
                cell.daubSplash = &object.AddChild("Splash");
                cell.daubSplash->AddComponent<Engine::Image>();
                cell.oneToGoMarker = &object.AddChild("OneToGo");
                cell.calledFaceColor = CalledFace;
                cell.correctImage = correct;
                cell.wrongImage = wrong;
                card.CellField(r, k) = &cell;
            }
        }
        card._numbersPanel = &panel;
        // The index in the array is the line number, so strike 8 is the object WinLine8; at()
        // throws if the array is shorter than LinesCount.
        for (int line = 0; line < BingoCardView::LinesCount; ++line)
            card._winLineStrikes.at(static_cast<std::size_t>(line)) =
                &panel.AddChild("WinLine" + std::to_string(line));
        Engine::Object& celebration = root.AddChild("Celebration");
        auto& burst = celebration.AddComponent<Views::WinBurstView>();
        // A piece's position in the template is the end of its flight and the place it returns to,
        // so the first one flies 200 units to the right.
        for (const Engine::Vec2 end : {Engine::Vec2{200, 0}, Engine::Vec2{0, -150}}) {
            Engine::Object& piece = celebration.AddChild("Piece");
            piece.GetPlacement().SetAnchoredPosition(end);
            burst._pieces.push_back(&piece);
        }
        burst._frameGlow = &celebration.AddChild("FrameGlow");
        card._winBurst = &burst;
        Engine::Object& button = root.AddChild("BingoButton");
        button.AddComponent<Engine::Image>();
        card._bingoButton = &button.AddComponent<Engine::Button>();
        card._winBingoPanel = &root.AddChild("WinPanel");
        card._badBingoPanel = &root.AddChild("BadPanel");
        card._winBingoAudioSource = &AddSound(root, "win");
        card._badBingoAudioSource = &AddSound(root, "bad");
        Engine::AudioSource& daub = AddSound(root, "daub");
        Engine::AudioSource& wrong = AddSound(root, "wrong");
        // The sounds are made after the cells, so a second pass links them. All 25 cells share one
        // daub source and one wrong source.
        for (int r = 0; r < 5; ++r) {
            for (int k = 0; k < 5; ++k) {
                card.CellField(r, k)->daubSound = &daub;
                card.CellField(r, k)->wrongSound = &wrong;
            }
        }
        Engine::Object& glow = root.AddChild("BingoGlow");
        glow.AddComponent<Engine::Image>();
        card._bingoButtonGlow = &glow;
    });
}

// Registering only stores the builders; Build runs when the scene is loaded. The pictures are made
// first because Build hands them to the card template.
void CardFixture::SetUp() {
    correctPicture = Picture("correct");
    wrongPicture = Picture("wrong");
    world.RegisterScene(0, "MenuScene", [](Engine::Scene& scene) { scene.AddRoot("Menu"); });
    world.RegisterScene(1, "QuendalScene", [this](Engine::Scene& scene) { Build(scene); });
}

void CardFixture::TearDown() {
    // The time scale belongs to the program, not to this test's world.
    world.GetClock().SetTimeScale(1);
}

void CardFixture::Load() {
    // A failed assertion leaves only this method, not the test that called it; returning here
    // keeps the null controller below from being used.
    ASSERT_TRUE(world.LoadSceneNow(1));
    StepFrame();
    // The cards are dealt by the tests, not by the card-count dialog.
    controller->CancelInvoke("ShowDialog");
}

// Creates the objects and links the fields that the components would otherwise lack. It runs at
// each load of the scene and points the fixture's members at the new objects, so references taken
// before a reload must not be used after it.
void CardFixture::Build(Engine::Scene& scene) {
    Engine::Object& root = scene.AddRoot("Game");

    Engine::Object& state = root.AddChild("GameManager");
    gameManager = &state.AddComponent<GameManager>();
    // The value is read while the scene is built, so a test that wants another number of moves has
    // to set it before Load.
    gameManager->Moves = moves;
    gameManager->GameModeSpeeds = {4.0f, 3.0f, 2.0f};
    gameManager->bgImage = &state.AddComponent<Engine::Image>();
    gameManager->bgThemes = {Picture("theme")};
    Engine::Object& movesObject = root.AddChild("Moves");
    movesObject.AddComponent<UIHandler>().MovesTxt = &movesObject.AddComponent<Engine::Text>();

    auto& countIn = root.AddChild("CountIn").AddComponent<ReadySteadyGoView>();
    controller = &root.AddChild("GameController").AddComponent<GameController>();
    controller->_readySteadyGoView = &countIn;

    Engine::Object& boardObject = root.AddChild("Board");
    boardObject.SetTag(std::string(Core::Tags::GeneratedNumberManagerTag));
    board = &boardObject.AddComponent<Core::GeneratedNumbersManager>();
    board->_generatedNumberPrefab = BoardCellTemplate();
    // The addresses stand in B, I, N, G, O order, so index i links Column0 to the B field and
    // Column4 to the O field.
    Engine::ObjectRef* columns[] = {&board->_bColumn, &board->_iColumn, &board->_nColumn, &board->_gColumn,
                                    &board->_oColumn};
    for (int i = 0; i < 5; ++i)
        *columns[i] = &boardObject.AddChild("Column" + std::to_string(i));

    // The fixture keeps no pointer to the caller, because tests announce balls straight to the
    // board through Call.
    Engine::Object& callerObject = root.AddChild("Caller");
    callerObject.SetTag(std::string(Core::Tags::BingoBallsSourceTag));
    callerObject.AddComponent<Generators::BingoBallsSource>();

    Engine::Object& factoryObject = root.AddChild("CardsFactory");
    factoryObject.SetTag(std::string(Core::Tags::BingoCardsFactoryTag));
    factory = &factoryObject.AddComponent<Core::BingoCardsFactory>();
    factory->_bingoCardPrefab = TestCardTemplate(correctPicture, wrongPicture);

    Engine::Object& layoutObject = root.AddChild("CardsLayout");
    layoutObject.SetTag(std::string(Core::Tags::CardsLayoutManagerTag));
    layout = &layoutObject.AddComponent<Layout::CardsLayoutManager>();
    // Without this a second load would append to the old anchors, and Cards would walk objects of
    // the former scene.
    anchors.clear();
    const char* names[] = {"Single", "Two", "Three", "Four"};
    for (int i = 0; i < 4; ++i) {
        Engine::Object& anchor = layoutObject.AddChild(names[i]);
        // Each anchor gets its own height, -10, -20, -30 and -40, so a position tells which one it
        // is.
        anchor.GetPlacement().SetAnchoredPosition({0, -10.0f * static_cast<float>(i + 1)});
        anchor.GetPlacement().SetSize({1320, 1080});
        anchors.push_back(&anchor);
    }
    layout->_singleCardLayout = anchors[0];
    layout->_twoCardsLayout = anchors[1];
    layout->_threeCardsLayout = anchors[2];
    layout->_fourCardsLayout = anchors[3];
}

// Locking comes before the step, so the cards are already locked in their first frame. The scene
// must be loaded, since factory is null until then.
void CardFixture::Deal(Layout::BingoCardsLayout cards) {
    factory->CreateAndLayout(cards);
    for (BingoCardView* card : Cards())
        card->DisableCard();
    StepFrame();
}

BingoCardView& CardFixture::DealOne() {
    Deal(Layout::BingoCardsLayout::SingleCard);
    // at() throws when no card was dealt, where plain indexing would be undefined.
    BingoCardView& card = *Cards().at(0);
    card.EnableCard();
    return card;
}

// The same vector is passed for each anchor and collects the cards of all four, in the order
// single, two, three, four.
std::vector<BingoCardView*> CardFixture::Cards() const {
    std::vector<BingoCardView*> cards;
    for (Engine::Object* anchor : anchors)
        anchor->GetComponentsInChildren<BingoCardView>(cards);
    return cards;
}

// Rounds to the nearest whole frame: 0.05 seconds give 3 frames and 0.45 give 27, while less than
// half a frame runs none. Several short steps can therefore differ slightly from one long step.
void CardFixture::Step(double seconds) {
    const int frames = static_cast<int>(seconds / Frame + 0.5);
    for (int i = 0; i < frames; ++i)
        StepFrame();
}

// Each letter covers 15 numbers, and subtracting 1 keeps the multiples of 15 in their own column:
// 15 gives 14 / 15 = 0, 16 gives 1 and 75 gives 4. Calling a number twice is not prevented here;
// Mark checks that first.
void CardFixture::Call(int number) {
    const auto letter = Core::BingoLetterCaster::IntToBingoLetter((number - 1) / 15);
    board->OnBingoBallGeneratedNew(Models::BingoBall(letter, number));
    StepFrame();
}

bool CardFixture::Called(int number) const {
    const auto& called = board->generatedNumbersFromBall;
    return std::find(called.begin(), called.end(), number) != called.end();
}

void CardFixture::Tap(BingoCardView& card, Cell cell) {
    CellButton(card, cell).Click();
}

// The call has to come before the tap, because tapping a number that was not called counts as a
// wrong tap. Each new call runs one frame but the last tap runs none, so the final cell's stamp
// has only just begun on return.
void CardFixture::Mark(BingoCardView& card, const std::vector<Cell>& cells) {
    for (const Cell& cell : cells) {
        const int number = card.NumbersOnCard()[cell.first][cell.second];
        if (!Called(number))
            Call(number);
        Tap(card, cell);
    }
}

// No frame runs after the click, so a test sees the first moment of the outcome and steps on by
// itself.
void CardFixture::Claim(BingoCardView& card) {
    BingoButton(card).Click();
}

// This lookup and the ones below dereference what they find, so the names here and in
// TestCardTemplate have to change together.
Engine::Object& CardFixture::NumbersPanel(const BingoCardView& card) {
    return *card.GetObject().Find("NumbersPanel");
}

Engine::Object& CardFixture::WinPanel(const BingoCardView& card) {
    return *card.GetObject().Find("WinPanel");
}

Engine::Object& CardFixture::BadPanel(const BingoCardView& card) {
    return *card.GetObject().Find("BadPanel");
}

Engine::Button& CardFixture::BingoButton(const BingoCardView& card) {
    return *card.GetObject().Find("BingoButton")->GetComponent<Engine::Button>();
}

Engine::Button& CardFixture::CellButton(const BingoCardView& card, Cell cell) {
    return *card.CellAt(cell.first, cell.second)->GetObject().GetComponent<Engine::Button>();
}

Engine::Image& CardFixture::SelectImage(const BingoCardView& card, Cell cell) {
    return *card.CellAt(cell.first, cell.second)->GetObject().Child(0).GetComponent<Engine::Image>();
}

Engine::Object& CardFixture::CalledCue(const BingoCardView& card, Cell cell) {
    return *card.CellAt(cell.first, cell.second)->GetObject().Find("CalledCue");
}

// This text sits on the Highlight child; the cell object carries a Text of its own, which
// NumberText returns.
Engine::Text& CardFixture::HighlightText(const BingoCardView& card, Cell cell) {
    return *card.CellAt(cell.first, cell.second)->GetObject().Child(1).GetComponent<Engine::Text>();
}

Engine::Text& CardFixture::NumberText(const BingoCardView& card, Cell cell) {
    return *card.CellAt(cell.first, cell.second)->GetObject().GetComponent<Engine::Text>();
}

} // namespace Quendal::Tests
