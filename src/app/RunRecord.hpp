#pragma once

#include <map>
#include <string>

// One simulated run, as runs.csv keeps it.
struct RunRecord {
    int run = 0;
    // Seconds the run advanced for, from the end of the countdown until the tank was empty.
    double seconds = 0.0;
    double distance = 0.0;
    // Coins that reached the counter.
    int coins = 0;
    // What the player broke or took, by kind (the session summary's `destroyed`).
    std::map<std::string, int> destroyed;
    int boostersUsed = 0;
    // The coins held and the workshop levels owned after the run and the shopping that followed it.
    int moneyAfter = 0;
    int upgradesOwned = 0;
    // How the run ended: "hit" (a hit took the last fuel), "burn" (the fuel burnt away) or
    // "limit" (the run was cut short at the simulation's longest run).
    std::string end;
};
