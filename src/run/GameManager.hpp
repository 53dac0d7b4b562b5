#pragma once

#include "runtime/Behaviour.hpp"

// The run manager of the run scene. For now it carries only the class-wide values that outlive a
// run: the three upgrade targets, which the workshop raises and the save file keeps, and the flag
// that tells whether a run is in progress. The run's own rules come with the run scene.
class GameManager : public rt::Behaviour {
  public:
    // Tank capacity in fuel units.
    static float StartFuel;
    // Percent of the tank one refuel booster adds.
    static float RefuelPercent;
    // Distance one headstart warp covers.
    static float HeadstartLength;
    // True from the start of a run until it ends or is left; pausing the application saves only
    // while it is false.
    static bool InRun;
};
