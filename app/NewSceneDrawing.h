#pragma once

#include <cstdint>

namespace Engine {
class World;
}

// Whether a frame draws after its step. One whose step brought in a new scene (its recipe built, its
// objects brought to life) leaves the new scene's first drawing to the next frame, as one whose step
// ran long may: building a scene and drawing it for the first time had made that frame the slowest
// of a game. Never two frames running, so nothing waits longer than a frame to show.
class NewSceneDrawing {
public:
    // Before the frame's step.
    void Stepping(const Engine::World& world);
    // After it: whether the frame draws now; `longStep` leaves it to the next frame too.
    bool DrawsNow(const Engine::World& world, bool longStep = false);

private:
    std::uint64_t _scene = 0; // the scene before the step, by serial (0: none)
    bool _left = false;       // the last frame left its drawing to this one
};
