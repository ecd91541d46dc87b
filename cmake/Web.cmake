# The browser build (scripts/build web), with the libraries of scripts/web-deps.
# HarfBuzz's installed CMake files name Threads::Threads; the browser build has no threads.
if(NOT TARGET Threads::Threads)
    add_library(Threads::Threads INTERFACE IMPORTED)
endif()
# C++ exceptions, which the engine's fault handling relies on, are off by default there.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions)
add_compile_definitions(BINGO_MIXER_LINKED)
# Debian's emcc finds its JavaScript tools (acorn) among Debian's node modules, also when the
# machine's node is another one.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
