/*
 * Feeds lists of strings through ExpectSame, which draws each with SDL_ttf and with the composer
 * and compares the results. The tests differ in where their strings come from and in which sizes,
 * outlines, wrap widths and alignments they combine. Opened fonts are shared by the whole suite,
 * since the same few are needed again and again, while each test gets a composer of its own that
 * keeps its state from one text to the next. SDL_ttf is started before the first font is opened
 * and shut down after the last is closed.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/render/FontLibrary.hpp"
#include "runtime/render/TextComposer.hpp"

// The composer must draw every text exactly as SDL_ttf's wrapped blended rendering does, with the
// same font: same picture size, same pixel in every place. Each case is drawn by both and the two
// compared byte for byte: the texts the shipped scenes and templates show, counters and signed
// numbers, wrapped and broken lines in each alignment, and texts with nothing or odd bytes in them,
// at the pixel sizes and outlines the game draws.
namespace {

using Align = rt::TextComposer::Align;

// The pixel size and outline pick the font, while wrap width and alignment apply to a single
// drawing. A wrap width of 0 means that lines break only at newlines.
struct Style {
    int pixelSize, outline, wrapWidth;
    Align align;
};

// Every "text" string in the shipped JSON files.
std::set<std::string> ShippedTexts() {
    std::set<std::string> texts;
    // A lambda cannot call itself by name, so it is passed to itself as the first argument.
    const auto walk = [&](const auto& self, const nlohmann::json& node) -> void {
        if (node.is_object()) {
            // A "text" that is not a string is not collected, but the loop below still goes into
            // it like any other value.
            if (auto it = node.find("text"); it != node.end() && it->is_string())
                texts.insert(it->get<std::string>());
            for (const auto& [key, value] : node.items())
                self(self, value);
        } else if (node.is_array()) {
            for (const auto& value : node)
                self(self, value);
        }
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SKORRWIND_ASSET_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, a file that does not parse gives a discarded value and is
        // passed over.
        const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
        if (!data.is_discarded()) walk(walk, data);
    }
    return texts;
}

class TextComposerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    // Fonts must be closed while SDL_ttf is still running, so the shutdown comes last. Entries may
    // be null where a font failed to open.
    static void TearDownTestSuite() {
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
        fonts_.clear();
        TTF_Quit();
    }

    static TTF_Font* FontOf(int pixelSize, int outline) {
        // A reference to the map's own slot, so the font opened below is stored for later calls.
        // After a failure the slot stays null, and the next call tries again.
        TTF_Font*& font = fonts_[{pixelSize, outline}];
        if (!font) {
            font = TTF_OpenFont(rt::FontLibrary::FontPath().c_str(), pixelSize);
            // The outline is a setting of the font itself, which is why it is part of the key:
            // each pair keeps a font that never has to be switched over.
            if (font) TTF_SetFontOutline(font, outline);
        }
        return font;
    }

    // Both drawings of `text`; a failure names the text, the style and the first pixel that differs.
    void ExpectSame(const std::string& text, const Style& style) {
        TTF_Font* font = FontOf(style.pixelSize, style.outline);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        const int align = style.align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                          : style.align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                         : TTF_WRAPPED_ALIGN_RIGHT;
        // Alignment is also kept in the font, and fonts are shared, so it is set before each
        // drawing; otherwise the previous case's alignment would still apply.
        TTF_SetFontWrappedAlign(font, align);
        SDL_Surface* expected = TTF_RenderUTF8_Blended_Wrapped(
            font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(style.wrapWidth));
        rt::Blitter::Image image;
        const auto result =
            composer_.Compose(text, {style.pixelSize, style.outline, style.wrapWidth, style.align}, image);
        const std::string what = "\"" + text + "\" size " + std::to_string(style.pixelSize) + " outline " +
                                 std::to_string(style.outline) + " wrap " + std::to_string(style.wrapWidth) +
                                 " align " + std::to_string(align);
        ++compared_;
        // Where SDL_ttf gives no surface, the composer must report an empty result and there are
        // no pixels to compare.
        if (!expected) {
            EXPECT_EQ(result, rt::TextComposer::Result::Empty) << what;
            return;
        }
        ASSERT_EQ(result, rt::TextComposer::Result::Composed) << what;
        // The loop below reads 32-bit pixels and compares them whole, alpha included, which only
        // makes sense in this format.
        ASSERT_EQ(expected->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(image.width, expected->w) << what;
        EXPECT_EQ(image.height, expected->h) << what;
        // Pixels are compared only when the sizes agree, since otherwise the same position could
        // lie outside one of the pictures.
        if (image.width == expected->w && image.height == expected->h) {
            for (int y = 0; y < expected->h; ++y) {
                // SDL rows are found by their pitch in bytes, which may include padding. The
                // composer's image has none, so its pixels are indexed by width alone.
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(expected->pixels) + static_cast<size_t>(y) * expected->pitch);
                for (int x = 0; x < expected->w; ++x) {
                    const Uint32 ours = image.pixels[static_cast<size_t>(y) * image.width + x];
                    if (ours != row[x]) {
                        ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << std::hex << ours
                                      << ", SDL_ttf gives " << row[x];
                        // Ends the outer loop as well, so a text that differs is reported once and
                        // not for each pixel.
                        y = expected->h;
                        break;
                    }
                }
            }
        }
        SDL_FreeSurface(expected);
    }

    // Static, so the fonts outlive the single tests and are released in TearDownTestSuite.
    static inline std::map<std::pair<int, int>, TTF_Font*> fonts_;
    rt::TextComposer composer_;
    int compared_ = 0;
};

// The pixel sizes and outlines the game draws texts at on a 540 x 960 screen and larger.
const std::vector<std::pair<int, int>> kSizes = {{16, 0}, {22, 0}, {22, 2}, {29, 0},  {29, 2}, {33, 2},
                                                 {38, 3}, {55, 2}, {62, 4}, {150, 4}, {9, 1}};

TEST_F(TextComposerTest, ShippedTextsLookAsSdlTtfDrawsThem) {
    const std::set<std::string> texts = ShippedTexts();
    ASSERT_GT(texts.size(), 20u);  // the assets were found
    // Each text is drawn at every size both unwrapped and wrapped at 300 pixels. The remaining
    // alignments follow below at one size only, which keeps the number of drawings down.
    for (const auto& [size, outline] : kSizes)
        for (const std::string& text : texts) {
            ExpectSame(text, {size, outline, 0, Align::Left});
            ExpectSame(text, {size, outline, 300, Align::Center});
        }
    for (const std::string& text : texts)
        for (Align align : {Align::Left, Align::Right})
            ExpectSame(text, {29, 2, 420, align});
}

TEST_F(TextComposerTest, CountersAndSignedNumbersLookAsSdlTtfDrawsThem) {
    std::vector<std::string> texts;
    // Every number up to 999 is drawn, so each pair of neighbouring digits occurs. Above that,
    // steps of 997 take a sample in which the last digit keeps changing: 1000, 1997, 2994.
    for (int n = 0; n < 1000; ++n)
        texts.push_back(std::to_string(n));
    for (int n = 1000; n < 100000; n += 997)
        texts.push_back(std::to_string(n));
    // The second sign is the true minus sign, U+2212, which takes three bytes in UTF-8, and not
    // the ASCII hyphen.
    for (int n = 1; n <= 60; ++n)
        for (const char* sign : {"+", "\u2212"})
            texts.push_back(std::string(sign).append(std::to_string(n)));
    for (const char* text : {"599 KM", "1290 KM", "BEST 1290 KM", "99999", "0:59", "12:00", "x3", "100%"})
        texts.push_back(text);
    for (const std::string& text : texts)
        for (const auto& [size, outline] :
             {std::pair{29, 0}, std::pair{29, 2}, std::pair{33, 2}, std::pair{55, 2}})
            ExpectSame(text, {size, outline, 0, Align::Left});
}

TEST_F(TextComposerTest, WrappedAndBrokenLinesLookAsSdlTtfDrawsThem) {
    const std::vector<std::string> texts = {
        "Press on the rocket and drag it: it follows your finger.",
        "one\ntwo\nthree",
        "a line\n\nafter an empty one",
        "ends with a newline\n",
        "\nstarts with one",
        "tabs\tand\tspaces   between  words",
        "carriage\rreturn and\r\nboth",
        "Averyveryverylongwordthatcannotbreakanywhereatall and more",
        "  leading and trailing spaces  ",
        "W",
    };
    // Makes 10 * 6 * 3 * 3 = 540 comparisons. The wrap widths run from 0, where only newlines
    // break, through 1, which is too narrow for a word, to 1000.
    for (const std::string& text : texts)
        for (int wrap : {0, 1, 40, 120, 260, 1000})
            for (Align align : {Align::Left, Align::Center, Align::Right})
                for (const auto& [size, outline] : {std::pair{22, 0}, std::pair{29, 2}, std::pair{44, 3}})
                    ExpectSame(text, {size, outline, wrap, align});
}

TEST_F(TextComposerTest, EmptyBlankAndUnknownTextsLookAsSdlTtfDrawsThem) {
    // Besides blank texts and symbols the font may lack, some entries are not valid UTF-8: a lead
    // byte followed by a bracket, two bytes that never occur in UTF-8, and a three-byte character
    // cut short. The last one starts with a byte order mark.
    const std::vector<std::string> texts = {
        "",
        " ",
        "   ",
        "\n",
        "\n\n",
        "\t",
        "\u2603",
        "\U0001F600",
        "a\U0001F600b",
        "\xC3(",
        "\xFF\xFE bytes",
        "\xE2\x82",
        "caf\u00E9 \u00D7 \u2026",
        "\xEF\xBB\xBFmark",
    };
    for (const std::string& text : texts)
        for (int wrap : {0, 100})
            for (Align align : {Align::Left, Align::Center, Align::Right})
                for (const auto& [size, outline] : {std::pair{22, 0}, std::pair{29, 2}})
                    ExpectSame(text, {size, outline, wrap, align});
}

TEST_F(TextComposerTest, GlyphsRasterisedAheadDrawTheSame) {
    // Glyphs made by Prepare are those a later text uses as they are.
    composer_.Prepare(29, 2);
    for (const char* text : {"1290 KM", "+15", "0"})
        ExpectSame(text, {29, 2, 0, Align::Left});
}

}  // namespace
