/*
 * Keeps a tree of owned objects whose active flags, component steps and redraw marks follow its
 * structure. A tree starts out not alive; BringToLife flags all of it, then creates components
 * from the parent down, and after that activation changes run the enable and disable steps. The
 * effective active flag is stored in each object, so whatever changes a parent or an own flag must
 * refresh the subtree. Destroy() only queues the object with the world, and NotifyDestroyed runs
 * the closing steps.
 */
#include "engine/objects/Object.h"

#include "engine/core/ChangeTracker.h"
#include "engine/core/Context.h"
#include "engine/objects/Component.h"
#include "engine/objects/ObjectRegistry.h"
#include "engine/objects/Scene.h"
#include "engine/objects/World.h"

#include <algorithm>

namespace Engine {

Object::Object(std::string name) : _name(std::move(name)), _placement(*this) {
    _handle = Context::Current().GetObjects().Register(this);
}

Object::~Object() {
    // An object that outlived its context has no slot left to free.
    if (Context* context = Context::CurrentOrNull())
        context->GetObjects().Unregister(_handle);
    // Children go first so that no child outlives the handle of its parent.
    _children.clear();
    // Cleared in the body on purpose: members are destroyed in reverse order of declaration, so
    // otherwise _placement would be gone before the component destructors run.
    _components.clear();
}

void Object::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    MarkForRedraw();
    RefreshActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

// An unchanged result ends the descent, because the flags below depend on nothing else above them.
// Switching off a child of an inactive parent, for example, changes only _activeSelf and runs no
// step.
void Object::RefreshActiveInHierarchy(bool parentActive) {
    const bool active = parentActive && _activeSelf;
    if (active == _activeInHierarchy)
        return;
    // Stored before the steps run, so a routine that OnDisabled tries to start is already refused
    // by StartRoutine.
    _activeInHierarchy = active;
    if (_alive) {
        // Walked by index with the size read afresh, since a step may add components and
        // reallocate the vector; the same goes for the children below.
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component& component = *_components[i];
            if (active) {
                // A component that was attached while the object was inactive is created at its
                // first activation; Create() then runs OnEnabled itself.
                if (!component._created)
                    component.Create();
                else
                    component.RunStep(&Component::OnEnabled, "OnEnabled");
            } else if (component._created) {
                component.StopAllRoutines();
                component.RunStep(&Component::OnDisabled, "OnDisabled");
            }
        }
    }
    for (std::size_t i = 0; i < _children.size(); ++i)
        _children[i]->RefreshActiveInHierarchy(_activeInHierarchy);
}

// Descends without the early exit of RefreshActiveInHierarchy, so it also corrects children whose
// stored flags disagree with an unchanged parent.
void Object::RecomputeActive(bool parentActive) {
    _activeInHierarchy = parentActive && _activeSelf;
    for (auto& child : _children)
        child->RecomputeActive(_activeInHierarchy);
}

// Only roots carry _scene, hence the climb to the top of the tree first.
World* Object::FindWorld() const {
    const Object* root = this;
    while (root->_parent)
        root = root->_parent;
    if (root->_scene)
        return &root->_scene->GetWorld();
    return World::HasCurrent() ? &World::Current() : nullptr;
}

World& Object::GetWorld() const {
    if (World* world = FindWorld())
        return *world;
    return World::Current(); // throws: no world is running
}

Scene* Object::CurrentScene() const {
    World* world = FindWorld();
    return world ? world->CurrentScene() : nullptr;
}

Object& Object::AddChild(std::string name) {
    auto child = std::make_unique<Object>(std::move(name));
    Object& ref = *child;
    ref._parent = this;
    // Taking over the parent's state here means that a component added to the child of a living,
    // active parent is created at once.
    ref._alive = _alive;
    ref._activeInHierarchy = _activeInHierarchy;
    _children.push_back(std::move(child));
    MarkForRedraw();
    return ref;
}

// The returned pointer is the sole owner: whoever drops it destroys the object.
std::unique_ptr<Object> Object::DetachFromParent() {
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        if (it == siblings.end())
            return nullptr;
        std::unique_ptr<Object> self = std::move(*it);
        siblings.erase(it);
        _parent = nullptr;
        return self;
    }
    if (Scene* scene = _scene ? _scene : CurrentScene())
        return scene->TakeRoot(*this);
    return nullptr;
}

void Object::SetParent(Object* parent, bool keepWorldPlacement) {
    if (parent == _parent)
        return;
    for (Object* p = parent; p; p = p->_parent)
        if (p == this)
            return; // an object cannot become its own descendant
    // Both world values are read while the old parent is still linked, because they have to be
    // restored under the new one.
    const Vec2 worldPosition = _placement.WorldPosition();
    const Vec2 worldScale = _placement.WorldScale();
    Scene* const home = CurrentScene(); // asked before leaving the tree that knows it
    MarkForRedraw();                    // the groups it leaves
    std::unique_ptr<Object> self = DetachFromParent();
    if (!self)
        return;
    _parent = parent;
    if (parent) {
        parent->_children.push_back(std::move(self));
    } else if (home) {
        home->AdoptRoot(std::move(self));
    } else {
        return; // nowhere to live: the object is dropped with its tree
    }
    if (keepWorldPlacement) {
        // The local scale is the old world scale divided by the parent's: 3 under a parent of
        // scale 2 becomes 1.5. An axis on which the parent's scale is 0 keeps its local value,
        // which avoids the division, and z is never converted.
        const Vec2 parentScale = parent ? parent->_placement.WorldScale() : Vec2{1, 1};
        const Vec3 local = _placement.LocalScale();
        _placement.SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : local.x,
                                  parentScale.y != 0 ? worldScale.y / parentScale.y : local.y, local.z});
        _placement.SetWorldPosition(worldPosition);
    }
    // The same walk again, now through the new ancestors.
    MarkForRedraw();
    // Moving an active object under an inactive parent runs its OnDisabled steps here, after the
    // placement is settled.
    RefreshActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
}

// Each level follows only the first child that matches: with two children named "a", "a/b"
// searches the first and does not go on to the second. Inactive children are found too.
Object* Object::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : _children) {
        if (child->_name == head)
            return slash == std::string_view::npos ? child.get() : child->Find(path.substr(slash + 1));
    }
    return nullptr;
}

void Object::AttachComponent(std::unique_ptr<Component> component) {
    component->_object = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    MarkForRedraw();
    // Otherwise creation is left to Awaken or to the first activation.
    if (_alive && _activeInHierarchy)
        ref.Create();
}

void Object::MarkForRedraw() {
    ChangeTracker::Mark();
    for (const Object* object = this; object; object = object->_parent) {
        // The mark comes before the live check, so an object with both hints is marked itself and
        // still shields the groups above it.
        if (object->_cachesDrawing)
            object->_redrawMarked = true;
        if (object->_drawsLive)
            return;
    }
}

void Object::BringToLife() {
    // The whole tree is alive before the first creation step runs.
    MarkAlive();
    Awaken();
}

void Object::MarkAlive() {
    _alive = true;
    for (auto& child : _children)
        child->MarkAlive();
}

// An inactive branch is skipped whole and created later by RefreshActiveInHierarchy. The _created
// check is needed because an earlier step may already have created components further down, for
// instance by activating a child.
void Object::Awaken() {
    if (!_activeInHierarchy)
        return;
    for (std::size_t i = 0; i < _components.size(); ++i)
        if (!_components[i]->_created)
            _components[i]->Create();
    for (std::size_t i = 0; i < _children.size(); ++i)
        _children[i]->Awaken();
}

void Object::NotifyDestroyed() {
    for (auto& component : _components) {
        // A component that was never created saw no opening step, so it gets no closing one.
        if (!component->_created)
            continue;
        component->StopAllRoutines();
        // An inactive object has already had its OnDisabled.
        if (_activeInHierarchy)
            component->RunStep(&Component::OnDisabled, "OnDisabled");
        component->RunStep(&Component::OnDestroyed, "OnDestroyed");
        component->Unregister();
    }
    for (auto& child : _children)
        child->NotifyDestroyed();
    // Cleared last, so Alive() still holds during the steps; afterwards activation changes run
    // none.
    _alive = false;
}

void Object::Destroy() {
    if (_destroyRequested)
        return;
    // Set before queueing, so two requests in one frame queue the object once.
    _destroyRequested = true;
    if (World* world = FindWorld())
        world->QueueDestroy(*this);
}

} // namespace Engine
