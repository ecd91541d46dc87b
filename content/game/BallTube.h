#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/objects/Template.h"

namespace Engine {
class Object;
}

namespace Quendal::Content {

// The upright tube of the six most recent balls at the right edge of the game scene: the newest
// ball comes into view at the head, each later ball rolls it one place down, and after the sixth
// place it rolls out of the foot and fades. Returns the tube's object (it bears the tube view).
Engine::Object& BuildBallTube(Engine::Object& parent);

// One ball: its letter's picture, the letter and number texts, the arrival sound and the animator
// that rolls it from place to place on "CurrentBallPosition".
Engine::Template MakeBallTemplate();

// States "Place0" ... "Place5" for the values 0 to 5 and "Leave" for 6, shared by every ball.
Engine::AnimatorControllerPtr BallAnimatorController();

} // namespace Quendal::Content
