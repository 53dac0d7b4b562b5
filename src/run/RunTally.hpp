#pragma once

#include <map>
#include <string>

// What happened in one run, kept for the session summary: the objects the spawner released and
// the ones the player destroyed, each counted by kind ("meteor", "satellite", "ufo", "jelly",
// "laserGate", "canister", "buff", ...), the laser freezes and the time jellies clung to the rocket.
class RunTally {
  public:
    using Counts = std::map<std::string, int>;

    // The kind that a spawn table row releases, by its spawn tag: special meteors are meteors,
    // "laser" rows release laser gates; any other tag names its kind itself.
    static std::string KindOfSpawnTag(const std::string& spawnTag);

    void CountSpawned(const std::string& kind, int objects = 1);
    void CountDestroyed(const std::string& kind);
    void CountFreeze() { ++freezes; }
    // Called whenever the number of jellies on the rocket changes; `clinging` is whether any is.
    void JelliesClinging(bool clinging, double gameTime);

    // Every kind the game knows, with 0 for those not seen, then any other kind counted.
    Counts Spawned() const { return WithEveryKind(spawned); }
    Counts Destroyed() const { return WithEveryKind(destroyed); }
    int Freezes() const { return freezes; }
    // Game seconds during which at least one jelly clung to the rocket, up to `gameTime`.
    double JellyClingSeconds(double gameTime) const;

  private:
    static Counts WithEveryKind(const Counts& counts);

    // Every known kind is there from the start, so that counting one the first time, late in a
    // run, allocates nothing.
    Counts spawned = WithEveryKind({});
    Counts destroyed = WithEveryKind({});
    int freezes = 0;
    double clingSeconds = 0.0;
    double clingStartedAt = -1.0;
};
