#include "runtime/data/Prefab.hpp"

#include <unordered_map>

#include "runtime/core/Assets.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/data/SceneLoader.hpp"

namespace rt {
namespace {

std::unordered_map<std::string, Json>& Cache() {
    static std::unordered_map<std::string, Json> cache;
    return cache;
}
std::unordered_map<std::string, std::string>& Definitions() {
    static std::unordered_map<std::string, std::string> definitions;
    return definitions;
}

}  // namespace

std::string Prefab::FilePath() const {
    if (Definitions().contains(name_)) return "template " + name_;
    return Assets::Path("prefabs/" + name_ + ".json").string();
}

bool Prefab::Exists(const std::string& name) {
    return Definitions().contains(name) || std::filesystem::exists(Assets::Path("prefabs/" + name + ".json"));
}

void Prefab::Define(const std::string& name, const std::string& jsonText) {
    Definitions()[name] = jsonText;
    Cache().erase(name);
}

void Prefab::ForgetDefinitions() {
    for (const auto& [name, text] : Definitions())
        Cache().erase(name);
    Definitions().clear();
}

const Json& Prefab::Data() const {
    auto cached = Cache().find(name_);
    if (cached != Cache().end()) return cached->second;
    std::optional<std::string> text;
    if (auto d = Definitions().find(name_); d != Definitions().end())
        text = d->second;
    else
        text = Assets::ReadText(FilePath());
    if (!text) throw LoadError({FilePath() + ": cannot be read"});
    Json data = Json::parse(*text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) throw LoadError({FilePath() + ": /: not a JSON object"});
    return Cache().emplace(name_, std::move(data)).first->second;
}

GameObject& Prefab::Instantiate(Vec3 position, float rotation, GameObject* parent) const {
    BuiltObjects built = SceneLoader::BuildTemplate(Data(), FilePath());
    GameObject& root = *built.roots.front();
    if (parent) root.transform().SetParent(&parent->transform(), false);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    Engine::Current().AdoptTree(std::move(built.roots), std::move(built.owned));
    return root;
}

Vec3 Prefab::AuthoredPosition() const {
    const Json& data = Data();
    Vec3 position;
    if (auto p = data.find("position"); p != data.end() && p->is_array() && p->size() >= 2) {
        position.x = (*p)[0].get<float>();
        position.y = (*p)[1].get<float>();
        if (p->size() > 2) position.z = (*p)[2].get<float>();
    }
    return position;
}

float Prefab::AuthoredRotation() const {
    const Json& data = Data();
    auto r = data.find("rotation");
    return r != data.end() && r->is_number() ? r->get<float>() : 0.0f;
}

}  // namespace rt
