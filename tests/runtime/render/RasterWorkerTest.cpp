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

// Going away with rasters queued and being made waits for those being made and drops the rest.
TEST_F(RasterWorkerTest, GoesAwayWithWorkStillQueued) {
    auto worker = std::make_unique<rt::RasterWorker>();
    for (int i = 0; i < 12; ++i)
        worker->Request({&rings, i}, rings, 1200, 800);
    worker.reset();
}

}  // namespace
