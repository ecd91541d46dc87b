#pragma once

namespace Engine::WorkerThreads {

// The browser build has no threads: work meant for helper threads runs inline there.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool Available = false;
#else
inline constexpr bool Available = true;
#endif

} // namespace Engine::WorkerThreads
