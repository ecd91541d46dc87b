#pragma once

#include <SDL_rect.h>
#include <cstddef>

namespace Engine {

struct DisplayList;
class SpriteCache;
class TextCache;

// A page with its own opaque copy of the background over the whole output (the setup page over the
// main menu) hides everything recorded before it. Those pictures and texts would be made, resolved
// and compared every frame for nothing; they are left out of the list before it is prepared.
class CoveredCommands {
public:
    // Removes the pictures, texts and fills recorded before the last picture that paints every
    // pixel of `output`: an opaque one already made, copied unclipped, unflipped and fully opaque.
    // Cached groups stay (their textures are shared with what the list says later). The pictures
    // and texts removed that are made already are kept as used, so the caches hold what they held
    // with them drawn; those not made are not made. Returns how many commands went.
    static std::size_t Cull(DisplayList& list, const SDL_Rect& output, SpriteCache& sprites,
                            TextCache& texts);
};

} // namespace Engine
