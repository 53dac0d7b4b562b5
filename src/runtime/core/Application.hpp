#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace rt {

// The application around the game: quitting, the quit request, and the private data directory.
class Application {
  public:
    using QuitRequestHandler = bool (*)();

    // Asks to quit. Every quit-request handler is asked; if any refuses, the game goes on.
    static void Quit();
    static bool IsQuitting() { return quitting_; }
    static void AddQuitRequestHandler(QuitRequestHandler handler);
    static void RemoveQuitRequestHandler(QuitRequestHandler handler);

    // Where the save file lives. Set at start-up from SDL's pref path or --data-dir.
    static const std::filesystem::path& PersistentDataPath() { return dataPath_; }
    static void SetPersistentDataPath(std::filesystem::path path) { dataPath_ = std::move(path); }

    static void Reset();

  private:
    static inline bool quitting_ = false;
    static inline std::vector<QuitRequestHandler> handlers_;
    static inline std::filesystem::path dataPath_ = ".";
};

}  // namespace rt
