/*
 * Loads a recording, overwrites the session's options from it and feeds its events back frame by
 * frame. The constructor prepares a data directory named after the process id, puts the recorded
 * save in it and sets the recorded screen size, so it has to run before the options are used.
 * BeginFrame then applies a frame's events and returns its length, and the destructor deletes the
 * directory.
 */
#include "app/SessionReplay.hpp"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <system_error>
#include <variant>

#include "app/OutputDirectory.hpp"
#include "progress/SaveLoadService.hpp"
#include "runtime/core/Application.hpp"
#include "runtime/core/Assets.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/core/OutputFile.hpp"
#include "runtime/input/Input.hpp"
#include "runtime/render/Screen.hpp"

namespace {
// A recorded event, fed back the way it first came.
void ApplyRecordedEvent(const Recording::Event& event) {
    if (const auto* change = std::get_if<rt::InputChange>(&event)) return rt::Input::Apply(*change);
    if (const auto* screen = std::get_if<Recording::ScreenSize>(&event))
        return rt::Screen::SetSize(screen->width, screen->height);
    // The two other alternatives have returned above, so the variant holds a Notice here and
    // std::get cannot throw.
    switch (std::get<rt::Application::Notice>(event)) {
        case rt::Application::Notice::Background:
            return rt::Application::NotifyPause(true);
        case rt::Application::Notice::Foreground:
            return rt::Application::NotifyPause(false);
        case rt::Application::Notice::QuitRequest:
            return rt::Application::Quit();
        case rt::Application::Notice::Back:
            return rt::Application::NotifyBack();
    }
}
}  // namespace

SessionReplay::SessionReplay(Options& options) : recording_(Recording::Load(options.replayFile)) {
    const std::string here = Recording::SceneDataHash(rt::Assets::Directory().string());
    // Differing scene data is reported but does not stop the replay.
    if (recording_.sceneData != here)
        std::cerr << options.replayFile << " was recorded with other scenes and templates ("
                  << recording_.sceneData << ", these are " << here
                  << "): the replay may not match the session.\n";
    options.seed = recording_.seed;
    options.scene = recording_.scene;
    long recordedFrames = 0;
    for (const Recording::Frame& frame : recording_.frames)
        if (frame.seconds) ++recordedFrames;
    // A frame limit already in the options can shorten the replay but not lengthen it: with 250
    // recorded frames, a limit of 100 gives 100 and a limit of 400 gives 250. Entries without
    // seconds are not counted.
    options.frames = options.frames ? std::min(*options.frames, recordedFrames) : recordedFrames;
    std::error_code error;
    std::filesystem::path scratch = std::filesystem::temp_directory_path(error);
    if (error) scratch = "/tmp";
    dataDir_ = scratch / ("skorrwind-replay-" + std::to_string(::getpid()));
    // An earlier process with the same id may have left a directory here. Its save would otherwise
    // be picked up when the recording has none, since nothing would overwrite it.
    std::filesystem::remove_all(dataDir_, error);
    if (const std::string problem = OutputDirectory::Prepare(dataDir_); !problem.empty())
        throw rt::LoadError({dataDir_.string() + ": " + problem});
    options.dataDir = dataDir_.string();
    std::string whyNot;
    if (recording_.save &&
        !rt::OutputFile::WriteWhole(dataDir_ / SaveLoadService::FILENAME, *recording_.save, whyNot))
        throw rt::LoadError({"The recorded save cannot be laid out: " + whyNot});
    rt::Screen::SetSize(recording_.screen.width, recording_.screen.height);
}

SessionReplay::~SessionReplay() {
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

std::optional<float> SessionReplay::BeginFrame(long frame) const {
    // With 3 entries, frames 0 to 2 are played and frame 3 ends the replay.
    if (frame >= static_cast<long>(recording_.frames.size())) return std::nullopt;
    const Recording::Frame& recorded = recording_.frames[static_cast<size_t>(frame)];
    // Each call applies the events again, so a frame is to be asked for once, and in order.
    for (const Recording::Event& event : recorded.events)
        ApplyRecordedEvent(event);
    if (rt::Application::IsQuitting()) return std::nullopt;
    return recorded.seconds;
}
