/*
 * Exercises an on-disk cache of finished results: a key is hashed from three texts, bytes are
 * written under it, and a read gives them back or reports a miss. The cache's folder and version
 * are shared static state set by Use, so the fixture turns it on in a fresh folder before a test
 * and off again afterwards. The damage cases write a good entry, spoil its file behind the cache's
 * back and expect a miss. The test of the user's folder needs no fixture, as it works on
 * environment variables alone.
 */
#include "runtime/core/PreparedCache.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TestFiles.hpp"

namespace {

std::vector<std::byte> BytesOf(const std::string& text) {
    const auto* at = reinterpret_cast<const std::byte*>(text.data());
    // Two pointers cannot become std::byte elements, so the braces pick vector's range constructor
    // and copy size() bytes; an empty text gives an empty vector.
    return {at, at + text.size()};
}

void Overwrite(const std::filesystem::path& file, const std::string& bytes) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the next Read opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class PreparedCacheTest : public testing::Test {
  protected:
    PreparedCacheTest() : folder(FreshTestDirectory() / "cache") {
        rt::PreparedCache::Use(folder, "1.0 abc");
    }
    ~PreparedCacheTest() override {
        // The setting outlives the fixture, so it is cleared before the files go; otherwise a
        // later test in the same process would still have the cache pointed at a removed folder.
        rt::PreparedCache::Use({}, "");
        std::filesystem::remove_all(folder.parent_path());
    }
    std::filesystem::path folder;
    // 1000 + 24 = 1024 bytes: far under the 1 << 20 bound of the ordinary reads, and long enough
    // for the damage at file offset 600 to have a byte to hit.
    const std::string payload = std::string(1000, 'x') + "the end of a kept result";
};

TEST_F(PreparedCacheTest, WhatIsWrittenIsReadBackWhole) {
    const std::uint64_t key = rt::PreparedCache::KeyOf("sound", "recipe text", "");
    EXPECT_FALSE(rt::PreparedCache::Read(key, 1 << 20)) << "nothing kept yet";
    ASSERT_TRUE(rt::PreparedCache::Write(key, BytesOf(payload)));
    EXPECT_EQ(rt::PreparedCache::Read(key, 1 << 20), BytesOf(payload));
    // Rewritten in place, by rename: no temporary file stays behind.
    ASSERT_TRUE(rt::PreparedCache::Write(key, BytesOf("shorter")));
    // Seven bytes replace 1024, so a rewrite that left the old tail in place would show here.
    EXPECT_EQ(rt::PreparedCache::Read(key, 1 << 20), BytesOf("shorter"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

// A key follows every part it is made of, the version included: a changed source, size or build
// finds nothing and makes its result again.
TEST_F(PreparedCacheTest, AnyChangeToWhatAResultIsMadeOfGivesAnotherKey) {
    const std::uint64_t key = rt::PreparedCache::KeyOf("raster", "<svg/>", "10x10");
    ASSERT_TRUE(rt::PreparedCache::Write(key, BytesOf(payload)));
    EXPECT_EQ(rt::PreparedCache::KeyOf("raster", "<svg/>", "10x10"), key) << "the same on every call";
    EXPECT_NE(rt::PreparedCache::KeyOf("raster", "<svg />", "10x10"), key);
    EXPECT_NE(rt::PreparedCache::KeyOf("raster", "<svg/>", "10x11"), key);
    EXPECT_NE(rt::PreparedCache::KeyOf("sound", "<svg/>", "10x10"), key);
    // Joined end to end, both calls give "<svg/>10x10", so a key hashed from the bare
    // concatenation would be the same for the two.
    EXPECT_NE(rt::PreparedCache::KeyOf("raster", "<svg/>1", "0x10"), key) << "bytes moved between parts";
    rt::PreparedCache::Use(folder, "1.1 def");
    EXPECT_NE(rt::PreparedCache::KeyOf("raster", "<svg/>", "10x10"), key);
}

// A file that is not exactly what was written is never trusted: it reads as missing, and the
// next write replaces it.
TEST_F(PreparedCacheTest, ADamagedOrForeignEntryReadsAsMissing) {
    const std::uint64_t key = rt::PreparedCache::KeyOf("sound", "recipe", "");
    const std::uint64_t other = rt::PreparedCache::KeyOf("sound", "another recipe", "");
    const std::filesystem::path file = rt::PreparedCache::FileOf(key);
    struct Damage {
        const char* what;
        // Returns void because ASSERT_TRUE needs that; a failed assertion inside a damage leaves
        // that lambda only, not the test.
        std::function<void()> apply;
    };
    const std::vector<Damage> damages = {
        {"cut short", [&] { std::filesystem::resize_file(file, std::filesystem::file_size(file) - 5); }},
        {"longer", [&] { std::ofstream(file, std::ios::binary | std::ios::app) << "more"; }},
        {"empty", [&] { Overwrite(file, ""); }},
        {"only a header's worth", [&] { Overwrite(file, FileText(file).substr(0, 32)); }},
        {"a byte of the result changed",
         [&] {
             std::string bytes = FileText(file);
             // One flipped bit keeps the file's length, so a check of the size alone would let it
             // through.
             bytes[600] ^= 1;
             Overwrite(file, bytes);
         }},
        {"the header's mark changed",
         [&] {
             std::string bytes = FileText(file);
             bytes[0] = 'Z';
             Overwrite(file, bytes);
         }},
        {"another entry's file",
         [&] {
             // The payload is the same and the file is whole, so it can be refused only by
             // something in it that is tied to its own key.
             ASSERT_TRUE(rt::PreparedCache::Write(other, BytesOf(payload)));
             std::filesystem::copy_file(rt::PreparedCache::FileOf(other), file,
                                        std::filesystem::copy_options::overwrite_existing);
         }},
        {"text of the same length", [&] { Overwrite(file, std::string(FileText(file).size(), 'a')); }},
        {"a folder in its place",
         [&] {
             std::filesystem::remove(file);
             std::filesystem::create_directory(file);
         }},
        {"a link to a good entry",
         [&] {
             ASSERT_TRUE(rt::PreparedCache::Write(other, BytesOf(payload)));
             std::filesystem::remove(file);
             std::filesystem::create_symlink(rt::PreparedCache::FileOf(other), file);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // The case before may have left a folder or a link here. remove_all takes away either, and
        // of a link only the link itself, not the entry it points to.
        std::filesystem::remove_all(file);
        ASSERT_TRUE(rt::PreparedCache::Write(key, BytesOf(payload)));
        damage.apply();
        EXPECT_FALSE(rt::PreparedCache::Read(key, 1 << 20));
        // A file cannot be renamed over a directory, so the folder case ends at the miss; a link
        // to a file is no directory and must be replaced by the write.
        if (!std::filesystem::is_directory(file)) {
            ASSERT_TRUE(rt::PreparedCache::Write(key, BytesOf(payload)));
            EXPECT_EQ(rt::PreparedCache::Read(key, 1 << 20), BytesOf(payload)) << "written again";
        }
    }
}

// The reader's bound holds whatever the file says: an entry larger than a result can be is not
// read at all.
TEST_F(PreparedCacheTest, AnEntryBeyondTheBoundIsNotRead) {
    const std::uint64_t key = rt::PreparedCache::KeyOf("raster", "<svg/>", "4x4");
    ASSERT_TRUE(rt::PreparedCache::Write(key, BytesOf(payload)));
    // The bound counts the result's own bytes and is inclusive: 1023 refuses this entry and 1024
    // admits it, though the file is longer by its header.
    EXPECT_FALSE(rt::PreparedCache::Read(key, payload.size() - 1));
    EXPECT_TRUE(rt::PreparedCache::Read(key, payload.size()));
}

TEST_F(PreparedCacheTest, OffOrUnwritableItKeepsNothingAndGoesOn) {
    const std::uint64_t key = rt::PreparedCache::KeyOf("sound", "recipe", "");
    rt::PreparedCache::Use(folder / "file", "1.0 abc");
    // Clears whatever stands at the path, so that a plain file can take the name the cache expects
    // to be a folder.
    std::filesystem::remove_all(folder / "file");
    Overwrite(folder / "file", "a file where the folder would be");
    EXPECT_FALSE(rt::PreparedCache::Write(key, BytesOf(payload)));
    EXPECT_FALSE(rt::PreparedCache::Read(key, 1 << 20));
    rt::PreparedCache::Use({}, "1.0 abc");
    EXPECT_FALSE(rt::PreparedCache::IsOn());
    EXPECT_FALSE(rt::PreparedCache::Write(key, BytesOf(payload)));
    EXPECT_FALSE(rt::PreparedCache::Read(key, 1 << 20));
}

TEST(PreparedCacheFolder, FollowsTheUsersCacheHome) {
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    // Copied before the first setenv, which may invalidate the text getenv pointed to; afterwards
    // the old pointer serves only as a was-it-set flag.
    const std::string kept = cacheHome ? cacheHome : "";
    setenv("XDG_CACHE_HOME", "/somewhere/cache", 1);
    EXPECT_EQ(rt::PreparedCache::UserFolder(), std::filesystem::path("/somewhere/cache/skorrwind"));
    setenv("XDG_CACHE_HOME", "relative", 1);
    // Gives HOME a value if it has none, since the next line builds a path from getenv and a null
    // there would be undefined.
    setenv("HOME", getenv("HOME") ? getenv("HOME") : "/home/player", 1);
    EXPECT_EQ(rt::PreparedCache::UserFolder(), std::filesystem::path(getenv("HOME")) / ".cache/skorrwind")
        << "a relative cache home is ignored, as the base directory rules ask";
    if (cacheHome)
        setenv("XDG_CACHE_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}

}  // namespace
