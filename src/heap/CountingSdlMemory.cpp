// SDL's memory functions, counting every allocation of SDL and of the libraries built on it
// (SDL_image, SDL_ttf, SDL_mixer) in rt::HeapCounter's SDL count: they allocate with SDL_malloc,
// which operator new never sees. Installed while the program's statics are built, before
// anything calls into SDL, so that every block SDL frees went through the same functions. Linked
// with the counting allocator. A steady frame's SDL allocation can be traced (see HeapCounter).
#include <SDL.h>

#include "heap/AllocationTrace.hpp"
#include "runtime/core/HeapCounter.hpp"

namespace {

struct Original {
    SDL_malloc_func malloc = nullptr;
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
};

Original& Functions() {
    static Original original;
    return original;
}

void Count(std::size_t size) {
    rt::HeapCounter::CountSdlAllocation();
    if (rt::HeapCounter::TracesSdlAllocation()) TraceAllocation(size);
}

void* SDLCALL CountedMalloc(size_t size) {
    Count(size);
    return Functions().malloc(size);
}

void* SDLCALL CountedCalloc(size_t count, size_t size) {
    Count(count * size);
    return Functions().calloc(count, size);
}

// A reallocation may move the block: it counts as an allocation, shrinking or growing.
void* SDLCALL CountedRealloc(void* block, size_t size) {
    Count(size);
    return Functions().realloc(block, size);
}

void SDLCALL PassedFree(void* block) {
    Functions().free(block);
}

bool InstallCounting() {
    Original& original = Functions();
    SDL_GetOriginalMemoryFunctions(&original.malloc, &original.calloc, &original.realloc, &original.free);
    return SDL_SetMemoryFunctions(CountedMalloc, CountedCalloc, CountedRealloc, PassedFree) == 0;
}

const bool kInstalled = InstallCounting();

}  // namespace
