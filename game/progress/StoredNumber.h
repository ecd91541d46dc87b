#pragma once

#include <string>
#include <string_view>

namespace Quendal::Code::Scripts {

// A number kept in the store that must stay within a range. A stored value outside it (or text where
// a number belongs) reads as the nearest value in range and is reported once in the log, so no
// stored value can make the game unplayable.
class StoredNumber {
public:
    static int Read(std::string_view key, int defaultValue, int low, int high);

private:
    static void ReportOnce(std::string_view key, const std::string& found, int used);
};

} // namespace Quendal::Code::Scripts
