#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// One entry per format the game reads from outside. Each takes the raw bytes of one file and puts
// them through the same code the game uses for that file, headless, the way the game would: a
// file the game refuses must be refused cleanly, and a file it accepts must then play without
// fault. Nothing the game is meant to refuse escapes an entry; anything else that does is a bug.
// The fuzz targets call these, and the test suite replays the regression corpus through them.
class FuzzEntries {
  public:
    // The save file: loaded and applied as the player data does at start-up, saved again and the
    // new file loaded back.
    static void SaveFile(std::string_view bytes);
    // A scene or a template: validated as --validate does; if valid, a scene is loaded and
    // played for a few seconds, and a template is copied into an empty scene and played.
    static void SceneData(std::string_view bytes);
    // An --input script: read, then played to its end through the event system.
    static void InputScript(std::string_view bytes);
    // A sound recipe: read and rendered to samples.
    static void SoundRecipe(std::string_view bytes);

    // The text of libFuzzer's raw input.
    static std::string_view Bytes(const uint8_t* data, size_t size) {
        return {reinterpret_cast<const char*>(data), size};
    }
};
