/*
 * Keeps all runs in four parallel vectors that grow, shrink and move together, so one index is
 * valid in each. Add appends a run, Remove turns it into a hole, and CloseUp shifts the surviving
 * runs down and writes each new first row through the owner's stored address. That address must
 * therefore stay valid until Remove.
 */
#include "presentation/snake/ClipAnimationStates.h"

namespace brenmoor {

// Never destroyed: an animation released late in the program's exit still finds it.
ClipStateTable* const ClipStateTable::shared_ = new ClipStateTable();

void ClipStateTable::Add(std::uint32_t* place, std::span<const engine::AnimationClip* const> clips) {
    if (clips.empty()) {
        *place = kNone;
        return;
    }
    const auto first = static_cast<std::uint32_t>(rows_.size());
    for (const engine::AnimationClip* clip : clips) {
        rows_.push_back(ClipStateRow{clip});
        places_.push_back(nullptr);
        lengths_.push_back(0);
        targets_.push_back(nullptr);
    }
    places_[first] = place;
    lengths_[first] = static_cast<std::uint32_t>(clips.size());
    *place = first;
}

void ClipStateTable::Remove(std::uint32_t* place) {
    const std::uint32_t first = *place;
    *place = kNone;
    // The address check makes a stale or repeated removal do nothing.
    if (first == kNone || first >= rows_.size() || places_[first] != place) return;
    // The hole keeps its length, because CloseUp steps over runs by it.
    places_[first] = nullptr;
    const std::uint32_t length = lengths_[first];
    for (std::uint32_t i = first; i < first + length; ++i) {
        rows_[i] = ClipStateRow{};
        targets_[i] = nullptr;
    }
    holes_ += length;
    if (holes_ == rows_.size()) {
        // Nothing left: start again from an empty table.
        rows_.clear();
        places_.clear();
        lengths_.clear();
        targets_.clear();
        holes_ = 0;
        return;
    }
    // With 100 rows, 25 in holes are enough (25 * 4 >= 100); 24 are not.
    if (rows_.size() >= kMinCloseUp && holes_ * 4 >= rows_.size()) CloseUp();
}

void ClipStateTable::SetTarget(std::uint32_t first, const engine::Transform* target) {
    if (first == kNone || first >= rows_.size()) return;
    // Set on each row, as the prefetch may land in the middle of a run.
    for (std::uint32_t i = first; i < first + lengths_[first]; ++i) targets_[i] = target;
}

void ClipStateTable::CloseUp() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows_.size();) {
        // Length and place are copied first, since a move can overwrite them: a run of 2 going
        // from row 3 to row 2 puts a 0 into lengths_[3], and stepping by that would never advance.
        const std::uint32_t length = lengths_[i];
        std::uint32_t* place = places_[i];
        if (place != nullptr) {
            if (kept != i) {
                for (std::uint32_t r = 0; r < length; ++r) {
                    rows_[kept + r] = rows_[i + r];
                    places_[kept + r] = places_[i + r];
                    lengths_[kept + r] = lengths_[i + r];
                    targets_[kept + r] = targets_[i + r];
                }
                *place = static_cast<std::uint32_t>(kept);
            }
            kept += length;
        }
        i += length;
    }
    rows_.resize(kept);
    places_.resize(kept);
    lengths_.resize(kept);
    targets_.resize(kept);
    holes_ = 0;
}

}  // namespace brenmoor
