#include "runtime/render/FontLibrary.hpp"

#include <optional>

#include "runtime/core/Log.hpp"
#include "runtime/render/FontFinder.hpp"

namespace rt {
namespace {
std::string Found() {
    std::string whyNot;
    std::string path = FontFinder::Find(whyNot);
    if (path.empty()) Log::Error("texts cannot be drawn: " + whyNot);
    return path;
}

// The font file chosen instead of the default one, if any.
std::optional<std::string>& Chosen() {
    static std::optional<std::string> chosen;
    return chosen;
}
}  // namespace

const std::string& FontLibrary::DefaultFontPath() {
    static const std::string found = Found();
    return found;
}

const std::string& FontLibrary::FontPath() {
    return Chosen() ? *Chosen() : DefaultFontPath();
}
void FontLibrary::SetFontPath(std::string path) {
    Chosen() = std::move(path);
}
void FontLibrary::UseDefaultFont() {
    Chosen().reset();
}

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) Log::Error(std::string("text cannot be drawn: ") + TTF_GetError());
    // Looking the font up reads the system's font configuration, tens of milliseconds: here, as
    // the drawing is set up, rather than within the first frame's time for texts.
    DefaultFontPath();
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
