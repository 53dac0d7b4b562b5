#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Log.hpp"

// What `skorrwind simulate` asked for: runs played by the player bot, from a new player on.
struct SimulateOptions {
    std::string style;
    long runs = 0;
    unsigned seed = 0;
    // With --seeds: one career for each, in this order (then `seed` is not used).
    std::vector<unsigned> seeds;
    // Careers played at once; 0: one for each processor this process may use.
    long jobs = 0;
    std::string outDir;
    std::string shop = "balanced";
    bool quiet = false;
};

// What the command line asked for.
struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<unsigned> seed;
    std::string dataDir;
    // Where prepared rasters and sounds are kept between launches; none: the user's cache folder,
    // empty: kept nowhere.
    std::optional<std::string> cacheDir;
    std::string scene;
    std::string inputFile;
    std::string screenshotFile;
    std::optional<long> screenshotAt;
    bool drawAll = false;
    // In a window too, every frame advances the game by the headless frame's 1/60 s, however long
    // it took: the session plays as the headless one of the same seed and input does.
    bool fixedStep = false;
    bool validate = false;
    std::string validatePath;
    std::string recordFile;
    std::string replayFile;
    bool summary = false;
    // After every frame, the rules InvariantCheck watches; a broken one ends the session.
    bool checkInvariants = false;
    // Plays the runs with the player bot in this style; --bot-script writes the pointer events it made.
    std::string bot;
    std::string botScriptFile;
    // Opens the window also where the video driver shows nothing (SDL's off-screen driver): for
    // tests of the windowed session. Not on the command line.
    bool windowWhereNothingShows = false;
    rt::LogLevel logLevel = rt::LogLevel::Warning;
    std::optional<SimulateOptions> simulate;
};
