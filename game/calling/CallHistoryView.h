#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/objects/Component.h"
#include "engine/objects/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/BingoLetter.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Quendal::Code::Infrastructure::Views {

// Every ball called so far, grouped by letter and in call order within each letter, on a panel
// that opens while the game plays on: calls go on and the panel follows them.
class CallHistoryView : public Engine::Component {
public:
    // One ball's place in a column: its number and its place in the whole call order.
    struct Entry {
        Engine::ObjectRef root;
        Engine::Ref<Engine::Text> number;
        Engine::Ref<Engine::Text> order;
    };

    CallHistoryView();

    // Set by the scene: the panel (hidden until opened) and, for each letter, its entries from the
    // top (fifteen fit every ball of a letter).
    Engine::ObjectRef _panel;
    std::array<std::vector<Entry>, Models::BingoLettersCount> _columns;
    // Optional: how many balls were called, and the button sound.
    Engine::Ref<Engine::Text> _countText;
    Engine::Ref<Engine::AudioSource> _sound;

    bool IsOpen() const;
    void Open();
    void Close();
    void Toggle();

    void OnCreate() override;
    void OnFrame() override;

private:
    void Refresh();
    void PlaySound() const;

    // The number of calls the panel shows; a new call while it is open redraws it.
    std::size_t _shown = 0;
};

} // namespace Quendal::Code::Infrastructure::Views
