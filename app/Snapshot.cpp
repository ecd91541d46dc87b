/*
 * Reads the running game into JSON from the world and from process-wide services such as audio,
 * haptics and preferences, and converts between objects and slash-joined paths. Take tests each
 * section in turn and adds one key for each section wanted, so one section can be built without
 * paying for the others. The object list is a depth-first walk of the current scene that writes
 * paths in the form PathOf builds and Find resolves. Rects, slider values and the volume pass
 * through Number, which keeps float noise out of the JSON. Nothing is cached here: each call reads
 * the state afresh.
 */
#include "app/Snapshot.h"

#include "app/GameSnapshot.h"
#include "app/MenuSnapshot.h"
#include "engine/audio/Audio.h"
#include "engine/objects/Object.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progress/PlayerOptions.h"
#include "game/progress/PlayerSettings.h"
#include "game/progress/PlayerStatistics.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace Quendal::App {

namespace {

// Four plain numbers in braces become a JSON array, so readers depend on the order x, y, width,
// height.
nlohmann::json RectOf(const Engine::Object& object) {
    const Engine::Rect rect = object.GetPlacement().WorldRect();
    return {Snapshot::Number(rect.x), Snapshot::Number(rect.y), Snapshot::Number(rect.width),
            Snapshot::Number(rect.height)};
}

// The widget an object carries: the control first, since a button also carries its picture.
void DescribeWidget(const Engine::Object& object, nlohmann::json& entry) {
    // The first match names the kind, so the order matters; an object with none of these
    // components gets no "kind" key.
    if (const auto* dropdown = object.GetComponent<Engine::Dropdown>()) {
        entry["kind"] = "dropdown";
        entry["value"] = dropdown->Value();
    } else if (const auto* slider = object.GetComponent<Engine::Slider>()) {
        entry["kind"] = "slider";
        entry["value"] = Snapshot::Number(slider->Value());
    } else if (object.GetComponent<Engine::Button>()) {
        entry["kind"] = "button";
    } else if (object.GetComponent<Engine::Text>()) {
        entry["kind"] = "text";
    } else if (object.GetComponent<Engine::Image>()) {
        entry["kind"] = "image";
    }
    // These checks are separate from the kind: a button with a picture on the same object is a
    // "button" that also has a "sprite". A key is left out, not set to null, when its component is
    // missing.
    if (const auto* selectable = object.GetComponent<Engine::Selectable>())
        entry["interactable"] = selectable->Interactable();
    if (const auto* text = object.GetComponent<Engine::Text>())
        entry["text"] = text->GetText();
    if (const auto* image = object.GetComponent<Engine::Image>(); image && image->GetSprite())
        entry["sprite"] = image->GetSprite().Name();
}

void AddObjects(const Engine::Object& object, const std::string& path, nlohmann::json& list) {
    nlohmann::json entry = {{"path", path}, {"active", object.ActiveInHierarchy()}};
    DescribeWidget(object, entry);
    entry["rect"] = RectOf(object);
    // Pushed before the recursion, so a parent precedes its descendants. Inactive objects are
    // listed too, and siblings that share a name get the same path.
    list.push_back(std::move(entry));
    for (const auto& child : object.Children())
        AddObjects(*child, path + "/" + child->Name(), list);
}

} // namespace

nlohmann::json Snapshot::Take(const Engine::World& world, std::string_view section) {
    // An empty section matches every name; an unknown one matches none, and Take then returns an
    // empty object, not an error.
    const auto wanted = [section](std::string_view name) { return section.empty() || section == name; };
    nlohmann::json snapshot = nlohmann::json::object();
    if (wanted("scene")) {
        const Engine::Scene* scene = world.CurrentScene();
        // With no scene loaded the key stays, holding null, unlike "game" and "menu", which are
        // dropped when they have nothing to report.
        snapshot["scene"] = scene ? nlohmann::json{{"index", scene->Index()}, {"name", scene->Name()}}
                                  : nlohmann::json(nullptr);
    }
    if (wanted("time")) {
        const Engine::Clock& clock = world.GetClock();
        snapshot["time"] = {{"time", clock.Time()},
                            {"timeScale", Number(clock.TimeScale())},
                            {"frame", clock.Frame()},
                            {"unscaledTime", clock.UnscaledTime()}};
    }
    if (wanted("volume"))
        snapshot["volume"] = Number(Engine::Audio::GlobalVolume());
    if (wanted("audio")) {
        // Made an array explicitly: a default JSON value is null, and would stay so when nothing
        // had been played.
        nlohmann::json played = nlohmann::json::array();
        for (const Engine::Audio::Play& play : Engine::Audio::Played())
            played.push_back(play.clip);
        snapshot["audio"] = {{"played", std::move(played)}};
    }
    if (wanted("haptics")) {
        nlohmann::json pulses = nlohmann::json::array();
        for (const Engine::Haptics::Pulse& pulse : Engine::Haptics::Pulses())
            pulses.push_back(pulse.name);
        snapshot["haptics"] = {{"pulses", std::move(pulses)}};
    }
    if (wanted("settings"))
        snapshot["settings"] = Settings();
    if (wanted("stats"))
        snapshot["stats"] = Stats();
    if (wanted("prefs"))
        snapshot["prefs"] = Prefs();
    if (wanted("objects"))
        snapshot["objects"] = Objects(world);
    if (wanted("game"))
        if (auto game = GameSnapshot::Take(world); !game.is_null())
            snapshot["game"] = std::move(game);
    if (wanted("menu"))
        if (auto menu = MenuSnapshot::Take(); !menu.is_null())
            snapshot["menu"] = std::move(menu);
    return snapshot;
}

double Snapshot::Number(float value) {
    // The fewest digits that read back as the same float: 0.1f shows as 0.1, not 0.100000001.
    char text[32];
    // For 0.17f one digit gives "0.2", which reads back as another float; two give "0.17", which
    // matches, and the double 0.17 is returned. The cap of max_digits10 is enough for any finite
    // float and also ends the loop for NaN, which equals nothing, itself included.
    for (int digits = 1;; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (digits >= std::numeric_limits<float>::max_digits10 || std::strtof(text, nullptr) == value)
            return std::strtod(text, nullptr);
    }
}

nlohmann::json Snapshot::Prefs() {
    nlohmann::json prefs = nlohmann::json::object();
    // The visit keeps each value's stored type in the JSON. The key is captured through an
    // initialiser because C++17 lambdas cannot capture a structured binding by name.
    for (const auto& [key, value] : Engine::Preferences::Store().Entries())
        std::visit([&prefs, &key = key](const auto& stored) { prefs[key] = stored; }, value);
    return prefs;
}

nlohmann::json Snapshot::Settings() {
    using Code::Scripts::PlayerOptions;
    using Code::Scripts::PlayerSettings;
    nlohmann::json settings = nlohmann::json::object();
    for (const PlayerOptions::Option& option : PlayerOptions::All()) {
        const int value = option.get();
        const std::string name(option.name);
        // Each option is read as an int, and its kind picks the JSON type: a switch becomes a
        // boolean, a percent stays a number, a speed becomes its name.
        switch (option.kind) {
        case PlayerOptions::Kind::Switch:
            settings[name] = value != 0;
            break;
        case PlayerOptions::Kind::Percent:
            settings[name] = value;
            break;
        case PlayerOptions::Kind::Speed:
            settings[name] = PlayerSettings::SpeedName(static_cast<PlayerSettings::Speeds>(value));
            break;
        }
    }
    return settings;
}

nlohmann::json Snapshot::Stats() {
    // Read once, so all the figures come from the same reading; the four line counts are laid flat
    // beside the rest.
    const Code::Scripts::PlayerStatistics::Values stats = Code::Scripts::PlayerStatistics::Read();
    return {{"gamesPlayed", stats.gamesPlayed},   {"gamesWithLine", stats.gamesWithLine},
            {"rows", stats.lines.rows},           {"columns", stats.lines.columns},
            {"diagonals", stats.lines.diagonals}, {"corners", stats.lines.corners},
            {"bestLines", stats.bestLines},       {"coinsWon", stats.coinsWon},
            {"coinsStaked", stats.coinsStaked},   {"longestRun", stats.longestRun},
            {"fastestClaim", stats.fastestClaim}};
}

nlohmann::json Snapshot::Objects(const Engine::World& world) {
    // Stays an empty array when no scene is loaded.
    nlohmann::json list = nlohmann::json::array();
    if (const Engine::Scene* scene = world.CurrentScene())
        for (const auto& root : scene->Roots())
            AddObjects(*root, root->Name(), list);
    return list;
}

std::string Snapshot::PathOf(const Engine::Object& object) {
    // Gathered from the object up to its root, then joined in reverse: "Play", "Canvas" becomes
    // "Canvas/Play".
    std::vector<const std::string*> names;
    for (const Engine::Object* at = &object; at; at = at->Parent())
        names.push_back(&at->Name());
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        path += (path.empty() ? "" : "/") + **name;
    return path;
}

Engine::Object* Snapshot::Find(const Engine::World& world, std::string_view path) {
    const Engine::Scene* scene = world.CurrentScene();
    if (!scene || path.empty())
        return nullptr;
    const auto slash = path.find('/');
    // For "Canvas/Play" this is "Canvas"; without a slash the count is npos and the whole path is
    // the root's name.
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : scene->Roots()) {
        // A root already marked for destruction is passed over, so a live one of the same name can
        // be found.
        if (root->Name() != rootName || root->DestroyRequested())
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        // A miss under this root does not end the search, since a later root may share its name;
        // the first match wins.
        if (Engine::Object* found = root->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

} // namespace Quendal::App
