/*
 * Turns a template's name into parsed JSON and, from that, into object trees in the world. Text
 * comes from a definition registered in memory or, failing that, from a file under prefabs/, and
 * is parsed once and cached by name. Checking a template means building it off-stage and keeping
 * what was learnt as strings, also cached by name. Registering or dropping definitions discards
 * the checks and the parsed data of the names concerned. Making an instance takes a pooled copy
 * when there is one, builds a new tree otherwise, and in both cases places the root before the
 * engine adopts it.
 */
#include "runtime/data/Prefab.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <unordered_map>

#include "runtime/core/Assets.hpp"
#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/Engine.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/data/PooledCopy.hpp"
#include "runtime/data/SceneLoader.hpp"
#include "runtime/data/TemplatePool.hpp"

namespace rt {
namespace {

// A template read: its data and where it came from, for the messages about it.
struct ReadTemplate {
    Json data;
    std::string origin;
};

// Parsed templates by name. Data() hands out references into this map: they survive its growth,
// but not the erasing of their entry by Define() or ForgetDefinitions().
std::unordered_map<std::string, ReadTemplate>& Cache() {
    static std::unordered_map<std::string, ReadTemplate> cache;
    return cache;
}
// Whether a template file of that name is in the assets directory, for the directory in use:
// every copy of a template that refers to others asks again.
std::unordered_map<std::string, bool>& FilesFound() {
    // Both answers are remembered, so a file added to the same directory after a "no" stays unseen
    // until the directory generation changes.
    static std::unordered_map<std::string, bool> found;
    static std::uint64_t generation = Assets::DirectoryGeneration();
    if (generation != Assets::DirectoryGeneration()) {
        found.clear();
        generation = Assets::DirectoryGeneration();
    }
    return found;
}
std::unordered_map<std::string, std::string>& Definitions() {
    static std::unordered_map<std::string, std::string> definitions;
    return definitions;
}
// What checking a template found: its problems, the templates it names, the component types at
// its root and the first component of its tree that destroys objects by itself.
struct Checked {
    std::vector<std::string> problems;
    std::vector<std::string> named;
    std::vector<std::string> rootTypes;
    std::optional<std::string> destroyer;
};

// "Type on /children/0/children/1": the first component of the tree, depth first, whose type
// destroys objects by itself.
std::optional<std::string> FindDestroyer(const GameObject& object, const std::string& path) {
    // An object's own components come before its children's, so the destroyer nearest the root on
    // a branch is the one reported.
    for (const auto& component : object.Components()) {
        const TypeInfo* type = ComponentRegistry::Instance().Find(component->TypeName());
        if (type && type->destroysObjects) return type->name + " on " + (path.empty() ? "/" : path);
    }
    const auto& children = object.transform().Children();
    for (size_t i = 0; i < children.size(); ++i)
        if (auto found = FindDestroyer(children[i]->gameObject(), path + "/children/" + std::to_string(i)))
            return found;
    return std::nullopt;
}
// Every template checked so far; an entry being filled marks a check under way.
std::unordered_map<std::string, std::optional<Checked>>& CheckedTemplates() {
    static std::unordered_map<std::string, std::optional<Checked>> checked;
    return checked;
}
const Checked& Check(const std::string& name) {
    static const Checked sound;
    auto [entry, isNew] = CheckedTemplates().try_emplace(name);
    // An empty optional means this name is being checked further up the call stack. Answering with
    // the empty result ends the recursion for templates that contain each other; it is static
    // because callers keep a reference.
    if (!isNew) return entry->second ? *entry->second : sound;
    Checked found;
    try {
        const Prefab prefab(name);
        const BuiltObjects built = SceneLoader::BuildTemplate(prefab.Data(), prefab.FilePath());
        found.named = built.namedTemplates;
        for (const GameObject* root : built.roots) {
            for (const auto& component : root->Components())
                found.rootTypes.push_back(component->TypeName());
            found.destroyer = FindDestroyer(*root, "");
        }
    } catch (const LoadError& e) {
        // An unreadable or unbuildable template is a result too: its messages are stored and the
        // failure is not tried again until the checks are cleared.
        found.problems = e.Messages();
    }
    // The map may have grown while the template was built: look the entry up again.
    auto& checked = CheckedTemplates()[name];
    checked = std::move(found);
    return *checked;
}
// The template's check has begun and not ended: it contains itself, further down.
bool CheckUnderWay(const std::string& name) {
    const auto found = CheckedTemplates().find(name);
    return found != CheckedTemplates().end() && !found->second;
}
constexpr size_t kLongestName = 64;
std::uint64_t definitionsChanged = 0;

}  // namespace

std::string Prefab::FilePath() const {
    if (Definitions().contains(name_)) return "template " + name_;
    return Assets::Path("prefabs/" + name_ + ".json").string();
}

// Letters, digits, '_' and '-' leave no room for a dot or a slash, so a name cannot point outside
// prefabs/. 64 characters pass, 65 do not.
bool Prefab::IsValidName(const std::string& name) {
    return !name.empty() && name.size() <= kLongestName &&
           std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

bool Prefab::Exists(const std::string& name) {
    if (!IsValidName(name)) return false;
    // Definitions are looked at first, as in FilePath() and Data(): one hides a file of the same
    // name.
    if (Definitions().contains(name)) return true;
    auto [entry, isNew] = FilesFound().try_emplace(name, false);
    if (isNew) {
        std::error_code error;
        // With an error code passed, a failed lookup counts as "not there" instead of throwing.
        entry->second = std::filesystem::is_regular_file(Assets::Path("prefabs/" + name + ".json"), error);
    }
    return entry->second;
}

// The reference points into the stored checks, which Define() and ForgetDefinitions() clear: copy
// the list to keep it beyond those calls.
const std::vector<std::string>& Prefab::Problems(const std::string& name) {
    return Check(name).problems;
}

const std::vector<std::string>& Prefab::NamedBy(const std::string& name) {
    return Check(name).named;
}

bool Prefab::RootHas(const std::string& name, const std::string& typeName) {
    const Checked& checked = Check(name);
    // The root's types are unknown if the template has problems or its check is still running. The
    // answer is then true, so "false" means the type is known to be absent. Check() has to come
    // first: a name never checked before is finished by now and does not look under way.
    if (!checked.problems.empty() || CheckUnderWay(name)) return true;
    return std::find(checked.rootTypes.begin(), checked.rootTypes.end(), typeName) != checked.rootTypes.end();
}

const std::optional<std::string>& Prefab::Destroyer(const std::string& name) {
    return Check(name).destroyer;
}

std::uint64_t Prefab::DataGeneration() {
    // Changes when either source of templates does; meant to be compared with an earlier value,
    // not read as a count.
    return definitionsChanged + Assets::DirectoryGeneration();
}

void Prefab::Define(const std::string& name, const std::string& jsonText) {
    ++definitionsChanged;
    Definitions()[name] = jsonText;
    Cache().erase(name);
    // Every check goes, not just this name's, since other templates may name this one and their
    // results may rest on it.
    CheckedTemplates().clear();
}

void Prefab::ForgetDefinitions() {
    ++definitionsChanged;
    // The names are needed to find the cached data, so this runs before the definitions are
    // cleared. Data read from other templates' files stays cached.
    for (const auto& [name, text] : Definitions())
        Cache().erase(name);
    Definitions().clear();
    CheckedTemplates().clear();
}

const Json& Prefab::Data() const {
    auto cached = Cache().find(name_);
    if (cached != Cache().end()) return cached->second.data;
    const std::string origin = FilePath();
    std::optional<std::string> text;
    if (auto d = Definitions().find(name_); d != Definitions().end())
        text = d->second;
    else
        text = Assets::ReadText(origin);
    if (!text) throw LoadError({origin + ": cannot be read"});
    // The last argument turns exceptions off: malformed text gives a discarded value, reported
    // below as a LoadError with its origin. Nothing is cached on failure, so the next call reads
    // again.
    Json data = Json::parse(*text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) throw LoadError({origin + ": /: not a JSON object"});
    return Cache().emplace(name_, ReadTemplate{std::move(data), origin}).first->second.data;
}

GameObject& Prefab::Instantiate(Vec3 position, float rotation, GameObject* parent) const {
    Engine& engine = Engine::Current();
    if (PooledCopy* copy = engine.GetSystem<TemplatePool>().Take(*this)) {
        GameObject& root = copy->Root();
        Place(root, position, rotation, parent);
        engine.AdoptTree(root, copy->HandOver());
        return root;
    }
    BuiltObjects built = SceneLoader::BuildTemplate(Data(), Cache().at(name_).origin);
    GameObject& root = *built.roots.front();
    Place(root, position, rotation, parent);
    // Moving the lists leaves the objects where they are on the heap, so `root` is still valid to
    // return.
    engine.AdoptTree(std::move(built.roots), std::move(built.owned));
    return root;
}

void Prefab::Place(GameObject& root, Vec3 position, float rotation, GameObject* parent) {
    // The parent is set first because the position and rotation that follow are world values,
    // converted through it. With a plain parent at (5, 0), a position of (7, 0) becomes a local
    // (2, 0).
    if (parent) root.transform().SetParent(&parent->transform(), false);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
}

Vec3 Prefab::AuthoredPosition() const {
    const Json& data = Data();
    Vec3 position;
    // [3, 4] gives x 3 and y 4 and leaves z at its default; a missing or shorter array leaves the
    // whole vector at its default.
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
