/*
 * Swaps the current scene for another, either at once or over the ends of two frames. Both ways
 * parse the data, build all objects with SceneLoader and then call Replace, so a LoadError while
 * reading or building leaves the old scene in place. An asynchronous load lives in pending_, one
 * at a time: LoadSceneAsync starts the read, the first SwitchScene marks it, and the second
 * collects the result and finishes.
 */
#include "runtime/data/SceneManager.hpp"

#include <optional>
#include <system_error>

#include "runtime/core/Engine.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/core/Log.hpp"
#include "runtime/data/TemplatePool.hpp"

namespace rt {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A constant rather than more conditional code, so that both paths in StartReading are compiled in
// every build.
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif

}  // namespace

SceneManager& SceneManager::Current() {
    return Engine::Current().GetSystem<SceneManager>();
}

// A request made during another load gets an operation that is already done and failed; the first
// load carries on.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (pending_) {
        Log::Warning("A scene load is already under way; \"" + name + "\" is ignored");
        op->isDone = op->failed = true;
        return op;
    }
    pending_ = std::make_unique<Pending>(Pending{name, op, StartReading(name)});
    return op;
}

void SceneManager::LoadScene(const std::string& name) {
    // ScenePath is called for a scene defined in code too, so its name must be a valid one here.
    Replace(name, SceneLoader::BuildScene(ReadScene(name), SceneLoader::ScenePath(name)));
}

void SceneManager::LoadSceneFromText(const std::string& name, const std::string& jsonText) {
    Replace(name, SceneLoader::BuildScene(SceneLoader::ParseText(jsonText, name), name));
}

// The text is parsed when the scene is loaded, so mistakes in it show up then. A second definition
// replaces the first.
void SceneManager::DefineScene(const std::string& name, const std::string& jsonText) {
    definitions_[name] = jsonText;
}

std::optional<std::string> SceneManager::DefinitionOf(const std::string& name) const {
    if (auto d = definitions_.find(name); d != definitions_.end()) return d->second;
    return std::nullopt;
}

SceneManager::SceneData SceneManager::ParseScene(const std::string& name,
                                                 const std::optional<std::string>& definition) {
    if (definition) return SceneData{SceneLoader::ParseText(*definition, name), name};
    std::string file = SceneLoader::ScenePath(name);
    // Braced initialisers are evaluated left to right, so ParseFile is done with file before it is
    // moved from.
    return SceneData{SceneLoader::ParseFile(file), std::move(file)};
}

Json SceneManager::ReadScene(const std::string& name) const {
    return ParseScene(name, DefinitionOf(name)).data;
}

std::future<SceneManager::SceneData> SceneManager::StartReading(const std::string& name) const {
    // Touches nothing but its own copies: the scene's name and the text defined for it.
    auto read = [name, definition = DefinitionOf(name)] { return ParseScene(name, definition); };
    if (kHasThreads) {
        try {
            return std::async(std::launch::async, read);
        } catch (const std::system_error&) {
            // No thread to be had: the read waits for the frame's end, as without threads.
        }
    }
    // A deferred read runs inside get(), on the thread that calls it.
    return std::async(std::launch::deferred, read);
}

void SceneManager::Replace(const std::string& name, BuiltObjects built) {
    Engine& engine = Engine::Current();
    // Moves out the roots and owned objects but leaves namedTemplates, which is needed below.
    engine.ReplaceScene(name, std::move(built.roots), std::move(built.owned));
    // After the scene is in: the camera that draws the copies is there.
    engine.GetSystem<TemplatePool>().PrepareFor(built.namedTemplates);
}

void SceneManager::SwitchScene() {
    if (!pending_) return;
    // The frame the load was asked in ends with the read under way; the next one brings the scene.
    if (!pending_->readUnderWay) {
        pending_->readUnderWay = true;
        pending_->op->progress = 0.9f;
        return;
    }
    FinishPending();
}

void SceneManager::FinishPending() {
    // Emptied first, so that a load asked for while Replace runs is accepted and not overwritten
    // afterwards.
    std::unique_ptr<Pending> done = std::move(pending_);
    std::optional<BuiltObjects> built;
    try {
        // Waits if the read is still going, and rethrows here a LoadError raised on the other
        // thread.
        const SceneData scene = done->data.get();
        built = SceneLoader::BuildScene(scene.data, scene.file);
    } catch (const LoadError& e) {
        Log::Error("Scene \"" + done->name + "\" cannot be loaded: " + e.what());
        done->op->isDone = done->op->failed = true;
        return;
    }
    Replace(done->name, std::move(*built));
    done->op->progress = 1.0f;
    // Set after Replace, so whoever sees isDone without failed finds the new scene in.
    done->op->isDone = true;
}

}  // namespace rt
