/*
 * Turns numbers into bar lengths in two steps: Show stores each one's share of the largest, and
 * Place multiplies the shares out to widths. Grow calls Place with a rising factor until the bars
 * are full.
 */
#include "game/menu/BarChartView.h"

#include "engine/anim/Ease.h"
#include "engine/objects/Object.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <string>

namespace Quendal::Code::Scripts {

void BarChartView::Show(const std::vector<int>& values) {
    int largest = 0;
    // Starting from 0 ignores negative numbers and leaves all shares at 0 when nothing is
    // positive, which avoids dividing by zero.
    for (const int value : values)
        largest = std::max(largest, value);
    _shares.assign(bars.size(), 0.0f);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const int value = i < values.size() ? std::max(values[i], 0) : 0;
        if (largest > 0)
            _shares[i] = static_cast<float>(static_cast<double>(value) / largest);
        if (Engine::Text* text = bars[i].valueText.Get())
            text->SetText(std::to_string(value));
    }
    StopRoutine(_growing);
    if (GetObject().ActiveInHierarchy())
        _growing = StartRoutine(Grow());
    else
        Place(1);
}

void BarChartView::Place(float grown) {
    for (std::size_t i = 0; i < bars.size() && i < _shares.size(); ++i) {
        Engine::Object* fill = bars[i].fill.Get();
        if (!fill)
            continue;
        fill->SetActive(_shares[i] > 0);
        Engine::Placement& placement = fill->GetPlacement();
        // With a full length of 200 and a shortest of 6, a share of 0.001 gives 6, not 0.2. The
        // growth factor comes last, so even short bars start from nothing.
        const float length = std::max(_shares[i] * fullLength, shortestLength) * grown;
        placement.SetSize({length, placement.Size().y});
    }
}

// On unscaled time, like the other page animations: nothing on the menu pauses it.
Engine::Routine BarChartView::Grow() {
    for (float t = 0; t < GrowSeconds; t += Engine::Time::UnscaledDeltaTime()) {
        Place(Engine::ApplyEase(Engine::Ease::OutCubic, t / GrowSeconds));
        co_await Engine::NextFrame{};
    }
    // The loop's last step falls short of 1.
    Place(1);
    _growing.Clear();
}

} // namespace Quendal::Code::Scripts
