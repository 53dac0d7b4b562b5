#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace rt {

// Opened fonts by pixel size and outline width. Which font file labels use is a setting; the
// default is the one FontFinder finds (DejaVu Sans Bold), looked up once.
class FontLibrary {
  public:
    static const std::string& DefaultFontPath();
    static const std::string& FontPath();
    static void SetFontPath(std::string path);
    // Back to the default font after SetFontPath.
    static void UseDefaultFont();

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // nullptr when the font file cannot be opened (reported once per file and size).
    TTF_Font* Get(int pixelSize, int outline);

  private:
    // Orders keys by a view of their path, so that a font opened before is found by a view of it
    // and finding it copies nothing. (Tuples of a string and of a view do not compare with each
    // other in every standard library: both sides are made views first.)
    struct KeyOrder {
        using is_transparent = void;
        using View = std::tuple<std::string_view, int, int>;
        static View ViewOf(const auto& key) {
            return View(std::get<0>(key), std::get<1>(key), std::get<2>(key));
        }
        bool operator()(const auto& a, const auto& b) const { return ViewOf(a) < ViewOf(b); }
    };
    std::map<std::tuple<std::string, int, int>, TTF_Font*, KeyOrder> fonts_;
};

}  // namespace rt
