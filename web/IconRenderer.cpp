// Renders the game's logo (an SVG of its own art) into the square PNG icons a home screen shows:
//   icon-renderer LOGO.svg SIZE OUT.png [maskable]
// A maskable icon is filled to its edges with the logo's deep blue and the logo kept within the
// middle 80 %, the part every launcher's mask leaves.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
constexpr SDL_Color kBackground{13, 16, 52, 255};
constexpr double kMaskableSafeZone = 0.8;

int Fail(const std::string& what) {
    std::fprintf(stderr, "icon-renderer: %s: %s\n", what.c_str(), SDL_GetError());
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: icon-renderer LOGO.svg SIZE OUT.png [maskable]\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    const bool maskable = argc > 4 && std::string(argv[4]) == "maskable";
    if (size < 16 || size > 2048) return Fail("the size must be 16 to 2048 pixels");
    const int logoSize = maskable ? static_cast<int>(size * kMaskableSafeZone) : size;
    SDL_RWops* file = SDL_RWFromFile(argv[1], "rb");
    if (!file) return Fail(argv[1]);
    SDL_Surface* logo = IMG_LoadSizedSVG_RW(file, logoSize, logoSize);
    SDL_RWclose(file);
    if (!logo) return Fail(argv[1]);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return Fail("no room for the icon");
    const Uint32 fill = maskable ? SDL_MapRGBA(icon->format, kBackground.r, kBackground.g, kBackground.b, 255)
                                 : SDL_MapRGBA(icon->format, 0, 0, 0, 0);
    SDL_FillRect(icon, nullptr, fill);
    SDL_Rect where{(size - logo->w) / 2, (size - logo->h) / 2, logo->w, logo->h};
    SDL_SetSurfaceBlendMode(logo, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(logo, nullptr, icon, &where);
    const int written = IMG_SavePNG(icon, argv[3]);
    SDL_FreeSurface(logo);
    SDL_FreeSurface(icon);
    return written == 0 ? 0 : Fail(argv[3]);
}
