#pragma once

#include "engine/objects/ObjectHandle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;

// Delayed and repeating calls on scaled game time, each owned by a component and dropped with it.
// Kept in a binary heap by due time, so a frame where nothing is due costs one comparison.
class Scheduler {
public:
    void Add(Component& owner, std::string name, double due, float period, std::function<void()> call);
    void Cancel(const Component& owner, std::string_view name); // empty name: every call of the owner
    bool Has(const Component& owner, std::string_view name) const;
    // Runs what is due by now. Calls added during the pass wait for the next one.
    void Run(double now);
    // Drops the calls of dead owners.
    void Purge();
    std::size_t PendingCount() const;
    // The game time the earliest pending call is due at (a cancelled one may answer early), or
    // nothing when none is pending.
    std::optional<double> NextDue() const;

private:
    struct Entry {
        double due;
        std::uint64_t sequence;
        ObjectHandle life;
        const Component* owner;
        std::string name;
        float period; // 0: once
        std::function<void()> call;
        bool cancelled = false;
    };
    static bool Later(const Entry& a, const Entry& b);
    void Push(Entry entry);

    std::vector<Entry> _heap;
    std::vector<Entry> _deferred; // due, but added during the running pass
    std::uint64_t _sequence = 0;
};

} // namespace Engine
