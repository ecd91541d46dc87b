#pragma once

#include "engine/objects/ObjectHandle.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

class Component;

// Runs frame routines. A routine belongs to a component and ends when its object is deactivated
// or destroyed; a fault inside it ends that routine only and is logged.
class RoutineRunner {
public:
    ~RoutineRunner();

    RoutineHandle Start(Component& owner, Routine routine, std::uint64_t frame, double now);
    void Stop(std::uint64_t id);
    void StopAllOf(const Component& owner);
    bool Running(std::uint64_t id) const;
    // Resumes every routine whose wait is over; routines started during the pass wait for the next.
    void Run(std::uint64_t frame, double now);
    std::size_t RunningCount() const;
    // The game time the earliest waiting routine resumes at: `now` for one that waits for the next
    // frame; nothing when no routine runs.
    std::optional<double> NextResume(double now) const;

    // Set while a routine is being resumed, so its awaiters can find their frame and time.
    static std::uint64_t CurrentFrame();
    static double CurrentTime();

private:
    struct Entry {
        std::uint64_t id;
        const Component* owner;
        ObjectHandle life;
        Routine::Handle handle;
        bool stopped = false;
    };
    // Resumes one routine; false when it is over (ended, faulted or stopped).
    bool Step(Entry& entry);
    Entry* FindEntry(std::uint64_t id);
    void Collect();

    std::vector<Entry> _entries;
    std::uint64_t _nextId = 0;
    std::uint64_t _resuming = 0; // id of the routine being resumed
    bool _inRun = false;
};

} // namespace Engine
