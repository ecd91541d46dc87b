#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

// One on/off option of the settings page: a tap flips the stored option, and the switch shows it.
class OptionSwitch : public Engine::Component {
public:
    OptionSwitch();

    // Set by the scene: the option's name (as PlayerOptions knows it) and what shows its state.
    std::string option;
    Engine::Ref<Engine::Text> stateText;
    Engine::Ref<Engine::Image> face;
    Engine::Sprite onFace;
    Engine::Sprite offFace;

    static constexpr const char* OnText = "ON";
    static constexpr const char* OffText = "OFF";

    void Toggle();
    void Show();
    bool IsOn() const;

    void OnCreate() override;
};
