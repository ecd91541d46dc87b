#include "engine/core/FreedMemory.h"

// Any C library header says which library it is.
#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Engine {

void FreedMemory::Return() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace Engine
