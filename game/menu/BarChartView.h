#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"
#include "engine/ui/Text.h"

#include <vector>

namespace Quendal::Code::Scripts {

// A small chart of bars side by side on their tracks: each bar's length shows its number against the
// largest of them, and the bars grow to their lengths as the chart is shown.
class BarChartView : public Engine::Component {
public:
    struct Bar {
        // Anchored at the left of its track; the chart sets its width.
        Engine::ObjectRef fill;
        Engine::Ref<Engine::Text> valueText;
    };

    static constexpr float GrowSeconds = 0.45f;

    // Set by the scene.
    std::vector<Bar> bars;
    float fullLength = 0;
    // A bar above zero is never shorter than this, so a 1 beside a 1,000 still shows.
    float shortestLength = 0;

    // One number per bar, in the bars' order; missing numbers count as 0.
    void Show(const std::vector<int>& values);
    // The length each bar is growing to, as a share of the full length.
    const std::vector<float>& Shares() const { return _shares; }

private:
    void Place(float grown);
    Engine::Routine Grow();

    std::vector<float> _shares;
    Engine::RoutineHandle _growing;
};

} // namespace Quendal::Code::Scripts
