#pragma once
// The clip states of every ClipAnimation in one table. Each animation's states are one run of
// rows, and the runs follow one another in the order the animations made their states (on
// waking, so about the order the engine's update walk visits them, which is the order they
// were added): the frame's walk over the animations reads the rows front to back, several
// animations to a cache line, instead of one separate allocation per animation. A row holds
// only what an update reads; beside the rows, each run keeps the transform its clips pose,
// so an update asks for the rows and transforms a few runs ahead while it runs.
//
// An owner keeps its run's first row in a place of its own that the table keeps in step: a
// removed run leaves a hole, and the table closes up (keeping the order, and telling each
// owner that moves its new first row) once holes make a quarter of it. Rows move only on
// Add (which may grow the table) and Remove (which may close it up): hold a row's index,
// never its address, across anything that can make or destroy an animation.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace brenmoor {

namespace engine {
class AnimationClip;
class Transform;
}  // namespace engine

struct ClipStateRow {
    const engine::AnimationClip* clip = nullptr;  // kept alive by the run's owner
    float time = 0.0f;                            // seconds
    float speed = 1.0f;
    bool enabled = false;
};

class ClipStateTable {
public:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    /// The table every ClipAnimation uses (main thread only).
    static ClipStateTable& Shared() { return *shared_; }

    /// Appends a run of one row per clip (time 0, speed 1, disabled) and stores its first row in
    /// `*place`, which the table keeps in step until the run is removed. An empty run stores kNone.
    void Add(std::uint32_t* place, std::span<const engine::AnimationClip* const> clips);
    /// Removes the run whose first row `*place` holds and stores kNone there; may close up.
    void Remove(std::uint32_t* place);
    /// The transform the run's clips pose, read only to ask for it ahead of its update.
    void SetTarget(std::uint32_t first, const engine::Transform* target);

    ClipStateRow& row(std::uint32_t index) { return rows_[index]; }
    const ClipStateRow& row(std::uint32_t index) const { return rows_[index]; }
    /// Asks for the rows and the transform of the run some rows after `first`, which the walk
    /// is likely to update soon.
    void PrefetchAfter(std::uint32_t first) const {
        const std::size_t ahead = static_cast<std::size_t>(first) + kAhead;
        if (ahead >= rows_.size()) return;
        __builtin_prefetch(&rows_[ahead], 1, 3);
        if (const char* target = reinterpret_cast<const char*>(targets_[ahead])) {
            __builtin_prefetch(target, 0, 3);
            __builtin_prefetch(target + 64, 0, 3);
        }
    }

    /// Rows in use and in holes.
    std::size_t size() const { return rows_.size(); }
    std::size_t holes() const { return holes_; }

private:
    static ClipStateTable* const shared_;
    static constexpr std::size_t kAhead = 8;
    // Holes are closed up only past this many rows: a small table is not worth moving.
    static constexpr std::size_t kMinCloseUp = 64;

    void CloseUp();

    std::vector<ClipStateRow> rows_;
    // Per row, apart from the rows: the owner's place at a run's first row (null elsewhere and in
    // holes), the run's length at its first row, and the run's transform on each of its rows.
    std::vector<std::uint32_t*> places_;
    std::vector<std::uint32_t> lengths_;
    std::vector<const engine::Transform*> targets_;
    std::size_t holes_ = 0;
};

}  // namespace brenmoor
