#pragma once

#include "engine/objects/Component.h"

#include <cstddef>
#include <vector>

namespace Quendal::Code::Infrastructure::Views {

// With auto-daub on, marks each called number on every card a moment after its call, exactly as a
// tap on its cell would; a card that takes no taps just then (showing a claim) is marked as soon
// as it takes them again. Claiming stays the player's.
class AutoDauber : public Engine::Component {
public:
    static constexpr float DelaySeconds = 0.6f;

    void OnFrame() override;

private:
    struct Pending {
        int number;
        float due;
    };

    void NoteNewCalls(const std::vector<int>& called);
    // True once no card has the number unmarked.
    static bool DaubEverywhere(int number);

    std::size_t _seen = 0;
    std::vector<Pending> _pending;
};

} // namespace Quendal::Code::Infrastructure::Views
