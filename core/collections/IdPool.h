#pragma once
// Pools of identifiers unique among those in use. Ids are handed out in rising order with
// wrap-around, skipping ids still in use, so a returned id is not reused until the counter
// comes round again. Exhaustion throws IdPoolExhaustedError and loses nothing.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace brenmoor {

class IdPoolExhaustedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IdPoolInt32 {
public:
    static constexpr int32_t MAX_COUNT = 2147483647;

    explicit IdPoolInt32(int32_t minValue) : minValue(minValue), nextId(minValue) {}

    // Advances first, so a new pool's first id is minValue + 1; minValue comes after the wrap.
    int32_t BorrowId();
    // Marks an id that already exists as in use, without moving the counter.
    void RegisterId(int32_t id) { borrowedIds.insert(id); }
    void ReturnId(int32_t returnedId) { borrowedIds.erase(returnedId); }

    size_t BorrowedCount() const { return borrowedIds.size(); }
    bool IsBorrowed(int32_t id) const { return borrowedIds.count(id) != 0; }

private:
    int32_t minValue;
    int32_t nextId;
    std::unordered_set<int32_t> borrowedIds;
};

class IdPoolUInt16 {
public:
    static constexpr int32_t MAX_COUNT = 65536;

    IdPoolUInt16() = default;

    // At most 65535 ids can be out at once; the borrow that would take the last free id fails
    // and leaves the pool as it was.
    uint16_t BorrowId();
    // Marks a given id as in use; when it is the next id, the counter moves past it first.
    void BorrowId(uint16_t id);
    void ReturnId(uint16_t returnedId) { borrowedIds.erase(returnedId); }

    size_t BorrowedCount() const { return borrowedIds.size(); }
    bool IsBorrowed(uint16_t id) const { return borrowedIds.count(id) != 0; }
    uint16_t NextId() const { return nextId; }

private:
    void GenerateNextId();

    uint16_t nextId = 0;
    std::unordered_set<uint16_t> borrowedIds;
};

class IdPoolUInt8 {
public:
    static constexpr int32_t MAX_COUNT = 256;

    IdPoolUInt8() = default;

    // At most 255 ids can be out at once, as for IdPoolUInt16.
    uint8_t BorrowId();
    void ReturnId(uint8_t returnedId) { borrowedIds.erase(returnedId); }

    size_t BorrowedCount() const { return borrowedIds.size(); }
    bool IsBorrowed(uint8_t id) const { return borrowedIds.count(id) != 0; }

private:
    uint8_t nextId = 0;
    std::unordered_set<uint8_t> borrowedIds;
};

}  // namespace brenmoor
