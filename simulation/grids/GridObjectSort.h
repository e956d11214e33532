#pragma once
// Sorts match-grid entries by kind ascending, then id descending (Grid2DMaxRadiusObject's
// CompareTo), in the very order a comparison sort of the whole gives.
//
// The camera's query sorts what it sees each frame: mostly the body points of a few snakes,
// each snake a kind, its ids nearly one run of consecutive numbers, met cell by cell in
// short rising runs. So the entries are first counted into their kinds (kinds span a few
// hundred values), then each kind whose ids lie close together is laid out by id in a table
// and read back from the highest id; the other kinds (pellets, coins: ids far apart) are
// sorted by id alone. Both steps give the one order that exists when no two entries share
// kind and id, which the grid keeps true; should two share them anyway, the whole input is
// sorted by comparison instead, as it was handed in, so that the order never depends on
// which way ran. The working room is kept from one sort to the next.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "simulation/grids/Grid2DMaxRadiusObject.h"

namespace brenmoor {

class GridObjectSort {
public:
    // Below this many entries the comparison sort is as cheap.
    static constexpr int kCountFrom = 32;
    // Kinds spread wider than this are left to the comparison sort.
    static constexpr std::int64_t kMaxKindSpan = 4096;

    // The comparison sort alone: the order every other way must give.
    static void ComparisonSort(Grid2DMaxRadiusObject* objects, int length) {
        if (length < 2) return;
        std::sort(objects, objects + length,
                  [](const Grid2DMaxRadiusObject& a, const Grid2DMaxRadiusObject& b) { return a.CompareTo(b) < 0; });
    }

    void Sort(Grid2DMaxRadiusObject* objects, int length) {
        if (length < kCountFrom || !TrySort(objects, length)) ComparisonSort(objects, length);
    }

private:
    // False, with the input untouched, when it must go to the comparison sort.
    bool TrySort(Grid2DMaxRadiusObject* objects, int length) {
        const auto n = static_cast<std::size_t>(length);
        std::int32_t lowKind = objects[0].typeId;
        std::int32_t highKind = lowKind;
        for (std::size_t i = 1; i < n; ++i) {
            lowKind = std::min(lowKind, objects[i].typeId);
            highKind = std::max(highKind, objects[i].typeId);
        }
        const std::int64_t kindSpan = static_cast<std::int64_t>(highKind) - lowKind + 1;
        if (kindSpan > kMaxKindSpan) return false;
        // Counted into kinds, in the order met.
        kindStarts_.assign(static_cast<std::size_t>(kindSpan) + 1, 0);
        for (std::size_t i = 0; i < n; ++i) ++kindStarts_[static_cast<std::size_t>(objects[i].typeId - lowKind) + 1];
        for (std::size_t k = 1; k < kindStarts_.size(); ++k) kindStarts_[k] += kindStarts_[k - 1];
        if (byKind_.size() < n) byKind_.resize(n);
        if (sorted_.size() < n) sorted_.resize(n);
        cursors_.assign(kindStarts_.begin(), kindStarts_.end() - 1);
        for (std::size_t i = 0; i < n; ++i)
            byKind_[cursors_[static_cast<std::size_t>(objects[i].typeId - lowKind)]++] = objects[i];
        // Each kind by id, highest first.
        for (std::size_t k = 0; k + 1 < kindStarts_.size(); ++k) {
            const std::uint32_t start = kindStarts_[k];
            const std::uint32_t end = kindStarts_[k + 1];
            if (end - start == 0) continue;
            if (!SortKind(start, end)) return false;
        }
        std::memcpy(static_cast<void*>(objects), sorted_.data(), sizeof(Grid2DMaxRadiusObject) * n);
        return true;
    }

    // byKind_[start, end) into sorted_[start, end) by id descending; false on a shared id.
    bool SortKind(std::uint32_t start, std::uint32_t end) {
        const Grid2DMaxRadiusObject* from = byKind_.data() + start;
        Grid2DMaxRadiusObject* to = sorted_.data() + start;
        const std::uint32_t count = end - start;
        if (count == 1) {
            to[0] = from[0];
            return true;
        }
        std::int32_t lowId = from[0].id;
        std::int32_t highId = lowId;
        for (std::uint32_t i = 1; i < count; ++i) {
            lowId = std::min(lowId, from[i].id);
            highId = std::max(highId, from[i].id);
        }
        const std::int64_t idSpan = static_cast<std::int64_t>(highId) - lowId + 1;
        if (idSpan <= 4 * static_cast<std::int64_t>(count) + 64) {
            // Ids close together: each in its place of a table, read from the top.
            slots_.assign(static_cast<std::size_t>(idSpan), kNoEntry);
            for (std::uint32_t i = 0; i < count; ++i) {
                std::int32_t& slot = slots_[static_cast<std::size_t>(static_cast<std::int64_t>(from[i].id) - lowId)];
                if (slot != kNoEntry) return false;
                slot = static_cast<std::int32_t>(i);
            }
            std::uint32_t out = 0;
            for (std::size_t t = slots_.size(); t-- > 0;)
                if (slots_[t] != kNoEntry) to[out++] = from[slots_[t]];
            return true;
        }
        std::memcpy(static_cast<void*>(to), from, sizeof(Grid2DMaxRadiusObject) * count);
        std::sort(to, to + count,
                  [](const Grid2DMaxRadiusObject& a, const Grid2DMaxRadiusObject& b) { return b.id < a.id; });
        for (std::uint32_t i = 1; i < count; ++i)
            if (to[i].id == to[i - 1].id) return false;
        return true;
    }

    static constexpr std::int32_t kNoEntry = -1;
    std::vector<std::uint32_t> kindStarts_;  // per kind, its first place; one past the last at the end
    std::vector<std::uint32_t> cursors_;
    std::vector<Grid2DMaxRadiusObject> byKind_;
    std::vector<Grid2DMaxRadiusObject> sorted_;
    std::vector<std::int32_t> slots_;
};

}  // namespace brenmoor
