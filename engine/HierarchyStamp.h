#pragma once
// A count of changes to the scene graph's shape: a transform filed under another or taken out,
// children reordered, a component added or destroyed. What keeps a flattened copy of part of the
// hierarchy (a canvas's node list) rebuilds it when the count moved, and holds no pointer past it.

#include <atomic>
#include <cstdint>

namespace brenmoor::engine {

namespace detail {
inline std::atomic<std::uint64_t>& HierarchyStampCounter() {
    static std::atomic<std::uint64_t> stamp{0};
    return stamp;
}
}  // namespace detail

inline std::uint64_t HierarchyStamp() { return detail::HierarchyStampCounter().load(std::memory_order_relaxed); }
inline void TouchHierarchy() { detail::HierarchyStampCounter().fetch_add(1, std::memory_order_relaxed); }

}  // namespace brenmoor::engine
