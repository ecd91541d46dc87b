#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Object;
class World;

// The objects of one loaded scene. The scene owns its root objects; roots own their children.
class Scene {
public:
    Scene(World& world, int index, std::string name)
        : _world(world), _index(index), _name(std::move(name)), _serial(NextSerial()) {}
    ~Scene();

    World& GetWorld() const { return _world; }
    int Index() const { return _index; }
    const std::string& Name() const { return _name; }
    // Unique to this scene in the process: a scene loaded after another may take its address.
    std::uint64_t Serial() const { return _serial; }

    // A new root object. While the scene is being built it is not alive yet; the whole scene
    // comes to life together once its recipe has run.
    Object& AddRoot(std::string name);
    const std::vector<std::unique_ptr<Object>>& Roots() const { return _roots; }

private:
    friend class World;
    friend class Object;

    static std::uint64_t NextSerial();
    std::unique_ptr<Object> TakeRoot(const Object& root);
    void AdoptRoot(std::unique_ptr<Object> root);

    World& _world;
    int _index;
    std::string _name;
    std::uint64_t _serial;
    std::vector<std::unique_ptr<Object>> _roots;
    bool _alive = false;
};

} // namespace Engine
