/*
 * Draws a random ball on a repeating timer and hands it on until stopped. OnCreate has to run
 * before the first tick, since it makes the generator and sets the flag that lets ticks through.
 */
#include "game/calling/BingoBallsSource.h"

#include "engine/objects/Object.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/gameflow/BingoBallGeneratedEventArgs.h"
#include "game/gameflow/Required.h"

namespace Quendal::Code::Infrastructure::Generators {

using Core::GeneratedNumbersManager;
using Core::Required;
using Events::Args::BingoBallGeneratedEventArgs;

namespace {
constexpr float FirstBallDelay = 1.1f;
} // namespace

BingoBallsSource::BingoBallsSource() {
    Expose("Stop", &BingoBallsSource::Stop);
}

void BingoBallsSource::OnCreate() {
    _bingoBallGenerator = std::make_unique<BingoBallGenerator>();
    _enabled = true;
}

void BingoBallsSource::Begin(float frequency) {
    BallGenerateFrequency = frequency;
    // With a frequency of 3, balls come at 1.1, 4.1 and 7.1 seconds.
    InvokeRepeating("RequestNextBingoBall", FirstBallDelay, frequency, [this] { RequestNextBingoBall(); });
}

void BingoBallsSource::Stop() {
    _enabled = false;
    GetObject().SetActive(false);
}

void BingoBallsSource::RequestNextBingoBall() {
    if (!_enabled)
        return;
    OnBingoBallGenerated(_bingoBallGenerator->GenerateRandomBingoBall());
}

void BingoBallsSource::OnBingoBallGenerated(const Models::BingoBall& ball) {
    // The board may call Stop from inside this call when the moves run out. The event below is
    // still raised, so the last ball reaches the subscribers too.
    Required(GeneratedNumbersManager::instance.Get(), "The called-numbers board")
        .OnBingoBallGeneratedNew(ball);
    if (!_bingoBallGenerated.HasSubscribers())
        return;
    const BingoBallGeneratedEventArgs args(std::make_shared<const Models::BingoBall>(ball));
    _bingoBallGenerated.Raise(this, args);
}

} // namespace Quendal::Code::Infrastructure::Generators
