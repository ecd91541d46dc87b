/*
 * Builds the failed-lookup error, quoting the key in the message and storing it.
 */
#include "game/core/KeyNotFoundException.h"

namespace Quendal::Code::Infrastructure::Core {

KeyNotFoundException::KeyNotFoundException(const std::string& key)
    : std::runtime_error("The key '" + key + "' is not in the table"), _key(key) {}

} // namespace Quendal::Code::Infrastructure::Core
