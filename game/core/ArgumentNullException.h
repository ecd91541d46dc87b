#pragma once

#include <stdexcept>
#include <string>

namespace Quendal::Code::Infrastructure::Core {

// A required argument was missing; the message and ParamName() name it.
class ArgumentNullException : public std::runtime_error {
public:
    explicit ArgumentNullException(const std::string& paramName);

    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

} // namespace Quendal::Code::Infrastructure::Core
