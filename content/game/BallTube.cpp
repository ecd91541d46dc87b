#include "content/game/BallTube.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "content/game/GameSounds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/Object.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/calling/BingoBallDisabler.h"
#include "game/calling/BingoBallView.h"
#include "game/calling/BingoBallsTubeView.h"
#include "game/core/BingoLetter.h"

#include <array>
#include <memory>
#include <string>

namespace Quendal::Content {

namespace {

using Code::Infrastructure::Models::BingoLetter;
using Code::Infrastructure::Views::BingoBallDisabler;
using Code::Infrastructure::Views::BingoBallsTubeView;
using Code::Infrastructure::Views::BingoBallView;
using Engine::AnimationClip;
using Engine::Vec2;
using Engine::Vec3;

constexpr int Places = BingoBallView::MaxBallsCount;
constexpr float BallSide = 116;
constexpr float PlaceSpacing = 122;
constexpr Vec2 TubeSize{166, 800};
constexpr float GlassWidth = 150;
// An opaque rim at each end of the glass: the balls are cut along the rims' middles, hidden under
// them, so a ball drops in from under the head's rim and leaves under the foot's.
constexpr Vec2 RimSize{TubeSize.x, 26};
constexpr float RimInnerY = TubeSize.y / 2 - RimSize.y;
constexpr float EndMargin = 11;
// From the tube's centre: the head holds the newest ball.
constexpr float HeadY = RimInnerY - EndMargin - BallSide / 2;
constexpr float FootExitY = -TubeSize.y / 2 - BallSide / 2;
static_assert(HeadY - (Places - 1) * PlaceSpacing - BallSide / 2 >= -RimInnerY,
              "the lowest place stands clear of the foot's rim");
// A new ball drops in through the head of the tube from this far above its place, most of it in
// view in the frame of the call.
constexpr float DropHeight = 46;
constexpr float DropTime = 0.3f;
constexpr float RollTime = 0.35f;
// Well inside the shortest calling period, so the eighth ball always finds its object free.
constexpr float LeaveTime = 0.6f;

constexpr Vec2 PlacePosition(int place) {
    return {0, HeadY - PlaceSpacing * static_cast<float>(place)};
}

// Balls move and fade but never change size: each letter's picture is drawn at one size, once.
AnimationClip Arrival() {
    AnimationClip clip;
    clip.name = "Place0";
    clip.duration = DropTime;
    const Vec2 place = PlacePosition(0);
    clip.anchoredPosition = {{0, Vec2{place.x, place.y + DropHeight}},
                             {DropTime, place, Engine::Ease::OutBack}};
    clip.scale = {{0, Vec3{1, 1, 1}}};
    clip.alpha = {{0, 1.0f}};
    // The ball is on screen in the frame it is called, and its pop sounds with it.
    clip.events = {{0, "PlayBallArivedSound"}};
    return clip;
}

AnimationClip Roll(int place) {
    AnimationClip clip;
    clip.name = "Place" + std::to_string(place);
    clip.duration = RollTime;
    clip.anchoredPosition = {{0, PlacePosition(place - 1)},
                             {RollTime, PlacePosition(place), Engine::Ease::OutBack}};
    clip.scale = {{0, Vec3{1, 1, 1}}};
    clip.alpha = {{0, 1.0f}};
    return clip;
}

AnimationClip Leave() {
    AnimationClip clip;
    clip.name = "Leave";
    clip.duration = LeaveTime;
    clip.anchoredPosition = {{0, PlacePosition(Places - 1)},
                             {LeaveTime, Vec2{0, FootExitY}, Engine::Ease::InQuad}};
    clip.scale = {{0, Vec3{1, 1, 1}}};
    clip.alpha = {{0, 1.0f}, {LeaveTime * 0.4f, 1.0f}, {LeaveTime, 0.0f}};
    clip.events = {{LeaveTime, "DisableBingoBall"}};
    return clip;
}

Engine::Text& BallText(Engine::Object& ball, const char* name, Vec2 position, Vec2 size, int fontSize) {
    WidgetKit::TextStyle style = WidgetKit::BodyText(fontSize);
    style.color = Palette::Text;
    return WidgetKit::Label(ball, name, WidgetKit::Place::At(position, size), {}, style);
}

// Faint rings that show the six places even while the tube is still empty; a gold one marks the
// place of the latest call.
void AddSlots(Engine::Object& tube) {
    const Engine::Sprite ring =
        Pictures::Panel({Engine::Color::White().WithAlpha(0.16f), Engine::Color::White().WithAlpha(0.08f),
                         Engine::Color::White().WithAlpha(0.45f), BallSide / 2, 3, false});
    const float latestSide = BallSide + 10;
    const Engine::Sprite latest =
        Pictures::Panel({Palette::Win.WithAlpha(0.35f), Palette::Win.WithAlpha(0.2f), Palette::Win,
                         latestSide / 2, 5, false});
    for (int place = 0; place < Places; ++place) {
        const float side = place == 0 ? latestSide : BallSide;
        WidgetKit::Picture(tube, "Slot" + std::to_string(place),
                           WidgetKit::Place::At(PlacePosition(place), {side, side}),
                           place == 0 ? latest : ring, Engine::Color::White(), false);
    }
}

// Drawn over the balls: a ball that comes or goes is cut where no one sees it. Two small pictures
// drawn as they are: a picture of the whole tube over the balls would be drawn again, and taken out
// of a frame's still part, wherever any ball rolls.
void AddRims(Engine::Object& tube) {
    Engine::Object& rims = WidgetKit::Group(tube, "Rims", WidgetKit::Place::Fill());
    const Engine::Sprite rim = Pictures::Panel(
        {Palette::Secondary, Palette::Border, Engine::Color::White(), 12, 4, false, true, RimSize.y});
    const float y = TubeSize.y / 2 - RimSize.y / 2;
    WidgetKit::Picture(rims, "Head", WidgetKit::Place::At({0, y}, RimSize), rim, Engine::Color::White(),
                       false)
        .SetRaycastTarget(false);
    WidgetKit::Picture(rims, "Foot", WidgetKit::Place::At({0, -y}, RimSize), rim, Engine::Color::White(),
                       false)
        .SetRaycastTarget(false);
}

} // namespace

Engine::AnimatorControllerPtr BallAnimatorController() {
    static const Engine::AnimatorControllerPtr controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>();
        const std::string parameter(BingoBallView::MoveToNextPositionAnimationParameterName);
        made->parameters = {{parameter, 0}};
        made->states.push_back({"Hidden", {}});
        made->states.push_back({"Place0", Arrival()});
        for (int place = 1; place < Places; ++place)
            made->states.push_back({"Place" + std::to_string(place), Roll(place)});
        made->states.push_back({"Leave", Leave()});
        made->entryState = "Hidden";
        for (int value = 0; value < Places; ++value)
            made->transitions.push_back({"", "Place" + std::to_string(value), parameter, value});
        made->transitions.push_back({"", "Leave", parameter, BingoBallView::MaxBallsCount});
        return Engine::AnimatorControllerPtr(made);
    }();
    return controller;
}

Engine::Template MakeBallTemplate() {
    return Engine::Template("BingoBall", [](Engine::Object& ball) {
        ball.GetPlacement().SetSize({BallSide, BallSide});
        auto& image = ball.AddComponent<Engine::Image>();
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        ball.AddComponent<Engine::Animator>().SetController(BallAnimatorController());
        ball.AddComponent<Engine::AudioSource>().SetClip(GameSounds().BallPop());
        auto& view = ball.AddComponent<BingoBallView>();
        ball.AddComponent<BingoBallDisabler>();
        view._letterText = &BallText(ball, "Letter", {0, 22}, {60, 24}, 21);
        view._numberText = &BallText(ball, "Number", {0, -10}, {76, 40}, 36);
    });
}

Engine::Object& BuildBallTube(Engine::Object& parent) {
    // Its top stays under the balls-left panel; it reaches down near the bottom edge.
    Engine::Object& tube =
        WidgetKit::Group(parent, "Tube", {{-150, -126}, TubeSize, WidgetKit::Right, {0.5f, 0.5f}});

    // The glass and its six rings never change: drawn once, copied under the rolling balls.
    Engine::Image& glass = WidgetKit::Picture(
        tube, "Glass", WidgetKit::Place::At({}, {GlassWidth, TubeSize.y}),
        Pictures::Panel({Palette::PanelDeep.WithAlpha(0.55f), Palette::PanelDeep.WithAlpha(0.75f),
                         Engine::Color::White().WithAlpha(0.85f), 24, 5, false}),
        Engine::Color::White(), false);
    glass.GetObject().AddComponent<Engine::CachedGroup>();
    AddSlots(glass.GetObject());

    // A clear face that only clips, along the middles of the rims, which hide the cut.
    Engine::Object& balls =
        WidgetKit::Group(tube, "Balls", WidgetKit::Place::At({}, {GlassWidth, TubeSize.y - RimSize.y}));
    auto& clip = balls.AddComponent<Engine::Image>();
    clip.SetColor(Engine::Color::Clear());
    clip.SetRaycastTarget(false);
    clip.SetClipsChildren(true);
    Engine::Object& appearance =
        WidgetKit::Group(balls, "Appearance", WidgetKit::Place::At(PlacePosition(0), {BallSide, BallSide}));
    AddRims(tube);

    auto& view = balls.AddComponent<BingoBallsTubeView>();
    view._bingoBallPrefab = MakeBallTemplate();
    view._bBallSprite = Pictures::Ball(BingoLetter::B);
    view._iBallSprite = Pictures::Ball(BingoLetter::I);
    view._nBallSprite = Pictures::Ball(BingoLetter::N);
    view._gBallSprite = Pictures::Ball(BingoLetter::G);
    view._oBallSprite = Pictures::Ball(BingoLetter::O);
    view._bingoBallAppearancePosition = &appearance;
    return tube;
}

} // namespace Quendal::Content
