/*
 * Cycles through the pattern on the game clock: each switch hides all objects, then shows the
 * next.
 */
#include "game/menu/Pattern_Animation.h"

#include "engine/time/Time.h"
#include "game/menu/PageLinks.h"

using Quendal::Code::Scripts::PageLinks;

void Pattern_Animation::OnFirstFrame() {
    _startTime = Engine::Time::GameTime();
    HideAll();
}

void Pattern_Animation::OnFrame() {
    const float now = Engine::Time::GameTime();
    if (!(now > _startTime + SwitchSeconds)) {
        Engine::Time::WakeAt(_startTime + SwitchSeconds);
        return;
    }
    HideAll();
    _startTime = now;
    // With three objects _index stands at 3 after the last one; 3 > 2 starts again at 0.
    if (_index > static_cast<int>(pattern.size()) - 1)
        _index = 0;
    if (!pattern.empty())
        PageLinks::SetShown(pattern[static_cast<std::size_t>(_index)], true);
    ++_index;
}

void Pattern_Animation::HideAll() {
    for (const auto& object : pattern)
        PageLinks::SetShown(object, false);
}
