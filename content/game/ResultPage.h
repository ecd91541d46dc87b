#pragma once

namespace Engine {
class Object;
}

namespace Quendal::Content {

// The result page over a surface that blocks the scene beneath it; starts hidden.
void BuildResultPage(Engine::Object& parent);

} // namespace Quendal::Content
