/*
 * Counts what a run released and destroyed by kind, and adds up clinging time from notices of its
 * start and end.
 */
#include "run/RunTally.hpp"

#include <array>

namespace {
// The kinds a summary always lists, so that a tool reading it finds every key.
constexpr std::array<const char*, 7> kKinds{"meteor",    "satellite", "ufo", "jelly",
                                            "laserGate", "canister",  "buff"};
}  // namespace

std::string RunTally::KindOfSpawnTag(const std::string& spawnTag) {
    if (spawnTag == "specialMeteor") return "meteor";
    if (spawnTag == "laser") return "laserGate";
    return spawnTag;
}

void RunTally::CountSpawned(const std::string& kind, int objects) {
    // An empty kind is dropped, as it would put a nameless key in the summary.
    if (!kind.empty()) spawned[kind] += objects;
}

void RunTally::CountDestroyed(const std::string& kind) {
    if (!kind.empty()) destroyed[kind] += 1;
}

// Repeated calls with the same value change nothing. Clinging from 10 to 14 and again from 20
// banks 4 seconds, and JellyClingSeconds(23) then gives 7.
void RunTally::JelliesClinging(bool clinging, double gameTime) {
    if (clinging && clingStartedAt < 0.0) clingStartedAt = gameTime;
    if (!clinging && clingStartedAt >= 0.0) {
        clingSeconds += gameTime - clingStartedAt;
        clingStartedAt = -1.0;
    }
}

double RunTally::JellyClingSeconds(double gameTime) const {
    return clingSeconds + (clingStartedAt >= 0.0 ? gameTime - clingStartedAt : 0.0);
}

RunTally::Counts RunTally::WithEveryKind(const Counts& counts) {
    Counts all = counts;
    // Fills only the gaps: a count already present keeps its value.
    for (const char* kind : kKinds)
        all.try_emplace(kind, 0);
    return all;
}
