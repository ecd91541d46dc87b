// The plainest SDL2 program that draws what a busy game screen draws: the same kind of renderer,
// the same font, and each frame 100 filled rectangles and 50 short texts. The benchmark script
// holds the game's figures against this one's, measured in the same run.
//
//   bingo_floor [--frames N] [--window] [--software] [--wait | --no-draw]
//
// Headless (the default) it draws with the software renderer into a 1920 x 1080 picture, as the
// game's --headless does. It prints one JSON line: start-up to the first presented frame, median
// and 99th-percentile frame time, and peak resident memory.
// --software: in a window, SDL's software renderer without trying an accelerated one (where the
// only GPU is emulated on the processor, as the game ends up drawing).
// --wait: draws one frame, then sleeps in SDL_WaitEvent until it is closed, as an idle screen should.
// --no-draw: each frame only handles events, for figures of a program that draws nothing.

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int Rectangles = 100;
constexpr int Texts = 50;
constexpr int FontSize = 40;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

std::string FontPath(const char* argv0) {
    if (const char* assets = std::getenv("BINGO_ASSETS"); assets && *assets)
        return std::string(assets) + "/Comfortaa-Bold.ttf";
    std::string self = argv0;
    const auto slash = self.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : self.substr(0, slash);
    return folder + "/../assets/Comfortaa-Bold.ttf";
}

struct Label {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

// Texts are rasterised once, as any SDL program keeps the labels it draws every frame.
Label MakeLabel(SDL_Renderer* renderer, TTF_Font* font, const std::string& text) {
    Label label;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface)
        return label;
    label.texture = SDL_CreateTextureFromSurface(renderer, surface);
    label.width = surface->w;
    label.height = surface->h;
    SDL_FreeSurface(surface);
    return label;
}

void DrawFrame(SDL_Renderer* renderer, const std::vector<Label>& labels, int frame) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 18, 23, 41, 255);
    SDL_RenderClear(renderer);
    // A 10 x 10 grid of cells about the size of a card's, a little of it moving each frame.
    for (int i = 0; i < Rectangles; ++i) {
        const int column = i % 10;
        const int row = i / 10;
        const SDL_Rect rect{100 + column * 175 + (i == frame % Rectangles ? 4 : 0), 80 + row * 95, 150, 80};
        SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(120 + column * 12),
                               static_cast<Uint8>(90 + row * 15), 200, 255);
        SDL_RenderFillRect(renderer, &rect);
    }
    for (int i = 0; i < Texts; ++i) {
        const Label& label = labels[static_cast<std::size_t>(i)];
        const int column = i % 10;
        const int row = (i / 10) * 2;
        const SDL_Rect rect{100 + column * 175 + (150 - label.width) / 2,
                            80 + row * 95 + (80 - label.height) / 2, label.width, label.height};
        SDL_SetTextureColorMod(label.texture, 30, 30, 50);
        SDL_RenderCopy(renderer, label.texture, nullptr, &rect);
    }
    SDL_RenderPresent(renderer);
}

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    const auto started = Clock::now();
    int frames = 300;
    bool window = false;
    bool software = false;
    bool wait = false;
    bool draw = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--window") == 0)
            window = true;
        else if (std::strcmp(argv[i], "--software") == 0)
            software = true;
        else if (std::strcmp(argv[i], "--wait") == 0)
            wait = true;
        else if (std::strcmp(argv[i], "--no-draw") == 0)
            draw = false;
        else {
            std::fprintf(stderr, "usage: %s [--frames N] [--window] [--software] [--wait | --no-draw]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!window) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    SDL_Window* sdlWindow = nullptr;
    SDL_Surface* picture = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (window) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "no display: %s\n", SDL_GetError());
            return 1;
        }
        sdlWindow = SDL_CreateWindow("Bingo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (software)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (sdlWindow && !software)
            renderer =
                SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (sdlWindow && !renderer)
            renderer = SDL_CreateRenderer(sdlWindow, -1, SDL_RENDERER_SOFTWARE);
    } else {
        picture = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (picture)
            renderer = SDL_CreateSoftwareRenderer(picture);
    }
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "no font engine: %s\n", TTF_GetError());
        return 1;
    }
    const std::string fontPath = FontPath(argv[0]);
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), FontSize);
    if (!font) {
        std::fprintf(stderr, "no font at %s: %s\n", fontPath.c_str(), TTF_GetError());
        return 1;
    }
    std::vector<Label> labels;
    const char letters[] = "BINGO";
    for (int i = 0; i < Texts; ++i)
        labels.push_back(
            MakeLabel(renderer, font, std::string(1, letters[i % 5]) + " " + std::to_string(i + 1)));

    std::vector<double> frameMilliseconds;
    double startupMilliseconds = 0;
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        const auto frameStart = Clock::now();
        if (draw || frame == 0)
            DrawFrame(renderer, labels, frame);
        const auto frameEnd = Clock::now();
        if (frame == 0)
            startupMilliseconds = Milliseconds(frameEnd - started);
        frameMilliseconds.push_back(Milliseconds(frameEnd - frameStart));
    }

    if (wait) {
        for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
                DrawFrame(renderer, labels, 0);
        }
    }

    std::sort(frameMilliseconds.begin(), frameMilliseconds.end());
    const double median = frameMilliseconds[frameMilliseconds.size() / 2];
    const double p99 =
        frameMilliseconds[std::min(frameMilliseconds.size() - 1, frameMilliseconds.size() * 99 / 100)];
    std::printf("{\"startup_ms\": %.3f, \"frame_ms_median\": %.4f, \"frame_ms_p99\": %.4f, \"frames\": %zu, "
                "\"peak_rss_kb\": %ld}\n",
                startupMilliseconds, median, p99, frameMilliseconds.size(), PeakResidentKilobytes());

    for (Label& label : labels)
        SDL_DestroyTexture(label.texture);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    if (picture)
        SDL_FreeSurface(picture);
    if (sdlWindow)
        SDL_DestroyWindow(sdlWindow);
    SDL_Quit();
    return 0;
}
