#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Object;

// A recipe that builds an object tree. Cloning it (World::Instantiate) builds the tree and runs
// the creation steps of its active components before the clone call returns.
class Template {
public:
    using Recipe = std::function<void(Object& root)>;

    Template() = default;
    Template(std::string name, Recipe recipe) : _name(std::move(name)), _recipe(std::move(recipe)) {}

    const std::string& Name() const { return _name; }
    explicit operator bool() const { return static_cast<bool>(_recipe); }
    // Builds the tree, not yet alive.
    std::unique_ptr<Object> Build() const;

private:
    std::string _name;
    Recipe _recipe;
};

} // namespace Engine
