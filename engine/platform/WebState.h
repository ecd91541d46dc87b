#pragma once

#include <string>
#include <vector>

namespace Engine {

// A context's web addresses: whether a browser may be started, and every address opened.
struct WebState {
    bool headless = false;
    std::vector<std::string> opened;
};

} // namespace Engine
