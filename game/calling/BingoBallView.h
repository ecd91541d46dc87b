#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Vec3.h"
#include "engine/objects/Component.h"
#include "engine/objects/Placement.h"
#include "engine/objects/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BingoBall.h"

#include <string_view>

namespace Quendal::Code::Infrastructure::Views {

// One ball in the tube, rolled from place to place by its animator.
class BingoBallView : public Engine::Component {
public:
    // The animator value that sends a ball out of the tube.
    static constexpr int MaxBallsCount = 6;
    static constexpr std::string_view MoveToNextPositionAnimationParameterName = "CurrentBallPosition";

    BingoBallView();

    // Set by the template.
    Engine::Ref<Engine::Text> _letterText;
    Engine::Ref<Engine::Text> _numberText;

    // Throws ArgumentNullException("ball") without a ball.
    void ApplyBingoBallModel(const Models::BingoBall* ball);
    // Throws ArgumentNullException("sprite") for an empty sprite.
    void ApplyBallSprite(const Engine::Sprite& sprite);
    void Appear(Engine::Vec3 position);
    void MoveToNextPosition();
    void Disappear();
    void Disable();
    void PlayBallArivedSound();

    bool IsDisabled() const;
    int CurrentBallPosition() const { return _currentBallPosition; }

    void OnCreate() override;

private:
    void SetAnimatorPosition(int value);

    Engine::Ref<Engine::Image> _ballImage;
    Engine::Placement* _rectTransform = nullptr;
    int _currentBallPosition = 0;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::AudioSource> _audioSource;
};

} // namespace Quendal::Code::Infrastructure::Views
