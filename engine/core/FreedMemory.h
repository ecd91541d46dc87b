#pragma once

namespace Engine {

// Memory the process freed, handed back to the system.
class FreedMemory {
public:
    // glibc keeps small freed blocks in its heap for reuse: the pages of a picture or text dropped
    // between blocks still in use stay resident until they are given back here (2 MB at a game's
    // peak). Walks the whole heap: 0.3 ms on average in a game. Does nothing with other libraries.
    static void Return();
};

} // namespace Engine
