// Preloaded into a program under measurement: notes the monotonic time at which its first frame
// was presented, so start-up is measured from exec, dynamic loading included, the same way for
// every program. The file named by BINGO_FIRST_PRESENT_FILE receives nanoseconds. With
// BINGO_PRESENTS_FILE, every present's time is written there too, one line each (frame pacing):
// the time it was asked for, since the window system's copy of the pixels then takes as long as
// the frame's changes are large.
// A window drawn in software may show its frame with SDL_UpdateWindowSurface(Rects) instead of
// SDL_RenderPresent; each of them counts as a present.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;

static long long Now(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static void Asked(void) {
    static FILE* every = NULL;
    static int everyOpened = 0;
    const long long now = Now();
    if (!everyOpened) {
        everyOpened = 1;
        const char* path = getenv("BINGO_PRESENTS_FILE");
        every = path ? fopen(path, "w") : NULL;
    }
    if (every) {
        fprintf(every, "%lld\n", now);
        fflush(every);
    }
}

static void Presented(void) {
    static int noted = 0;
    const long long now = Now();
    if (noted)
        return;
    noted = 1;
    const char* path = getenv("BINGO_FIRST_PRESENT_FILE");
    FILE* file = path ? fopen(path, "w") : NULL;
    if (!file)
        return;
    fprintf(file, "%lld\n", now);
    fclose(file);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*) = NULL;
    if (!real)
        *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    Asked();
    real(renderer);
    Presented();
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static int (*real)(SDL_Window*) = NULL;
    if (!real)
        *(void**)&real = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    Asked();
    const int result = real(window);
    Presented();
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static int (*real)(SDL_Window*, const SDL_Rect*, int) = NULL;
    if (!real)
        *(void**)&real = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    Asked();
    const int result = real(window, rects, count);
    Presented();
    return result;
}
