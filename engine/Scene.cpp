/*
 * Keeps a scene's roots in one ordered vector where each root remembers its own slot, so it can be
 * dropped without a search. A dropped root leaves a null slot counted by holes_, except at the
 * end, where slots are popped so that the last one is never null. Work that depends on exact
 * positions compacts the vector first.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace brenmoor::engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> result;
    result.reserve(roots_.size() - holes_);
    for (GameObject* root : roots_) {
        if (root != nullptr && root->IsAlive()) result.push_back(root);
    }
    return result;
}

std::size_t Scene::rootCount() const {
    return static_cast<std::size_t>(
        std::count_if(roots_.begin(), roots_.end(), [](GameObject* r) { return r != nullptr && r->IsAlive(); }));
}

void Scene::AddRoot(GameObject& root) {
    root.rootIndex_ = roots_.size();
    roots_.push_back(&root);
}

void Scene::RemoveRoot(GameObject& root) {
    std::size_t index = root.rootIndex_;
    // A root that was already removed, or is filed elsewhere, fails the slot comparison and
    // nothing changes.
    if (index >= roots_.size() || roots_[index] != &root) return;
    if (index + 1 == roots_.size()) {
        roots_.pop_back();
        while (!roots_.empty() && roots_.back() == nullptr) {
            roots_.pop_back();
            --holes_;
        }
        return;
    }
    roots_[index] = nullptr;
    // 17 holes compact a vector of 33 slots (34 > 33) but not one of 34; 16 or fewer never do.
    if (++holes_ > 16 && holes_ * 2 > roots_.size()) CompactRoots();
}

void Scene::CompactRoots() {
    if (holes_ == 0) return;
    std::erase(roots_, nullptr);
    holes_ = 0;
    for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootIndex_ = i;
}

std::size_t Scene::RootIndex(const GameObject& root) {
    CompactRoots();
    return root.rootIndex_;
}

void Scene::MoveRoot(GameObject& root, std::size_t index) {
    CompactRoots();
    std::erase(roots_, &root);
    // The index counts positions with the root already taken out, then is clamped: moving A in [A,
    // B, C] to 2 or to 9 gives [B, C, A].
    roots_.insert(roots_.begin() + static_cast<long>(std::min(index, roots_.size())), &root);
    for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootIndex_ = i;
}

}  // namespace brenmoor::engine
