#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace Engine {

class World;

// Where the game is shown: a resizable, high-DPI window "Bingo" with an accelerated, vsynced
// renderer (software when no accelerated one opens, or where the GPU would be an emulation), or, headless, a
// software renderer drawing into an offscreen 1920 x 1080 picture. Construct it before anything else starts
// SDL, so that headless the dummy drivers are chosen before SDL_Init.
class Display {
public:
    enum class Mode { Window, Headless };
    static constexpr int WindowWidth = 1280;
    static constexpr int WindowHeight = 720;
    static constexpr int HeadlessWidth = 1920;
    static constexpr int HeadlessHeight = 1080;

    // Throws std::runtime_error when the window or the renderer cannot be made.
    explicit Display(Mode mode, int headlessWidth = HeadlessWidth, int headlessHeight = HeadlessHeight);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Sets SDL_VIDEODRIVER and SDL_AUDIODRIVER to "dummy"; call before SDL_Init.
    static void UseDummyDrivers();

    bool Headless() const { return _mode == Mode::Headless; }
    bool VSync() const { return _vsync; }
    SDL_Window* Window() const { return _window; }
    Renderer& GetRenderer() { return *_renderer; }
    const Renderer& GetRenderer() const { return *_renderer; }
    Vec2 OutputSize() const { return _renderer->Mapping().OutputSize(); }

    // Reads the output size in pixels and fits the canvas to it (World::SetCanvasSize of the
    // current world). True when the size changed.
    bool RefreshOutputSize();
    // A point given as fractions of the window (0..1 from the top-left) on the canvas.
    Vec2 CanvasFromWindowFraction(Vec2 fraction) const;

    // Draws the world's scene into the back buffer.
    void Draw(const World& world);
    void Present();
    // Saves the drawn frame as PNG; call after Draw and before Present. False (and an error line)
    // when it cannot be read or written.
    bool Screenshot(const std::string& path);

private:
    void OpenWindow();
    // Starts SDL's video and opens the window; throws when either fails.
    void StartVideoAndWindow();
    void OpenOffscreen(int width, int height);

    Mode _mode;
    SDL_Window* _window = nullptr;
    SDL_Surface* _offscreen = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<Renderer> _renderer;
    bool _videoStarted = false;
    bool _vsync = false;
};

} // namespace Engine
