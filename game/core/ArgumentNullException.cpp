/*
 * Builds the error for a missing argument, putting the parameter's name into the message and
 * keeping it separately.
 */
#include "game/core/ArgumentNullException.h"

namespace Quendal::Code::Infrastructure::Core {

ArgumentNullException::ArgumentNullException(const std::string& paramName)
    : std::runtime_error("Value cannot be null (parameter '" + paramName + "')"), _paramName(paramName) {}

} // namespace Quendal::Code::Infrastructure::Core
