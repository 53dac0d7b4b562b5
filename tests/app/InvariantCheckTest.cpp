/*
 * Breaks one rule of the running game on purpose and expects InvariantCheck to report it. Each
 * case brings a function that does the damage and words the report must contain; the test body
 * supplies the launch, a frame that keeps the rules, the damage and one more frame. A new case
 * therefore has to show its damage within a single frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "app/InvariantCheck.hpp"
#include "progress/ProgressFixture.hpp"

namespace {

// A rule broken in the live game, and the words the check names it with.
struct BrokenRule {
    const char* name;
    std::function<void(ProgressFixture&)> breakIt;
    const char* named;
};

void PrintTo(const BrokenRule& rule, std::ostream* out) {
    *out << rule.name;
}

class InvariantCheckTest : public ProgressFixture, public testing::WithParamInterface<BrokenRule> {};

TEST_P(InvariantCheckTest, NamesTheFirstBrokenRuleAfterAFrameThatKeptThemAll) {
    Launch();
    // Made for every case, though only the position case looks it up by name.
    Game().engine().CreateObject("Probe");
    // One check sees both frames. Its nullopt after the first shows that the rules held until
    // breakIt ran, so the later report can't come from the launch.
    InvariantCheck check;
    Game().Frame();
    EXPECT_EQ(check.AfterFrame(Game().engine()), std::nullopt);

    GetParam().breakIt(*this);
    Game().Frame();
    const std::optional<std::string> broken = check.AfterFrame(Game().engine());
    ASSERT_TRUE(broken.has_value());
    EXPECT_NE(broken->find(GetParam().named), std::string::npos) << *broken;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, InvariantCheckTest,
    testing::Values(BrokenRule{"BoostersBeyondWhatAPlayerHolds",
                               [](ProgressFixture& f) {
                                   f.Player().TemporaryItemsOwned().ReplaceValue(UpgradeTypes::REFUEL, 4);
                               },
                               "boosters of kind"},
                    BrokenRule{"APositionThatIsNotANumber",
                               [](ProgressFixture& f) {
                                   f.Game().Get("Probe").transform().SetLocalPosition(
                                       {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
                               },
                               "the position of Probe is not finite"}),
    [](const testing::TestParamInfo<BrokenRule>& info) { return std::string(info.param.name); });

}  // namespace
