/*
 * Counts the processors in the affinity mask on Linux, otherwise asks the standard library.
 */
#include "engine/core/Processors.h"

#include <algorithm>
#include <thread>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif

namespace Engine {

unsigned Processors::Usable() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
#endif
    // hardware_concurrency may return 0 when the count is unknown, hence the floor.
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace Engine
