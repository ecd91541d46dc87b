#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Quendal::Code::Scripts {

// The player's options by name, so the settings page and automation set them through one path.
class PlayerOptions {
public:
    enum class Kind { Switch, Percent, Speed };

    struct Option {
        std::string_view name;
        Kind kind;
        int (*get)();
        void (*set)(int);
    };

    static std::span<const Option> All();
    static const Option* Find(std::string_view name);
    // "on"/"off", "true"/"false" or 1/0 for a switch, 0 to 100 for a percent, "Easy", "Medium",
    // "Expert" or 0 to 2 for the speed; nothing for anything else.
    static std::optional<int> Parse(const Option& option, std::string_view text);
    // What the setting takes, for an error message.
    static std::string Usage(const Option& option);
};

} // namespace Quendal::Code::Scripts
