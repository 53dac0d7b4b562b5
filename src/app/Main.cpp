#include "app/CommandLine.hpp"
#include "app/GameApp.hpp"

int main(int argc, char** argv) {
    Options options;
    if (auto exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;
    return GameApp(std::move(options)).Run();
}
