/*
 * Names the horizontal and vertical positions that text can be aligned to.
 */
#pragma once

namespace Engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

} // namespace Engine
