#pragma once
// The obstacle grid: every segment of the level's obstacle outlines is filed under every
// cell it passes through, so that a circle or rectangle finds the segments near it.

#include <algorithm>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "core/utils/Shapes.h"
#include "simulation/grids/BaseGrid2D.h"
#include "simulation/grids/Grid2DObjects.h"

namespace brenmoor {

class Grid2DLines : public BaseGrid2D<const IGrid2DLineObject> {
public:
    // A D by D grid centred on `center`, `size` wide along x and y; a capacity below 1
    // gives one slot per cell. A grid of 0 cells holds nothing and finds nothing.
    Grid2DLines(int dimensionCellCount, int initialCellCapacity, const glm::vec2& center, const glm::vec2& size);

    // Files `line` in each cell its segment crosses. The part of a segment outside the
    // grid is not filed. The grid does not own the line.
    void Insert(const IGrid2DLineObject* line);
    // Files a line the grid keeps alive for its own life.
    const IGrid2DLineObject* Insert(std::unique_ptr<IGrid2DLineObject> line);
    // Removes `line` from every cell Insert filed it in (its ends must not have changed).
    void Remove(const IGrid2DLineObject* line);

    // Cells (column, row), unclamped, from the start's cell to the end's cell, stepping
    // by row on ties. The walk is bounded: it ends at the end cell, after as many steps
    // as the two cells are apart, when the direction is too short to step, or when it
    // leaves the grid after having been inside it.
    std::vector<GridCell> GetLineCells(const glm::vec2& start, const glm::vec2& end) const;

    // Appends, once each and in the order first met, every segment of type T filed in the
    // cells covered by the square of half-side `radius` around `position` (clamped to the
    // grid; nothing when the square lies wholly outside). The list is not emptied first.
    // No distance test is made.
    template <typename T>
    void GetObjectsWithinDistance(const glm::vec2& position, float radius, std::vector<T*>& objectsRetrieved) const {
        AppendTyped(GetCell(position - glm::vec2(radius)), GetCell(position + glm::vec2(radius)), objectsRetrieved);
    }
    // The same over the cells the rectangle covers.
    template <typename T>
    void GetObjectsWithinRect(const Rect& rect, std::vector<T*>& objectsRetrieved) const {
        AppendTyped(GetCell(rect.min()), GetCell(rect.max()), objectsRetrieved);
    }

    // Whether a segment of type T filed in the cells the rectangle covers (as GetObjectsWithinRect
    // finds them) passes the test; the first that does ends the walk. The test has no effects:
    // a segment filed in several cells may be asked again.
    template <typename T, typename P>
    bool AnyWithinRect(const Rect& rect, P&& test) const {
        return AnyInCells(GetCell(rect.min()), GetCell(rect.max()), [&test](const IGrid2DLineObject* line) {
            T* typed = AsType<T>(line);
            return typed != nullptr && test(typed);
        });
    }

private:
    // The walk of VisitInCells without telling lines apart: stops at the first for which
    // test(line) is true, and says so.
    template <typename F>
    bool AnyInCells(GridCell low, GridCell high, F&& test) const {
        return RowRunsUntil(low, high, [&test](const Grid2DCellObject<const IGrid2DLineObject>* slots, int begin,
                                               int end) {
            for (int i = begin; i < end; ++i)
                if (!slots[i].IsEmpty() && test(slots[i].data)) return true;
            return false;
        });
    }
    // The line as a T, or none: a final type is told by its type alone, at a fraction of a
    // cast's cost.
    template <typename T>
    static T* AsType(const IGrid2DLineObject* line) {
        auto* object = const_cast<IGrid2DLineObject*>(line);
        if constexpr (std::is_final_v<std::remove_cv_t<T>>) {
            return typeid(*object) == typeid(std::remove_cv_t<T>) ? static_cast<T*>(object) : nullptr;
        } else {
            return dynamic_cast<T*>(object);
        }
    }
    // Calls run(slots, begin, end) for each row's run of slots over the cells from `low` to
    // `high` (clamped to the grid): a cell's slots end where the next cell's start, so a row's
    // cells are one run. Stops once run returns true, and says so.
    template <typename F>
    bool RowRunsUntil(GridCell low, GridCell high, F&& run) const {
        const int d = dimensionCellCount_;
        if (cellCount_ == 0 || low.first >= d || low.second >= d || high.first < 0 || high.second < 0) return false;
        const int firstColumn = std::max(low.first, 0);
        const int lastColumn = std::min(high.first, d - 1);
        const int firstRow = std::max(low.second, 0);
        const int lastRow = std::min(high.second, d - 1);
        const int slotCount = static_cast<int>(objects_.size());
        const Grid2DCellObject<const IGrid2DLineObject>* slots = objects_.data();
        const int* starts = cellStartIndexes_.data();
        for (int row = firstRow; row <= lastRow; ++row) {
            const int rowStart = row * d;
            const int end = std::min(starts[rowStart + lastColumn + 1], slotCount);
            if (run(slots, starts[rowStart + firstColumn], end)) return true;
        }
        return false;
    }
    // The lines of type T filed in the cells, each once, in the order first met.
    template <typename T>
    void AppendTyped(GridCell low, GridCell high, std::vector<T*>& objectsRetrieved) const {
        VisitInCells(low, high, [&objectsRetrieved](const IGrid2DLineObject* line) {
            if (T* typed = AsType<T>(line)) objectsRetrieved.push_back(typed);
        });
    }
    // Calls visit(line) once for each line filed in the cells, in the order first met. A query
    // meets a few tens of lines: they are told apart by a look along those already met, on the
    // stack, and only a query meeting more than that keeps a set.
    template <typename F>
    void VisitInCells(GridCell low, GridCell high, F&& visit) const {
        constexpr int kMetOnStack = 64;
        const IGrid2DLineObject* met[kMetOnStack];
        int metCount = 0;
        std::unordered_set<const IGrid2DLineObject*> metMany;
        RowRunsUntil(low, high, [&](const Grid2DCellObject<const IGrid2DLineObject>* slots, int begin, int end) {
            for (int i = begin; i < end; ++i) {
                const Grid2DCellObject<const IGrid2DLineObject>& slot = slots[i];
                if (slot.IsEmpty()) continue;
                const IGrid2DLineObject* line = slot.data;
                if (metCount <= kMetOnStack) {
                    if (std::find(met, met + metCount, line) != met + metCount) continue;
                    if (metCount < kMetOnStack) {
                        met[metCount++] = line;
                    } else {
                        metMany.insert(met, met + metCount);
                        metMany.insert(line);
                        metCount = kMetOnStack + 1;
                    }
                } else if (!metMany.insert(line).second) {
                    continue;
                }
                visit(line);
            }
            return false;
        });
    }
    // The cells, inside the grid, of the part of the segment that lies in the grid.
    std::vector<GridCell> GetFilingCells(const IGrid2DLineObject& line) const;
    template <typename F>
    void WalkLineCells(const glm::vec2& start, const glm::vec2& end, F&& visit) const;

    std::vector<std::unique_ptr<IGrid2DLineObject>> owned_;
};

}  // namespace brenmoor
