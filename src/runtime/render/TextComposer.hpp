#pragma once

#if SKORRWIND_COMPOSES_TEXT

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/render/Blitter.hpp"

namespace rt {

// Lays out and draws texts in white on a see-through picture, pixel for pixel as SDL_ttf's
// TTF_RenderUTF8_Blended_Wrapped draws them with the same font file, size and outline: shaped by
// HarfBuzz, glyphs rasterised by FreeType with the same hinting and stroke, lines broken and
// aligned the same way, the glyphs' coverage OR-ed together. Each glyph is rasterised once per
// font, size and outline and kept; the positions of a text and its lines are worked out in lists
// kept between texts, so that composing a text made of glyphs seen before allocates nothing.
class TextComposer {
  public:
    enum class Align { Left, Center, Right };
    struct Layout {
        int pixelSize = 16;
        int outline = 0;    // pixels of stroke around every glyph
        int wrapWidth = 0;  // pixels; 0 breaks lines only at newlines
        Align align = Align::Left;
    };
    enum class Result {
        Composed,
        Empty,       // nothing to draw: SDL_ttf gives no picture either (an empty text, a zero width)
        Unsupported  // a font or glyph this composer does not draw (no file, colour or bitmap glyphs)
    };

    TextComposer();
    ~TextComposer();
    TextComposer(const TextComposer&) = delete;
    TextComposer& operator=(const TextComposer&) = delete;

    // Draws `text` into `image`'s pixels (ARGB), reusing its list; its runs are left alone.
    Result Compose(std::string_view text, const Layout& layout, Blitter::Image& image);
    // Opens the font and rasterises ahead the glyphs of digits, signs and capitals, so that
    // counters and numbers shown later rasterise nothing.
    void Prepare(int pixelSize, int outline);

  private:
    struct Glyph;
    struct Font;
    struct Placed {
        unsigned index;
        int x, y;  // 26.6
    };
    // What one line's shaping gives: its glyphs, their box and where drawing starts.
    struct Line {
        int width = 0, height = 0, xStart = 0, yStart = 0;
        bool ok = true;
    };
    // The measure a line break looks at: how many glyphs fit in `width`.
    struct Measure {
        int width = 0;
        int count = 0;  // filled by Shape
    };

    Font* FontFor(int pixelSize, int outline);
    const Glyph* MetricsOf(Font& font, unsigned index);
    const Glyph* PixelsOf(Font& font, unsigned index);
    // Shapes `text` into placed_ and gives its box; with `measure` set, stops where the line
    // passes measure->width (as TTF_MeasureUTF8), and fills it.
    Line Shape(Font& font, std::string_view text, Measure* measure);
    // Where each line of `text` starts and ends, broken as SDL_ttf breaks them.
    bool BreakLines(Font& font, std::string_view text, int wrapWidth);
    void DrawPlaced(Font& font, int xStart, int yStart, Blitter::Image& image, bool& supported);

    FT_Library library_ = nullptr;
    // Fonts of the font file in use (fontsPath_) by pixel size and outline; nullptr where one
    // cannot be opened.
    std::string fontsPath_;
    std::map<std::pair<int, int>, std::unique_ptr<Font>> fonts_;
    std::vector<Placed> placed_;
    struct LineSpan {
        size_t start, end;
    };
    std::vector<LineSpan> lines_;
};

}  // namespace rt

#endif  // SKORRWIND_COMPOSES_TEXT
