#pragma once

#include "engine/core/Vec3.h"
#include "engine/objects/Template.h"

namespace Engine {
class Object;
}

namespace Quendal::Content {

// The card that the factory clones: heads, 25 cells, the bingo button and both outcome panels.
Engine::Template MakeBingoCardTemplate();
// The texts of a card that the deal shows, hidden, at a card's size in a layout of that scale: all
// 75 numbers and the five letters, made ahead of the deal, which had made them in its own frame.
Engine::Object& BuildCardTextsAhead(Engine::Object& parent, Engine::Vec3 scale);

} // namespace Quendal::Content
