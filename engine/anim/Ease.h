#pragma once

namespace Engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack, InOutSine };

// Maps t in 0..1 to the eased progress.
float ApplyEase(Ease ease, float t);

} // namespace Engine
