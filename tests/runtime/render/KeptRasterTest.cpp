/*
 * Checks that rasters and sounds read back from the prepared cache equal what the rasteriser and
 * the synthesiser make afresh. The fixture points the static PreparedCache at a folder of its own,
 * so a test can look at, damage or replace the entry that a worker call leaves there. Each test
 * holds a reference result and compares later worker calls with it, while counting the folder's
 * files to see what was kept under which key. The reference has to exist before an entry is
 * spoiled or planted, since nothing else tells a right result from a wrong one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestFiles.hpp"
#include "runtime/audio/SoundRenderWorker.hpp"
#include "runtime/audio/SoundSynth.hpp"
#include "runtime/core/PreparedCache.hpp"
#include "runtime/render/RasterWorker.hpp"

namespace {

// Copies w * 4 bytes of each row and leaves out the padding that pitch may add, so surfaces with
// different pitches still compare equal. It holds only for formats of four bytes a pixel.
std::vector<unsigned char> Pixels(const SDL_Surface& s) {
    std::vector<unsigned char> bytes;
    const auto* rows = static_cast<const unsigned char*>(s.pixels);
    for (int y = 0; y < s.h; ++y)
        bytes.insert(bytes.end(), rows + y * s.pitch, rows + y * s.pitch + s.w * 4);
    return bytes;
}

// The pitch counts bytes and the index counts 32-bit pixels, hence the division by 4. A surface
// without pixels gives true.
bool EveryPixelIs(const SDL_Surface& s, std::uint32_t pixel) {
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            if (static_cast<const std::uint32_t*>(s.pixels)[y * s.pitch / 4 + x] != pixel) return false;
    return true;
}

// Prepared rasters and sounds kept in a cache folder of the test's own.
class KeptResultsTest : public testing::Test {
  protected:
    // The folder is set before the cache is pointed at it, and the sprite is defined before it is
    // loaded by name. Its 90 x 60 shape is 3:2, as are the boxes the tests ask for, so the picture
    // fills them.
    KeptResultsTest() : folder(FreshTestDirectory()) {
        rt::PreparedCache::Use(folder, "test");
        rt::Sprite::Define("kept_badge", R"(<svg xmlns="http://www.w3.org/2000/svg" width="90" height="60">
            <rect x="5" y="5" width="80" height="50" rx="12" fill="#f0b030" fill-opacity="0.7"/>
            <circle cx="45" cy="30" r="14" fill="#203050"/></svg>)");
        badge = rt::Sprite::Load("kept_badge");
    }
    // The cache setting is static and outlasts the fixture, so it is turned away from the folder
    // before the folder is deleted.
    ~KeptResultsTest() override {
        rt::PreparedCache::Use({}, "");
        std::filesystem::remove_all(folder);
    }
    // The only entry in the folder.
    std::filesystem::path Entry() const {
        std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(folder), {});
        EXPECT_EQ(files.size(), 1u);
        // A function that returns a value cannot use ASSERT, so an empty folder yields a path that
        // names no entry instead of calling front() on an empty vector.
        return files.empty() ? folder / "none" : files.front();
    }
    // Flips bits of one byte and keeps the file's length, so only the content tells that the entry
    // is damaged. XOR with a nonzero value always changes the byte.
    void Spoil(const std::filesystem::path& file, size_t at) const {
        std::string bytes = FileText(file);
        ASSERT_LT(at, bytes.size());
        bytes[at] ^= 0x5a;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::filesystem::path folder;
    rt::Sprite badge;
};

// A raster read back from the cache is the rasteriser's, pixel for pixel; a spoiled entry is
// rasterised again and kept again.
TEST_F(KeptResultsTest, AKeptRasterIsTheRasterisersOwn) {
    // The reference is made with the cache pointed elsewhere, so it comes from the rasteriser and
    // leaves the folder empty for the entry that follows.
    rt::PreparedCache::Use({}, "");
    const rt::RasterWorker::Result made = rt::RasterWorker::Rasterise(badge, 135, 90);
    ASSERT_TRUE(made.surface) << made.error;
    rt::PreparedCache::Use(folder, "test");
    ASSERT_TRUE(rt::RasterWorker::Rasterise(badge, 135, 90).surface);
    const std::filesystem::path entry = Entry();
    const auto written = std::filesystem::last_write_time(entry);
    for (const char* pass : {"kept", "spoiled", "kept again"}) {
        SCOPED_TRACE(pass);
        // Skips 32 bytes ahead of the payload, 12 bytes of format, width and height, then 45 rows
        // of 135 four-byte pixels: byte 24344, the start of the middle row of 90.
        if (std::string(pass) == "spoiled") Spoil(entry, 32 + 12 + 135 * 45 * 4);
        const rt::RasterWorker::Result kept = rt::RasterWorker::Rasterise(badge, 135, 90, true);
        ASSERT_TRUE(kept.surface);
        EXPECT_EQ(kept.surface->w, made.surface->w);
        EXPECT_EQ(kept.surface->h, made.surface->h);
        EXPECT_EQ(kept.surface->format->format, made.surface->format->format);
        EXPECT_TRUE(Pixels(*kept.surface) == Pixels(*made.surface));
        EXPECT_TRUE(kept.pixels) << "the Blitter's copy made from a kept raster too";
    }
    EXPECT_EQ(Entry(), entry);
    EXPECT_GE(std::filesystem::last_write_time(entry), written);
    EXPECT_TRUE(rt::RasterWorker::Rasterise(badge, 270, 180).surface);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << "a size of its own";
}

// The raster kept under a sprite's SVG and box: its format and size, then its rows.
std::vector<std::byte> KeptRaster(std::uint32_t format, std::int32_t width, std::int32_t height,
                                  std::uint32_t pixel) {
    std::vector<std::uint32_t> words = {format, static_cast<std::uint32_t>(width),
                                        static_cast<std::uint32_t>(height)};
    // Widening the width first makes the product a size_t. A width of 0 leaves just the three
    // header words.
    words.resize(words.size() + static_cast<size_t>(width) * height, pixel);
    const auto* at = reinterpret_cast<const std::byte*>(words.data());
    return {at, at + words.size() * 4};
}

// What the cache holds for a sprite's box is what the rasteriser gives, row by row; an entry
// that claims more than its box holds (a hostile file) is refused before a pixel is copied, and
// the sprite is rasterised again.
TEST_F(KeptResultsTest, AKeptRasterIsUsedOnlyWithinItsBox) {
    const std::uint64_t key = rt::PreparedCache::KeyOf("raster", badge.SvgText(), "90x60");
    const rt::RasterWorker::Result rasterised = rt::RasterWorker::Rasterise(badge, 90, 60);
    ASSERT_TRUE(rasterised.surface);
    // Proves that the key built here is the one Rasterise uses; otherwise the entries planted
    // below would never be read.
    ASSERT_EQ(Entry(), rt::PreparedCache::FileOf(key)) << "kept by SVG and box";
    struct Planted {
        const char* what;
        std::uint32_t format;
        int width, height;
        bool used;
    };
    // The box holds 5400 pixels. 91 x 59 is only 5369, so a check of the pixel count alone would
    // let it through; the width has to be checked too.
    const std::vector<Planted> planted = {
        {"the box's size", SDL_PIXELFORMAT_ABGR8888, 90, 60, true},
        {"narrower, as a picture fitted into the box", SDL_PIXELFORMAT_ARGB8888, 45, 60, true},
        {"wider than the box, no more pixels", SDL_PIXELFORMAT_ABGR8888, 91, 59, false},
        {"taller than the box, no more pixels", SDL_PIXELFORMAT_ABGR8888, 89, 61, false},
        {"more pixels than the box", SDL_PIXELFORMAT_ABGR8888, 90, 61, false},
        {"no pixels", SDL_PIXELFORMAT_ABGR8888, 0, 60, false},
        {"two bytes a pixel", SDL_PIXELFORMAT_RGB565, 90, 30, false},
    };
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.what);
        // The four bytes of the pixel all differ, so a changed byte order would show.
        ASSERT_TRUE(rt::PreparedCache::Write(key, KeptRaster(p.format, p.width, p.height, 0x80402010)));
        const rt::RasterWorker::Result got = rt::RasterWorker::Rasterise(badge, 90, 60);
        ASSERT_TRUE(got.surface);
        if (p.used) {
            EXPECT_EQ(got.surface->w, p.width);
            EXPECT_EQ(got.surface->format->format, p.format);
            EXPECT_TRUE(EveryPixelIs(*got.surface, 0x80402010));
        } else {
            EXPECT_TRUE(Pixels(*got.surface) == Pixels(*rasterised.surface)) << "rasterised again";
        }
    }
}

// A sound read back from the cache is the synthesiser's, sample for sample; one whose recipe
// changed is synthesised anew, and a spoiled entry is synthesised again.
TEST_F(KeptResultsTest, AKeptSoundIsTheSynthesisersOwn) {
    const std::string recipe = "voice sine freq=660 attack=0.001 decay=0.15 sustain=0 release=0.05\n";
    const std::vector<std::int16_t> synthesised = rt::SoundSynth::Render(recipe, "kept");
    ASSERT_FALSE(synthesised.empty());
    ASSERT_EQ(*rt::SoundRenderWorker::Render("kept", recipe).samples, synthesised);
    const std::filesystem::path entry = Entry();
    EXPECT_EQ(std::filesystem::file_size(entry), 32 + synthesised.size() * 2);
    EXPECT_EQ(*rt::SoundRenderWorker::Render("kept", recipe).samples, synthesised);
    // The samples take two bytes each, so their count, added to the 32 leading bytes, lands in the
    // middle of the sound data.
    Spoil(entry, 32 + synthesised.size());
    EXPECT_EQ(*rt::SoundRenderWorker::Render("kept", recipe).samples, synthesised);
    EXPECT_EQ(*rt::SoundRenderWorker::Render("kept", recipe).samples, synthesised) << "kept again";

    const std::string changed = "voice sine freq=440 attack=0.001 decay=0.15 sustain=0 release=0.05\n";
    const std::vector<std::int16_t> other = rt::SoundSynth::Render(changed, "kept");
    // If both recipes gave the same samples, the next check could not tell a new sound from the
    // old entry.
    ASSERT_NE(other, synthesised);
    EXPECT_EQ(*rt::SoundRenderWorker::Render("kept", changed).samples, other);
    // The name stays "kept" and only the recipe differs, so the second file shows that the recipe
    // is part of the key and that the old entry stays.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
}

}  // namespace
