#pragma once
// The pellet generator's cells by their pellet count, for the emptiest-cell searches: one bit
// set per count (a cell's bit in the set of its count) and one of the excluded cells, so that
// a search reads a few words per count instead of every cell, and a count that changes moves
// one bit. The order searched: count, then index; excluded cells are left out.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace brenmoor {

class EmptiestCells {
public:
    // A search that goes on where it stopped: the cells in order, each once.
    struct Walk {
        std::int32_t count = 0;
        int next = 0;
        bool started = false;
    };

    // Every cell with the count it has, none excluded.
    void Reset(const std::vector<std::int32_t>& counts);
    int cellCount() const { return cells_; }

    // The cell's count went from `from` to `to` (it was filed under `from`).
    void Move(int cell, std::int32_t from, std::int32_t to);
    // Outside 0 to cellCount() - 1: nothing.
    void Exclude(int cell);
    void Include(int cell);
    bool IsExcluded(int cell) const;

    // The emptiest cell not excluded, lowest index on ties; -1 when there is none.
    int First() const;
    // The next such cell after those the walk gave, as exclusions stand now; -1 when none is left.
    int Next(Walk& walk) const;

private:
    using Bits = std::vector<std::uint64_t>;
    // The lowest cell from `from` on that is set in `bits` and not excluded; -1 when none.
    int FirstOpen(const Bits& bits, int from) const;

    int cells_ = 0;
    std::size_t words_ = 0;
    // Counts no cell has any more keep their (empty) set: counts going up and down by one
    // then allocate nothing.
    std::map<std::int32_t, Bits> byCount_;
    Bits excluded_;
};

}  // namespace brenmoor
