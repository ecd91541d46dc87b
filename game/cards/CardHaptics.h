#pragma once

namespace Quendal::Code::Infrastructure::Views {

// What a player feels under the finger, with the Haptics option on: a short tick for a daub, a
// longer, stronger pulse for a win.
class CardHaptics {
public:
    static constexpr float DaubStrength = 0.4f;
    static constexpr int DaubMilliseconds = 30;
    static constexpr float WinStrength = 1.0f;
    static constexpr int WinMilliseconds = 220;

    static void Daub();
    static void Win();
};

} // namespace Quendal::Code::Infrastructure::Views
