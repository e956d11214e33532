#pragma once
// A uniform grid of object references over the ground plane. Each cell keeps its objects in
// one contiguous run of slots; a full cell doubles, moving the later cells' runs up. The
// grid never re-reads an object's position: an object that moves is removed and inserted
// again. Insertions and deletions may be queued from any thread and are applied by the
// owner, on its own thread, once its jobs have completed.

#include <algorithm>
#include <deque>
#include <limits>
#include <mutex>
#include <vector>

#include <glm/vec2.hpp>

#include "core/utils/Shapes.h"
#include "simulation/grids/Grid2DObjects.h"
#include "simulation/grids/GridCellMath.h"

namespace brenmoor {

// One slot: a copy of the object's position when it was filed, and the object itself.
template <typename T>
struct Grid2DCellObject {
    static constexpr float kEmptyPosition = std::numeric_limits<float>::lowest();

    glm::vec2 position{kEmptyPosition, kEmptyPosition};
    T* data = nullptr;

    Grid2DCellObject() = default;
    explicit Grid2DCellObject(T* object) : position(object->gridPosition()), data(object) {}

    bool IsEmpty() const { return position.x == kEmptyPosition; }
};

template <typename T>
class BaseGrid2D {
public:
    struct InsertionAsync {
        T* objectToInsert;
        int cellIndex;
    };
    // The slot found when the deletion was queued, and the object, so that a slot that
    // has since moved or been given to another object is never emptied by mistake.
    struct DeletionAsync {
        int cellIndex;
        int index;
        T* objectToDelete;
    };

    BaseGrid2D(int dimensionCellCount, int initialCellCapacity, const glm::vec2& center, const glm::vec2& size)
        : min_(center - size * 0.5f),
          size_(size),
          dimensionCellCount_(std::max(0, dimensionCellCount)),
          cellCount_(dimensionCellCount_ * dimensionCellCount_) {
        const int capacity = std::max(1, initialCellCapacity);
        objects_.assign(static_cast<std::size_t>(cellCount_) * static_cast<std::size_t>(capacity),
                        Grid2DCellObject<T>());
        cellStartIndexes_.resize(static_cast<std::size_t>(cellCount_) + 1);
        cellInsertionIndexes_.resize(static_cast<std::size_t>(cellCount_) + 1);
        for (int c = 0; c <= cellCount_; ++c) {
            cellStartIndexes_[static_cast<std::size_t>(c)] = c * capacity;
            cellInsertionIndexes_[static_cast<std::size_t>(c)] = c * capacity;
        }
    }
    virtual ~BaseGrid2D() = default;

    int dimensionCellCount() const { return dimensionCellCount_; }
    int cellCount() const { return cellCount_; }
    glm::vec2 min() const { return min_; }
    glm::vec2 size() const { return size_; }
    const std::vector<Grid2DCellObject<T>>& objects() const { return objects_; }
    const std::vector<int>& cellStartIndexes() const { return cellStartIndexes_; }
    const std::vector<int>& cellInsertionIndexes() const { return cellInsertionIndexes_; }

    // The slot used, or -1 for a cell index outside the grid.
    int InsertObjectInCell(T* object, int cellIndex) {
        if (object == nullptr || cellIndex < 0 || cellIndex >= cellCount_) return -1;
        const int next = Start(cellIndex + 1);
        const int slotCount = static_cast<int>(objects_.size());
        int i = cellInsertionIndexes_[static_cast<std::size_t>(cellIndex)];
        for (; i < next && i < slotCount; ++i) {
            if (objects_[static_cast<std::size_t>(i)].IsEmpty()) {
                objects_[static_cast<std::size_t>(i)] = Grid2DCellObject<T>(object);
                cellInsertionIndexes_[static_cast<std::size_t>(cellIndex)] = i + 1;
                return i;
            }
        }
        // Full: the cell doubles. std::vector keeps spare room, so the slot list is
        // reallocated only when that runs out.
        const int k = next - Start(cellIndex);
        const int p = i;
        objects_.insert(objects_.begin() + p, static_cast<std::size_t>(k), Grid2DCellObject<T>());
        objects_[static_cast<std::size_t>(p)] = Grid2DCellObject<T>(object);
        cellInsertionIndexes_[static_cast<std::size_t>(cellIndex)] = p + 1;
        for (int j = cellIndex + 1; j <= cellCount_; ++j) {
            cellStartIndexes_[static_cast<std::size_t>(j)] += k;
            cellInsertionIndexes_[static_cast<std::size_t>(j)] += k;
        }
        return p;
    }

    void InsertObjectInCellAsync(T* object, int cellIndex) {
        std::lock_guard lock(insertionsMutex_);
        asyncInsertions_.push_back(InsertionAsync{object, cellIndex});
    }

    void RemoveObjectFromCell(const T* object, int cellIndex) {
        if (cellIndex < 0 || cellIndex >= cellCount_) return;
        RemoveObjectByIndex(cellIndex, GetObjectIndex(object, cellIndex));
    }

    // Looks the slot up now; the deletion is applied by ProcessAsyncOperations.
    void RemoveObjectFromCellAsync(T* object, int cellIndex) {
        int index = cellIndex >= 0 && cellIndex < cellCount_ ? GetObjectIndex(object, cellIndex) : -1;
        std::lock_guard lock(deletionsMutex_);
        asyncDeletions_.push_back(DeletionAsync{cellIndex, index, object});
    }

    // The slot holding that very object in the cell, or -1.
    int GetObjectIndex(const T* object, int cellIndex) const {
        if (object == nullptr || cellIndex < 0 || cellIndex >= cellCount_) return -1;
        const int next = Start(cellIndex + 1);
        const int slotCount = static_cast<int>(objects_.size());
        for (int i = Start(cellIndex); i < next && i < slotCount; ++i) {
            const auto& slot = objects_[static_cast<std::size_t>(i)];
            if (!slot.IsEmpty() && slot.data == object) return i;
        }
        return -1;
    }

    // Empties a slot of the cell; a negative index, or one outside the cell, does nothing.
    void RemoveObjectByIndex(int cellIndex, int index) {
        if (index < 0 || cellIndex < 0 || cellIndex >= cellCount_) return;
        if (index < Start(cellIndex) || index >= Start(cellIndex + 1)) return;
        objects_[static_cast<std::size_t>(index)] = Grid2DCellObject<T>();
        int& insertion = cellInsertionIndexes_[static_cast<std::size_t>(cellIndex)];
        if (index < insertion) insertion = index;
    }

    // Queued deletions first, then queued insertions, each in the order queued. Must not
    // overlap with queueing.
    void ProcessAsyncOperations() {
        ProcessAsyncDeletions();
        ProcessAsyncInsertions();
    }
    void ProcessAsyncInsertions() {
        std::deque<InsertionAsync> insertions;
        {
            std::lock_guard lock(insertionsMutex_);
            insertions.swap(asyncInsertions_);
        }
        for (const InsertionAsync& insertion : insertions)
            InsertObjectInCell(insertion.objectToInsert, insertion.cellIndex);
    }
    void ProcessAsyncDeletions() {
        std::deque<DeletionAsync> deletions;
        {
            std::lock_guard lock(deletionsMutex_);
            deletions.swap(asyncDeletions_);
        }
        for (const DeletionAsync& deletion : deletions) {
            if (deletion.index < 0) continue;
            int index = deletion.index;
            // The slot may have moved (a cell grew) or been reused since it was looked up.
            if (!HoldsAt(deletion.cellIndex, index, deletion.objectToDelete))
                index = GetObjectIndex(deletion.objectToDelete, deletion.cellIndex);
            RemoveObjectByIndex(deletion.cellIndex, index);
        }
    }
    int asyncInsertionCount() const {
        std::lock_guard lock(insertionsMutex_);
        return static_cast<int>(asyncInsertions_.size());
    }
    int asyncDeletionCount() const {
        std::lock_guard lock(deletionsMutex_);
        return static_cast<int>(asyncDeletions_.size());
    }

    GridCell GetCell(const glm::vec2& position) const {
        return GridCellMath::GetCell(position, min_, size_, dimensionCellCount_);
    }
    int GetCellX(float x) const { return GridCellMath::ToCellCoordinate(x, min_.x, size_.x, dimensionCellCount_); }
    int GetCellY(float y) const { return GridCellMath::ToCellCoordinate(y, min_.y, size_.y, dimensionCellCount_); }
    int GetCellIndex(const glm::vec2& position) const { return GetCellIndex(GetCell(position)); }
    int GetCellIndex(const GridCell& cell) const { return GridCellMath::GetCellIndex(cell, dimensionCellCount_); }
    void ClampCell(GridCell& cell) const { GridCellMath::ClampCell(cell, dimensionCellCount_); }
    Rect GetCellRect(const GridCell& cell) const {
        return GridCellMath::GetCellRect(cell, min_, size_, dimensionCellCount_);
    }
    glm::vec2 GetCellSize() const { return GridCellMath::GetCellSize(size_, dimensionCellCount_); }

protected:
    int Start(int cellIndex) const { return cellStartIndexes_[static_cast<std::size_t>(cellIndex)]; }
    bool HoldsAt(int cellIndex, int index, const T* object) const {
        if (cellIndex < 0 || cellIndex >= cellCount_ || index < Start(cellIndex) || index >= Start(cellIndex + 1))
            return false;
        const auto& slot = objects_[static_cast<std::size_t>(index)];
        return !slot.IsEmpty() && slot.data == object;
    }

    std::vector<Grid2DCellObject<T>> objects_;
    std::vector<int> cellStartIndexes_;
    std::vector<int> cellInsertionIndexes_;
    glm::vec2 min_;
    glm::vec2 size_;
    int dimensionCellCount_;
    int cellCount_;

private:
    mutable std::mutex insertionsMutex_;
    mutable std::mutex deletionsMutex_;
    std::deque<InsertionAsync> asyncInsertions_;
    std::deque<DeletionAsync> asyncDeletions_;
};

}  // namespace brenmoor
