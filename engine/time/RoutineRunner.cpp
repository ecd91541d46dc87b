/*
 * Steps suspended coroutines once a frame, according to the wait each left in its promise. Start
 * takes over the coroutine, runs its first step and keeps an entry; Run later checks an entry's
 * object, frame and time before Step resumes it. The current frame and time are shared by the
 * whole file because the awaiters know no runner, so Start and Run must set them before resuming.
 * Stop marks an entry and frees its coroutine, while Collect erases entries outside the loop of
 * Run.
 */
#include "engine/time/RoutineRunner.h"

#include "engine/core/Log.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Engine {

namespace {
std::uint64_t currentFrame = 0;
double currentTime = 0;
} // namespace

std::uint64_t RoutineRunner::CurrentFrame() {
    return currentFrame;
}

double RoutineRunner::CurrentTime() {
    return currentTime;
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wait = Routine::promise_type::Wait::NextFrame;
    // Run skips a routine until its frame is past this one: suspended in frame 7, it resumes in
    // frame 8 at the earliest.
    promise.suspendFrame = currentFrame;
}

void Seconds::await_suspend(Routine::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.wait = Routine::promise_type::Wait::Seconds;
    promise.suspendFrame = currentFrame;
    // Seconds{0.5} at time 2 resumes at 2.5; a negative wait counts as 0.
    promise.resumeAt = currentTime + std::max(0.0f, seconds);
}

RoutineRunner::~RoutineRunner() {
    for (auto& entry : _entries)
        if (entry.handle)
            entry.handle.destroy();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine, std::uint64_t frame, double now) {
    Routine::Handle handle = routine.Release();
    if (!handle)
        return {};
    // Ids begin at 1, since 0 stands for an empty RoutineHandle.
    const std::uint64_t id = ++_nextId;
    _entries.push_back(Entry{id, &owner, owner.GetObject().Handle(), handle});
    currentFrame = frame;
    currentTime = now;
    // The first step runs inside the start call.
    Entry entry = _entries.back();
    // Step gets a copy because the routine may start others and so move the vector's elements; the
    // stored entry is then looked up again by id.
    const bool goesOn = Step(entry);
    if (Entry* stored = FindEntry(id)) {
        stored->stopped = stored->stopped || !goesOn;
        if (stored->stopped && stored->handle) {
            stored->handle.destroy();
            stored->handle = {};
        }
    }
    // During a pass the entries must keep their places, for Run walks them by index.
    if (!_inRun)
        Collect();
    return RoutineHandle(id);
}

bool RoutineRunner::Step(Entry& entry) {
    // Steps nest when a routine starts another. Restoring the outer id lets Stop still see that
    // the outer routine is in the middle of its step and must not be destroyed.
    const std::uint64_t previous = _resuming;
    _resuming = entry.id;
    entry.handle.resume();
    _resuming = previous;
    auto& promise = entry.handle.promise();
    if (promise.exception) {
        // Rethrown only to get at the message; the exception goes no further than this method.
        try {
            std::rethrow_exception(promise.exception);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in routine of ") + std::string(entry.owner->ClassName()) +
                       ": " + e.what());
        } catch (...) {
            Log::Error(std::string("Unknown exception in routine of ") +
                       std::string(entry.owner->ClassName()));
        }
        return false;
    }
    return !entry.handle.done();
}

RoutineRunner::Entry* RoutineRunner::FindEntry(std::uint64_t id) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    return it == _entries.end() ? nullptr : &*it;
}

void RoutineRunner::Stop(std::uint64_t id) {
    Entry* entry = FindEntry(id);
    if (!entry || entry->stopped)
        return;
    entry->stopped = true;
    // A routine that stops itself is destroyed once its step has returned.
    if (id != _resuming && entry->handle) {
        entry->handle.destroy();
        entry->handle = {};
    }
}

// Stop erases no entry, so it can be called while walking the vector.
void RoutineRunner::StopAllOf(const Component& owner) {
    for (auto& entry : _entries)
        if (entry.owner == &owner)
            Stop(entry.id);
}

bool RoutineRunner::Running(std::uint64_t id) const {
    auto it = std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    return it != _entries.end() && !it->stopped;
}

void RoutineRunner::Run(std::uint64_t frame, double now) {
    currentFrame = frame;
    currentTime = now;
    // Ids rise with each start, so a larger one marks a routine started during this pass: with 5
    // here, a new routine gets 6 and is passed over.
    const std::uint64_t lastOfPass = _nextId;
    _inRun = true;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry entry = _entries[i];
        if (entry.stopped || entry.id > lastOfPass)
            continue;
        Object* object = entry.life.Get();
        // An inactive object ends the routine for good; activating it again does not bring the
        // routine back.
        if (!object || !object->ActiveInHierarchy()) {
            Stop(entry.id);
            continue;
        }
        const auto& promise = entry.handle.promise();
        if (promise.suspendFrame >= frame)
            continue;
        // The margin absorbs rounding in summed frame times: for a resumeAt of 2.5, a now of
        // 2.499995 is enough.
        if (promise.wait == Routine::promise_type::Wait::Seconds && now + 1e-5 < promise.resumeAt)
            continue;
        const bool goesOn = Step(entry);
        Entry& stored = _entries[i]; // the vector may have grown during the step
        // Stop only marks a routine that stops itself, so its coroutine is freed here, after the
        // step has returned.
        if (!goesOn || stored.stopped) {
            stored.stopped = true;
            if (stored.handle) {
                stored.handle.destroy();
                stored.handle = {};
            }
        }
    }
    _inRun = false;
    Collect();
}

void RoutineRunner::Collect() {
    std::erase_if(_entries, [](const Entry& entry) { return entry.stopped && !entry.handle; });
}

std::optional<double> RoutineRunner::NextResume(double now) const {
    std::optional<double> next;
    for (const Entry& entry : _entries) {
        if (entry.stopped || !entry.handle)
            continue;
        const auto& promise = entry.handle.promise();
        const double at = promise.wait == Routine::promise_type::Wait::Seconds ? promise.resumeAt : now;
        if (!next || at < *next)
            next = at;
    }
    return next;
}

std::size_t RoutineRunner::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

} // namespace Engine
