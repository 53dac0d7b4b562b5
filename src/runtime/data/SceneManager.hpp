#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/core/EngineSystem.hpp"
#include "runtime/data/SceneLoader.hpp"

namespace rt {

// The progress of a scene load started with LoadSceneAsync.
struct AsyncOperation {
    float progress = 0.0f;  // reaches 0.9 when the scene is ready, 1 when it has replaced the old one
    bool isDone = false;
    bool failed = false;
};

// Loads scenes by name from assets/scenes/<name>.json. An asynchronous load reads the scene at
// the end of the frame it was asked for, and replaces the old scene at the end of the next one.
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
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        std::optional<BuiltObjects> built;
    };
    Json ReadScene(const std::string& name) const;
    void Replace(const std::string& name, BuiltObjects built);

    std::unique_ptr<Pending> pending_;
    std::unordered_map<std::string, std::string> definitions_;
};

}  // namespace rt
