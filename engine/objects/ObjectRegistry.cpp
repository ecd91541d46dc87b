#include "engine/objects/ObjectRegistry.h"

namespace Engine {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots(1); // slot 0 stays empty so a default handle never resolves
    return slots;
}

std::vector<std::uint32_t>& ObjectRegistry::FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

std::size_t& ObjectRegistry::Live() {
    static std::size_t live = 0;
    return live;
}

ObjectHandle ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    ++Live();
    return ObjectHandle(index, slots[index].generation);
}

void ObjectRegistry::Unregister(ObjectHandle handle) {
    auto& slots = Slots();
    if (handle._index == 0 || handle._index >= slots.size())
        return;
    Slot& slot = slots[handle._index];
    if (slot.generation != handle._generation)
        return;
    slot.object = nullptr;
    if (++slot.generation == 0)
        slot.generation = 1;
    FreeSlots().push_back(handle._index);
    --Live();
}

Object* ObjectRegistry::Resolve(std::uint32_t index, std::uint32_t generation) {
    auto& slots = Slots();
    if (index >= slots.size())
        return nullptr;
    const Slot& slot = slots[index];
    return slot.generation == generation ? slot.object : nullptr;
}

std::size_t ObjectRegistry::LiveCount() {
    return Live();
}

Object* ObjectHandle::Get() const {
    return _generation == 0 ? nullptr : ObjectRegistry::Resolve(_index, _generation);
}

} // namespace Engine
