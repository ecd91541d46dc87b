#pragma once

#include <functional>
#include <memory>
#include <string>

struct SDL_Surface;

namespace Engine {

// A picture the game makes itself: an SVG document or a drawing routine, rasterised once at the
// size it is drawn and cached by the renderer. Copies share the picture; an empty Sprite is "none".
class Sprite {
public:
    // Draws the picture into a fresh ARGB8888 surface of the given pixel size.
    using Painter = std::function<SDL_Surface*(int width, int height)>;

    Sprite() = default;
    static Sprite FromSvg(std::string name, std::string svg, int width, int height);
    static Sprite FromPainter(std::string name, Painter painter, int width, int height);
    // An SVG written for the exact pixel size it is drawn at, so rounded corners and strokes keep
    // their shape however the picture is stretched.
    using SvgAtSize = std::function<std::string(int width, int height)>;
    static Sprite FromSvgAtSize(std::string name, SvgAtSize svgAtSize, int width, int height);
    // The same for a picture whose columns are all alike but for `sideWidth` pixels at either side
    // (a panel with rounded corners and a vertical gradient): drawn wide, it is rasterised with a
    // middle of MiddleWidth pixels only, and drawn as its sides with that middle repeated between
    // them. A wide panel then costs a fraction of the memory and of the rasterising.
    static Sprite FromSidedSvgAtSize(std::string name, SvgAtSize svgAtSize, int width, int height,
                                     int sideWidth);
    static constexpr int MiddleWidth = 128;
    // The same for a soft picture (gradients, large faint shapes): it is rasterised at `detail` of
    // the drawn size and drawn scaled up, which costs a fraction of the time and memory and looks
    // the same.
    static Sprite FromSoftSvgAtSize(std::string name, SvgAtSize svgAtSize, int width, int height,
                                    float detail);

    const std::string& Name() const;
    // The size to rasterise the picture at when it is drawn this large: smaller for a sided picture
    // drawn wide and for a soft one.
    struct Size {
        int width = 0;
        int height = 0;
    };
    Size MadeSize(int drawnWidth, int drawnHeight) const;
    int Width() const;
    int Height() const;
    explicit operator bool() const { return static_cast<bool>(_data); }
    bool operator==(const Sprite& other) const { return _data == other._data; }

    struct Data {
        std::string name;
        std::string svg;
        Painter painter;
        SvgAtSize svgAtSize;
        int width = 0;
        int height = 0;
        float detail = 1.0f;
        int sideWidth = 0;
    };
    const Data* GetData() const { return _data.get(); }

private:
    static Sprite FromData(Data data);

    std::shared_ptr<const Data> _data;
};

} // namespace Engine
