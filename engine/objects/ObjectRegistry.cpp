/*
 * Gives each object a slot index paired with a generation, so that a handle kept past its object's
 * end no longer matches when the slot is reused. Freed slots are reused last in, first out.
 */
#include "engine/objects/ObjectRegistry.h"

#include "engine/core/Context.h"

#include <atomic>

namespace Engine {

namespace {
// Only ever counts up: no two registries of one process share a stamp.
std::atomic<std::uint32_t> lastStamp{0};
} // namespace

ObjectRegistry::ObjectRegistry() : _stamp(++lastStamp) {}

ObjectHandle ObjectRegistry::Register(Object* object) {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    _slots[index].object = object;
    ++_live;
    return ObjectHandle(index, _slots[index].generation, _stamp);
}

void ObjectRegistry::Unregister(ObjectHandle handle) {
    // Ignores handles stamped by another registry and the default handle, whose index is 0.
    if (handle._registry != _stamp || handle._index == 0 || handle._index >= _slots.size())
        return;
    Slot& slot = _slots[handle._index];
    if (slot.generation != handle._generation)
        return;
    slot.object = nullptr;
    // Outdates every handle to the old occupant: after generation 5 the next one gets 6. On
    // overflow the count skips 0.
    if (++slot.generation == 0)
        slot.generation = 1;
    _free.push_back(handle._index);
    --_live;
}

Object* ObjectHandle::Get() const {
    if (_generation == 0)
        return nullptr;
    Context* context = Context::CurrentOrNull();
    return context ? context->GetObjects().Resolve(*this) : nullptr;
}

} // namespace Engine
