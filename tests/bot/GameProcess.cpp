/*
 * Runs the game through the shell, gathers its standard output until the pipe closes, and turns
 * that text into JSON by which two launches can be compared.
 */
#include "bot/GameProcess.hpp"

#include <SDL.h>
#include <sys/wait.h>

#include <cstdio>

GameProcess GameProcess::Run(const std::string& arguments) {
    char* base = SDL_GetBasePath();
    const std::string game = std::string(base ? base : "") + "skorrwind";
    SDL_free(base);
    return RunProgram(game, arguments);
}

GameProcess GameProcess::RunProgram(const std::string& program, const std::string& arguments) {
    GameProcess process;
    if (FILE* pipe = ::popen(("'" + program + "' " + arguments).c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            process.out.append(buffer, n);
        const int status = ::pclose(pipe);
        process.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return process;
}

nlohmann::json GameProcess::Summary() const {
    // With exceptions turned off, text that is not JSON parses to a discarded value instead of
    // throwing; the is_object() check then keeps erase() from throwing on it.
    nlohmann::json summary = nlohmann::json::parse(out, nullptr, false);
    if (summary.is_object())
        for (const char* machines : {"wallSeconds", "worstFrameMs", "allocationsPerFrame"})
            summary.erase(machines);
    return summary;
}
