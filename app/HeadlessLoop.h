#pragma once

#include <optional>
#include <string>

namespace Engine {
class Display;
class World;
} // namespace Engine

class RunTimings;

// Fixed 1/60 s steps as fast as they run, no waiting. Frames nobody looks at are not drawn: only
// the last one, when a screenshot is asked for, or every one while measuring.
class HeadlessLoop {
public:
    static constexpr double StepSeconds = 1.0 / 60.0;

    struct Options {
        int frames = 1;
        std::optional<std::string> screenshot;
        RunTimings* measure = nullptr; // draws and times every frame
    };

    HeadlessLoop(Engine::World& world, Engine::Display& display) : _world(world), _display(display) {}

    // Returns the exit code: 0, or 1 when the screenshot could not be saved.
    int Run(const Options& options);

private:
    Engine::World& _world;
    Engine::Display& _display;
};
