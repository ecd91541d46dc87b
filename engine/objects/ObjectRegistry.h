#pragma once

#include "engine/objects/ObjectHandle.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Slots that resolve handles, one registry per Context. A slot's generation moves on when its
// object dies, so old handles stop resolving even after the slot is reused; each registry has a
// stamp of its own, so a handle kept from an earlier context (a class-wide field between two tests)
// resolves to nothing rather than to whatever took its slot.
class ObjectRegistry {
public:
    ObjectRegistry();

    ObjectHandle Register(Object* object);
    void Unregister(ObjectHandle handle);
    Object* Resolve(ObjectHandle handle) const {
        if (handle._registry != _stamp || handle._index >= _slots.size())
            return nullptr;
        const Slot& slot = _slots[handle._index];
        return slot.generation == handle._generation ? slot.object : nullptr;
    }
    std::size_t LiveCount() const { return _live; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

    std::uint32_t _stamp;
    std::vector<Slot> _slots = std::vector<Slot>(1); // slot 0 stays empty so a default handle never resolves
    std::vector<std::uint32_t> _free;
    std::size_t _live = 0;
};

} // namespace Engine
