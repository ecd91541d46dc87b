#pragma once

#include "engine/objects/ObjectHandle.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Slots that resolve handles. A slot's generation moves on when its object dies, so old handles
// stop resolving even after the slot is reused.
class ObjectRegistry {
public:
    static ObjectHandle Register(Object* object);
    static void Unregister(ObjectHandle handle);
    static Object* Resolve(std::uint32_t index, std::uint32_t generation);
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeSlots();
    static std::size_t& Live();
};

} // namespace Engine
