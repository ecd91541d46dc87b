#pragma once

#include "engine/core/Vec2.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BingoBall.h"
#include "game/gameflow/BingoBallGeneratedEventArgs.h"
#include "game/gameflow/EventHandlers.h"

#include <array>
#include <string>

namespace Quendal::Code::Infrastructure::Views {

// Each new ball pops in large over the play area for a moment, then flies to the tube's head. It
// takes no taps, and its whole flight stays short so it never hides a card for long.
class BallAnnouncementView : public Engine::Component {
public:
    static constexpr float PopSeconds = 0.12f;
    static constexpr float HoldSeconds = 0.26f;
    static constexpr float FlySeconds = 0.22f;
    static constexpr float TotalSeconds = PopSeconds + HoldSeconds + FlySeconds;

    // Set by the scene: the big ball (hidden between calls) with its picture, texts and alpha; the
    // balls' pictures by letter; where it flies to, and how small it is there.
    Engine::ObjectRef _ball;
    Engine::Ref<Engine::Image> _ballImage;
    Engine::Ref<Engine::Text> _letterText;
    Engine::Ref<Engine::Text> _numberText;
    Engine::Ref<Engine::CanvasGroup> _alpha;
    std::array<Engine::Sprite, 5> _ballSprites;
    Engine::ObjectRef _flyTarget;
    float _flyEndScale = 0.4f;

    // The ball being announced, as "B7"; empty between announcements.
    const std::string& Announced() const { return _announced; }

    void OnCreate() override;
    void OnDisabled() override;

private:
    void OnBingoBallGenerated(Events::Handlers::Sender sender,
                              const Events::Args::BingoBallGeneratedEventArgs& e);
    void Show(const Models::BingoBall& ball);
    void Hide();
    Engine::Routine Announce();

    std::string _announced;
    Engine::Vec2 _home{};
    Engine::RoutineHandle _routine;
};

} // namespace Quendal::Code::Infrastructure::Views
