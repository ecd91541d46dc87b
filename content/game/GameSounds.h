#pragma once

#include "content/sound/Sounds.h"

namespace Quendal::Content {

// The game scene's sounds, synthesised once and shared by every load of the scene.
const Code::Content::Sounds& GameSounds();

} // namespace Quendal::Content
