#include "engine/HierarchyStamp.h"

#include <algorithm>
#include <vector>

#include "engine/Transform.h"

namespace brenmoor::engine {

namespace {
// The watched roots: a handful (one per canvas tree), so a change looks them over in a short
// scan. A root is compared, never reached through.
struct WatchedRoot {
    const Transform* root;
    std::uint64_t stamp;
    std::uint32_t watchers;
};

std::vector<WatchedRoot>& WatchedRoots() {
    static std::vector<WatchedRoot> roots;
    return roots;
}

// Counts keep rising across watches, so a root watched again never repeats an earlier count.
std::uint64_t& NextStamp() {
    static std::uint64_t next = 1;
    return next;
}

WatchedRoot* Find(const Transform& root) {
    std::vector<WatchedRoot>& roots = WatchedRoots();
    auto it = std::find_if(roots.begin(), roots.end(), [&root](const WatchedRoot& w) { return w.root == &root; });
    return it != roots.end() ? &*it : nullptr;
}
}  // namespace

void TouchHierarchy(const Transform& at) {
    std::vector<WatchedRoot>& roots = WatchedRoots();
    if (roots.empty()) return;
    const Transform* root = &at;
    while (root->parent() != nullptr) root = root->parent();
    for (WatchedRoot& w : roots)
        if (w.root == root) w.stamp = NextStamp()++;
}

void WatchHierarchy(const Transform& root) {
    if (WatchedRoot* w = Find(root)) {
        ++w->watchers;
        return;
    }
    WatchedRoots().push_back({&root, NextStamp()++, 1});
}

void UnwatchHierarchy(const Transform& root) {
    WatchedRoot* w = Find(root);
    if (w == nullptr || --w->watchers > 0) return;
    std::vector<WatchedRoot>& roots = WatchedRoots();
    roots.erase(roots.begin() + (w - roots.data()));
}

std::uint64_t HierarchyStamp(const Transform& root) {
    const WatchedRoot* w = Find(root);
    return w != nullptr ? w->stamp : 0;
}

}  // namespace brenmoor::engine
