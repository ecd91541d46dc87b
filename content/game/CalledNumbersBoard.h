#pragma once

#include "engine/core/Vec2.h"

namespace Engine {
class Object;
}

namespace Quendal::Content {

// Where the board stands, from the left edge; the call history opens in its place.
inline constexpr Engine::Vec2 BoardSize{290, 1056};
inline constexpr float BoardInset = 6;
// The centre of column 0..4 (B..O) from the board's centre.
float BoardColumnX(int column);
// The five lettered balls over the columns, in a row named "Heads" centred at `y`.
Engine::Object& BuildBoardHeads(Engine::Object& board, float y);

// The board of all 75 numbers at the left edge: the B I N G O heads over five columns of fifteen
// cells, which the board's component clones from its cell template. Returns the board's object,
// tagged for the scene services.
Engine::Object& BuildCalledNumbersBoard(Engine::Object& parent);
// The board's numbers and letters, hidden, at the sizes the board draws them: where the game is
// chosen, so that they are made before the game scene's first frame, which had made all 80.
Engine::Object& BuildBoardTextsAhead(Engine::Object& parent);

} // namespace Quendal::Content
