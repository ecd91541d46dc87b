#include "content/game/CardTemplate.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "content/game/HighlightNumberText.h"
#include "content/sound/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LiveLayer.h"
#include "engine/ui/ShownLater.h"
#include "engine/ui/Text.h"
#include "game/cards/BingoCardView.h"
#include "game/cards/CardNumberView.h"
#include "game/cards/CardProgressView.h"
#include "game/cards/WinBurstView.h"
#include "game/core/BingoLetter.h"
#include "game/core/BingoNumbersRanges.h"
#include "game/progress/PlayerSettings.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace Quendal::Content {

namespace {

using Code::Infrastructure::Models::BingoLetter;
using Code::Infrastructure::Views::BingoCardView;
using Code::Infrastructure::Views::CardNumberView;
using Code::Infrastructure::Views::CardProgressView;
using Code::Infrastructure::Views::WinBurstView;

// Card geometry in canvas units, origin at the card's centre. The card is the largest that the
// fixed layout positions and scales allow: three cards keep a margin from the board and the
// balls-left panel, and the rows of four cards one from each other.
constexpr Engine::Vec2 CardSize{640, 776};
constexpr Engine::Vec2 CellSize{112, 107};
constexpr float CellSpacing = 8;
constexpr Engine::Vec2 NumbersPanelSize{5 * CellSize.x + 4 * CellSpacing, 5 * CellSize.y + 4 * CellSpacing};
constexpr Engine::Vec2 HeadSize{CellSize.x, 70};
constexpr Engine::Vec2 BingoButtonSize{380, 80};
// From the top edge down: a margin, the letter heads, a gap, the numbers, a gap, the BINGO button.
constexpr float HeadsY = CardSize.y / 2 - 18 - HeadSize.y / 2;
constexpr Engine::Vec2 NumbersPanelPosition{0, HeadsY - HeadSize.y / 2 - 8 - NumbersPanelSize.y / 2};
constexpr float BingoButtonY = NumbersPanelPosition.y - NumbersPanelSize.y / 2 - 12 - BingoButtonSize.y / 2;
static_assert(BingoButtonY - BingoButtonSize.y / 2 > -CardSize.y / 2 + 16, "the button keeps off the edge");
constexpr Engine::Vec2 SelectSize{96, 96};
constexpr Engine::Vec2 GlowMargin{44, 22};
constexpr int NumberFontSize = 60;
// For players who want bigger digits: "75", the widest number, still fits its cell with a margin.
constexpr int LargeNumberFontSize = 78;
constexpr int TitleFontSize = 96;

constexpr const char* Letters = "BINGO";

const Code::Content::Sounds& CardSounds() {
    static const Code::Content::Sounds sounds;
    return sounds;
}

Engine::Color Shade(Engine::Color color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// How the cells show a call and a daub: the game's own warm colours, or for colour-blind players a blue
// daub and an amber call, each with marks of shapes of their own, so no state reads by hue alone.
struct CellLooks {
    Engine::Color daub;
    Engine::Color calledFace;
    // The called digit's blink, from black to this and back.
    Engine::Color calledText;
    Engine::Sprite mark;
    Engine::Sprite calledFrame;
    Engine::Sprite calledStar;
    float calledStarSide;
    Engine::Sprite oneToGo;
};

// The mark on a daubed number: a ring around it, so a marked cell does not read by its colour alone and
// the number inside stays clear.
Engine::Sprite DaubRing() {
    return Pictures::Panel(
        {Engine::Color::Clear(), Engine::Color::Clear(), Palette::DaubMark, 1000, 4, false});
}

// The face's corners shrink with the card, as its badges do: a corner of fixed pixels would cut
// into the TO GO caption on four small cards.
Engine::Sprite CardFace() {
    return Pictures::Panel(
        {Palette::Panel, Palette::PanelShade, Palette::Border, 30, 6, false, false, CardSize.y});
}

Engine::Sprite CalledFrame(Engine::Color color, float width) {
    return Pictures::Panel(
        {Engine::Color::Clear(), Engine::Color::Clear(), color, 14, width, false, false, CellSize.y});
}

// The quiet pip of a cell one short of a line. For colour-blind players, who may see its green as olive
// on the amber face, a white pip with a dark edge.
Engine::Sprite OneToGoPip(Engine::Color face, Engine::Color bottom, Engine::Color edge, float edgeWidth) {
    return Pictures::Panel({face, bottom, edge, 1000, edgeWidth, false});
}

CellLooks Looks() {
    if (Code::Scripts::PlayerSettings::ColourBlind())
        return {Palette::ContrastDaub,
                Palette::ContrastCalledFace,
                Palette::ContrastDaub,
                Pictures::DaubTick(),
                CalledFrame(Palette::Text, 9),
                Pictures::DarkStar(),
                36,
                OneToGoPip(Engine::Color::White(), Engine::Color::White(), Palette::Text, 2)};
    return {Palette::Daub,
            Palette::CalledFace,
            Palette::Called,
            DaubRing(),
            CalledFrame(Palette::WinDeep, 6),
            Pictures::Star(),
            30,
            OneToGoPip(Palette::Primary, Palette::PrimaryDeep, Palette::PrimaryDeep, 1)};
}

// The cell's tints: the face reads white in play and while held, and takes the daub colour while
// pressed, which is also the colour a marked cell keeps.
Engine::ColorBlock CellTints(const CellLooks& looks) {
    Engine::ColorBlock tints;
    tints.normalColor = Engine::Color::White();
    tints.highlightedColor = Engine::Color::White();
    tints.pressedColor = looks.daub;
    tints.selectedColor = Engine::Color::White();
    tints.disabledColor = Engine::Color{0.94f, 0.93f, 0.97f, 1};
    tints.fadeDuration = 0.05f;
    return tints;
}

Engine::Sprite ButtonGlow() {
    return Pictures::Panel({Palette::Win.WithAlpha(0.85f), Palette::WinDeep.WithAlpha(0.7f),
                            Engine::Color::White().WithAlpha(0.9f), 60, 5, false});
}

Engine::Sprite DaubSplash(Engine::Color daub) {
    return Pictures::Panel({daub.WithAlpha(0.25f), daub.WithAlpha(0.1f), daub, 1000, 5, false});
}

Engine::Vec2 CellPosition(int row, int column) {
    return {(static_cast<float>(column) - 2) * (CellSize.x + CellSpacing),
            (2 - static_cast<float>(row)) * (CellSize.y + CellSpacing)};
}

WidgetKit::TextStyle HeadLetterStyle() {
    WidgetKit::TextStyle style = WidgetKit::TitleText(58);
    style.outlineWidth = 3;
    return style;
}

int CellFontSize() {
    return Code::Scripts::PlayerSettings::LargeNumbers() ? LargeNumberFontSize : NumberFontSize;
}

void AddHeads(Engine::Object& card) {
    Engine::Object& heads =
        WidgetKit::Group(card, "Heads", WidgetKit::Place::At({0, HeadsY}, {NumbersPanelSize.x, HeadSize.y}));
    for (int column = 0; column < 5; ++column) {
        const Engine::Color color = Palette::Column(column);
        const std::string letter(1, Letters[column]);
        Engine::Image& head = WidgetKit::Panel(
            heads, "Head" + letter, WidgetKit::Place::At({CellPosition(0, column).x, 0}, HeadSize),
            Pictures::Panel({color, Shade(color, 0.8f), Shade(color, 0.7f), 22, 4, true, false, HeadSize.y}));
        WidgetKit::Label(head.GetObject(), "Letter", WidgetKit::Place::Fill(), letter, HeadLetterStyle());
    }
}

CardNumberView& AddCell(Engine::Object& panel, int row, int column, const CellLooks& looks) {
    Engine::Object& object = panel.AddChild("Cell" + std::to_string(row + 1) + std::to_string(column + 1));
    WidgetKit::Apply(object, WidgetKit::Place::At(CellPosition(row, column), CellSize));

    auto& face = object.AddComponent<Engine::Image>();
    face.SetSprite(Pictures::Cell());
    // Half the gap on each side: a tap between two cells lands on the nearer one.
    face.SetHitMargin({CellSpacing / 2, CellSpacing / 2});
    auto& button = object.AddComponent<Engine::Button>();
    button.SetTargetGraphic(&face);
    button.SetColors(CellTints(looks));
    auto& number = object.AddComponent<Engine::Text>();
    const int fontSize = CellFontSize();
    number.SetFontSize(fontSize);
    number.SetColor(Palette::Text);

    // Child 0: the mark a tap leaves, right or wrong.
    Engine::Image& select =
        WidgetKit::Picture(object, "Select", WidgetKit::Place::At({}, SelectSize), looks.mark);
    select.SetRaycastTarget(false);
    // Child 1: the number again, clear until its ball is called, then blinking over the number.
    Engine::Text& highlight =
        WidgetKit::Label(object, "Highlight", WidgetKit::Place::Fill(), "", WidgetKit::BodyText(fontSize));
    highlight.SetColor(Engine::Color::Clear());
    highlight.GetObject().AddComponent<HighlightNumberText>();
    // It blinks every frame: drawn over the card's cached picture, so the card is not redrawn.
    highlight.GetObject().AddComponent<Engine::LiveLayer>();
    // Child 2: a called number's cue, a frame with a star at its corner, shown until the number is
    // marked; with the called face it reads on four small cards and without its colours.
    Engine::Image& cue = WidgetKit::Picture(object, "CalledCue", WidgetKit::Place::Fill(2), looks.calledFrame,
                                            Engine::Color::White(), false);
    cue.SetRaycastTarget(false);
    WidgetKit::Picture(cue.GetObject(), "Star",
                       {{-4, -4}, {looks.calledStarSide, looks.calledStarSide}, WidgetKit::TopRight},
                       looks.calledStar)
        .SetRaycastTarget(false);
    cue.GetObject().SetActive(false);
    // Child 3: the ring of ink that bursts from a daub.
    Engine::Image& splash = WidgetKit::Picture(object, "Splash", WidgetKit::Place::At({}, SelectSize),
                                               DaubSplash(looks.daub), Engine::Color::White(), false);
    splash.SetRaycastTarget(false);
    // Child 4: the quiet pip of a cell one short of a line.
    Engine::Image& oneToGo = WidgetKit::Picture(object, "OneToGo", {{0, 5}, {50, 14}, WidgetKit::Bottom},
                                                looks.oneToGo, Engine::Color::White(), false);
    oneToGo.SetRaycastTarget(false);

    auto& cell = object.AddComponent<CardNumberView>();
    cell.correctImage = looks.mark;
    cell.wrongImage = Pictures::Cross();
    cell.textComponent = &number;
    cell.calledTextColor = looks.calledText;
    cell.calledFaceColor = looks.calledFace;
    cell.calledCue = &cue.GetObject();
    cell.daubSplash = &splash.GetObject();
    cell.oneToGoMarker = &oneToGo.GetObject();
    return cell;
}

// The cells of each line, in the claim's order: rows, columns, both diagonals, the corners.
std::vector<std::vector<std::pair<int, int>>> LineCells() {
    std::vector<std::vector<std::pair<int, int>>> lines;
    for (int r = 0; r < 5; ++r)
        lines.push_back({{r, 0}, {r, 4}});
    for (int k = 0; k < 5; ++k)
        lines.push_back({{0, k}, {4, k}});
    lines.push_back({{0, 0}, {4, 4}});
    lines.push_back({{0, 4}, {4, 0}});
    lines.push_back({{0, 0}, {0, 4}, {4, 4}, {4, 0}});
    return lines;
}

// Strokes drawn over the numbers, one a line, shown once a claim wins on it.
void AddStrikes(Engine::Object& panel, BingoCardView& view) {
    const auto lines = LineCells();
    for (std::size_t line = 0; line < lines.size(); ++line) {
        std::vector<Engine::Vec2> points;
        for (const auto& [row, column] : lines[line]) {
            const Engine::Vec2 at = CellPosition(row, column);
            points.push_back({at.x + NumbersPanelSize.x / 2, NumbersPanelSize.y / 2 - at.y});
        }
        const std::string name = "WinLine" + std::to_string(line);
        Engine::Image& strike = WidgetKit::Picture(
            panel, name, WidgetKit::Place::Fill(),
            Pictures::Strike(name, points, NumbersPanelSize.x, NumbersPanelSize.y, line == lines.size() - 1),
            Engine::Color::White(), false);
        strike.SetRaycastTarget(false);
        // Made once its line is complete (the card says so), before the claim that shows it.
        strike.GetObject().AddComponent<Engine::ShownLater>().SetExpected(false);
        view._winLineStrikes.at(line) = &strike.GetObject();
    }
}

// Confetti in the letters' colours and the game's stars, bursting from the middle of the card to
// the places given here, while a gold frame glows round the card.
void AddCelebration(Engine::Object& card, BingoCardView& view) {
    Engine::Object& root = WidgetKit::Group(card, "Celebration", WidgetKit::Place::Fill());
    // Drawn over the card's picture while it moves, so the card is not redrawn every frame.
    root.AddComponent<Engine::LiveLayer>();
    auto& burst = root.AddComponent<WinBurstView>();
    Engine::Image& frame = WidgetKit::Picture(
        root, "FrameGlow", WidgetKit::Place::Fill(),
        Pictures::Panel({Engine::Color::Clear(), Engine::Color::Clear(), Palette::Win, 40, 14, false}),
        Engine::Color::White(), false);
    frame.SetRaycastTarget(false);
    frame.GetObject().AddComponent<Engine::CanvasGroup>();
    // Made while hidden, so a claim's frame does not stop to draw its celebration.
    frame.GetObject().AddComponent<Engine::ShownLater>();
    burst._frameGlow = &frame.GetObject();
    constexpr int Pieces = 16;
    for (int i = 0; i < Pieces; ++i) {
        const float angle = (static_cast<float>(i) + 0.5f) / Pieces * 2 * std::numbers::pi_v<float>;
        const float reach = i % 2 == 0 ? 250.0f : 190.0f;
        const Engine::Vec2 end{reach * std::cos(angle), reach * 1.1f * std::sin(angle)};
        const bool star = i % 4 == 0;
        const bool sparkle = i % 4 == 2;
        const Engine::Sprite sprite =
            star      ? Pictures::Star()
            : sparkle ? Pictures::Sparkle()
                      : Pictures::Panel({Palette::Column(i % 5), Shade(Palette::Column(i % 5), 0.8f),
                                         Engine::Color::Clear(), 6, 0, false});
        const Engine::Vec2 size = star || sparkle ? Engine::Vec2{84, 84} : Engine::Vec2{26, 40};
        Engine::Image& piece =
            WidgetKit::Picture(root, "Piece" + std::to_string(i), WidgetKit::Place::At(end, size), sprite,
                               Engine::Color::White(), star || sparkle);
        piece.SetRaycastTarget(false);
        // It grows as it flies: one picture scaled, not one made at every size on the way.
        piece.SetMadeAtOwnSize(true);
        piece.GetObject().AddComponent<Engine::CanvasGroup>();
        piece.GetObject().AddComponent<Engine::ShownLater>();
        burst._pieces.push_back(&piece.GetObject());
    }
    view._winBurst = &burst;
}

Engine::Object& AddNumbersPanel(Engine::Object& card, BingoCardView& view) {
    Engine::Object& panel =
        WidgetKit::Group(card, "NumbersPanel", WidgetKit::Place::At(NumbersPanelPosition, NumbersPanelSize));
    // A picture of its own over the card's: a claim hides it, and a tap daubs a cell, without
    // redrawing the rest of the card.
    panel.AddComponent<Engine::LiveLayer>();
    panel.AddComponent<Engine::CachedGroup>();
    const CellLooks looks = Looks();
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            view.CellField(row, column) = &AddCell(panel, row, column, looks);
    AddStrikes(panel, view);
    return panel;
}

// A panel over the numbers that says in large letters how the claim went.
struct Outcome {
    Engine::Color face;
    Engine::Sprite icon;
    std::string title;
    std::string line;
    Engine::Color lineColor;
};

Engine::Object& AddOutcomePanel(Engine::Object& card, std::string name, const Outcome& outcome) {
    Engine::Image& panel = WidgetKit::Panel(
        card, std::move(name), WidgetKit::Place::At(NumbersPanelPosition, NumbersPanelSize),
        Pictures::Panel({outcome.face, Shade(outcome.face, 0.82f), Palette::Border, 32, 6, true}));
    Engine::Object& face = panel.GetObject();
    // It grows in over the numbers: kept out of the card's picture and drawn from one picture of its
    // own, scaled, instead of rasterising every size on the way.
    face.AddComponent<Engine::LiveLayer>();
    face.AddComponent<Engine::CachedGroup>().SetScalesOnCopy(true);
    // Made ready while hidden: the frame of a claim must not stop to rasterise it.
    face.AddComponent<Engine::ShownLater>();
    WidgetKit::Picture(face, "Icon", WidgetKit::Place::At({0, 150}, {150, 150}), outcome.icon)
        .SetRaycastTarget(false);
    WidgetKit::Label(face, "Title", WidgetKit::Place::At({0, -10}, {NumbersPanelSize.x - 30, 150}),
                     outcome.title, WidgetKit::TitleText(TitleFontSize));
    WidgetKit::TextStyle lineStyle = WidgetKit::BodyText(42);
    lineStyle.color = outcome.lineColor;
    lineStyle.wrap = true;
    WidgetKit::Label(face, "Line", WidgetKit::Place::At({0, -170}, {NumbersPanelSize.x - 70, 120}),
                     outcome.line, lineStyle);
    return face;
}

Engine::AudioSource& AddSound(Engine::Object& card, std::string name, const Engine::AudioClip& clip) {
    auto& source = card.AddChild(std::move(name)).AddComponent<Engine::AudioSource>();
    source.SetClip(clip);
    return source;
}

// Beside the BINGO button, so the count is read where the claim is made: the marks still to go on
// the left, and on the right a star on the card that is closest to a line.
void AddProgress(Engine::Object& card, BingoCardView& view) {
    constexpr float SideX = (BingoButtonSize.x + CardSize.x) / 4 - 8;
    constexpr Engine::Vec2 BadgeSize{104, 112};
    auto& progress = card.AddComponent<CardProgressView>();
    progress.card = &view;
    Engine::Object& badge =
        WidgetKit::Group(card, "ToGo", WidgetKit::Place::At({-SideX, BingoButtonY}, BadgeSize));
    progress.toGoText = &WidgetKit::Label(badge, "Count", WidgetKit::Place::At({0, 14}, {BadgeSize.x, 56}),
                                          "", WidgetKit::HeadingText(progress.countFontSize));
    WidgetKit::TextStyle caption = WidgetKit::HeadingText(26);
    progress.toGoCaption =
        &WidgetKit::Label(badge, "Caption", WidgetKit::Place::At({0, -36}, {BadgeSize.x, 34}),
                          CardProgressView::CaptionText, caption)
             .GetObject();
    Engine::Image& best = WidgetKit::Picture(
        card, "BestCard", WidgetKit::Place::At({SideX, BingoButtonY}, {BadgeSize.y, BadgeSize.y}),
        Pictures::Star());
    best.SetRaycastTarget(false);
    best.GetObject().SetActive(false);
    progress.bestMark = &best.GetObject();
}

void BuildCard(Engine::Object& card) {
    WidgetKit::Apply(card, WidgetKit::Place::At({}, CardSize));
    WidgetKit::Panel(card, "Face", WidgetKit::Place::Fill(), CardFace());
    // Drawn once and copied while nothing on it changes; what blinks or grows is drawn over it.
    card.AddComponent<Engine::CachedGroup>();
    // The view goes on before its parts exist; its creation step runs only when the clone comes to life.
    auto& view = card.AddComponent<BingoCardView>();
    AddHeads(card);
    view._numbersPanel = &AddNumbersPanel(card, view);

    // Behind the button, breathing while the card holds a line it has not claimed; both are drawn
    // over the card's picture, the glow first.
    Engine::Image& glow = WidgetKit::Picture(
        card, "BingoGlow", WidgetKit::Place::At({0, BingoButtonY}, BingoButtonSize + GlowMargin),
        ButtonGlow(), Engine::Color::White(), false);
    glow.SetRaycastTarget(false);
    // It breathes by its scale: one picture drawn scaled, made before a line asks for it.
    glow.SetMadeAtOwnSize(true);
    glow.GetObject().AddComponent<Engine::ShownLater>();
    glow.GetObject().AddComponent<Engine::LiveLayer>();
    view._bingoButtonGlow = &glow.GetObject();

    WidgetKit::ButtonStyle buttonStyle = WidgetKit::PrimaryButton();
    buttonStyle.label = WidgetKit::TitleText(56);
    buttonStyle.label.outlineWidth = 3;
    view._bingoButton = &WidgetKit::Button(
        card, "BingoButton", WidgetKit::Place::At({0, BingoButtonY}, BingoButtonSize), "BINGO!", buttonStyle);
    // Half the gap to the cells above on each side, so the strip between them is not dead.
    constexpr float CellsBottom = NumbersPanelPosition.y - NumbersPanelSize.y / 2;
    constexpr float ButtonGap = CellsBottom - (BingoButtonY + BingoButtonSize.y / 2);
    view._bingoButton->GetObject().GetComponent<Engine::Image>()->SetHitMargin(
        {ButtonGap / 2, ButtonGap / 2});
    // Its tint changes with every press, hover and claim: drawn over the card's picture, so a claim
    // redraws the button, not the whole card.
    view._bingoButton->GetObject().AddComponent<Engine::LiveLayer>();

    AddProgress(card, view);

    view._winBingoPanel = &AddOutcomePanel(
        card, "WinPanel",
        {Palette::Win, Pictures::CheckMark(), "BINGO!", "A full line of called numbers!", Palette::Text});
    view._badBingoPanel = &AddOutcomePanel(card, "BadClaimPanel",
                                           {Palette::BadClaim, Pictures::Cross(), "NO BINGO",
                                            "No full line of called numbers yet", Palette::TextLight});
    AddCelebration(card, view);
    view._winBingoAudioSource = &AddSound(card, "WinSound", CardSounds().WinArpeggio());
    view._badBingoAudioSource = &AddSound(card, "BadClaimSound", CardSounds().BadClaimBuzz());
    Engine::AudioSource& daub = AddSound(card, "DaubSound", CardSounds().DaubStamp());
    Engine::AudioSource& wrong = AddSound(card, "WrongTapSound", CardSounds().WrongTap());
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            CardNumberView& cell = *view.CellField(row, column);
            cell.daubSound = &daub;
            cell.wrongSound = &wrong;
        }
    }
}

} // namespace

Engine::Object& BuildCardTextsAhead(Engine::Object& parent, Engine::Vec3 scale) {
    Engine::Object& ahead = WidgetKit::Group(parent, "CardTextsAhead", WidgetKit::Place::At({}, CellSize));
    ahead.GetPlacement().SetLocalScale(scale);
    ahead.AddComponent<Engine::ShownLater>();
    using Code::Infrastructure::Models::BingoNumbersRanges;
    for (int value = BingoNumbersRanges::FromB; value <= BingoNumbersRanges::ToO; ++value) {
        Engine::Object& number = ahead.AddChild(std::to_string(value));
        WidgetKit::Apply(number, WidgetKit::Place::At({}, CellSize));
        auto& text = number.AddComponent<Engine::Text>();
        text.SetFontSize(CellFontSize());
        text.SetText(std::to_string(value));
    }
    for (int column = 0; column < Code::Infrastructure::Models::BingoLettersCount; ++column) {
        const std::string letter(1, Letters[column]);
        WidgetKit::Label(ahead, letter, WidgetKit::Place::At({}, HeadSize), letter, HeadLetterStyle());
    }
    ahead.SetActive(false);
    return ahead;
}

Engine::Template MakeBingoCardTemplate() {
    return Engine::Template("BingoCard", BuildCard);
}

} // namespace Quendal::Content
