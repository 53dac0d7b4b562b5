/*
 * Checks that sprite and template lookups follow the asset directory when it is switched. The
 * fixture writes two small directories to the temporary folder, and the test goes back and forth
 * between them, asking for the same names.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/core/Assets.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/render/Sprite.hpp"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    // The folders must exist first, as opening an ofstream does not create them.
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement.
    std::ofstream(file) << text;
}

std::string Square(int side) {
    const std::string s = std::to_string(side);
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + s + R"(" height=")" + s + R"("></svg>)";
}

// Two asset directories that name the same sprite and template differently: a lookup by name is
// answered from the directory in use, however often the name was asked before.
class AssetLookupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Write(first_ / "sprites" / "lookup_probe.svg", Square(10));
        Write(first_ / "prefabs" / "lookup_probe.json", R"({"name": "Probe"})");
        // No template here, so Exists must turn false after the switch although the first
        // directory had one.
        Write(second_ / "sprites" / "lookup_probe.svg", Square(20));
    }
    void TearDown() override {
        rt::Assets::SetDirectory(saved_);
        fs::remove_all(root_);
    }

    // Read as the fixture is built, before a test changes the directory.
    const fs::path saved_ = rt::Assets::Directory();
    // The process id keeps test processes running side by side out of each other's files.
    const fs::path root_ = fs::temp_directory_path() / ("asset-lookup-" + std::to_string(getpid()));
    const fs::path first_ = root_ / "first";
    const fs::path second_ = root_ / "second";
};

TEST_F(AssetLookupTest, NamesAreLookedUpInTheDirectoryInUse) {
    // The second round asks for names that both directories have already answered.
    for (int round = 0; round < 2; ++round) {
        rt::Assets::SetDirectory(first_);
        EXPECT_EQ(rt::Sprite::Load("lookup_probe").PixelSize().x, 10.0f) << "round " << round;
        EXPECT_TRUE(rt::Prefab::Exists("lookup_probe")) << "round " << round;
        rt::Assets::SetDirectory(second_);
        EXPECT_EQ(rt::Sprite::Load("lookup_probe").PixelSize().x, 20.0f) << "round " << round;
        EXPECT_FALSE(rt::Prefab::Exists("lookup_probe")) << "round " << round;
    }
}

}  // namespace
