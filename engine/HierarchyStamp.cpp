#include "engine/HierarchyStamp.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/Transform.h"

namespace brenmoor::engine {

namespace {
// The watched roots: a handful (one per canvas tree and filter), so a change looks them over in
// a short scan. A root is compared, never reached through.
struct WatchedRoot {
    const Transform* root;
    ComponentFilter components;
    std::uint64_t stamp;
    std::uint32_t watchers;
};

// Made before any code runs: every component added or destroyed asks for it, with no guard to pass.
constinit std::vector<WatchedRoot> watchedRoots;
std::vector<WatchedRoot>& WatchedRoots() { return watchedRoots; }

// Counts keep rising across watches, so a root watched again never repeats an earlier count.
constinit std::uint64_t nextStamp = 1;
std::uint64_t& NextStamp() { return nextStamp; }

WatchedRoot* Find(const Transform& root, ComponentFilter components) {
    std::vector<WatchedRoot>& roots = WatchedRoots();
    auto it = std::find_if(roots.begin(), roots.end(), [&root, components](const WatchedRoot& w) {
        return w.root == &root && w.components == components;
    });
    return it != roots.end() ? &*it : nullptr;
}

const Transform* RootOf(const Transform& at) {
    const Transform* root = &at;
    while (root->parent() != nullptr) root = root->parent();
    return root;
}
}  // namespace

void TouchHierarchy(const Transform& at) {
    std::vector<WatchedRoot>& roots = WatchedRoots();
    if (roots.empty()) return;
    const Transform* root = RootOf(at);
    for (WatchedRoot& w : roots)
        if (w.root == root) w.stamp = NextStamp()++;
}

namespace {
// Apart, so that the common case (no watch of the component's root) calls nothing and saves no
// registers.
// Goes on from the first watch of the root, which the caller found.
[[gnu::noinline]] void TouchWatchedRoot(std::size_t first, const Transform* root, const Component& changed) {
    std::vector<WatchedRoot>& roots = WatchedRoots();
    for (std::size_t i = first; i < roots.size(); ++i) {
        WatchedRoot& w = roots[i];
        if (w.root == root && (w.components == nullptr || w.components(changed))) w.stamp = NextStamp()++;
    }
}
}  // namespace

void TouchHierarchy(const Transform& at, const Component& changed) {
    const std::vector<WatchedRoot>& roots = WatchedRoots();
    if (roots.empty()) return;
    const Transform* root = RootOf(at);
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].root == root) {
            TouchWatchedRoot(i, root, changed);
            return;
        }
    }
}

void WatchHierarchy(const Transform& root, ComponentFilter components) {
    if (WatchedRoot* w = Find(root, components)) {
        ++w->watchers;
        return;
    }
    WatchedRoots().push_back({&root, components, NextStamp()++, 1});
}

void UnwatchHierarchy(const Transform& root, ComponentFilter components) {
    WatchedRoot* w = Find(root, components);
    if (w == nullptr || --w->watchers > 0) return;
    std::vector<WatchedRoot>& roots = WatchedRoots();
    roots.erase(roots.begin() + (w - roots.data()));
}

std::uint64_t HierarchyStamp(const Transform& root, ComponentFilter components) {
    const WatchedRoot* w = Find(root, components);
    return w != nullptr ? w->stamp : 0;
}

}  // namespace brenmoor::engine
