/*
 * Ties a coroutine's frame to a move-only owner and lets the coroutine say through its promise
 * when it wants to go on. An awaiter writes the kind of wait into the promise and the coroutine
 * suspends; the holder of the handle reads it there and decides when to resume. Release gives the
 * frame away, and the taker must then destroy it.
 */
#pragma once

#include "engine/time/Coroutine.h"

#include <cstdint>
#include <exception>
#include <utility>

namespace Engine {

// A frame routine: a coroutine that waits with `co_await NextFrame{}` or `co_await Seconds{s}`
// (scaled game time; 0 resumes in the next frame). Start it with Component::StartRoutine.
class Routine {
public:
    struct promise_type {
        enum class Wait { None, NextFrame, Seconds };

        Wait wait = Wait::None;
        double resumeAt = 0;
        std::uint64_t suspendFrame = 0;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(Coroutine::coroutine_handle<promise_type>::from_promise(*this));
        }
        // The body does not start at creation, so the handle can be stored before the first step.
        Coroutine::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame alive, so done() and the stored exception
        // can still be read; the holder must call destroy().
        Coroutine::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Stored here, so resume() returns normally and the fault is read from the promise
        // afterwards.
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = Coroutine::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle)
                _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle)
            _handle.destroy();
    }

    Handle Release() { return std::exchange(_handle, {}); }

private:
    Handle _handle;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

struct Seconds {
    float seconds = 0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace Engine
