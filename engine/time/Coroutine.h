#pragma once

// The browser build's libc++ 13 keeps coroutines under std::experimental; the game names them here.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Coroutine {
using std::coroutine_handle;
using std::suspend_always;
} // namespace Engine::Coroutine
#else
#include <experimental/coroutine>
namespace Engine::Coroutine {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace Engine::Coroutine
#endif
