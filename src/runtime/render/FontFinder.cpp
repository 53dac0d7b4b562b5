/*
 * Asks fontconfig for a bold, upright, scalable font of the wanted family and settles for the
 * closest match, logging a warning when the family differs. The browser build skips the search and
 * returns a fixed path. Failure gives an empty path and a reason in `whyNot`, which success leaves
 * untouched.
 */
#include "runtime/render/FontFinder.hpp"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include "runtime/core/Log.hpp"

namespace rt {
namespace {
#ifdef __EMSCRIPTEN__
// Where the page packs the font.
constexpr const char* kPackedFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
#else
// The family of a font fontconfig matched, for the log.
std::string FamilyOf(FcPattern* font) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch) return "?";
    return reinterpret_cast<const char*>(family);
}

// The file of the best match for the pattern in `config`; empty when there is none.
std::string MatchedFile(FcConfig* config, FcPattern* pattern) {
    // Both substitutions change `pattern` in place and must precede FcFontMatch, which needs the
    // configuration's rules and the defaults filled in.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(config, pattern, &result);
    if (!font) return "";
    FcChar8* file = nullptr;
    std::string path;
    // `file` points into memory `font` owns, so the path is copied before the pattern is
    // destroyed.
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    // A match may be any installed font, so its family name is compared; a differing style alone
    // gives no warning.
    if (!path.empty() && FamilyOf(font) != FontFinder::kFamily)
        Log::Warning(std::string(FontFinder::kFamily) + " " + FontFinder::kStyle +
                     " is not installed (Debian: fonts-dejavu-core); texts are drawn in " + FamilyOf(font) +
                     " instead");
    FcPatternDestroy(font);
    return path;
}
#endif
}  // namespace

std::string FontFinder::Find(std::string& whyNot) {
#ifdef __EMSCRIPTEN__
    (void)whyNot;
    return kPackedFont;
#else
    // This configuration belongs to the caller, so each path past the null check must destroy it.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        whyNot = "fontconfig cannot read its configuration, so no font can be found";
        return "";
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    const std::string file = MatchedFile(config, pattern);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (file.empty())
        whyNot = std::string("no font is installed for texts (Debian: fonts-dejavu-core)");
    else
        Log::Info("Font: " + file);
    return file;
#endif
}

}  // namespace rt
