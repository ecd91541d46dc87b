#pragma once

#include <cstdint>

namespace Engine {

// Names a running frame routine so it can be stopped. Empty before a routine was started.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : _id(id) {}

    std::uint64_t Id() const { return _id; }
    bool Empty() const { return _id == 0; }
    // True while the routine has not ended or been stopped.
    bool Running() const;
    void Clear() { _id = 0; }

private:
    std::uint64_t _id = 0;
};

} // namespace Engine
