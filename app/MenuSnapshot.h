#pragma once

#include <nlohmann/json.hpp>

class GameNumberPad;

namespace Quendal::App {

// The menu scene's part of the snapshot; null outside the menu scene.
class MenuSnapshot {
public:
    static nlohmann::json Take();

private:
    static nlohmann::json Pages();
    static nlohmann::json Setup();
    static nlohmann::json NumberPad(const GameNumberPad* pad);
    static nlohmann::json Themes();
    static nlohmann::json Achievements();
    static nlohmann::json Statistics();
};

} // namespace Quendal::App
