#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Quendal::Code::Infrastructure::Views {

// One cell of the called-numbers board.
class GeneratedNumberView : public Engine::Component {
public:
    // Set by the scene: the face of a called number.
    Engine::Color calledColor = Engine::Color::Red();

    void SetNumber(int number);
    // Lights the cell for good: white digits on red.
    void MarkAsGenerated();
    // The board's cells never take taps.
    void Disable();
    bool Generated() const { return _generated; }

    void OnCreate() override;

private:
    Engine::Ref<Engine::Text> _text;
    Engine::Ref<Engine::Button> _button;
    bool _generated = false;
};

} // namespace Quendal::Code::Infrastructure::Views
