// The browser build's only: natively SDL shows the frames.
#ifdef __EMSCRIPTEN__
#include "runtime/render/CanvasPresenter.hpp"

#include <emscripten.h>

namespace rt {

namespace {

// An ARGB word as the RGBA bytes of a little-endian machine, opaque: a canvas shows the frame as
// the window would, with nothing behind it showing through.
Uint32 CanvasPixel(Uint32 argb) {
    return (argb & 0x0000ff00u) | ((argb >> 16) & 0xffu) | ((argb & 0xffu) << 16) | 0xff000000u;
}

}  // namespace

bool CanvasPresenter::Show(const SDL_Surface& frame) {
    const size_t width = static_cast<size_t>(frame.w);
    rgba_.resize(width * static_cast<size_t>(frame.h));
    for (int y = 0; y < frame.h; ++y) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame.pixels) +
                                                           static_cast<size_t>(y) * frame.pitch);
        Uint32* to = rgba_.data() + static_cast<size_t>(y) * width;
        for (size_t x = 0; x < width; ++x)
            to[x] = CanvasPixel(from[x]);
    }
    // The picture is a view of the game's memory, made again each frame: the memory may have grown
    // (and moved) since the last one.
    // clang-format off
    return EM_ASM_INT({
        var canvas = Module['canvas'];
        if (canvas.width !== $1 || canvas.height !== $2) return 0;
        var context = canvas.getContext('2d');
        if (!context) return 0;
        context.putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, $0, $1 * $2 * 4), $1, $2), 0, 0);
        return 1;
    }, rgba_.data(), frame.w, frame.h) != 0;
    // clang-format on
}

}  // namespace rt
#endif
