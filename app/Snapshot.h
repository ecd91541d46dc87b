#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace Engine {
class Object;
class World;
} // namespace Engine

namespace Quendal::App {

// The state of the running game as JSON, for scripts and for anyone debugging a session: the
// scene, the clocks, the volume, the stored preferences, every object, and the game's and menu's
// own state when their scene is loaded.
class Snapshot {
public:
    // With a section name ("scene", "objects", "game", ...) only that part is built; an `until`
    // looks every frame, and the object list is by far the dearest part.
    static nlohmann::json Take(const Engine::World& world, std::string_view section = {});

    // A float as the shortest decimal that reads back as it, so 0.17f shows as 0.17.
    static double Number(float value);

    // An object's path from its scene root, names joined by "/".
    static std::string PathOf(const Engine::Object& object);
    // The object at a path, or nullptr.
    static Engine::Object* Find(const Engine::World& world, std::string_view path);

private:
    static nlohmann::json Objects(const Engine::World& world);
    static nlohmann::json Prefs();
    // Every player option by name, as the settings page shows it.
    static nlohmann::json Settings();
    // The player's statistics, as the statistics page shows them.
    static nlohmann::json Stats();
};

} // namespace Quendal::App
