#pragma once

namespace Quendal::Code::Infrastructure::Core {

class BingoBallNumberValidator {
public:
    // True for 1 to 75.
    static bool IsBingoBallNumberValid(int number);
};

} // namespace Quendal::Code::Infrastructure::Core
