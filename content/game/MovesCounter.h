#pragma once

namespace Engine {
class Object;
}

namespace Quendal::Content {

// The balls-left counter above the tube: a small panel with the label "BALLS LEFT" over the number
// that the moves text component keeps up to date.
Engine::Object& BuildMovesCounter(Engine::Object& parent);

} // namespace Quendal::Content
