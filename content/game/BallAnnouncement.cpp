#include "content/game/BallAnnouncement.h"

#include "content/art/Palette.h"
#include "content/art/Pictures.h"
#include "content/art/WidgetKit.h"
#include "engine/objects/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/calling/BallAnnouncementView.h"
#include "game/calling/BingoBallView.h"
#include "game/core/BingoLetter.h"

namespace Quendal::Content {

namespace {

using Code::Infrastructure::Models::BingoLetter;
using Code::Infrastructure::Views::BallAnnouncementView;

constexpr float BallSide = 300;
// The tube's balls, whose size the big one shrinks to on arrival.
constexpr float TubeBallSide = 116;
// Over the middle of the cards, a little above the centre where four cards leave a gap.
constexpr Engine::Vec2 Home{0, 40};

Engine::Text& BallText(Engine::Object& ball, const char* name, Engine::Vec2 position, Engine::Vec2 size,
                       int fontSize) {
    WidgetKit::TextStyle style = WidgetKit::BodyText(fontSize);
    style.color = Palette::Text;
    return WidgetKit::Label(ball, name, WidgetKit::Place::At(position, size), {}, style);
}

} // namespace

Engine::Object& BuildBallAnnouncement(Engine::Object& parent, Engine::Object& tube) {
    Engine::Object& area = WidgetKit::Group(parent, "Announcement", WidgetKit::Place::Fill());
    Engine::Image& ball = WidgetKit::Picture(area, "Ball", WidgetKit::Place::At(Home, {BallSide, BallSide}),
                                             Pictures::Ball(BingoLetter::B));
    ball.SetRaycastTarget(false);
    // It pops in, overshoots and shrinks into the tube: drawn scaled from its one size, not made at
    // every size it passes at every call.
    ball.SetMadeAtOwnSize(true);
    Engine::Object& object = ball.GetObject();

    auto& view = area.AddComponent<BallAnnouncementView>();
    view._ball = &object;
    view._ballImage = &ball;
    view._alpha = &object.AddComponent<Engine::CanvasGroup>();
    // The tube ball's texts, in proportion.
    view._letterText = &BallText(object, "Letter", {0, 57}, {150, 62}, 54);
    view._numberText = &BallText(object, "Number", {0, -26}, {200, 104}, 93);
    view._letterText->SetMadeAtOwnSize(true);
    view._numberText->SetMadeAtOwnSize(true);
    for (int letter = 0; letter < Code::Infrastructure::Models::BingoLettersCount; ++letter)
        view._ballSprites.at(static_cast<std::size_t>(letter)) =
            Pictures::Ball(static_cast<BingoLetter>(letter));
    view._flyTarget = tube.Find("Balls/Appearance");
    view._flyEndScale = TubeBallSide / BallSide;
    return area;
}

} // namespace Quendal::Content
