#pragma once

#include <stdexcept>
#include <string>

namespace Quendal::Code::Infrastructure::Core {

// The general error of the game: its message is one of the game's own texts.
class GameException : public std::runtime_error {
public:
    explicit GameException(const std::string& message);
};

} // namespace Quendal::Code::Infrastructure::Core
