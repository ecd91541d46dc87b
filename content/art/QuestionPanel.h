#pragma once

#include <string>

namespace Engine {
class Button;
class Object;
} // namespace Engine

namespace Quendal::Content {

// A question asked before something that cannot be undone: a dimmer over everything and a small
// panel with a title, a line and two answers, the safe one first. Hidden until shown.
class QuestionPanel {
public:
    struct Texts {
        std::string title;
        std::string line;
        // The buttons' object names (automation taps them by name) and labels.
        std::string keepName;
        std::string keepLabel;
        std::string confirmName;
        std::string confirmLabel;
    };
    struct Parts {
        Engine::Object& root;
        Engine::Button& keep;
        Engine::Button& confirm;
    };

    static constexpr float DefaultWidth = 700;

    static Parts Build(Engine::Object& parent, std::string name, const Texts& texts,
                       float width = DefaultWidth);
};

} // namespace Quendal::Content
