#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/ComponentCast.h"
#include "engine/objects/ObjectHandle.h"
#include "engine/objects/Placement.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Scene;
class World;

// A scene object: name, tag, active flag, ordered children, a placement and components.
// A parent owns its children and its components; everyone else holds an ObjectHandle or Ref.
class Object {
public:
    explicit Object(std::string name = "Object");
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Placement& GetPlacement() { return _placement; }
    const Placement& GetPlacement() const { return _placement; }
    ObjectHandle Handle() const { return _handle; }

    Object* Parent() const { return _parent; }
    // The world whose scene holds this object's tree; an object in no scene yet (built by a
    // template, or made by hand) belongs to the current world. GetWorld throws when there is none.
    World& GetWorld() const;
    World* FindWorld() const;
    std::size_t ChildCount() const { return _children.size(); }
    Object& Child(std::size_t index) const { return *_children.at(index); }
    const std::vector<std::unique_ptr<Object>>& Children() const { return _children; }
    // Adds a new child; it comes to life with its parent (at once when the parent is alive).
    Object& AddChild(std::string name);
    // Moves this object under another parent (nullptr: the scene root). With keepWorldPlacement the
    // object stays where it is on the canvas; otherwise its local values carry over unchanged.
    void SetParent(Object* parent, bool keepWorldPlacement);
    // The first child with that name, or nullptr; "a/b" walks down.
    Object* Find(std::string_view path) const;

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }
    // The component of class T on this object itself.
    template <class T> T* GetComponent() const {
        for (const auto& component : _components)
            if (auto* found = As<T>(component.get()))
                return found;
        return nullptr;
    }
    // The component as class T, or nullptr; classes with a role are told apart without a run-time
    // type check, the others by their class's remembered answer.
    template <class T> static T* As(Component* component) {
        if constexpr (RoleOf<std::remove_const_t<T>> != ComponentRole::None)
            return component->HasRole(RoleOf<std::remove_const_t<T>>) ? static_cast<T*>(component) : nullptr;
        else
            return ComponentCast<T>(component);
    }
    template <class T> static const T* As(const Component* component) {
        return As<const T>(const_cast<Component*>(component));
    }
    // The first component of class T on this object or among its descendants, depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = true) const {
        if (!includeInactive && !_activeInHierarchy)
            return nullptr;
        if (auto* found = GetComponent<T>())
            return found;
        for (const auto& child : _children)
            if (auto* found = child->template GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& component : _components)
            if (auto* found = As<T>(component.get()))
                out.push_back(found);
        for (const auto& child : _children)
            child->template GetComponentsInChildren<T>(out);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Something this object draws, or where, changed: the frame is marked, and so is every cached
    // group around the object up to the first live part (which no group above holds), so that
    // those groups are recorded again. Setters, activation and placement call it.
    void MarkForRedraw();
    // The drawing walk notes the hints it met on the object, which MarkForRedraw follows.
    void NoteDrawHints(bool cachedGroup, bool live) const {
        _cachesDrawing = cachedGroup;
        _drawsLive = live;
    }
    // Whether the object's cached group was marked since the walk last asked; clears the mark.
    bool TakeRedrawMark() const { return std::exchange(_redrawMarked, false); }

    // Destruction waits for the end of the frame.
    void Destroy();
    bool DestroyRequested() const { return _destroyRequested; }
    bool Alive() const { return _alive; }

private:
    friend class World;
    friend class Scene;

    void AttachComponent(std::unique_ptr<Component> component);
    // Runs the creation steps of this tree: called when the tree joins the living world.
    void BringToLife();
    void MarkAlive();
    void Awaken();
    void RefreshActiveInHierarchy(bool parentActive);
    // Sets the flags of a tree that is not alive yet; no steps run.
    void RecomputeActive(bool parentActive);
    void NotifyDestroyed();
    std::unique_ptr<Object> DetachFromParent();
    // The scene of this object's world, where a root that leaves its parent goes.
    Scene* CurrentScene() const;

    std::string _name;
    std::string _tag;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _alive = false; // part of the living world (scene loaded or clone spawned)
    bool _destroyRequested = false;
    Object* _parent = nullptr;
    Scene* _scene = nullptr; // set on a scene's roots only
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Placement _placement;
    ObjectHandle _handle;
    mutable bool _cachesDrawing = false;
    mutable bool _drawsLive = false;
    mutable bool _redrawMarked = false;
};

} // namespace Engine
