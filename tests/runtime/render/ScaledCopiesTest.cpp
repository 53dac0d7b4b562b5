#include "runtime/render/ScaledCopies.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A picture of one colour, its runs found as a drawn picture's are.
rt::Blitter::Image Solid(int width, int height, Uint32 argb) {
    rt::Blitter::Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, argb);
    image.FindRuns();
    return image;
}

SDL_Rect Whole(const rt::Blitter::Image& image) {
    return {0, 0, image.width, image.height};
}

bool AllOf(const rt::Blitter::Image& image, Uint32 argb) {
    return std::all_of(image.pixels.begin(), image.pixels.end(), [argb](Uint32 p) { return p == argb; });
}

// Draws `image` scaled to width x height frame after frame until it is kept; nullptr if it never is.
const rt::Blitter::Image* Kept(rt::ScaledCopies& copies, const rt::Blitter::Image& image, int width,
                               int height) {
    for (int frame = 0; frame < 5; ++frame, copies.NextFrame())
        if (const rt::Blitter::Image* copy = copies.Find(image, Whole(image), width, height)) return copy;
    return nullptr;
}

constexpr size_t kRoomy = 1 << 20;

TEST(ScaledCopiesTest, KeepsASizeDrawnFrameAfterFrame) {
    rt::ScaledCopies copies(kRoomy, kRoomy);
    const rt::Blitter::Image picture = Solid(8, 6, 0xff204080);
    EXPECT_FALSE(copies.Find(picture, Whole(picture), 12, 9)) << "a first request only scales as drawn";
    copies.NextFrame();
    const rt::Blitter::Image* copy = Kept(copies, picture, 12, 9);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width, 12);
    EXPECT_EQ(copy->height, 9);
    EXPECT_TRUE(AllOf(*copy, 0xff204080));
    copies.NextFrame();
    EXPECT_EQ(copies.Find(picture, Whole(picture), 12, 9), copy) << "kept, not scaled again";
    // Another size or part of the same picture is a copy of its own.
    EXPECT_FALSE(copies.Find(picture, Whole(picture), 13, 9));
    EXPECT_FALSE(copies.Find(picture, {1, 0, 7, 6}, 12, 9));
}

TEST(ScaledCopiesTest, ScalesAgainOnceThePicturesPixelsChange) {
    rt::ScaledCopies copies(kRoomy, kRoomy);
    rt::Blitter::Image picture = Solid(8, 6, 0xff204080);
    ASSERT_TRUE(Kept(copies, picture, 12, 9));
    // The same image, drawn anew (a text that changed, a raster made again in the same place).
    std::fill(picture.pixels.begin(), picture.pixels.end(), 0x80ff0000);
    picture.FindRuns();
    const rt::Blitter::Image* copy = Kept(copies, picture, 12, 9);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(AllOf(*copy, 0x80ff0000));
}

TEST(ScaledCopiesTest, NeverKeepsMoreThanItsBudget) {
    // Room for about two 40 x 40 copies.
    constexpr size_t kBudget = 2 * 40 * 40 * sizeof(Uint32) * 5 / 4;
    rt::ScaledCopies copies(kBudget, kRoomy);
    const rt::Blitter::Image picture = Solid(10, 10, 0xffffffff);
    EXPECT_FALSE(Kept(copies, picture, 100, 100)) << "larger than the whole budget";
    int kept = 0;
    for (int size = 30; size < 45; ++size) {
        // Each size drawn a while, as a sprite that grows now and then.
        for (int frame = 0; frame < 20; ++frame, copies.NextFrame())
            if (copies.Find(picture, Whole(picture), size, size)) ++kept;
        EXPECT_LE(copies.BytesKept(), kBudget);
    }
    EXPECT_GT(kept, 0);
}

TEST(ScaledCopiesTest, KeepsWhatIsInUseRatherThanTakingTurns) {
    // Room for one of the two pictures drawn in every frame, with its runs.
    constexpr size_t kBudget = 50 * 50 * sizeof(Uint32) * 3 / 2;
    rt::ScaledCopies copies(kBudget, kRoomy);
    const rt::Blitter::Image first = Solid(10, 10, 0xff00ff00), second = Solid(10, 10, 0xff0000ff);
    int firstKept = 0, secondKept = 0;
    for (int frame = 0; frame < 50; ++frame, copies.NextFrame()) {
        firstKept += copies.Find(first, Whole(first), 50, 50) != nullptr;
        secondKept += copies.Find(second, Whole(second), 50, 50) != nullptr;
    }
    EXPECT_EQ(firstKept, 48) << "kept from its third frame on";
    EXPECT_EQ(secondKept, 0) << "drawn as it comes, never pushing out the first";
    // Once the first is no longer drawn, the second takes its room.
    for (int frame = 0; frame < 5; ++frame, copies.NextFrame())
        secondKept += copies.Find(second, Whole(second), 50, 50) != nullptr;
    EXPECT_GT(secondKept, 0);
    EXPECT_LE(copies.BytesKept(), kBudget);
}

TEST(ScaledCopiesTest, SpreadsTheScalingOfPicturesThatAppearTogether) {
    // A frame may scale 50 x 50 pixels ahead: three such pictures, first drawn together, are kept
    // one frame after another.
    rt::ScaledCopies copies(kRoomy, 50 * 50);
    const rt::Blitter::Image pictures[] = {Solid(10, 10, 0xff000001), Solid(10, 10, 0xff000002),
                                           Solid(10, 10, 0xff000003)};
    std::vector<int> keptPerFrame;
    for (int frame = 0; frame < 6; ++frame, copies.NextFrame()) {
        int kept = 0;
        for (const rt::Blitter::Image& picture : pictures)
            kept += copies.Find(picture, Whole(picture), 50, 50) != nullptr;
        keptPerFrame.push_back(kept);
    }
    EXPECT_EQ(keptPerFrame, (std::vector<int>{0, 0, 1, 2, 3, 3}));
}

}  // namespace
