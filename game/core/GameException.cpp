/*
 * Passes the given message unchanged to the standard runtime error.
 */
#include "game/core/GameException.h"

namespace Quendal::Code::Infrastructure::Core {

GameException::GameException(const std::string& message) : std::runtime_error(message) {}

} // namespace Quendal::Code::Infrastructure::Core
