#pragma once

namespace Engine {
class Object;
}

namespace Quendal::Content {

// The board of all 75 numbers at the left edge: the B I N G O heads over five columns of fifteen
// cells, which the board's component clones from its cell template. Returns the board's object,
// tagged for the scene services.
Engine::Object& BuildCalledNumbersBoard(Engine::Object& parent);

} // namespace Quendal::Content
