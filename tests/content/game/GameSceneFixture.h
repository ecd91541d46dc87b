#pragma once

#include "engine/objects/Object.h"
#include "engine/objects/World.h"
#include "game/calling/BingoBallsSource.h"
#include "game/calling/BingoBallsTubeView.h"
#include "game/calling/GeneratedNumbersManager.h"
#include "game/gameflow/GameController.h"
#include "game/gameflow/GameManager.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace Quendal::Tests {

// The real game scene in a headless world (no display), with a bare stand-in for the menu scene
// and a fresh in-memory store. Tests step the clock themselves, a 1/60 s frame at a time.
class GameSceneFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    void SetUp() override;

    // Loads the game scene now and runs its first frame.
    void Load();
    void Step(double seconds);
    void StepFrame() { world.Step(Frame); }
    // Waits for the dialog, taps the button for `cards` where it stands, and plays the count-in.
    void StartCalling(int cards = 1);

    // The object at a path from the scene's roots, e.g. "Pages/PausePage/Panel/ResumeButton".
    Engine::Object& At(std::string_view path) const;
    // Taps the centre of an object as a finger would.
    void Tap(std::string_view path);

    Code::Infrastructure::Core::GeneratedNumbersManager& Board() const;
    Code::Infrastructure::Generators::BingoBallsSource& Caller() const;
    Code::Infrastructure::Views::BingoBallsTubeView& Tube() const;
    Code::Scripts::GameManager& State() const;
    Code::Scripts::GameController& Controller() const;
    std::size_t Balls() const { return Board().generatedNumbersFromBall.size(); }
    bool DialogShown() const;

    Engine::World world;
};

} // namespace Quendal::Tests
