// Rasterises the game's icon into a square PNG of one size, with the SVG rasteriser the game draws
// its sprites and its window icon with:  skorrwind_icon ICON.svg SIZE OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ICON.svg SIZE OUT.png\n", argv[0]);
        return 2;
    }
    int size = 0;
    const char* end = argv[2] + std::strlen(argv[2]);
    if (std::from_chars(argv[2], end, size).ptr != end || size < 1 || size > 4096) {
        std::fprintf(stderr, "%s: the size is a whole number of pixels from 1 to 4096\n", argv[2]);
        return 2;
    }
    SDL_RWops* source = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* icon = source ? IMG_LoadSizedSVG_RW(source, size, size) : nullptr;
    if (source) SDL_RWclose(source);
    if (!icon) {
        std::fprintf(stderr, "%s: %s\n", argv[1], source ? IMG_GetError() : SDL_GetError());
        return 1;
    }
    const int saved = IMG_SavePNG(icon, argv[3]);
    SDL_FreeSurface(icon);
    if (saved != 0) {
        std::fprintf(stderr, "%s: %s\n", argv[3], IMG_GetError());
        return 1;
    }
    return 0;
}
