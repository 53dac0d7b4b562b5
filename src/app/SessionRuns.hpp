#pragma once

#include <nlohmann/json.hpp>

#include "run/GameManager.hpp"
#include "runtime/core/Ref.hpp"

// The runs of one session, for its summary: counts every run as its run scene starts it, and keeps
// the state of the last run once its scene has been left, so that a session that goes on to other
// scenes still reports the run it played.
class SessionRuns {
  public:
    // After each frame: notes a run that has just begun, and the state of a run whose scene is
    // about to be replaced.
    void AfterFrame();

    int Started() const { return started_; }
    // The last run's fields (the live run's while a run scene is open); none before any run.
    void AddLastRun(nlohmann::ordered_json& summary) const;

    // The state of a run as the summary reports it, `playSeconds` the time it advanced.
    static nlohmann::ordered_json StateOf(const GameManager& run, double playSeconds);

  private:
    int started_ = 0;
    rt::Ref<GameManager> current_;
    // Seconds of play of the current run, and whether it advanced as the last frame began.
    double playSeconds_ = 0.0;
    bool advancing_ = false;
    // The state of the last run whose scene was left.
    nlohmann::ordered_json left_;
};
