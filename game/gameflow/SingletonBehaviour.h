#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/objects/World.h"

namespace Quendal::Code::Infrastructure::Core {

// A scene component reached through one class-wide instance. The instance is a checked reference,
// so it reads as empty once its object is destroyed instead of pointing at freed memory. The game's
// own single-instance components keep their own static fields; this base is for new ones.
template <class T> class SingletonBehaviour : public Engine::Component {
public:
    // Nothing until some object's creation step has run; never makes an object.
    static T* Default() { return _instance.Get(); }

protected:
    SingletonBehaviour() = default;

    // Takes the first active T the engine finds, whether or not it is this one, every time.
    void OnCreate() override {
        Engine::World* world = GetObject().FindWorld();
        _instance = world ? world->FindComponent<T>() : nullptr;
    }

private:
    static inline Engine::Ref<T> _instance;
};

} // namespace Quendal::Code::Infrastructure::Core
