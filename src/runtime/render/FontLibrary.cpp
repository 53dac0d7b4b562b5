/*
 * Opens fonts on first request and keeps them open until the library is destroyed. The path is one
 * static setting shared by all instances and is part of the key, so changing it affects later Get
 * calls and leaves fonts already opened in place.
 */
#include "runtime/render/FontLibrary.hpp"

#include "runtime/core/Log.hpp"

namespace rt {
namespace {
std::string& Path() {
    static std::string path = FontLibrary::kDefaultFontPath;
    return path;
}
}  // namespace

const std::string& FontLibrary::FontPath() {
    return Path();
}
void FontLibrary::SetFontPath(std::string path) {
    Path() = std::move(path);
}

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) Log::Error(std::string("text cannot be drawn: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed while SDL_ttf is still running, so before TTF_Quit.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* FontLibrary::Get(int pixelSize, int outline) {
    const auto key = std::make_tuple(std::string_view(FontPath()), pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(FontPath().c_str(), pixelSize);
    if (!font)
        Log::Error("font " + FontPath() + " cannot be opened: " + TTF_GetError());
    else
        TTF_SetFontOutline(font, outline);
    // A failure is stored as nullptr too, so asking again neither retries the file nor logs twice.
    fonts_.emplace(std::make_tuple(FontPath(), pixelSize, outline), font);
    return font;
}

}  // namespace rt
