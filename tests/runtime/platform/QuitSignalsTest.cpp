/*
 * Checks that an interrupt or terminate signal turns into one quit request, made at the next poll
 * and not inside the signal handler. The fixture installs the signal handling around each test and
 * registers a handler that counts requests and answers with quitAllowed. Each test runs once for
 * either signal.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "runtime/core/Application.hpp"
#include "runtime/platform/QuitSignals.hpp"

namespace {

// The quit handler is a plain function, so its count and its answer live at file level and SetUp
// must reset them for each test.
int quitRequests = 0;
bool quitAllowed = true;
bool CountQuitRequest() {
    ++quitRequests;
    return quitAllowed;
}

class QuitSignalsTest : public testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        rt::Application::Reset();
        quitRequests = 0;
        quitAllowed = true;
        rt::Application::AddQuitRequestHandler(&CountQuitRequest);
        rt::QuitSignals::Install();
    }
    void TearDown() override {
        rt::QuitSignals::Uninstall();
        rt::Application::Reset();
    }
};

TEST_P(QuitSignalsTest, ASignalBecomesTheQuitRequestAtTheNextPoll) {
    rt::QuitSignals::Poll();
    EXPECT_EQ(quitRequests, 0) << "no signal, no request";
    // raise() returns only after the signal handler has run, so the check below cannot come too
    // early.
    std::raise(GetParam());
    EXPECT_EQ(quitRequests, 0) << "the handler only notes the signal";
    rt::QuitSignals::Poll();
    EXPECT_EQ(quitRequests, 1);
    EXPECT_TRUE(rt::Application::IsQuitting());
    rt::QuitSignals::Poll();
    EXPECT_EQ(quitRequests, 1) << "one signal, one request";
}

TEST_P(QuitSignalsTest, AfterARefusedQuitTheNextSignalAsksAgain) {
    quitAllowed = false;
    std::raise(GetParam());
    rt::QuitSignals::Poll();
    EXPECT_FALSE(rt::Application::IsQuitting());
    quitAllowed = true;
    std::raise(GetParam());
    rt::QuitSignals::Poll();
    EXPECT_EQ(quitRequests, 2);
    EXPECT_TRUE(rt::Application::IsQuitting());
}

TEST_P(QuitSignalsTest, ASecondSignalBeforeThePollEndsTheProcess) {
    const int signal = GetParam();
    // The statement runs in a child process, which the second signal kills while the test run goes
    // on.
    EXPECT_EXIT(
        {
            std::raise(signal);
            std::raise(signal);
        },
        testing::KilledBySignal(signal), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalsTest, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT ? "Interrupt" : "Terminate");
                         });

}  // namespace
