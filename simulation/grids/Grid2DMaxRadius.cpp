#include "simulation/grids/Grid2DMaxRadius.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "simulation/grids/Grid2DMaxRadiusUtils.h"

namespace brenmoor {

using engine::Allocator;
using engine::NativeArray;

namespace {

// A zeroed slot array of `length` held by `block`, whose first slot starts a cache line: every
// run of a cell (of a multiple of four slots) then starts one too, so a scan of a cell reads
// no line of the cell before.
NativeArray<Grid2DMaxRadiusObject> AlignedSlots(int length, NativeArray<Grid2DMaxRadiusObject>& block) {
    constexpr int kLine = 64;
    constexpr int kSize = static_cast<int>(sizeof(Grid2DMaxRadiusObject));
    block = NativeArray<Grid2DMaxRadiusObject>(length + kLine / kSize - 1, Allocator::Persistent);
    const auto address = reinterpret_cast<std::uintptr_t>(block.GetUnsafePtr());
    const int offset = address % kSize == 0 ? static_cast<int>((kLine - address % kLine) % kLine) / kSize : 0;
    return block.GetSubArray(offset, length);
}

}  // namespace

Grid2DMaxRadius::Grid2DMaxRadius(int dimensionCellCount, int maxCellCapacity, const glm::vec2& center,
                                 const glm::vec2& size, float objectMaxRadius)
    : min_(center - size * 0.5f),
      size_(size),
      dimensionCellCount_(std::max(0, dimensionCellCount)),
      cellCount_(dimensionCellCount_ * dimensionCellCount_),
      objectMaxRadius_(objectMaxRadius) {
    const int capacity = std::max(1, maxCellCapacity);
    cellStartIndexes_ = NativeArray<int>(cellCount_ + 1, Allocator::Persistent);
    cellEndIndexes_ = NativeArray<int>(cellCount_ + 1, Allocator::Persistent);
    cellInsertionIndexes_ = NativeArray<int>(cellCount_ + 1, Allocator::Persistent);
    cellScanEndIndexes_ = NativeArray<int>(cellCount_ + 1, Allocator::Persistent);
    cellOccupancy_ = NativeArray<std::uint64_t>((cellCount_ + 63) / 64, Allocator::Persistent);
    slotCount_ = capacity * cellCount_;
    // Spare room past the slots from the start (made while the match loads): the first cells to
    // fill then grow in place instead of replacing the whole array within a frame.
    objects_ = AlignedSlots(slotCount_ + slotCount_ / 2, slotBlock_);
    int* starts = cellStartIndexes_.GetUnsafePtr();
    int* ends = cellEndIndexes_.GetUnsafePtr();
    int* insertions = cellInsertionIndexes_.GetUnsafePtr();
    int* scanEnds = cellScanEndIndexes_.GetUnsafePtr();
    for (int c = 0; c < cellCount_; ++c) starts[c] = ends[c] = insertions[c] = scanEnds[c] = c * capacity;
    starts[cellCount_] = insertions[cellCount_] = slotCount_;  // the last end entry stays 0
}

Grid2DMaxRadius::Grid2DMaxRadius(Grid2DMaxRadius&& other) noexcept { *this = std::move(other); }

Grid2DMaxRadius& Grid2DMaxRadius::operator=(Grid2DMaxRadius&& other) noexcept {
    if (this == &other) return *this;
    Dispose();
    slotBlock_ = std::exchange(other.slotBlock_, {});
    objects_ = std::exchange(other.objects_, {});
    cellStartIndexes_ = std::exchange(other.cellStartIndexes_, {});
    cellEndIndexes_ = std::exchange(other.cellEndIndexes_, {});
    cellInsertionIndexes_ = std::exchange(other.cellInsertionIndexes_, {});
    cellScanEndIndexes_ = std::exchange(other.cellScanEndIndexes_, {});
    cellOccupancy_ = std::exchange(other.cellOccupancy_, {});
    min_ = other.min_;
    size_ = other.size_;
    dimensionCellCount_ = std::exchange(other.dimensionCellCount_, 0);
    cellCount_ = std::exchange(other.cellCount_, 0);
    objectMaxRadius_ = other.objectMaxRadius_;
    slotCount_ = std::exchange(other.slotCount_, 0);
    return *this;
}

Grid2DMaxRadius::~Grid2DMaxRadius() { Dispose(); }

void Grid2DMaxRadius::Dispose() {
    if (slotBlock_.IsCreated()) slotBlock_.Dispose();
    if (cellStartIndexes_.IsCreated()) cellStartIndexes_.Dispose();
    if (cellEndIndexes_.IsCreated()) cellEndIndexes_.Dispose();
    if (cellInsertionIndexes_.IsCreated()) cellInsertionIndexes_.Dispose();
    if (cellScanEndIndexes_.IsCreated()) cellScanEndIndexes_.Dispose();
    if (cellOccupancy_.IsCreated()) cellOccupancy_.Dispose();
    slotBlock_ = {};
    objects_ = {};
    cellStartIndexes_ = {};
    cellEndIndexes_ = {};
    cellInsertionIndexes_ = {};
    cellScanEndIndexes_ = {};
    cellOccupancy_ = {};
    dimensionCellCount_ = 0;
    cellCount_ = 0;
    slotCount_ = 0;
}

NativeArray<Grid2DMaxRadiusObject> Grid2DMaxRadius::objects() const {
    if (!objects_.IsCreated()) return {};
    return objects_.GetSubArray(0, slotCount_);
}

namespace {

// The cell coordinate of GridCellMath::ToCellCoordinate clamped into 0 .. d - 1 (d >= 1): below
// the first cell (not-a-number included) the first, at or past the last the last, and in
// between the floor, which truncation gives for a positive value. The same cell as GetCell
// and ClampCell, without their far-outside bounds, for every add and remove.
int FilingCoordinate(float value, float min, float size, int d) {
    const float f = (value - min) / size * static_cast<float>(d);
    if (!(f > 0.0f)) return 0;
    if (!(f < static_cast<float>(d))) return d - 1;
    return static_cast<int>(f);
}

// An entry's kind and id read as one value: the key a removal looks for.
std::uint64_t SlotKey(const Grid2DMaxRadiusObject& object) {
    std::uint64_t key;
    static_assert(offsetof(Grid2DMaxRadiusObject, id) == sizeof(std::int32_t));
    std::memcpy(&key, &object, sizeof(key));
    return key;
}

}  // namespace

int Grid2DMaxRadius::GetFilingCellIndex(const glm::vec2& position) const {
    if (cellCount_ == 0) return -1;
    const int d = dimensionCellCount_;
    return FilingCoordinate(position.y, min_.y, size_.y, d) * d + FilingCoordinate(position.x, min_.x, size_.x, d);
}

int Grid2DMaxRadius::Insert(const Grid2DMaxRadiusObject& object) {
    return InsertObjectInCell(object, GetFilingCellIndex(object.position));
}

int Grid2DMaxRadius::InsertObjectInCell(const Grid2DMaxRadiusObject& object, int cellIndex) {
    if (cellIndex < 0 || cellIndex >= cellCount_) return -1;
    Grid2DMaxRadiusObject* slots = objects_.GetUnsafePtr();
    int* starts = cellStartIndexes_.GetUnsafePtr();
    int* ends = cellEndIndexes_.GetUnsafePtr();
    int* insertions = cellInsertionIndexes_.GetUnsafePtr();
    int* scanEnds = cellScanEndIndexes_.GetUnsafePtr();
    cellOccupancy_.GetUnsafePtr()[cellIndex >> 6] |= std::uint64_t{1} << (cellIndex & 63);
    const int next = starts[cellIndex + 1];
    const int bound = std::min(next, slotCount_);
    for (int i = insertions[cellIndex]; i < bound; ++i) {
        if (slots[i].typeId == 0) {
            slots[i] = object;
            insertions[cellIndex] = i + 1;
            ends[cellIndex] = std::max(ends[cellIndex], i + 1);
            scanEnds[cellIndex] = std::max(scanEnds[cellIndex], i + 1);
            return i;
        }
    }
    GrowCell(cellIndex);
    const int p = next;
    objects_.GetUnsafePtr()[p] = object;
    insertions[cellIndex] = p + 1;
    ends[cellIndex] = p + 1;
    scanEnds[cellIndex] = p + 1;
    return p;
}

// Doubles a full cell: the slots from the next cell's start move up by the cell's
// capacity. The array keeps spare room past the used slots, so it is replaced only when
// that runs out (and then with room to spare again), never on every growth.
void Grid2DMaxRadius::GrowCell(int cellIndex) {
    int* starts = cellStartIndexes_.GetUnsafePtr();
    int* ends = cellEndIndexes_.GetUnsafePtr();
    int* insertions = cellInsertionIndexes_.GetUnsafePtr();
    int* scanEnds = cellScanEndIndexes_.GetUnsafePtr();
    const int k = starts[cellIndex + 1] - starts[cellIndex];
    const int p = starts[cellIndex + 1];
    const int needed = slotCount_ + k;
    if (needed > objects_.Length()) {
        const int capacity = std::max(needed, objects_.Length() + objects_.Length() / 2);
        NativeArray<Grid2DMaxRadiusObject> largerBlock;
        const NativeArray<Grid2DMaxRadiusObject> larger = AlignedSlots(capacity, largerBlock);
        Grid2DMaxRadiusObject* to = larger.GetUnsafePtr();
        const Grid2DMaxRadiusObject* from = objects_.Length() > 0 ? objects_.GetUnsafePtr() : nullptr;
        if (p > 0)
            std::memcpy(static_cast<void*>(to), from, sizeof(Grid2DMaxRadiusObject) * static_cast<std::size_t>(p));
        if (slotCount_ > p)
            std::memcpy(static_cast<void*>(to + p + k), from + p,
                        sizeof(Grid2DMaxRadiusObject) * static_cast<std::size_t>(slotCount_ - p));
        slotBlock_.Dispose();
        slotBlock_ = largerBlock;
        objects_ = larger;
    } else {
        Grid2DMaxRadiusObject* slots = objects_.GetUnsafePtr();
        if (slotCount_ > p)
            std::memmove(static_cast<void*>(slots + p + k), slots + p,
                         sizeof(Grid2DMaxRadiusObject) * static_cast<std::size_t>(slotCount_ - p));
        std::memset(static_cast<void*>(slots + p), 0, sizeof(Grid2DMaxRadiusObject) * static_cast<std::size_t>(k));
    }
    slotCount_ = needed;
    for (int j = cellIndex + 1; j <= cellCount_; ++j) {
        starts[j] += k;
        insertions[j] += k;
        ends[j] += k;
        scanEnds[j] += k;
    }
}

void Grid2DMaxRadius::Remove(const Grid2DMaxRadiusObject& object) {
    RemoveObjectFromCell(object, GetFilingCellIndex(object.position));
}

void Grid2DMaxRadius::RemoveObjectFromCell(const Grid2DMaxRadiusObject& object, int cellIndex) {
    if (cellIndex < 0 || cellIndex >= cellCount_) return;
    RemoveObjectByIndex(cellIndex, GetObjectIndex(object, cellIndex));
}

int Grid2DMaxRadius::GetObjectIndex(const Grid2DMaxRadiusObject& object, int cellIndex) const {
    if (cellIndex < 0 || cellIndex >= cellCount_) return -1;
    const Grid2DMaxRadiusObject* slots = objects_.GetUnsafePtr();
    // Every object lies below the scan bound; an empty key is looked for up to the end index.
    const NativeArray<int>& bounds = object.typeId != 0 ? cellScanEndIndexes_ : cellEndIndexes_;
    const int end = std::min(bounds.GetUnsafePtr()[cellIndex], slotCount_);
    const std::uint64_t key = SlotKey(object);
    for (int i = cellStartIndexes_.GetUnsafePtr()[cellIndex]; i < end; ++i) {
        if (SlotKey(slots[i]) == key) return i;
    }
    return -1;
}

void Grid2DMaxRadius::RemoveObjectByIndex(int cellIndex, int index) {
    if (index < 0 || cellIndex < 0 || cellIndex >= cellCount_) return;
    int* starts = cellStartIndexes_.GetUnsafePtr();
    if (index < starts[cellIndex] || index >= starts[cellIndex + 1]) return;
    const Grid2DMaxRadiusObject* slots = objects_.GetUnsafePtr();
    objects_.GetUnsafePtr()[index] = Grid2DMaxRadiusObject{};
    int& end = cellEndIndexes_.GetUnsafePtr()[cellIndex];
    if (end == index + 1) end = index;
    // The scan bound drops past every empty slot below it, so that queries skip the run a
    // crowd left behind.
    int& scanEnd = cellScanEndIndexes_.GetUnsafePtr()[cellIndex];
    if (scanEnd == index + 1) {
        scanEnd = index;
        while (scanEnd > starts[cellIndex] && slots[scanEnd - 1].typeId == 0) --scanEnd;
        if (scanEnd == starts[cellIndex])
            cellOccupancy_.GetUnsafePtr()[cellIndex >> 6] &= ~(std::uint64_t{1} << (cellIndex & 63));
    }
    int& insertion = cellInsertionIndexes_.GetUnsafePtr()[cellIndex];
    if (index < insertion) insertion = index;
}

bool Grid2DMaxRadius::ApplyOperations(engine::NativeList<GridSnakePositionOperation>& operations) {
    if (engine::MainThreadId() != std::thread::id() && !engine::IsMainThread()) {
        engine::Log::Error("Grid operations can only be applied on the main thread");
        return false;
    }
    const int count = operations.Length();
    const GridSnakePositionOperation* items = count > 0 ? operations.GetUnsafePtr() : nullptr;
    for (int i = 0; i < count; ++i) {
        if (items[i].operationType == GridOperationType::Deletion)
            Remove(items[i].gridSnakePosition);
        else
            Insert(items[i].gridSnakePosition);
    }
    operations.Clear();
    return true;
}

void Grid2DMaxRadius::GetObjectsWithinDistance(const glm::vec2& position, float radius,
                                               engine::NativeList<Grid2DMaxRadiusObject>& objectsRetrieved) const {
    objectsRetrieved.Clear();
    VisitObjectsWithinDistance(position, radius,
                               [&](const Grid2DMaxRadiusObject& object) { objectsRetrieved.Add(object); });
}

void Grid2DMaxRadius::GetObjectsWithinRect(const Rect& rect,
                                           engine::NativeList<Grid2DMaxRadiusObject>& objectsRetrieved) const {
    objectsRetrieved.Clear();
    Grid2DMaxRadiusUtils::CollectWithinRect(*this, rect, objectsRetrieved);
}

void Grid2DMaxRadius::GetAllObjects(engine::NativeList<Grid2DMaxRadiusObject>& objectsRetrieved) const {
    objectsRetrieved.Clear();
    const int d = dimensionCellCount_;
    if (cellCount_ == 0) return;
    Grid2DMaxRadiusUtils::VisitCells(*this, GridCell{0, 0}, GridCell{d - 1, d - 1},
                                     [&](const Grid2DMaxRadiusObject& object) { objectsRetrieved.Add(object); });
}

}  // namespace brenmoor
