#include "runtime/data/SceneManager.hpp"

#include "runtime/core/Engine.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/data/TemplatePool.hpp"

namespace rt {

SceneManager& SceneManager::Current() {
    return Engine::Current().GetSystem<SceneManager>();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (pending_) {
        Log::Warning("A scene load is already under way; \"" + name + "\" is ignored");
        op->isDone = op->failed = true;
        return op;
    }
    pending_ = std::make_unique<Pending>(Pending{name, op, std::nullopt});
    return op;
}

void SceneManager::LoadScene(const std::string& name) {
    Replace(name, SceneLoader::BuildScene(ReadScene(name), SceneLoader::ScenePath(name)));
}

void SceneManager::LoadSceneFromText(const std::string& name, const std::string& jsonText) {
    Replace(name, SceneLoader::BuildScene(SceneLoader::ParseText(jsonText, name), name));
}

void SceneManager::DefineScene(const std::string& name, const std::string& jsonText) {
    definitions_[name] = jsonText;
}

Json SceneManager::ReadScene(const std::string& name) const {
    if (auto d = definitions_.find(name); d != definitions_.end())
        return SceneLoader::ParseText(d->second, name);
    return SceneLoader::ParseFile(SceneLoader::ScenePath(name));
}

void SceneManager::Replace(const std::string& name, BuiltObjects built) {
    Engine& engine = Engine::Current();
    engine.ReplaceScene(name, std::move(built.roots), std::move(built.owned));
    // After the scene is in: the camera that draws the copies is there.
    engine.GetSystem<TemplatePool>().PrepareFor(built.namedTemplates);
}

void SceneManager::SwitchScene() {
    if (!pending_) return;
    if (!pending_->built) {
        try {
            const std::string file = definitions_.contains(pending_->name)
                                         ? pending_->name
                                         : SceneLoader::ScenePath(pending_->name);
            pending_->built = SceneLoader::BuildScene(ReadScene(pending_->name), file);
            pending_->op->progress = 0.9f;
        } catch (const LoadError& e) {
            Log::Error("Scene \"" + pending_->name + "\" cannot be loaded: " + e.what());
            pending_->op->isDone = pending_->op->failed = true;
            pending_.reset();
        }
        return;
    }
    std::unique_ptr<Pending> done = std::move(pending_);
    Replace(done->name, std::move(*done->built));
    done->op->progress = 1.0f;
    done->op->isDone = true;
}

}  // namespace rt
