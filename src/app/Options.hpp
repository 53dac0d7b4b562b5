#pragma once

#include <optional>
#include <string>

#include "runtime/core/Log.hpp"

// What the command line asked for.
struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string scene;
    std::string inputFile;
    std::string screenshotFile;
    std::optional<long> screenshotAt;
    bool drawAll = false;
    bool validate = false;
    std::string validatePath;
    bool summary = false;
    rt::LogLevel logLevel = rt::LogLevel::Warning;
};
