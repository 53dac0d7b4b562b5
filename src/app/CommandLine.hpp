#pragma once

#include "app/Options.hpp"

// Parses the command line. Returns the exit code to stop with (0 after --help or --version, 2 for a bad
// flag, with the message printed), or nothing to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);
