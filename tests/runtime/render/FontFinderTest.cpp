#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>

#include "runtime/render/FontFinder.hpp"
#include "runtime/render/FontLibrary.hpp"

namespace {

// fontconfig finds DejaVu Sans Bold (fonts-dejavu-core, which the game depends on) wherever the
// system keeps it, and the labels use it unless told otherwise.
TEST(FontFinderTest, FindsDejaVuSansBoldAndTheLabelsUseIt) {
    std::string whyNot;
    const std::string file = rt::FontFinder::Find(whyNot);
    ASSERT_FALSE(file.empty()) << whyNot;
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(file.c_str(), 20);
    ASSERT_TRUE(font) << file << ": " << TTF_GetError();
    EXPECT_STREQ(TTF_FontFaceFamilyName(font), rt::FontFinder::kFamily);
    EXPECT_STREQ(TTF_FontFaceStyleName(font), rt::FontFinder::kStyle);
    TTF_CloseFont(font);
    TTF_Quit();
    EXPECT_EQ(rt::FontLibrary::DefaultFontPath(), file);
    rt::FontLibrary::SetFontPath("/elsewhere.ttf");
    rt::FontLibrary::UseDefaultFont();
    EXPECT_EQ(rt::FontLibrary::FontPath(), file);
}

}  // namespace
