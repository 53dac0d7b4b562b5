/*
 * Runs a simulation or the game as the command line asks, unless parsing already gave an exit
 * code.
 */
#include "app/CommandLine.hpp"
#include "app/GameApp.hpp"
#include "app/Simulation.hpp"

int main(int argc, char** argv) {
    Options options;
    if (auto exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;
    if (options.simulate) return Simulation(*options.simulate, options.logLevel).Run();
    return GameApp(std::move(options)).Run();
}
