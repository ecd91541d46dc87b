#include "engine/platform/Display.h"

#include "engine/core/ChangeTracker.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/objects/World.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

namespace {

// Every byte the encoder writes goes through here, so that a short write (a full disk) is seen:
// the encoder itself does not look.
struct CheckedFile {
    std::FILE* file = nullptr;
    int error = 0;
};

size_t WriteChecked(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* target = static_cast<CheckedFile*>(stream->hidden.unknown.data1);
    const size_t written = std::fwrite(data, size, count, target->file);
    if (written != count && target->error == 0)
        target->error = errno != 0 ? errno : EIO;
    return written;
}

// Written aside and renamed over the target once whole: a failed save leaves no half a picture.
bool SavePng(SDL_Surface& picture, const std::string& path, std::string& why) {
    const std::string unfinished = path + ".unfinished";
    CheckedFile target{std::fopen(unfinished.c_str(), "wb")};
    if (!target.file) {
        why = std::strerror(errno);
        return false;
    }
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        std::fclose(target.file);
        std::remove(unfinished.c_str());
        why = SDL_GetError();
        return false;
    }
    stream->write = WriteChecked;
    stream->hidden.unknown.data1 = &target;
    const bool encoded = IMG_SavePNG_RW(&picture, stream, 0) == 0;
    SDL_FreeRW(stream);
    if (std::fclose(target.file) != 0 && target.error == 0)
        target.error = errno;
    if (encoded && target.error == 0 && std::rename(unfinished.c_str(), path.c_str()) != 0)
        target.error = errno;
    if (encoded && target.error == 0)
        return true;
    why = target.error != 0 ? std::strerror(target.error) : SDL_GetError();
    std::remove(unfinished.c_str());
    return false;
}

// The name of an OpenGL renderer that is a processor emulation of a GPU (Mesa's llvmpipe, softpipe
// or swrast, as on a machine without a graphics card), else "". Reads the context that the
// renderer made current.
std::string EmulatedGpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0 ||
        !SDL_GL_GetCurrentContext())
        return "";
    constexpr unsigned GlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GlRenderer) : nullptr;
    if (!name)
        return "";
    const std::string gpu(reinterpret_cast<const char*>(name));
    for (const char* emulation : {"llvmpipe", "softpipe", "swrast"})
        if (gpu.find(emulation) != std::string::npos)
            return gpu;
    return "";
}

// True on a desktop whose OpenGL can only be an emulation on the processor: no GPU device node
// (as in a container or under a virtual X server on a machine without a graphics card), or
// software OpenGL asked for. Mesa would load and start its emulation just to be dropped.
bool NoGpuDevice() {
#ifdef __linux__
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (std::string(driver) != "x11" && std::string(driver) != "wayland"))
        return false;
    if (const char* software = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); software && *software && *software != '0')
        return true;
    std::error_code error;
    for (const char* device : {"/dev/dri", "/dev/nvidiactl", "/dev/nvidia0"})
        if (std::filesystem::exists(device, error) || error)
            return false;
    return true;
#else
    return false;
#endif
}

// Pictures, cached layers and band drawings are large and come and go with scenes. Left to itself
// glibc raises its threshold for handing such blocks straight back to the system each time one is
// freed, after which they stay in the heap: every scene change would grow the process. And each
// worker thread that draws pictures or texts would get a heap of its own, which keeps what it
// freed: two are shared by all of them (1-2 MB less at the session's peak, start-up unchanged).
void TuneTheAllocator() {
#ifdef __GLIBC__
    static const bool done = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1 && mallopt(M_ARENA_MAX, 2) == 1;
    (void)done;
#endif
}
} // namespace

void Display::UseDummyDrivers() {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

Display::Display(Mode mode, int headlessWidth, int headlessHeight) : _mode(mode) {
    TuneTheAllocator();
    if (mode == Mode::Headless)
        OpenOffscreen(headlessWidth, headlessHeight);
    else
        OpenWindow();
    _renderer = std::make_unique<Renderer>(_sdlRenderer);
    // Headless runs (scripts, tests, screenshots) show the same frames every run: the pictures a
    // first frame drew coarsely are refined by the next frame, not whenever the workers are done.
    if (mode == Mode::Headless)
        _renderer->Sprites().SetRefinedByNextFrame(true);
    // SDL's software renderer draws into a picture that keeps its pixels between frames, so a
    // frame need only redraw what changed; GPU back buffers do not keep them.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_sdlRenderer, &info) == 0 && info.name && std::string(info.name) == "software") {
        _renderer->SetRedrawsChangesOnly(true);
        _renderer->SetSoftwareDrawing(true);
        if (_offscreen)
            _renderer->SetOutputPicture(_offscreen);
    }
    RefreshOutputSize();
}

void Display::StartVideoAndWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("No display available: ") + SDL_GetError());
    _videoStarted = true;
    _window = SDL_CreateWindow(Context::Current().GetIdentity().windowTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, WindowWidth, WindowHeight,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _videoStarted = false;
        throw std::runtime_error("Window could not be opened: " + error);
    }
}

void Display::OpenWindow() {
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    StartVideoAndWindow();
    if (NoGpuDevice()) {
        // OpenGL could only be emulated on the processor: do not load it at all.
        Log::Info("No GPU device; drawing in software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else if (_sdlRenderer =
                   SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
               !_sdlRenderer) {
        Log::Info(std::string("No accelerated renderer (") + SDL_GetError() + "), drawing in software");
    } else if (const std::string emulated = EmulatedGpu(_sdlRenderer); !emulated.empty()) {
        // A GPU emulated on the processor costs several times what SDL's own software drawing does
        // (its threads wake for every frame), and so does presenting through it. Its threads and
        // memory stay with the window system's connection until video is stopped, so the window is
        // made again on a new one.
        Log::Info("The renderer is " + emulated + ", an emulated GPU; drawing in software");
        SDL_DestroyRenderer(_sdlRenderer);
        _sdlRenderer = nullptr;
        SDL_DestroyWindow(_window);
        _window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _videoStarted = false;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        StartVideoAndWindow();
    }
    if (!_sdlRenderer)
        _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_sdlRenderer) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(_window);
        _window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _videoStarted = false;
        throw std::runtime_error("Renderer could not be made: " + error);
    }
    // SDL's software renderer reports the vsync it was asked for, but its present never waits for
    // the display: the loop must pace itself.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_sdlRenderer, &info) == 0)
        _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && std::string(info.name) != "software";
}

void Display::OpenOffscreen(int width, int height) {
    UseDummyDrivers();
    _offscreen = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_offscreen)
        throw std::runtime_error(std::string("Offscreen picture could not be made: ") + SDL_GetError());
    _sdlRenderer = SDL_CreateSoftwareRenderer(_offscreen);
    if (!_sdlRenderer) {
        SDL_FreeSurface(_offscreen);
        _offscreen = nullptr;
        throw std::runtime_error(std::string("Software renderer could not be made: ") + SDL_GetError());
    }
}

Display::~Display() {
    _renderer.reset();
    if (_sdlRenderer)
        SDL_DestroyRenderer(_sdlRenderer);
    if (_offscreen)
        SDL_FreeSurface(_offscreen);
    if (_window)
        SDL_DestroyWindow(_window);
    if (_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Display::RefreshOutputSize() {
    int width = 0;
    int height = 0;
    if (_offscreen) {
        width = _offscreen->w;
        height = _offscreen->h;
    } else if (SDL_GetRendererOutputSize(_sdlRenderer, &width, &height) != 0) {
        SDL_GetWindowSize(_window, &width, &height);
    }
    const Vec2 before = _renderer->Mapping().OutputSize();
    const bool changed = before.x != static_cast<float>(width) || before.y != static_cast<float>(height);
    if (changed)
        _renderer->SetOutputSize(width, height);
    if (World::HasCurrent() && World::Current().CanvasSize() != _renderer->Mapping().CanvasSize())
        World::Current().SetCanvasSize(_renderer->Mapping().CanvasSize());
    if (changed)
        ChangeTracker::Mark();
    return changed;
}

Vec2 Display::CanvasFromWindowFraction(Vec2 fraction) const {
    return _renderer->Mapping().FractionToCanvas(fraction);
}

void Display::Draw(const World& world) {
    _renderer->Draw(world.CurrentScene());
}

void Display::Present() {
    // A window drawn in software shows only what the frame redrew: the rest of its picture is the
    // same, and handing the whole picture to the window system each frame costs more than drawing it.
    if (_window && _renderer->RedrewPartly() && SDL_RenderFlush(_sdlRenderer) == 0) {
        const std::vector<SDL_Rect>& rects = _renderer->Redrawn();
        if (rects.empty() ||
            SDL_UpdateWindowSurfaceRects(_window, rects.data(), static_cast<int>(rects.size())) == 0)
            return;
    }
    SDL_RenderPresent(_sdlRenderer);
}

bool Display::Screenshot(const std::string& path) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(_sdlRenderer, &width, &height) != 0) {
        Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) {
        Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    bool saved = SDL_RenderReadPixels(_sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels,
                                      picture->pitch) == 0;
    std::string why = saved ? std::string() : SDL_GetError();
    if (saved)
        saved = SavePng(*picture, path, why);
    if (!saved)
        Log::Error("Screenshot " + path + " could not be saved: " + why);
    SDL_FreeSurface(picture);
    return saved;
}

} // namespace Engine
