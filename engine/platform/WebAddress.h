#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Opens a web page in the platform's browser: only http and https addresses, never through a shell.
// Headless, the address is recorded and logged instead.
class WebAddress {
public:
    static bool IsAllowed(std::string_view url);
    // False (and an error line) for an address that is not allowed or could not be opened.
    static bool Open(std::string_view url);
    static void SetHeadless(bool headless);
    static const std::vector<std::string>& Opened();
};

} // namespace Engine
