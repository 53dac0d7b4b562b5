/*
 * Checks that the locator returns an existing directory beside the executable and otherwise the
 * fallback it was given, using a directory made for the test.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "runtime/platform/AssetLocator.hpp"

namespace {

// SDL hands over ownership of the string, so it is copied into the path before being freed; a null
// result gives an empty path.
std::filesystem::path ExecutableDirectory() {
    char* base = SDL_GetBasePath();
    std::filesystem::path directory = base ? base : "";
    SDL_free(base);
    return directory;
}

TEST(AssetLocatorTest, PrefersTheDataBesideTheExecutableAndFallsBackToTheBuildTree) {
    const std::filesystem::path executable = ExecutableDirectory();
    ASSERT_FALSE(executable.empty());
    // The process id keeps test runs going on at the same time out of each other's directory.
    const std::string leaf = "asset-locator-test-" + std::to_string(::getpid());
    const std::filesystem::path fallback = "/the/build/tree/assets";

    EXPECT_EQ(rt::AssetLocator::Find("../" + leaf + "/assets", fallback), fallback) << "nothing installed";

    const std::filesystem::path installed = executable / ".." / leaf / "assets";
    std::filesystem::create_directories(installed);
    EXPECT_EQ(rt::AssetLocator::Find("../" + leaf + "/assets", fallback),
              std::filesystem::weakly_canonical(installed));
    std::filesystem::remove_all(executable / ".." / leaf);
}

}  // namespace
