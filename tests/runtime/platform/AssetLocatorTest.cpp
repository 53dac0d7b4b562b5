#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "TestFiles.hpp"
#include "runtime/platform/AssetLocator.hpp"

namespace {

namespace fs = std::filesystem;

// A program's folder `bin` in a scratch tree, perhaps with the installed data beside it
// (`share/assets`), a data folder elsewhere (`source/assets`) and a marker beside the program.
struct LocatorCase {
    const char* name;
    bool installed;
    // The marker's text, with "@" for the scratch tree's root; no marker when null.
    const char* marker;
    // What is found, below the scratch tree's root; nothing expected when null.
    const char* found;
    // Part of the reason given when nothing is found.
    const char* why = "";
};

void PrintTo(const LocatorCase& c, std::ostream* out) {
    *out << c.name;
}

class AssetLocatorTest : public testing::TestWithParam<LocatorCase> {};

TEST_P(AssetLocatorTest, FindsTheInstalledDataOrTheFolderTheMarkerNames) {
    const LocatorCase& c = GetParam();
    const fs::path root = fs::canonical(FreshTestDirectory());
    fs::create_directories(root / "bin");
    fs::create_directories(root / "source" / "assets");
    if (c.installed) fs::create_directories(root / "share" / "assets");
    if (c.marker) {
        std::string text = c.marker;
        if (const auto at = text.find('@'); at != std::string::npos) text.replace(at, 1, root.string());
        std::ofstream(root / "bin" / rt::AssetLocator::kMarkerName, std::ios::binary) << text;
    }
    std::string whyNot;
    const std::optional<fs::path> found = rt::AssetLocator::FindFrom(root / "bin", "../share/assets", whyNot);
    if (c.found) {
        EXPECT_EQ(found, root / c.found) << whyNot;
    } else {
        EXPECT_EQ(found, std::nullopt);
        EXPECT_NE(whyNot.find(c.why), std::string::npos) << whyNot;
    }
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetLocatorTest,
    testing::Values(
        LocatorCase{"InstalledDataBesideTheProgram", true, nullptr, "share/assets"},
        LocatorCase{"InstalledDataBeforeAMarker", true, "@/source/assets\n", "share/assets"},
        LocatorCase{"TheFolderTheMarkerNames", false, "@/source/assets\n", "source/assets"},
        LocatorCase{"AMarkerWithoutItsLineEnd", false, "@/source/assets", "source/assets"},
        LocatorCase{"NeitherSaysWhereItLooked", false, nullptr, nullptr, "no folder"},
        LocatorCase{"AMarkerOfAMovedTree", false, "@/moved/assets\n", nullptr, "build it again"},
        LocatorCase{"AMarkerOfARelativePath", false, "source/assets\n", nullptr, "not the absolute path"},
        LocatorCase{"AnEmptyMarker", false, "", nullptr, "not the absolute path"},
        LocatorCase{"AMarkerNamingAFile", false, "@/bin/skorrwind-assets.txt\n", nullptr, "of a folder"}),
    [](const testing::TestParamInfo<LocatorCase>& info) { return std::string(info.param.name); });

// A marker that is no marker (a huge file, a folder in its place) is refused, never read whole.
TEST(AssetLocatorMarkerTest, SomethingElseInTheMarkersPlaceIsRefused) {
    const fs::path root = FreshTestDirectory();
    const fs::path marker = root / rt::AssetLocator::kMarkerName;
    std::ofstream(marker, std::ios::binary) << std::string(1 << 20, '/');
    std::string whyNot;
    EXPECT_EQ(rt::AssetLocator::FindFrom(root, "../nothing", whyNot), std::nullopt);
    EXPECT_NE(whyNot.find("not a marker"), std::string::npos) << whyNot;
    fs::remove(marker);
    fs::create_directories(marker);
    EXPECT_EQ(rt::AssetLocator::FindFrom(root, "../nothing", whyNot), std::nullopt);
    EXPECT_NE(whyNot.find("not a regular file"), std::string::npos) << whyNot;
    fs::remove_all(root);
}

// The test program sits in the build tree beside the game: it finds the source tree's data.
TEST(AssetLocatorMarkerTest, TheBuildTreesProgramsFindTheSourceData) {
    std::string whyNot;
    const std::optional<fs::path> found = rt::AssetLocator::Find("../no-installed-data", whyNot);
    ASSERT_TRUE(found) << whyNot;
    EXPECT_EQ(*found, fs::canonical(SKORRWIND_ASSET_DIR));
}

}  // namespace
