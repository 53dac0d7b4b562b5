#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/core/Assets.hpp"
#include "runtime/render/Camera.hpp"
#include "runtime/render/RenderFixture.hpp"
#include "runtime/render/Screenshot.hpp"
#include "runtime/render/Sprite.hpp"

namespace {

const std::filesystem::path kGallery =
    std::filesystem::path(__FILE__).parent_path() / "data" / "gallery.json";

// The mean colour of the 5 x 5 pixels about a point of a picture.
Rgb MeanAround(const SDL_Surface& argb, int x, int y) {
    int sum[3] = {0, 0, 0};
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const auto* row = static_cast<const Uint8*>(argb.pixels) + (y + dy) * argb.pitch;
            const Uint32 p = reinterpret_cast<const Uint32*>(row)[x + dx];
            for (int c = 0; c < 3; ++c)
                sum[c] += static_cast<int>((p >> (16 - 8 * c)) & 0xff);
        }
    return {sum[0] / 25, sum[1] / 25, sum[2] / 25};
}

// How the rasteriser draws the middle of a picture on its own at the given size, over a
// background colour.
Rgb MiddleOf(const std::string& spriteName, int width, int height, Rgb under) {
    const rt::Sprite sprite = rt::Sprite::Load(spriteName);
    SDL_RWops* source =
        SDL_RWFromConstMem(sprite.SvgText().data(), static_cast<int>(sprite.SvgText().size()));
    rt::SurfacePtr picture(IMG_LoadSizedSVG_RW(source, width, height));
    SDL_RWclose(source);
    rt::SurfacePtr over(
        SDL_CreateRGBSurfaceWithFormat(0, picture->w, picture->h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(over.get(), nullptr, SDL_MapRGB(over->format, under.r, under.g, under.b));
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(picture.get(), nullptr, over.get(), nullptr);
    return MeanAround(*over, over->w / 2, over->h / 2);
}

class GalleryTest : public RenderFixture {
  protected:
    void SetUp() override {
        const std::optional<std::string> scene = rt::Assets::ReadText(kGallery);
        ASSERT_TRUE(scene) << kGallery;
        h.LoadScene(*scene, "Gallery");
        // Half a second: the sparks have spread out a little.
        h.Frames(29);
        Draw();
    }
};

// The scene of every kind of thing drawn: sprites, the rope, sparks, labels, a bar, a slider and
// two buttons. Its picture goes to the test's temporary directory for people to look at.
TEST_F(GalleryTest, DrawsTheSpritesWhereTheyStandOverTheBackground) {
    const std::string file = testing::TempDir() + "gallery.png";
    ASSERT_TRUE(rt::Screenshot::Save(*render.Target(), file));
    const Rgb space{13, 16, 52};
    rt::SurfacePtr frame = render.Target()->ReadFrame();
    struct Placed {
        const char* sprite;
        rt::Vec2 at;
        int width, height;  // its size on this screen, 75 pixels a unit
    };
    for (const Placed& p :
         {Placed{"meteor_small_3", {2.4f, 3.6f}, 45, 45}, Placed{"rocket", {0, 0.2f}, 68, 113}}) {
        const rt::Vec2 s = rt::Camera::Main()->WorldToScreenPoint(p.at);
        const Rgb drawn = MeanAround(*frame, static_cast<int>(s.x), static_cast<int>(s.y));
        const Rgb expected = MiddleOf(p.sprite, p.width, p.height, space);
        // The drawn sprite comes from a raster a size step larger, scaled down: a few steps off.
        EXPECT_TRUE(drawn.Near(expected, 16))
            << p.sprite << ": " << drawn << " where " << expected << " was expected";
    }
    for (const rt::Vec2 empty : {rt::Vec2{-3.0f, -5.5f}, rt::Vec2{3.0f, -0.5f}, rt::Vec2{-0.5f, 5.0f}})
        EXPECT_TRUE(PixelAtWorld(empty).Near(space, 2))
            << "at " << empty.x << ", " << empty.y << PixelAtWorld(empty);
    EXPECT_TRUE(PixelAtWorld({0.3f, -1.25f}).Near({230, 207, 154}, 4))
        << "the rope" << PixelAtWorld({0.3f, -1.25f});
}

TEST_F(GalleryTest, TheScreenshotFileHoldsTheFrame) {
    const std::string file = testing::TempDir() + "gallery_readback.png";
    ASSERT_TRUE(rt::Screenshot::Save(*render.Target(), file));
    rt::SurfacePtr loaded(IMG_Load(file.c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    rt::SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_EQ(argb->w, 540);
    ASSERT_EQ(argb->h, 960);
    for (const rt::Vec2 world : {rt::Vec2{0, 0.2f}, rt::Vec2{-1.8f, 3.2f}, rt::Vec2{3.0f, -5.5f}}) {
        const rt::Vec2 s = rt::Camera::Main()->WorldToScreenPoint(world);
        const auto* row = static_cast<const Uint8*>(argb->pixels) + static_cast<int>(s.y) * argb->pitch;
        const Uint32 p = reinterpret_cast<const Uint32*>(row)[static_cast<int>(s.x)];
        EXPECT_EQ((Rgb{static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                       static_cast<int>(p & 0xff)}),
                  PixelAt(s));
    }
    std::filesystem::remove(file);
}

TEST_F(GalleryTest, AFileThatCannotBeWrittenIsReported) {
    rt::LogCapture log;
    EXPECT_FALSE(rt::Screenshot::Save(*render.Target(), "/no/such/dir/x.png"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, rt::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("/no/such/dir/x.png"), std::string::npos) << log.Lines()[0].text;
}

}  // namespace
