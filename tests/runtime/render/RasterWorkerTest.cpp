#include "runtime/render/RasterWorker.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The bytes of a surface, row by row without the padding.
std::vector<unsigned char> Pixels(const SDL_Surface& s) {
    std::vector<unsigned char> bytes;
    const auto* rows = static_cast<const unsigned char*>(s.pixels);
    const int rowBytes = s.w * s.format->BytesPerPixel;
    for (int y = 0; y < s.h; ++y)
        bytes.insert(bytes.end(), rows + y * s.pitch, rows + y * s.pitch + rowBytes);
    return bytes;
}

class RasterWorkerTest : public testing::Test {
  protected:
    RasterWorkerTest() {
        rt::Sprite::Define("test_rings", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">
            <circle cx="60" cy="40" r="35" fill="none" stroke="#3a7bff" stroke-width="6" stroke-opacity="0.6"/>
            <circle cx="60" cy="40" r="18" fill="#e0fbff"/></svg>)");
        rings = rt::Sprite::Load("test_rings");
    }
    rt::Sprite rings;
};

// Rasters made on the worker, whether taken after they are done or while still queued, are the
// very pixels made on the spot: what is drawn never depends on which thread made it.
TEST_F(RasterWorkerTest, RastersMadeAheadAreThoseMadeOnTheSpot) {
    struct Size {
        int width, height;
    };
    const std::vector<Size> sizes = {{12, 8}, {120, 80}, {301, 201}, {900, 600}};
    rt::RasterWorker worker;
    for (size_t i = 0; i < sizes.size(); ++i)
        worker.Request({&rings, static_cast<int>(i)}, rings, sizes[i].width, sizes[i].height);
    for (size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(sizes[i].width);
        const auto ahead = worker.Take({&rings, static_cast<int>(i)});
        ASSERT_TRUE(ahead && ahead->surface) << (ahead ? ahead->error : "not requested");
        const rt::RasterWorker::Result here =
            rt::RasterWorker::Rasterise(rings, sizes[i].width, sizes[i].height);
        ASSERT_TRUE(here.surface);
        EXPECT_EQ(ahead->surface->w, sizes[i].width);
        EXPECT_EQ(ahead->surface->h, sizes[i].height);
        EXPECT_EQ(ahead->surface->format->format, here.surface->format->format);
        EXPECT_TRUE(Pixels(*ahead->surface) == Pixels(*here.surface));
    }
    EXPECT_EQ(worker.Requested(), 0) << "every raster taken";
}

// A Blitter draws from its own copy of a raster's pixels: made ahead with the raster, it is the
// copy made from the raster on the spot, runs of opaque and see-through pixels included.
TEST_F(RasterWorkerTest, ABlittersPixelsMadeAheadAreThoseCopiedOnTheSpot) {
    rt::RasterWorker worker(true);
    worker.Request({&rings, 0}, rings, 301, 201);
    const auto ahead = worker.Take({&rings, 0});
    ASSERT_TRUE(ahead && ahead->surface && ahead->pixels);
    const std::unique_ptr<rt::Blitter::Image> here = rt::Blitter::Image::CopyOf(*ahead->surface);
    ASSERT_TRUE(here);
    EXPECT_EQ(ahead->pixels->width, 301);
    EXPECT_EQ(ahead->pixels->height, 201);
    EXPECT_EQ(ahead->pixels->redBlueSwapped, here->redBlueSwapped);
    EXPECT_TRUE(ahead->pixels->pixels == here->pixels);
    EXPECT_TRUE(ahead->pixels->rowRuns == here->rowRuns);
    ASSERT_EQ(ahead->pixels->runs.size(), here->runs.size());
    for (size_t i = 0; i < here->runs.size(); ++i) {
        EXPECT_EQ(ahead->pixels->runs[i].start, here->runs[i].start);
        EXPECT_EQ(ahead->pixels->runs[i].end, here->runs[i].end);
        EXPECT_EQ(ahead->pixels->runs[i].opaque, here->runs[i].opaque);
    }
    EXPECT_FALSE(rt::RasterWorker::Rasterise(rings, 30, 20).pixels) << "only where asked for";
}

TEST_F(RasterWorkerTest, AKeyIsQueuedOnceAndTakenOnce) {
    rt::RasterWorker worker;
    const rt::RasterWorker::Key key{&rings, 3};
    EXPECT_FALSE(worker.Take(key)) << "never requested";
    worker.Request(key, rings, 60, 40);
    worker.Request(key, rings, 60, 40);
    EXPECT_EQ(worker.Requested(), 1);
    EXPECT_TRUE(worker.Take(key));
    EXPECT_FALSE(worker.Take(key)) << "already taken";
}

// Entries of rasters taken are used again for later requests: each take still gets the raster
// of its own key, whether it was made, still queued or being made when the next was asked for.
TEST_F(RasterWorkerTest, RequestsAfterTakesGetTheirOwnRasters) {
    struct Step {
        int key;
        int width;  // of the raster requested under the key
        bool takeNow;
    };
    // Sizes of the picture's own proportions, which the rasteriser keeps.
    const std::vector<Step> steps = {{0, 30, true},   {1, 60, false}, {2, 90, true},   {3, 120, false},
                                     {4, 150, true},  {5, 180, true}, {6, 210, false}, {7, 240, true},
                                     {8, 270, false}, {9, 300, true}};
    rt::RasterWorker worker;
    std::vector<int> left;
    const auto take = [&](int key, int width) {
        SCOPED_TRACE(key);
        const auto raster = worker.Take({&rings, key});
        ASSERT_TRUE(raster && raster->surface);
        EXPECT_EQ(raster->surface->w, width);
        EXPECT_EQ(raster->surface->h, width * 2 / 3);
    };
    for (const Step& step : steps) {
        worker.Request({&rings, step.key}, rings, step.width, step.width * 2 / 3);
        if (step.takeNow)
            take(step.key, step.width);
        else
            left.push_back(static_cast<int>(&step - steps.data()));
    }
    for (int i : left)
        take(steps[i].key, steps[i].width);
    EXPECT_EQ(worker.Requested(), 0);
}

// Going away with rasters queued and being made waits for those being made and drops the rest.
TEST_F(RasterWorkerTest, GoesAwayWithWorkStillQueued) {
    auto worker = std::make_unique<rt::RasterWorker>();
    for (int i = 0; i < 12; ++i)
        worker->Request({&rings, i}, rings, 1200, 800);
    worker.reset();
}

}  // namespace
