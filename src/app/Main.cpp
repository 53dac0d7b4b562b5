#include "app/CommandLine.hpp"
#include "app/GameApp.hpp"
#include "app/Simulation.hpp"
#include "common/ClassWideState.hpp"

int main(int argc, char** argv) {
    ClassWideState::ResetAll();
    Options options;
    if (auto exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;
    if (options.simulate) return Simulation(*options.simulate, options.logLevel).Run();
    return GameApp(std::move(options)).Run();
}
