/*
 * Lays out texts and draws them into a pixel image with FreeType and HarfBuzz. Compose gets the
 * font from FontFor, shapes the whole text to measure it, has BreakLines put the line spans in
 * lines_, then shapes and draws line by line. Shape leaves its glyph positions in placed_ and
 * overwrites those of the call before, so DrawPlaced has to follow the Shape of its own line.
 * Glyph boxes and coverage are kept per font and made on first use, or by Prepare for common
 * characters. An Unsupported result can leave the image partly drawn, and the caller must not use
 * it.
 */
#include "runtime/render/TextComposer.hpp"

#if SKORRWIND_COMPOSES_TEXT

#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb-ft.h>

#include <algorithm>
#include <cstring>

#include "runtime/render/FontLibrary.hpp"

namespace rt {
namespace {

// 26.6 fixed point to whole pixels, rounding down and up.
int Floor26(long v) {
    // Masking clears the six fraction bits and so rounds down for negative values too: -70 becomes
    // -128 and then -2, where a plain division would give -1.
    return static_cast<int>((v & -64) / 64);
}
int Ceil26(long v) {
    // 100, a little over one and a half pixels, becomes 163 and gives 2; an exact 64 becomes 127
    // and stays 1.
    return Floor26(v + 63);
}

constexpr Uint32 kReplacement = 0xFFFD;
constexpr Uint32 kByteOrderMark = 0xFEFF, kByteOrderMarkSwapped = 0xFFFE;
// The colour of every pixel, its alpha the coverage: white, so that drawing can tint it.
constexpr Uint32 kWhite = 0x00FFFFFF;
// The characters rasterised with a font ahead: counters, signed numbers, timers and capital labels.
// Other glyphs are rasterised when a text first needs them (most labels are made ahead anyway).
constexpr std::string_view kCommonCharacters = " 0123456789+-\u2212\u00D7.,:%/!?ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// One character of `text` from `at` and how many bytes it takes, decoded leniently: a broken
// sequence gives U+FFFD and ends before the first byte that does not continue it.
Uint32 NextCharacter(std::string_view text, size_t at, size_t& length) {
    // `at` must lie inside the text, as the first byte is read unchecked. The bytes C3 97 give 3
    // from the lead, then (3 << 6) | 0x17 = 0xD7, with a length of 2.
    const auto* p = reinterpret_cast<const Uint8*>(text.data()) + at;
    size_t left = text.size() - at;
    const size_t available = left;
    Uint32 ch = kReplacement;
    int more = 0;
    // The lead byte tells how many bytes follow and holds the top bits. A continuation byte with
    // no lead matches no branch and stays U+FFFD with a length of 1.
    if (p[0] >= 0xFC) {
        if ((p[0] & 0xFE) == 0xFC) ch = p[0] & 0x01, more = 5;
    } else if (p[0] >= 0xF8) {
        if ((p[0] & 0xFC) == 0xF8) ch = p[0] & 0x03, more = 4;
    } else if (p[0] >= 0xF0) {
        if ((p[0] & 0xF8) == 0xF0) ch = p[0] & 0x07, more = 3;
    } else if (p[0] >= 0xE0) {
        if ((p[0] & 0xF0) == 0xE0) ch = p[0] & 0x0F, more = 2;
    } else if (p[0] >= 0xC0) {
        if ((p[0] & 0xE0) == 0xC0) ch = p[0] & 0x1F, more = 1;
    } else if ((p[0] & 0x80) == 0) {
        ch = p[0];
    }
    --left;
    while (more > 0 && left > 0) {
        ++p;
        if ((p[0] & 0xC0) != 0x80) {
            ch = kReplacement;
            break;
        }
        ch = (ch << 6) | (p[0] & 0x3F);
        --left;
        --more;
    }
    // Also replaced are sequences cut off by the end of the text, surrogate halves, and values
    // past the end of Unicode, which the longer forms can reach.
    if (more > 0 || (ch >= 0xD800 && ch <= 0xDFFF) || ch == 0xFFFE || ch == 0xFFFF || ch > 0x10FFFF)
        ch = kReplacement;
    length = available - left;
    return ch;
}

// Characters as SDL counts them: bytes that do not continue a sequence.
int CharacterCount(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(),
                                          [](char c) { return (static_cast<Uint8>(c) & 0xC0) != 0x80; }));
}

}  // namespace

struct TextComposer::Glyph {
    // The box the layout uses, from the glyph's unstroked outline.
    int boxLeft = 0, boxTop = 0, boxWidth = 0, boxRows = 0;
    // Set as soon as rasterising is tried, so a glyph that failed is not tried again; `supported`
    // holds the outcome.
    bool rasterised = false;
    bool supported = true;
    // The coverage drawn: `width` x `rows` bytes, its top left at (left, -top) from the pen.
    int left = 0, top = 0, width = 0, rows = 0;
    std::vector<Uint8> coverage;
};

struct TextComposer::Font {
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;
    int outline = 0;
    int ascent = 0, height = 0, lineSkip = 0;
    bool prepared = false;  // common glyphs rasterised
    std::unordered_map<unsigned, Glyph> glyphs;

    // The shaper uses the face without owning it, so it goes first. The null checks serve a font
    // that FontFor gives up half made.
    ~Font() {
        if (buffer) hb_buffer_destroy(buffer);
        if (shaper) hb_font_destroy(shaper);
        if (face) FT_Done_Face(face);
    }
};

TextComposer::TextComposer() {
    // Without the library FontFor returns nullptr and every text that is not empty comes out as
    // Unsupported.
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    // Room for long texts made once, so that a text's positions and lines never grow in play.
    placed_.reserve(256);
    lines_.reserve(32);
}

TextComposer::~TextComposer() {
    // The faces have to go before the library they were made from, so this cannot be left to the
    // member's own destructor.
    fonts_.clear();
    if (library_) FT_Done_FreeType(library_);
}

namespace {

// The Unicode character map SDL_ttf picks: UCS-4 first, else any other Unicode one.
void PickCharacterMap(FT_Face face) {
    // Platform 3 with encoding 10 is the Windows UCS-4 map, which also reaches characters above
    // U+FFFF.
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if (map->platform_id == 3 && map->encoding_id == 10) {
            FT_Set_Charmap(face, map);
            return;
        }
    }
    // Platform 3 with encoding 1 stops at U+FFFF, and with encoding 0 is a symbol map. If nothing
    // matches, the map FreeType chose when opening the face stays.
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if ((map->platform_id == 3 && (map->encoding_id == 1 || map->encoding_id == 0)) ||
            (map->platform_id == 2 && map->encoding_id == 1) || map->platform_id == 0) {
            FT_Set_Charmap(face, map);
            return;
        }
    }
}

}  // namespace

TextComposer::Font* TextComposer::FontFor(int pixelSize, int outline) {
    const std::string& path = FontLibrary::FontPath();
    // A new font path drops every font, and with them all Font and Glyph pointers handed out
    // before. Compose and Prepare therefore fetch the font anew on each call.
    if (path != fontsPath_) {
        fonts_.clear();
        fontsPath_ = path;
    }
    const std::pair<int, int> key(pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    // The slot is made before loading, so a font that fails stays there as null and later calls
    // return that without opening the file again, until the path changes.
    std::unique_ptr<Font>& slot = fonts_[key];
    if (!library_) return nullptr;
    auto font = std::make_unique<Font>();
    // Scalable faces only: fixed-size bitmap fonts are sized differently by SDL_ttf.
    if (FT_New_Face(library_, path.c_str(), 0, &font->face) != 0 || !FT_IS_SCALABLE(font->face))
        return nullptr;
    FT_Face face = font->face;
    PickCharacterMap(face);
    font->shaper = hb_ft_font_create(face, nullptr);
    // Shaped with the advances of the hinted glyphs drawn.
    hb_ft_font_set_load_flags(font->shaper, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
    // A resolution of 0 means 72 dpi, where a point is a pixel, and the size is in 26.6: 24 pixels
    // are passed as 1536.
    if (FT_Set_Char_Size(face, 0, pixelSize * 64, 0, 0) != 0) return nullptr;
    // The shaper was made before the face had this size, so it has to be told to read the scale
    // again.
    hb_ft_font_changed(font->shaper);
    font->buffer = hb_buffer_create();
    hb_buffer_pre_allocate(font->buffer, 256);
    const FT_Fixed scale = face->size->metrics.y_scale;
    // The scale turns font units into 26.6 pixels. An ascender of 1900 in a font of 2048 units per
    // em is 22.3 pixels at size 24, and gives 23. The descender is negative below the baseline, so
    // subtracting it adds its depth.
    font->ascent = Ceil26(FT_MulFix(face->ascender, scale));
    font->height = Ceil26(FT_MulFix(face->ascender - face->descender, scale));
    font->lineSkip = Ceil26(FT_MulFix(face->height, scale));
    font->outline = outline;
    font->glyphs.reserve(static_cast<size_t>(std::min<FT_Long>(face->num_glyphs, 512)));
    slot = std::move(font);
    return slot.get();
}

// Loads the glyph without rendering it, which is enough for measuring. The pointer stays valid
// while more glyphs are added, since an unordered_map does not move its elements. A failed load
// gives nullptr and is not remembered.
const TextComposer::Glyph* TextComposer::MetricsOf(Font& font, unsigned index) {
    if (auto it = font.glyphs.find(index); it != font.glyphs.end()) return &it->second;
    if (FT_Load_Glyph(font.face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return nullptr;
    const FT_GlyphSlot slot = font.face->glyph;
    Glyph glyph;
    glyph.boxLeft = slot->bitmap_left;
    glyph.boxTop = slot->bitmap_top;
    glyph.boxRows = static_cast<int>(slot->bitmap.rows);
    glyph.boxWidth = static_cast<int>(slot->bitmap.width);
    if (glyph.boxLeft == 0 && glyph.boxTop == 0 && glyph.boxRows == 0 && glyph.boxWidth == 0) {
        // Older FreeType leaves the box to be found from the metrics.
        const FT_Glyph_Metrics& m = slot->metrics;
        // The left edge is rounded down and the right edge up, so the box covers the whole glyph:
        // a bearing of 90 and a width of 500 run from pixel 1 to 10, a box 9 wide.
        const int minX = Floor26(m.horiBearingX), maxX = Ceil26(m.horiBearingX + m.width);
        const int maxY = Floor26(m.horiBearingY), minY = maxY - Ceil26(m.height);
        glyph.boxLeft = minX;
        glyph.boxTop = maxY;
        glyph.boxRows = maxY - minY;
        glyph.boxWidth = maxX - minX;
    }
    return &font.glyphs.emplace(index, std::move(glyph)).first->second;
}

const TextComposer::Glyph* TextComposer::PixelsOf(Font& font, unsigned index) {
    // The glyph lies in this font's own map, which is not const, so the cast may be written
    // through.
    Glyph* glyph = const_cast<Glyph*>(MetricsOf(font, index));
    if (!glyph || glyph->rasterised) return glyph;
    glyph->rasterised = true;
    if (FT_Load_Glyph(font.face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL | FT_LOAD_COLOR) != 0) {
        glyph->supported = false;
        return glyph;
    }
    const FT_GlyphSlot slot = font.face->glyph;
    FT_Glyph stroked = nullptr;
    const FT_Bitmap* bitmap = nullptr;
    // A glyph that does not come as an outline, such as an embedded bitmap, cannot be stroked, and
    // makes any text containing it Unsupported.
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) {
        glyph->supported = false;
        return glyph;
    }
    if (font.outline > 0) {
        FT_Stroker stroker = nullptr;
        if (FT_Get_Glyph(slot, &stroked) != 0 || FT_Stroker_New(library_, &stroker) != 0) {
            if (stroked) FT_Done_Glyph(stroked);
            glyph->supported = false;
            return glyph;
        }
        // The radius is in 26.6 as well: an outline of 2 pixels is 128.
        FT_Stroker_Set(stroker, font.outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // The last argument frees the glyph that the result replaces, as it does in
        // FT_Glyph_To_Bitmap below, so `stroked` remains the one glyph to free.
        FT_Glyph_Stroke(&stroked, stroker, 1);
        FT_Stroker_Done(stroker);
        if (FT_Glyph_To_Bitmap(&stroked, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
            FT_Done_Glyph(stroked);
            glyph->supported = false;
            return glyph;
        }
        const auto* rendered = reinterpret_cast<FT_BitmapGlyph>(stroked);
        bitmap = &rendered->bitmap;
        glyph->left = rendered->left;
        glyph->top = rendered->top;
    } else {
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
            glyph->supported = false;
            return glyph;
        }
        bitmap = &slot->bitmap;
        glyph->left = slot->bitmap_left;
        glyph->top = slot->bitmap_top;
    }
    const bool gray = bitmap->pixel_mode == FT_PIXEL_MODE_GRAY,
               mono = bitmap->pixel_mode == FT_PIXEL_MODE_MONO;
    glyph->supported = gray || mono;
    glyph->width = static_cast<int>(bitmap->width);
    glyph->rows = glyph->width == 0 ? 0 : static_cast<int>(bitmap->rows);
    if (glyph->supported) {
        glyph->coverage.assign(static_cast<size_t>(glyph->width) * glyph->rows, 0);
        for (int y = 0; y < glyph->rows; ++y) {
            // The pitch can be more than the width, so rows are copied one at a time into coverage
            // without padding.
            const Uint8* from = bitmap->buffer + static_cast<ptrdiff_t>(y) * bitmap->pitch;
            Uint8* to = glyph->coverage.data() + static_cast<size_t>(y) * glyph->width;
            if (gray) {
                std::memcpy(to, from, static_cast<size_t>(glyph->width));
            } else {
                // One bit a pixel, the highest first: x = 10 tests 0x20 in the second byte.
                for (int x = 0; x < glyph->width; ++x)
                    to[x] = (from[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
            }
        }
    }
    // Not earlier: with an outline, `bitmap` points into this glyph.
    if (stroked) FT_Done_Glyph(stroked);
    return glyph;
}

// Shapes `text` as one left-to-right line, newlines included, into placed_, and returns its size
// and where its pen starts. With `measure` it stops once the width is reached and stores how many
// characters fit, so the Line it returns is then good only for its `ok`.
TextComposer::Line TextComposer::Shape(Font& font, std::string_view text, Measure* measure) {
    Line line;
    placed_.clear();
    hb_buffer_t* buffer = font.buffer;
    hb_buffer_clear_contents(buffer);
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_shape(font.shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
    // The bounds begin with the pen's start and the full font height, so a line of low glyphs is
    // no shorter than others.
    int minX = 0, maxX = 0, minY = 0, maxY = font.height;
    long x = 0, y = 0;
    int fitting = 0;
    for (unsigned g = 0; g < count; ++g) {
        const Glyph* glyph = MetricsOf(font, info[g].codepoint);
        if (!glyph) {
            line.ok = false;
            return line;
        }
        const long penX = x + position[g].x_offset;
        // The baseline lies `ascent` pixels below the top of the line. HarfBuzz counts offsets
        // upwards and the image counts rows downwards, hence the minus.
        const long penY = y + static_cast<long>(font.ascent) * 64 - position[g].y_offset;
        x += position[g].x_advance;
        y += position[g].y_advance;
        placed_.push_back({info[g].codepoint, static_cast<int>(penX), static_cast<int>(penY)});
        const int left = Floor26(penX) + glyph->boxLeft, top = Floor26(penY) - glyph->boxTop;
        minX = std::min(minX, left);
        maxX = std::max(maxX, left + glyph->boxWidth);
        minY = std::min(minY, top);
        maxY = std::max(maxY, top + glyph->boxRows);
        if (measure) {
            // Both outline margins count. For a limit of 100, widths of 40, 80 and 100 make three
            // glyphs fit, and 40, 80 and 110 make two; either way the loop ends at the third.
            const int width = std::max(maxX, Floor26(x)) - minX + 2 * font.outline;
            if (width <= measure->width) ++fitting;
            if (width >= measure->width) break;
        }
    }
    // Every glyph fitting counts the text's characters, as a line break counts them.
    if (measure) measure->count = fitting == static_cast<int>(count) ? CharacterCount(text) : fitting;
    // The pen's last position counts too, so trailing spaces widen the line though they draw
    // nothing.
    maxX = std::max(maxX, Floor26(x));
    // A glyph reaching 3 pixels left of the pen's start moves the start right by 3, plus the
    // outline, so that it is not cut off.
    line.xStart = (minX < 0 ? -minX : 0) + font.outline;
    line.yStart = (minY < 0 ? -minY : 0) + font.outline;
    line.width = maxX - minX;
    // A width of 0 gets no margins, because Compose takes it to mean that there is nothing to
    // draw.
    if (line.width != 0) line.width += 2 * font.outline;
    line.height = maxY - minY + 2 * font.outline;
    return line;
}

bool TextComposer::BreakLines(Font& font, std::string_view text, int wrapWidth) {
    lines_.clear();
    // A line ends at a newline (not part of it) or where the next begins.
    size_t at = 0;
    const size_t end = text.size();
    do {
        size_t lastBreak = end + 1;  // none yet
        const size_t start = at;
        size_t lineEnd = end;
        Measure measure{wrapWidth, 0};
        // Without a wrap width the count stays 0, which `characters` cannot equal after its first
        // step, so only newlines end a line.
        if (wrapWidth > 0) {
            if (!Shape(font, text.substr(start), &measure).ok) return false;
            // A wrap width narrower than the first glyph still puts one character on the line.
            // With 0 the limit below would not be met, and the line would run on to a newline or
            // the end of the text.
            if (measure.count == 0) measure.count = 1;
        }
        int characters = 0;
        bool endedByNewline = false;
        while (at < end) {
            size_t length = 0;
            const Uint32 c = NextCharacter(text, at, length);
            at += length;
            if (c == kByteOrderMark || c == kByteOrderMarkSwapped) continue;
            ++characters;
            const bool breaks = wrapWidth > 0 ? (c == ' ' || c == '\t' || c == '\r' || c == '\n') : c == '\n';
            if (breaks) {
                // The break comes after the space, which stays at the end of its line.
                lastBreak = at;
                if (c == '\n' || c == '\r') {
                    lineEnd = at - 1;
                    endedByNewline = true;
                    break;
                }
            }
            if (characters == measure.count) break;
        }
        // Goes back to the last space when the limit fell inside a word: in "ab cd" with 4
        // characters fitting, `at` returns from 4 to 3 and the lines are "ab " and "cd". A word
        // with no space before it on the line is cut at the limit, and text read to its end is not
        // taken back.
        if (lastBreak != end + 1 && at < end) at = lastBreak;
        if (!endedByNewline) lineEnd = at;
        lines_.push_back({start, lineEnd});
    } while (at < end);
    return true;
}

void TextComposer::DrawPlaced(Font& font, int xStart, int yStart, Blitter::Image& image, bool& supported) {
    for (const Placed& placed : placed_) {
        const Glyph* glyph = PixelsOf(font, placed.index);
        if (!glyph || !glyph->supported) {
            supported = false;
            return;
        }
        const int x0 = xStart + Floor26(placed.x) + glyph->left;
        const int y0 = yStart + Floor26(placed.y) - glyph->top;
        // Clipped to the image, as a line can be wider than it and its offset negative: with x0 at
        // -3 the first three columns are skipped.
        const int fromX = std::max(0, -x0), toX = std::min(glyph->width, image.width - x0);
        const int fromY = std::max(0, -y0), toY = std::min(glyph->rows, image.height - y0);
        for (int gy = fromY; gy < toY; ++gy) {
            const Uint8* coverage = glyph->coverage.data() + static_cast<size_t>(gy) * glyph->width;
            // Compose has filled the image with transparent white, so only the alpha is set. Where
            // glyphs overlap their coverage is joined by OR, so equal values do not add up.
            Uint32* row = image.pixels.data() + static_cast<size_t>(y0 + gy) * image.width + x0;
            for (int gx = fromX; gx < toX; ++gx)
                row[gx] |= static_cast<Uint32>(coverage[gx]) << 24;
        }
    }
}

TextComposer::Result TextComposer::Compose(std::string_view text, const Layout& layout,
                                           Blitter::Image& image) {
    // Texts end at a NUL, as C strings do.
    text = text.substr(0, text.find('\0'));
    if (text.empty() || layout.pixelSize <= 0 || layout.wrapWidth < 0) return Result::Empty;
    Font* font = FontFor(layout.pixelSize, layout.outline);
    if (!font) return Result::Unsupported;
    // Shaped once as a single line to learn the height of a line, the width if it does not break,
    // and whether there is anything to draw.
    const Line whole = Shape(*font, text, nullptr);
    if (!whole.ok) return Result::Unsupported;
    if (whole.width == 0) return Result::Empty;
    if (!BreakLines(*font, text, layout.wrapWidth)) return Result::Unsupported;
    const int lineCount = static_cast<int>(lines_.size());
    int width = whole.width;
    if (layout.wrapWidth == 0) {
        if (lineCount > 1) {
            width = 0;
            for (const LineSpan& span : lines_) {
                // Without wrapping, the widest line sets the width of the image.
                const Line line = Shape(*font, text.substr(span.start, span.end - span.start), nullptr);
                if (line.ok) width = std::max(width, line.width);
            }
        }
    } else if (lineCount <= 1 && layout.align == Align::Left) {
        // A single left-aligned line takes only the width it needs, while the rest take the whole
        // wrap width, against which they are aligned. For a wrap width of 200 and a text of 120,
        // left gives an image of 120; centre gives 200 and starts the line at 100 - 60 = 40.
        width = std::min(layout.wrapWidth, width);
    } else {
        width = layout.wrapWidth;
    }
    if (width == 0) return Result::Empty;
    // The first line gets its full height and each further one a line skip: a height of 28 with a
    // skip of 30 and three lines gives 30 + 60 = 90.
    const int height = std::max(whole.height, font->lineSkip) + font->lineSkip * (lineCount - 1);
    image.width = width;
    image.height = height;
    image.redBlueSwapped = false;
    // Every pixel starts with an alpha of 0, and the image's earlier room is used again where it
    // is enough.
    image.pixels.assign(static_cast<size_t>(width) * height, kWhite);
    bool supported = true;
    for (int i = 0; i < lineCount && supported; ++i) {
        const LineSpan& span = lines_[static_cast<size_t>(i)];
        const Line line = Shape(*font, text.substr(span.start, span.end - span.start), nullptr);
        if (!line.ok) return Result::Unsupported;
        int offset = 0;
        if (layout.align == Align::Right)
            offset = width - line.width;
        else if (layout.align == Align::Center)
            offset = width / 2 - line.width / 2;
        DrawPlaced(*font, line.xStart + offset, line.yStart + i * font->lineSkip, image, supported);
    }
    return supported ? Result::Composed : Result::Unsupported;
}

void TextComposer::Prepare(int pixelSize, int outline) {
    Font* font = FontFor(pixelSize, outline);
    if (!font || font->prepared) return;
    font->prepared = true;
    for (size_t at = 0; at < kCommonCharacters.size();) {
        size_t length = 0;
        const Uint32 c = NextCharacter(kCommonCharacters, at, length);
        at += length;
        // The index comes from the character map without shaping, so a glyph that shaping puts in
        // its place is still rasterised on first use. A character the font lacks gives index 0,
        // its missing-glyph sign. Failures are only noted in the glyph.
        PixelsOf(*font, FT_Get_Char_Index(font->face, c));
    }
}

}  // namespace rt

#endif  // SKORRWIND_COMPOSES_TEXT
