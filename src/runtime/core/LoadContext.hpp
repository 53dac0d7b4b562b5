#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class GameObject;

// What the loader knows while it builds one file's objects: where it is (for error messages),
// how to find objects by path, and the reference fills that must wait until every object exists.
class LoadContext {
  public:
    explicit LoadContext(std::string file) : file_(std::move(file)) {}

    const std::string& File() const { return file_; }
    void Error(const std::string& path, const std::string& message);
    const std::vector<std::string>& Errors() const { return errors_; }

    // References name objects by a path of names. In a scene the first name is a root object;
    // in a template the path starts below the template's root, and "." is the root itself.
    void SetSceneRoots(std::vector<GameObject*> roots) {
        roots_ = std::move(roots);
        templateRoot_ = nullptr;
    }
    void SetTemplateRoot(GameObject* root) {
        templateRoot_ = root;
        roots_.clear();
    }
    GameObject* Resolve(std::string_view path) const;

    void Defer(std::function<void()> fill) { deferred_.push_back(std::move(fill)); }
    void RunDeferred();

    // The templates the data names (each once), to have them ready before they are copied.
    void NoteTemplate(const std::string& name);
    const std::vector<std::string>& NamedTemplates() const { return namedTemplates_; }

  private:
    std::string file_;
    std::vector<std::string> errors_;
    std::vector<GameObject*> roots_;
    GameObject* templateRoot_ = nullptr;
    std::vector<std::function<void()>> deferred_;
    std::vector<std::string> namedTemplates_;
};

}  // namespace rt
