#include <gtest/gtest.h>

#include "common/ClassWideState.hpp"

namespace {

// Every test starts and ends with the class-wide state of a new process, so that the whole suite
// passes in one process, in any order, as well as one process per test.
class ClassWideStateReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { ClassWideState::ResetAll(); }
    void OnTestEnd(const testing::TestInfo&) override { ClassWideState::ResetAll(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ClassWideStateReset);
    return RUN_ALL_TESTS();
}
