#pragma once

#include <cstdint>

namespace Engine {

class Object;

// A non-owning, generation-checked reference to a scene object, resolved by the current Context's
// registry. Once the object is destroyed Get() answers nullptr, never a dangling pointer.
class ObjectHandle {
public:
    ObjectHandle() = default;

    Object* Get() const;
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    bool operator==(const ObjectHandle&) const = default;

private:
    friend class ObjectRegistry;
    ObjectHandle(std::uint32_t index, std::uint32_t generation, std::uint32_t registry)
        : _index(index), _generation(generation), _registry(registry) {}

    std::uint32_t _index = 0;
    std::uint32_t _generation = 0; // 0 never names a live object
    std::uint32_t _registry = 0;
};

} // namespace Engine
