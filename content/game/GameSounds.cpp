/*
 * Builds the shared sounds on the first call, not at startup.
 */
#include "content/game/GameSounds.h"

namespace Quendal::Content {

const Code::Content::Sounds& GameSounds() {
    static const Code::Content::Sounds sounds;
    return sounds;
}

} // namespace Quendal::Content
