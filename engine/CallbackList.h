#pragma once
// The components one frame callback visits, in the order they were added, with a byte per
// component that says whether it runs now (started, enabled, alive and active in its
// hierarchy). The flags lie side by side, apart from the components: a walk reads them in
// one contiguous pass and touches only the components that run. The owner keeps each flag
// in step as the component's state changes, through the place Add gave it.
//
// A walk may add entries (they go to the end), clear flags and vacate entries while it runs;
// only RemoveIf and RemoveVacant, outside a walk, close the gaps. An entry that leaves (its
// component destroyed or started) is vacated at once: its flag goes down and it reads as none,
// so the walk skips it without reaching for it, and the gaps are closed only once they are a
// good share of the list, not in every frame in which one leaves.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace brenmoor::engine {

template <typename T>
class CallbackList {
public:
    /// The place of an entry that is in no list.
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    /// Appends an entry; returns its place until the next RemoveIf.
    std::uint32_t Add(T* item, bool runs) {
        items_.push_back(item);
        runs_.push_back(runs ? 1 : 0);
        return static_cast<std::uint32_t>(items_.size() - 1);
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* at(std::size_t index) const { return items_[index]; }
    bool runs(std::size_t index) const { return runs_[index] != 0; }
    void SetRuns(std::uint32_t index, bool runs) { runs_[index] = runs ? 1 : 0; }
    /// Takes the entry out where it stands: its flag goes down and it reads as null.
    void Vacate(std::uint32_t index) {
        if (items_[index] == nullptr) return;
        items_[index] = nullptr;
        runs_[index] = 0;
        ++vacant_;
    }
    /// Entries vacated and not yet removed.
    std::size_t vacant() const { return vacant_; }
    /// Whether the vacated entries are enough of the list to be worth closing up.
    bool ManyVacant() const { return vacant_ != 0 && vacant_ * 4 >= items_.size(); }
    /// Drops the vacated entries, keeping the order, and tells each entry that moved its new
    /// place: moved(item, place).
    template <typename Moved>
    void RemoveVacant(Moved&& moved) {
        RemoveIf([](const T*) { return false; }, moved);
    }

    /// Calls visit(item) for each entry present when the walk starts whose flag is set when
    /// its turn comes, in order; entries added meanwhile wait for the next walk.
    template <typename Visit>
    void ForEachRunning(Visit&& visit) {
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (runs_[i] == 0) continue;
            // What runs next is asked for while this one runs: its callback is one more load
            // of a line that no walk brings near.
            if (i + kAhead < count && runs_[i + kAhead] != 0) __builtin_prefetch(items_[i + kAhead], 0, 3);
            visit(*items_[i]);
        }
    }

    /// Drops the vacated entries and those for which gone(item) holds, keeping the order, and
    /// tells each entry left its new place: moved(item, place).
    template <typename Gone, typename Moved>
    void RemoveIf(Gone&& gone, Moved&& moved) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            T* item = items_[i];
            if (item == nullptr || gone(item)) continue;
            items_[kept] = item;
            runs_[kept] = runs_[i];
            if (kept != i) moved(item, static_cast<std::uint32_t>(kept));
            ++kept;
        }
        items_.resize(kept);
        runs_.resize(kept);
        vacant_ = 0;
    }

private:
    static constexpr std::size_t kAhead = 4;
    std::vector<T*> items_;
    std::vector<std::uint8_t> runs_;
    std::size_t vacant_ = 0;
};

}  // namespace brenmoor::engine
