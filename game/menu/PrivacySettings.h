#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quendal::Code::Scripts {

// Where the privacy policy lives: the command line's address, else BINGO_PRIVACY_URL, else ours.
class PrivacySettings {
public:
    static constexpr std::string_view DefaultUrl = "https://quendal.games/bingo/privacy";
    static constexpr const char* EnvironmentVariable = "BINGO_PRIVACY_URL";

    static std::string Url();
    static void SetUrl(std::string url);
    // Back to the environment or the default.
    static void ClearUrl();

private:
    static inline std::optional<std::string> _url;
};

} // namespace Quendal::Code::Scripts
