#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The game's own program, run beside the tests in a process of its own: a new launch of the game,
// with none of the class-wide values a test has left behind.
struct GameProcess {
    int exitCode = -1;
    std::string out;

    // Runs the program with the arguments (written as for a shell) and keeps its standard output.
    static GameProcess Run(const std::string& arguments);
    // The same with the game of another build, given by its path.
    static GameProcess RunProgram(const std::string& program, const std::string& arguments);
    // The session summary it printed, without the fields that are the machine's own timings.
    nlohmann::json Summary() const;
};
