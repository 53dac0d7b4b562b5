#include "app/CommandLine.hpp"
#include "app/GameApp.hpp"
#include "app/Simulation.hpp"
#include "app/SimulationSweep.hpp"
#include "common/ClassWideState.hpp"

int main(int argc, char** argv) {
    ClassWideState::ResetAll();
    Options options;
    if (auto exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;
    if (options.simulate && !options.simulate->seeds.empty())
        return SimulationSweep(*options.simulate, options.logLevel).Run();
    if (options.simulate) return Simulation(*options.simulate, options.logLevel).Run();
#ifdef __EMSCRIPTEN__
    // In the browser, main hands the frames to the page's loop by unwinding its stack, and the
    // unwinding runs the destructors on the way: the session lives on the heap, as long as the page.
    return (new GameApp(std::move(options)))->Run();
#else
    return GameApp(std::move(options)).Run();
#endif
}
