#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace rt {

// Opened fonts by pixel size and outline width. Which font file labels use is a setting; the
// default is the DejaVu Sans Bold that Debian's fonts-dejavu-core installs.
class FontLibrary {
  public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static const std::string& FontPath();
    static void SetFontPath(std::string path);

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // nullptr when the font file cannot be opened (reported once per file and size).
    TTF_Font* Get(int pixelSize, int outline);

  private:
    // Looked up by a view of the path: finding a font opened before copies nothing.
    std::map<std::tuple<std::string, int, int>, TTF_Font*, std::less<>> fonts_;
};

}  // namespace rt
