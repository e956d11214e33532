#include "core/collections/IdPool.h"

#include "engine/Log.h"

namespace brenmoor {
namespace {
std::string ExhaustedMessage(const char* pool, int32_t maxCount) {
    return engine::Log::Format(
        "{0} has reached its maximum count '{1}' of ids borrowed. Please return some ids before borrowing again or "
        "choose a larger pool of ids.",
        pool, maxCount);
}

// Moves the counter to the next id not in use. At most one full turn: with every other id
// in use the counter comes back where it was.
template <typename Id>
void AdvancePastBorrowed(Id& nextId, const std::unordered_set<Id>& borrowedIds, int32_t maxCount) {
    for (int32_t step = 0; step < maxCount; ++step) {
        nextId = static_cast<Id>(nextId + 1u);
        if (borrowedIds.count(nextId) == 0) return;
    }
}

// Hands out the counter's id and advances it. The borrow that would fill the set fails
// before touching it, so no id is lost.
template <typename Id>
Id BorrowNextId(Id& nextId, std::unordered_set<Id>& borrowedIds, int32_t maxCount, const char* pool) {
    if (borrowedIds.size() + 1 >= static_cast<size_t>(maxCount) || borrowedIds.count(nextId) != 0)
        throw IdPoolExhaustedError(ExhaustedMessage(pool, maxCount));
    const Id id = nextId;
    borrowedIds.insert(id);
    AdvancePastBorrowed(nextId, borrowedIds, maxCount);
    return id;
}
}  // namespace

int32_t IdPoolInt32::BorrowId() {
    if (borrowedIds.size() >= static_cast<size_t>(MAX_COUNT))
        throw IdPoolExhaustedError(ExhaustedMessage("IdPoolUInt32", MAX_COUNT));
    // Every id from minValue to MAX_COUNT may be in use while fewer than MAX_COUNT are:
    // give up after one full turn instead of searching for ever.
    const int64_t rangeSize = static_cast<int64_t>(MAX_COUNT) - minValue + 1;
    int32_t candidate = nextId;
    for (int64_t step = 0; step < rangeSize; ++step) {
        candidate = candidate == MAX_COUNT ? minValue : candidate + 1;
        if (borrowedIds.count(candidate) == 0) {
            nextId = candidate;
            borrowedIds.insert(candidate);
            return candidate;
        }
    }
    throw IdPoolExhaustedError(engine::Log::Format(
        "IdPoolInt32 has no free id left between {0} and {1}. Please return some ids before borrowing again.", minValue,
        MAX_COUNT));
}

uint16_t IdPoolUInt16::BorrowId() { return BorrowNextId(nextId, borrowedIds, MAX_COUNT, "IdPoolUInt16"); }

void IdPoolUInt16::BorrowId(uint16_t id) {
    if (borrowedIds.count(id) != 0) return;
    if (id == nextId) GenerateNextId();
    borrowedIds.insert(id);
}

void IdPoolUInt16::GenerateNextId() { AdvancePastBorrowed(nextId, borrowedIds, MAX_COUNT); }

uint8_t IdPoolUInt8::BorrowId() { return BorrowNextId(nextId, borrowedIds, MAX_COUNT, "IdPoolUInt8"); }

}  // namespace brenmoor
