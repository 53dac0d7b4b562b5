#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/EngineSystem.hpp"
#include "runtime/data/SceneLoader.hpp"

namespace rt {

// The progress of a scene load started with LoadSceneAsync.
struct AsyncOperation {
    // 0.9 at the end of the frame the load was asked in, 1 once the scene has replaced the old one.
    float progress = 0.0f;
    bool isDone = false;
    bool failed = false;
};

// Loads scenes by name from assets/scenes/<name>.json. An asynchronous load reads and parses the
// scene's file on a thread of its own from the moment it is asked for, so that no frame waits for
// the disk or the parser; at the end of the next frame the main thread builds the scene's objects
// from the parsed data and replaces the old scene with them. The browser build has no threads:
// there the file is read and parsed at that frame's end, before the objects are built.
class SceneManager : public EngineSystem {
  public:
    // The scene manager of the current engine.
    static SceneManager& Current();

    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Replaces the current scene at once (start-up, tools and tests). Throws LoadError.
    void LoadScene(const std::string& name);
    void LoadSceneFromText(const std::string& name, const std::string& jsonText);
    // Scene text given in code for a name, read instead of the file (tests).
    void DefineScene(const std::string& name, const std::string& jsonText);
    bool IsLoading() const { return pending_ != nullptr; }

    void SwitchScene() override;

  private:
    // A scene's data, parsed, and the file it came from (or the scene's name, for one defined in code).
    struct SceneData {
        Json data;
        std::string file;
    };
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        std::future<SceneData> data;
        bool readUnderWay = false;  // set at the end of the frame the load was asked in
    };
    std::optional<std::string> DefinitionOf(const std::string& name) const;
    static SceneData ParseScene(const std::string& name, const std::optional<std::string>& definition);
    Json ReadScene(const std::string& name) const;
    // Starts reading and parsing the named scene off the main thread; errors come as LoadError
    // from the future's get.
    std::future<SceneData> StartReading(const std::string& name) const;
    void FinishPending();
    void Replace(const std::string& name, BuiltObjects built);

    std::unique_ptr<Pending> pending_;
    std::unordered_map<std::string, std::string> definitions_;
};

}  // namespace rt
