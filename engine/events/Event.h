#pragma once

#include "engine/core/Log.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/ObjectHandle.h"

#include <array>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

// An ordered multicast of comparable delegates. A delegate is a target plus a member function
// (plus an optional bound integer), so unsubscribing works by identity. A delegate whose target is a
// component dies with its object: raising skips it and it never counts as a subscriber.
template <class... Args> class Event {
public:
    using Function = std::function<void(Args...)>;

    template <class T> void Subscribe(T* target, void (T::*method)(Args...)) {
        Add(MakeKey(target, method, 0, false), LifeOf(target),
            [target, method](Args... args) { (target->*method)(args...); });
    }
    template <class T> void Unsubscribe(T* target, void (T::*method)(Args...)) {
        Remove(MakeKey(target, method, 0, false));
    }
    // A member taking one integer, bound at subscription (a button that passes a card count).
    template <class T>
    requires(sizeof...(Args) == 0) void Subscribe(T* target, void (T::*method)(int), int bound) {
        Add(MakeKey(target, method, bound, true), LifeOf(target),
            [target, method, bound]() { (target->*method)(bound); });
    }
    template <class T>
    requires(sizeof...(Args) == 0) void Unsubscribe(T* target, void (T::*method)(int), int bound) {
        Remove(MakeKey(target, method, bound, true));
    }
    // A plain function under an explicit identity; with a life handle it dies with that object.
    void Subscribe(const void* identity, Function function, ObjectHandle life = {}) {
        Key key{};
        key.target = identity;
        Add(key, life, std::move(function));
    }
    void Unsubscribe(const void* identity) {
        Key key{};
        key.target = identity;
        Remove(key);
    }

    bool HasSubscribers() const {
        for (const auto& entry : _entries)
            if (entry->Live())
                return true;
        return false;
    }
    std::size_t SubscriberCount() const {
        std::size_t count = 0;
        for (const auto& entry : _entries)
            count += entry->Live() ? 1 : 0;
        return count;
    }
    void Clear() { _entries.clear(); }

    // Calls every subscriber in order of subscription, over the list as it stood when the raise began.
    void Raise(Args... args) const {
        const auto snapshot = _entries;
        for (const auto& entry : snapshot)
            if (entry->Live())
                entry->function(args...);
    }
    // As Raise, but a subscriber that throws ends only itself: the fault is logged and the next runs.
    void RaiseGuarded(std::string_view context, Args... args) const {
        const auto snapshot = _entries;
        for (const auto& entry : snapshot) {
            if (!entry->Live())
                continue;
            try {
                entry->function(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in ") + std::string(context) + ": " + e.what());
            } catch (...) {
                Log::Error(std::string("Unknown exception in ") + std::string(context));
            }
        }
    }

private:
    struct Key {
        const void* target = nullptr;
        std::array<unsigned char, 24> method{};
        int bound = 0;
        bool hasBound = false;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        ObjectHandle life;
        bool tracksLife = false;
        Function function;
        bool Live() const { return !tracksLife || life.Alive(); }
    };

    template <class T, class M> static Key MakeKey(T* target, M method, int bound, bool hasBound) {
        static_assert(sizeof(M) <= sizeof(Key::method));
        Key key{};
        key.target = target;
        std::memcpy(key.method.data(), &method, sizeof(M));
        key.bound = bound;
        key.hasBound = hasBound;
        return key;
    }
    template <class T> static ObjectHandle LifeOf(T* target) {
        if constexpr (std::is_base_of_v<Component, T>)
            return target->GetObject().Handle();
        else
            return {};
    }
    void Add(const Key& key, ObjectHandle life, Function function) {
        Prune();
        auto entry = std::make_shared<Entry>();
        entry->key = key;
        entry->life = life;
        entry->tracksLife = life != ObjectHandle{};
        entry->function = std::move(function);
        _entries.push_back(std::move(entry));
    }
    void Remove(const Key& key) {
        Prune();
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if ((*it)->key == key) {
                _entries.erase(it);
                return;
            }
        }
    }
    void Prune() {
        std::erase_if(_entries, [](const auto& entry) { return !entry->Live(); });
    }

    std::vector<std::shared_ptr<const Entry>> _entries;
};

} // namespace Engine
