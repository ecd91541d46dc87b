#pragma once

#include <stdexcept>
#include <string>

namespace Quendal::Code::Infrastructure::Core {

// An operation that the object's state does not allow, such as a second one-time set-up.
class InvalidOperationException : public std::runtime_error {
public:
    explicit InvalidOperationException(const std::string& message);
};

} // namespace Quendal::Code::Infrastructure::Core
