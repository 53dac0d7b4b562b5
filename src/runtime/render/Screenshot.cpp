/*
 * Reads the renderer's last frame back into a surface owned here and writes it as a PNG; a failed
 * read returns early, since the writer needs a surface to encode.
 */
#include "runtime/render/Screenshot.hpp"

#include <SDL_image.h>

#include "runtime/core/Log.hpp"
#include "runtime/render/Renderer.hpp"

namespace rt {

bool Screenshot::Save(const Renderer& renderer, const std::string& file) {
    const SurfacePtr frame = renderer.ReadFrame();
    if (!frame) {
        Log::Error(std::string("the frame cannot be read for a screenshot: ") + SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(frame.get(), file.c_str()) != 0) {
        Log::Error("screenshot " + file + " cannot be written: " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace rt
