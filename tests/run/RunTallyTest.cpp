/*
 * Checks RunTally, which sorts spawn tags into kinds, keeps spawned and destroyed counts apart,
 * and sums the seconds that jellies cling to the rocket. Each test builds its own tally, so no
 * counts carry over. Times are handed in as plain numbers, so no clock or engine is needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "run/RunTally.hpp"

namespace {

TEST(RunTallyTest, SpawnTagsNameTheirKinds) {
    for (const auto& [tag, kind] : {std::pair<std::string, std::string>{"meteor", "meteor"},
                                    {"specialMeteor", "meteor"},
                                    {"satellite", "satellite"},
                                    {"ufo", "ufo"},
                                    {"jelly", "jelly"},
                                    {"laser", "laserGate"},
                                    {"canister", "canister"},
                                    {"buff", "buff"},
                                    {"", ""}})
        EXPECT_EQ(RunTally::KindOfSpawnTag(tag), kind) << tag;
}

TEST(RunTallyTest, CountsListEveryKnownKindAndAnyOtherCounted) {
    RunTally tally;
    tally.CountSpawned("ufo", 2);
    // A kind outside the fixed list gets its own entry on its first count, while the known kinds
    // are listed even at zero.
    tally.CountSpawned("comet");
    tally.CountSpawned("");  // a row without a tag counts as nothing
    tally.CountDestroyed("ufo");
    const RunTally::Counts spawned = tally.Spawned();
    EXPECT_EQ(spawned, (RunTally::Counts{{"meteor", 0},
                                         {"satellite", 0},
                                         {"ufo", 2},
                                         {"jelly", 0},
                                         {"laserGate", 0},
                                         {"canister", 0},
                                         {"buff", 0},
                                         {"comet", 1}}));
    EXPECT_EQ(tally.Destroyed().at("ufo"), 1);
    EXPECT_FALSE(tally.Destroyed().contains("comet")) << "not a known kind, and none destroyed";
}

TEST(RunTallyTest, ClingSecondsAddUpTheStretchesWithAJellyOnTheRocket) {
    RunTally tally;
    tally.JelliesClinging(true, 10.0);
    tally.JelliesClinging(true, 11.0);  // a second jelly joins: the stretch goes on
    tally.JelliesClinging(false, 13.5);
    tally.JelliesClinging(false, 14.0);  // none was clinging any more
    // The first stretch runs from 10 to 13.5. Asking at 20 adds nothing, since no stretch is open.
    EXPECT_DOUBLE_EQ(tally.JellyClingSeconds(20.0), 3.5);
    tally.JelliesClinging(true, 30.0);
    // 3.5 s from before plus 31.25 - 30 = 1.25 s of the open stretch.
    EXPECT_DOUBLE_EQ(tally.JellyClingSeconds(31.25), 4.75) << "a stretch under way counts up to now";
}

}  // namespace
