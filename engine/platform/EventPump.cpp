/*
 * PumpPending drains SDL's queue through Handle, which sets the quit flag, asks the FramePresenter
 * for a redraw or passes pointer and back input on to InputSystem. Mouse and touch share one
 * pointer through _mouseDown and _fingerDown: whichever pressed first holds it, and the other is
 * ignored until the release.
 */
#include "engine/platform/EventPump.h"

#include "engine/platform/Display.h"
#include "engine/platform/FramePresenter.h"
#include "engine/ui/InputSystem.h"

#include <SDL.h>
#include <algorithm>

namespace Engine {

void EventPump::PumpPending() {
    // A world made or a scene loaded after the last resize still gets the canvas of this output.
    _display.RefreshOutputSize();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
}

bool EventPump::WaitForEvent(int timeoutMilliseconds) {
    // The null event pointer is what keeps the event queued; a timeout returns 0 and so gives
    // false.
    return SDL_WaitEventTimeout(nullptr, timeoutMilliseconds) == 1;
}

Vec2 EventPump::MouseToCanvas(int x, int y) const {
    // Mouse positions are in window points, which differ from pixels on high-DPI screens.
    int width = 1;
    int height = 1;
    // Without a window the output's own size stands in, so mouse positions then count as pixels.
    if (_display.Window())
        SDL_GetWindowSize(_display.Window(), &width, &height);
    else {
        const Vec2 output = _display.OutputSize();
        width = static_cast<int>(output.x);
        height = static_cast<int>(output.y);
    }
    // In a 1280 x 720 window a click at (640, 180) becomes (0.5, 0.25), whatever the pixel
    // density. The max keeps a zero size from dividing by zero.
    return _display.CanvasFromWindowFraction(
        {static_cast<float>(x) / static_cast<float>(std::max(width, 1)),
         static_cast<float>(y) / static_cast<float>(std::max(height, 1))});
}

void EventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        _quit = true;
        break;
    case SDL_WINDOWEVENT:
        // A press that is dragged out of the window keeps its pointer until it is released.
        if (event.window.event == SDL_WINDOWEVENT_LEAVE && !_mouseDown && !_fingerDown)
            InputSystem::PointerLeave();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESIZED)
            _display.RefreshOutputSize();
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED)
            _presenter.RequestRedraw();
        break;
    case SDL_RENDER_TARGETS_RESET:
        // Cached groups live in render targets, whose pixels are gone.
        _display.GetRenderer().DropLayers();
        _presenter.RequestRedraw();
        break;
    // Here the textures themselves are lost, not just the contents of render targets, so dropping
    // the layers would not be enough.
    case SDL_RENDER_DEVICE_RESET:
        _display.GetRenderer().ClearCaches();
        _presenter.RequestRedraw();
        break;
    case SDL_KEYDOWN:
        // Holding the key down sends repeats, which would otherwise go back several times.
        if (!event.key.repeat &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
            InputSystem::Back();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
            !_fingerDown) {
            _mouseDown = true;
            InputSystem::PointerDown(MouseToCanvas(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && !_fingerDown)
            InputSystem::PointerMove(MouseToCanvas(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        // Requiring _mouseDown drops the release of a press that was refused while a finger was
        // down.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
            _mouseDown = false;
            InputSystem::PointerUp(MouseToCanvas(event.button.x, event.button.y));
        }
        break;
    case SDL_FINGERDOWN:
        // SDL_MOUSE_TOUCHID marks touches that SDL makes out of mouse events. Finger positions
        // arrive as window fractions, so they skip MouseToCanvas.
        if (!_fingerDown && !_mouseDown && event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
            _fingerDown = true;
            _finger = event.tfinger.fingerId;
            InputSystem::PointerDown(_display.CanvasFromWindowFraction({event.tfinger.x, event.tfinger.y}));
        }
        break;
    case SDL_FINGERMOTION:
        if (_fingerDown && event.tfinger.fingerId == _finger)
            InputSystem::PointerMove(_display.CanvasFromWindowFraction({event.tfinger.x, event.tfinger.y}));
        break;
    case SDL_FINGERUP:
        // With finger 5 follow, finger 6 touching and lifting changes nothing, because its id
        // differs from _finger.
        if (_fingerDown && event.tfinger.fingerId == _finger) {
            _fingerDown = false;
            InputSystem::PointerUp(_display.CanvasFromWindowFraction({event.tfinger.x, event.tfinger.y}));
            // A lifted finger hovers over nothing.
            InputSystem::PointerLeave();
        }
        break;
    default:
        break;
    }
}

} // namespace Engine
