/*
 * Hands the caller's message on to the standard runtime error as it is.
 */
#include "game/core/InvalidOperationException.h"

namespace Quendal::Code::Infrastructure::Core {

InvalidOperationException::InvalidOperationException(const std::string& message)
    : std::runtime_error(message) {}

} // namespace Quendal::Code::Infrastructure::Core
