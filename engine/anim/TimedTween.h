#pragma once

#include "engine/objects/Component.h"

#include <cstdint>

namespace Engine {

// The timing every tween shares: it runs for a set time on scaled time, from the frame after it
// starts, stands still while time does, and settles its object exactly at the end.
class TimedTween : public Component {
public:
    bool Running() const { return _running; }

    void OnAnimate() final;

protected:
    // Runs for `time` seconds from the next frame; a time of zero or less does not run at all.
    void Begin(float time);
    // Ends now and settles the object.
    void End();

    // Moves the object to where it stands at `progress`, from 0 up to (not reaching) 1.
    virtual void Apply(float progress) = 0;
    // Puts the object where it rests once the tween is over.
    virtual void Settle() = 0;

private:
    float _time = 0;
    float _elapsed = 0;
    bool _running = false;
    std::uint64_t _startFrame = 0;
};

} // namespace Engine
