#pragma once
// Counts of changes to the scene graph's shape below watched roots: a transform filed under
// another or taken out, children reordered, a component added or destroyed. What keeps a
// flattened copy of a subtree (a canvas's node list) watches the subtree's root and rebuilds its
// copy when the root's count moved, so it holds no pointer past a change; changes under other
// roots (the arena's objects) leave it alone. Main thread only, as every change of the hierarchy.

#include <cstdint>

namespace brenmoor::engine {

class Transform;

/// Notes a change of shape at `at` (the parent whose children changed, or the object whose
/// components did): the count of the root above it moves, when that root is watched.
void TouchHierarchy(const Transform& at);

/// Starts watching `root` (a transform with no parent), once for each watcher.
void WatchHierarchy(const Transform& root);
/// Stops one watcher's watch of `root`.
void UnwatchHierarchy(const Transform& root);
/// The count of changes below a watched root (0 for a root not watched).
std::uint64_t HierarchyStamp(const Transform& root);

}  // namespace brenmoor::engine
