#pragma once
// Counts of changes to the scene graph's shape below watched roots: a transform filed under
// another or taken out, children reordered, a component added or destroyed. What keeps a
// flattened copy of a subtree (a canvas's node list) watches the subtree's root and rebuilds its
// copy when the root's count moved, so it holds no pointer past a change; changes under other
// roots (the arena's objects) leave it alone. A watcher that keeps only some kinds of component
// watches with a filter of them: components of other kinds come and go without moving its
// count. Main thread only, as every change of the hierarchy.

#include <cstdint>

namespace brenmoor::engine {

class Component;
class Transform;

/// Which components a watcher keeps (true: its adding or destroying changes the watcher's copy);
/// none: every component.
using ComponentFilter = bool (*)(const Component&);

/// Notes a change of shape at `at` (the parent whose children changed): the count of the root
/// above it moves, when that root is watched.
void TouchHierarchy(const Transform& at);
/// Notes `changed` added to or destroyed on the object of `at`: the counts of the watches of the
/// root above that keep such a component move.
void TouchHierarchy(const Transform& at, const Component& changed);

/// Starts watching `root` (a transform with no parent), once for each watcher; a watch with a
/// filter counts only the components it keeps.
void WatchHierarchy(const Transform& root, ComponentFilter components = nullptr);
/// Stops one watcher's watch of `root` (with the filter it watched with).
void UnwatchHierarchy(const Transform& root, ComponentFilter components = nullptr);
/// The count of changes below a watched root as a watch with the filter sees them (0 for a
/// root not so watched).
std::uint64_t HierarchyStamp(const Transform& root, ComponentFilter components = nullptr);

}  // namespace brenmoor::engine
