#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"

#include <vector>

// A decoration that shows its objects one at a time, each for a little over two seconds.
class Pattern_Animation : public Engine::Component {
public:
    static constexpr float SwitchSeconds = 2.0f;

    // Set by the scene.
    std::vector<Engine::ObjectRef> pattern;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void HideAll();

    float _startTime = 0;
    int _index = 0;
};
