#pragma once

#include "engine/objects/Object.h"
#include "engine/objects/World.h"

#include <string_view>

namespace Reliability {

// The game's own scenes, as the app registers them, in a headless world on an in-memory store.
// The clock moves only when a test steps it, 1/60 s a frame.
class GameWorld {
public:
    static constexpr double Frame = 1.0 / 60.0;
    static constexpr int MenuScene = 0;
    static constexpr int GameScene = 1;

    GameWorld();
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Loads at the end of the next frame, as a button of the game would, and runs that frame.
    void Load(int index);
    void Step(double seconds);
    // Steps until the condition holds; false when it did not within the limit.
    template <class Condition> bool StepUntil(Condition condition, double limitSeconds) {
        for (double waited = 0; waited < limitSeconds; waited += Frame) {
            if (condition()) {
                return true;
            }
            world.Step(Frame);
        }
        return condition();
    }

    // The object at a path from the scene's roots, or null.
    Engine::Object* Find(std::string_view path) const;
    // A finger's tap at the centre of the object.
    void Tap(std::string_view path);

    Engine::World world;
};

} // namespace Reliability
