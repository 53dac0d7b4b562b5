/*
 * Gathers error lines, turns name paths into objects and holds back reference fills until the
 * objects they name exist. Resolve starts from the template root if one is set, otherwise from the
 * scene roots. RunDeferred belongs after the objects are built, when their paths can be found.
 */
#include "runtime/core/LoadContext.hpp"

#include <algorithm>

#include "runtime/core/GameObject.hpp"

namespace rt {

void LoadContext::Error(const std::string& path, const std::string& message) {
    errors_.push_back(file_ + ": " + (path.empty() ? "/" : path) + ": " + message);
}

GameObject* LoadContext::Resolve(std::string_view path) const {
    if (templateRoot_) {
        Transform* t = templateRoot_->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        // Roots may share a name, so a failed search moves on to the next root.
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void LoadContext::NoteTemplate(const std::string& name) {
    if (std::find(namedTemplates_.begin(), namedTemplates_.end(), name) == namedTemplates_.end())
        namedTemplates_.push_back(name);
}

void LoadContext::RunDeferred() {
    // A fill may defer more work (nested tables of references); run until none is left.
    for (size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out first: a fill that defers more may reallocate the list while it runs.
        auto fill = std::move(deferred_[i]);
        fill();
    }
    deferred_.clear();
}

}  // namespace rt
