#pragma once

namespace Engine {
class Object;
}

namespace Quendal::Content {

// The call history: a button beside the pause button opens, in the board's place, a panel of
// every ball called so far under the B I N G O heads, each letter's balls in call order with
// their place in the whole order. Its view, with the button sound, goes under `services`.
void BuildCallHistory(Engine::Object& table, Engine::Object& services);

} // namespace Quendal::Content
