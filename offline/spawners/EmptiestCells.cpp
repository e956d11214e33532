/*
 * Files cells as bits under their counts in an ordered map, so that going through the map from its
 * start meets the emptiest cells first. Reset sizes the sets and has to run before the other calls
 * can do anything; Move refiles one cell, while Exclude and Include flip bits in a separate mask.
 * First and Next both search through FirstOpen, which leaves the masked cells out, and Next keeps
 * its place in the caller's Walk.
 */
#include "offline/spawners/EmptiestCells.h"

#include <bit>

namespace brenmoor {

namespace {
constexpr int kBits = 64;
}  // namespace

void EmptiestCells::Reset(const std::vector<std::int32_t>& counts) {
    cells_ = static_cast<int>(counts.size());
    // Rounded up so that a partly used last word is kept: 400 cells give 463 / 64 = 7 words.
    words_ = (counts.size() + kBits - 1) / kBits;
    byCount_.clear();
    excluded_.assign(words_, 0);
    for (int cell = 0; cell < cells_; ++cell) {
        Bits& bits = byCount_[counts[static_cast<std::size_t>(cell)]];
        if (bits.empty()) bits.assign(words_, 0);
        bits[static_cast<std::size_t>(cell / kBits)] |= std::uint64_t{1} << (cell % kBits);
    }
}

void EmptiestCells::Move(int cell, std::int32_t from, std::int32_t to) {
    if (cell < 0 || cell >= cells_ || from == to) return;
    const std::size_t word = static_cast<std::size_t>(cell / kBits);
    const std::uint64_t bit = std::uint64_t{1} << (cell % kBits);
    // `from` has to be the count the cell is filed under, or its old bit stays set and the cell
    // sits in two sets.
    if (auto old = byCount_.find(from); old != byCount_.end()) old->second[word] &= ~bit;
    Bits& bits = byCount_[to];
    if (bits.empty()) bits.assign(words_, 0);
    bits[word] |= bit;
}

void EmptiestCells::Exclude(int cell) {
    if (cell < 0 || cell >= cells_) return;
    excluded_[static_cast<std::size_t>(cell / kBits)] |= std::uint64_t{1} << (cell % kBits);
}

void EmptiestCells::Include(int cell) {
    if (cell < 0 || cell >= cells_) return;
    excluded_[static_cast<std::size_t>(cell / kBits)] &= ~(std::uint64_t{1} << (cell % kBits));
}

bool EmptiestCells::IsExcluded(int cell) const {
    if (cell < 0 || cell >= cells_) return false;
    return (excluded_[static_cast<std::size_t>(cell / kBits)] >> (cell % kBits) & 1) != 0;
}

int EmptiestCells::FirstOpen(const Bits& bits, int from) const {
    // Keeps the word index in range too: with 64 cells, going on from 64 would read word 1 of a
    // one-word set.
    if (from >= cells_) return -1;
    std::size_t word = static_cast<std::size_t>(from / kBits);
    // The bits below `from` in its word are left out.
    std::uint64_t open = bits[word] & ~excluded_[word] & (~std::uint64_t{0} << (from % kBits));
    while (true) {
        if (open != 0) return static_cast<int>(word) * kBits + std::countr_zero(open);
        if (++word >= words_) return -1;
        open = bits[word] & ~excluded_[word];
    }
}

int EmptiestCells::First() const {
    for (const auto& [count, bits] : byCount_)
        if (const int cell = FirstOpen(bits, 0); cell >= 0) return cell;
    return -1;
}

int EmptiestCells::Next(Walk& walk) const {
    auto it = walk.started ? byCount_.find(walk.count) : byCount_.begin();
    if (walk.started && it == byCount_.end()) it = byCount_.upper_bound(walk.count);
    int from = walk.started ? walk.next : 0;
    for (; it != byCount_.end(); ++it, from = 0) {
        const int cell = FirstOpen(it->second, from);
        if (cell < 0) continue;
        walk.started = true;
        walk.count = it->first;
        walk.next = cell + 1;
        return cell;
    }
    // Nothing is left: the walk stays at its end.
    walk.started = true;
    // With `next` at the cell count, FirstOpen gives -1 at once for this last set on a further
    // call.
    walk.count = byCount_.empty() ? 0 : byCount_.rbegin()->first;
    walk.next = cells_;
    return -1;
}

}  // namespace brenmoor
