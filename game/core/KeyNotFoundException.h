#pragma once

#include <stdexcept>
#include <string>

namespace Quendal::Code::Infrastructure::Core {

// A lookup table was asked for a key it does not hold.
class KeyNotFoundException : public std::runtime_error {
public:
    explicit KeyNotFoundException(const std::string& key);

    const std::string& Key() const { return _key; }

private:
    std::string _key;
};

} // namespace Quendal::Code::Infrastructure::Core
