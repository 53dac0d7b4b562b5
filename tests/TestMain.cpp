#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/ClassWideState.hpp"
#include "runtime/core/PreparedCache.hpp"

namespace {

// Every test starts and ends with the class-wide state of a new process, so that the whole suite
// passes in one process, in any order, as well as one process per test. A new process keeps no
// prepared results until a session says where.
class ClassWideStateReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { Reset(); }
    void OnTestEnd(const testing::TestInfo&) override { Reset(); }
    static void Reset() {
        ClassWideState::ResetAll();
        rt::PreparedCache::Use({}, "");
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ClassWideStateReset);
    // Sessions the tests start, in this process or as games of their own, keep their prepared
    // results in a cache folder of this run, never in the user's.
    const std::filesystem::path cache =
        std::filesystem::temp_directory_path() / ("skorrwind-test-cache-" + std::to_string(::getpid()));
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(cache, ignored);
    return result;
}
