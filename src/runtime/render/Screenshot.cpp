#include "runtime/render/Screenshot.hpp"

#include <SDL_image.h>

#include "runtime/core/Log.hpp"
#include "runtime/core/OutputFile.hpp"
#include "runtime/render/Renderer.hpp"

namespace rt {
namespace {

// An SDL stream that appends what is written to a string: the picture is encoded in memory, then
// written to its file with every write checked (SDL's file streams do not report a failed close).
SDL_RWops* AppendingTo(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops*) -> Sint64 { return -1; };
    stream->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

bool Screenshot::Save(const Renderer& renderer, const std::string& file) {
    const SurfacePtr frame = renderer.ReadFrame();
    if (!frame) {
        Log::Error(std::string("the frame cannot be read for a screenshot: ") + SDL_GetError());
        return false;
    }
    std::string png;
    SDL_RWops* stream = AppendingTo(png);
    if (!stream || IMG_SavePNG_RW(frame.get(), stream, 1) != 0) {
        Log::Error("screenshot " + file + " cannot be made: " + IMG_GetError());
        return false;
    }
    std::string whyNot;
    if (!OutputFile::WriteWhole(file, png, whyNot)) {
        Log::Error("screenshot " + whyNot);
        return false;
    }
    return true;
}

}  // namespace rt
