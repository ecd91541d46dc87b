#pragma once

namespace Engine {
class Object;
}

namespace Quendal::Content {

// The card-count dialog over a surface that dims the table and takes every tap beneath it: a
// panel with four buttons "1 CARD" to "4 CARDS". Returns the dialog manager's object, tagged for
// the scene services; the surface goes under `pages`, the manager under `services`.
Engine::Object& BuildCardCountDialog(Engine::Object& pages, Engine::Object& services);

} // namespace Quendal::Content
