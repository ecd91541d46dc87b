/*
 * Keeps delayed calls in a heap by due time and runs those whose time has come. Add inserts a
 * call, Run pops from the front, and Cancel only marks entries, which Run, Has and PendingCount
 * then skip and Purge erases. Each entry holds a handle to its owner's object, so the call is
 * dropped once that object is gone. Sequence numbers order calls due together and tell Run which
 * ones were added during its pass.
 */
#include "engine/time/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <algorithm>
#include <exception>

namespace Engine {

namespace {
// A repeating call never runs more often than once a frame, whatever period it was given.
constexpr float MinimumPeriod = 1e-6f;
// Delays arrive as floats and frames add up in doubles; this keeps a call due at 1.1 s from
// slipping a frame because 66 frames of 1/60 s sum to 1.0999999.
constexpr double DueTolerance = 1e-5;
} // namespace

// The standard heap keeps its greatest element in front, so comparing by "later" puts the earliest
// call there; of two due together, the one added first runs first.
bool Scheduler::Later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}

void Scheduler::Push(Entry entry) {
    _heap.push_back(std::move(entry));
    std::push_heap(_heap.begin(), _heap.end(), Later);
}

void Scheduler::Add(Component& owner, std::string name, double due, float period,
                    std::function<void()> call) {
    Push(Entry{due, ++_sequence, owner.GetObject().Handle(), &owner, std::move(name), period,
               std::move(call)});
}

// Both lists are searched, because a running call may cancel one that Run has already set aside.
void Scheduler::Cancel(const Component& owner, std::string_view name) {
    for (auto* list : {&_heap, &_deferred})
        for (auto& entry : *list)
            if (entry.owner == &owner && (name.empty() || entry.name == name))
                entry.cancelled = true;
}

bool Scheduler::Has(const Component& owner, std::string_view name) const {
    return std::any_of(_heap.begin(), _heap.end(), [&](const Entry& entry) {
        return !entry.cancelled && entry.owner == &owner && (name.empty() || entry.name == name) &&
               entry.life.Alive();
    });
}

void Scheduler::Run(double now) {
    const std::uint64_t lastOfPass = _sequence;
    _deferred.clear();
    while (!_heap.empty() && _heap.front().due <= now + DueTolerance) {
        std::pop_heap(_heap.begin(), _heap.end(), Later);
        Entry entry = std::move(_heap.back());
        _heap.pop_back();
        if (entry.cancelled || !entry.life.Alive())
            continue;
        // Without this, a call that adds another one due at once could keep the loop from ending.
        if (entry.sequence > lastOfPass) {
            _deferred.push_back(std::move(entry));
            continue;
        }
        const bool repeating = entry.period > 0;
        if (repeating) {
            // Re-queued before the call so the call can cancel it, and a fault keeps the schedule.
            Entry next = entry;
            // Counted from the due time and not from now, so the rhythm does not drift: due at 1.0
            // with period 0.5 and run at 1.02, it is next due at 1.5.
            next.due = entry.due + std::max(entry.period, MinimumPeriod);
            // The new number lies past lastOfPass, so repeats missed in a long frame are caught up
            // one per pass.
            next.sequence = ++_sequence;
            Push(std::move(next));
        }
        try {
            entry.call();
        } catch (const std::exception& e) {
            Log::Error("Exception in " + std::string(repeating ? "repeating" : "delayed") + " call '" +
                       entry.name + "': " + e.what());
        } catch (...) {
            Log::Error("Unknown exception in call '" + entry.name + "'");
        }
    }
    for (auto& entry : _deferred)
        if (!entry.cancelled)
            Push(std::move(entry));
    _deferred.clear();
}

void Scheduler::Purge() {
    const auto removed =
        std::erase_if(_heap, [](const Entry& entry) { return entry.cancelled || !entry.life.Alive(); });
    // Erasing from the middle breaks the heap order, which push_heap and pop_heap rely on.
    if (removed > 0)
        std::make_heap(_heap.begin(), _heap.end(), Later);
}

std::optional<double> Scheduler::NextDue() const {
    if (_heap.empty())
        return std::nullopt;
    return _heap.front().due;
}

std::size_t Scheduler::PendingCount() const {
    return static_cast<std::size_t>(std::count_if(_heap.begin(), _heap.end(), [](const Entry& entry) {
        return !entry.cancelled && entry.life.Alive();
    }));
}

} // namespace Engine
