#pragma once

#include <string>
#include <vector>

namespace Quendal::Content {

// The three ball speeds as a drop-down shows them, slowest first (the order of their values).
inline const std::vector<std::string>& SpeedLabels() {
    static const std::vector<std::string> labels{"EASY", "MEDIUM", "EXPERT"};
    return labels;
}

} // namespace Quendal::Content
