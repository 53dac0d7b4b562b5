#pragma once

#include "app/GameApp.hpp"
#include "progress/ProgressFixture.hpp"

// Whole headless sessions of the game as the command line starts them: the run scene, seed 1, no
// log, the save in the test's own data directory.
class SessionFixture : public ProgressFixture {
  protected:
    Options HeadlessRun() const {
        Options options;
        options.headless = true;
        options.scene = "RocketScene";
        options.dataDir = DataDir().string();
        options.seed = 1;
        options.logLevel = rt::LogLevel::Off;
        return options;
    }
};
