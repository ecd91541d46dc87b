#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/ObjectHandle.h"

#include <type_traits>

namespace Engine {

// A non-owning reference to a component (or an object) that reads as empty once its object is
// destroyed. Scene values that point at other objects are held this way.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(T* target) : _target(target) { // NOLINT: implicit, as a scene value is assigned
        if (target)
            _life = LifeOf(*target);
    }
    Ref(T& target) : Ref(&target) {} // NOLINT

    T* Get() const { return _life.Alive() ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    void Reset() { *this = Ref(); }

private:
    static ObjectHandle LifeOf(T& target) {
        if constexpr (std::is_base_of_v<Object, T>)
            return target.Handle();
        else
            return target.GetObject().Handle();
    }

    T* _target = nullptr;
    ObjectHandle _life;
};

using ObjectRef = Ref<Object>;

} // namespace Engine
