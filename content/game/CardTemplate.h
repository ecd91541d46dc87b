#pragma once

#include "engine/objects/Template.h"

namespace Quendal::Content {

// The card that the factory clones: heads, 25 cells, the bingo button and both outcome panels.
Engine::Template MakeBingoCardTemplate();

} // namespace Quendal::Content
