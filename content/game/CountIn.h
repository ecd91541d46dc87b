#pragma once

namespace Engine {
class Object;
}

namespace Quendal::Code::Scripts {
class ReadySteadyGoView;
}

namespace Quendal::Content {

// The Ready / Steady / Go count-in across the middle of the table; the game controller hides it
// when the scene starts and shows it once the cards are dealt.
Code::Scripts::ReadySteadyGoView& BuildCountIn(Engine::Object& parent);

} // namespace Quendal::Content
