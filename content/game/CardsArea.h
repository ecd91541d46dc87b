#pragma once

namespace Engine {
class Object;
}

namespace Quendal::Content {

// The card factory and the layout manager with its four anchors, in the middle of the canvas.
void BuildCardsArea(Engine::Object& parent);

} // namespace Quendal::Content
