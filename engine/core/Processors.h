#pragma once

namespace Engine {

// How many processors this process may run on.
class Processors {
public:
    // At least 1. The processors the process is allowed (a program started on one core keeps to
    // it), not all the machine has: std::thread::hardware_concurrency counts those, and work
    // split over more threads than cores only waits for itself.
    static unsigned Usable();
};

} // namespace Engine
