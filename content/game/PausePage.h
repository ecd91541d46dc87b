#pragma once

namespace Engine {
class Object;
}

namespace Quendal::Content {

// The pause button at the top right of the table and the pause page it opens: a dimmed surface
// with a panel holding the difficulty drop-down ("EASY", "MEDIUM", "EXPERT", starting on the speed chosen on
// the setup page), RESUME and HOME. The page's handler, with the button sound, goes under `services`.
void BuildPausePage(Engine::Object& table, Engine::Object& pages, Engine::Object& services);

} // namespace Quendal::Content
