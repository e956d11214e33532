#pragma once
// Cell helpers over any max-radius grid view (the match grid itself or a job's copy of it),
// and the scans the grid's queries share.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/utils/Shapes.h"
#include "engine/native/NativeList.h"
#include "simulation/grids/GridCellMath.h"
#include "simulation/grids/IGrid2DMaxRadius.h"

namespace brenmoor {

class Grid2DMaxRadiusUtils {
public:
    template <typename G>
    static void ClampCell(const G& grid, GridCell& cell) {
        GridCellMath::ClampCell(cell, grid.dimensionCellCount());
    }
    // Clamps the cells from `low` to `high` into the grid; false when there is nothing to walk
    // (no cells, an empty range, or an area wholly outside the grid: its low cell at column or
    // row D or more, or its high cell at a negative one).
    template <typename G>
    static bool ClampCellRange(const G& grid, GridCell& low, GridCell& high) {
        const int d = grid.dimensionCellCount();
        if (grid.cellCount() == 0 || low.first > high.first || low.second > high.second) return false;
        if (low.first >= d || low.second >= d || high.first < 0 || high.second < 0) return false;
        ClampCell(grid, low);
        ClampCell(grid, high);
        return true;
    }
    template <typename G>
    static GridCell GetCell(const G& grid, const glm::vec2& position) {
        return GridCellMath::GetCell(position, grid.min(), grid.size(), grid.dimensionCellCount());
    }
    template <typename G>
    static int GetCellIndex(const G& grid, const glm::vec2& position) {
        return GetCellIndex(grid, GetCell(grid, position));
    }
    template <typename G>
    static int GetCellIndex(const G& grid, const GridCell& cell) {
        return GridCellMath::GetCellIndex(cell, grid.dimensionCellCount());
    }
    template <typename G>
    static int GetCellX(const G& grid, float x) {
        return GridCellMath::ToCellCoordinate(x, grid.min().x, grid.size().x, grid.dimensionCellCount());
    }
    template <typename G>
    static int GetCellY(const G& grid, float y) {
        return GridCellMath::ToCellCoordinate(y, grid.min().y, grid.size().y, grid.dimensionCellCount());
    }

    // The per-cell bound below which every occupied slot lies: the tight one where the view
    // keeps it, else the end indexes. Either gives the same objects in the same order.
    template <typename G>
    static engine::NativeArray<int> ScanEndIndexes(const G& grid) {
        if constexpr (requires { grid.cellScanEndIndexes(); })
            return grid.cellScanEndIndexes();
        else
            return grid.cellEndIndexes();
    }

    // The per-cell occupancy bits where the view keeps them (bit c % 64 of word c / 64 set
    // while cell c holds an object), else none: every cell is then scanned.
    template <typename G>
    static const std::uint64_t* CellOccupancy(const G& grid) {
        if constexpr (requires { grid.cellOccupancy(); }) {
            const engine::NativeArray<std::uint64_t> bits = grid.cellOccupancy();
            return grid.cellCount() > 0 && bits.IsCreated() ? bits.GetUnsafePtr() : nullptr;
        } else {
            return nullptr;
        }
    }

    // The occupancy bits of the `count` cells (1 to 64) from index `first`, the first cell's
    // in the lowest bit: the cells of a row that hold something, as one mask.
    static std::uint64_t RowBits(const std::uint64_t* occupancy, int first, int count) {
        const int word = first >> 6;
        const int offset = first & 63;
        std::uint64_t bits = occupancy[word] >> offset;
        if (offset + count > 64) bits |= occupancy[word + 1] << (64 - offset);
        return count == 64 ? bits : bits & ((std::uint64_t{1} << count) - 1);
    }

    // Calls visit(slot) for every occupied slot of the cells from `low` to `high`, clamped
    // (rows, then columns, each cell from its start up to its end index). An area wholly
    // outside the grid (its low cell at column or row D or more, or its high cell at a
    // negative one) visits nothing, not even the border cells next to it.
    template <typename G, typename F>
    static void VisitCells(const G& grid, GridCell low, GridCell high, F&& visit) {
        VisitCellsUntil(grid, low, high, [&](const Grid2DMaxRadiusObject& object) {
            visit(object);
            return false;
        });
    }
    // The same walk, stopped at the first slot for which visit returns true; true then.
    template <typename G, typename F>
    static bool VisitCellsUntil(const G& grid, GridCell low, GridCell high, F&& visit) {
        if (!ClampCellRange(grid, low, high)) return false;
        const int d = grid.dimensionCellCount();
        const engine::NativeArray<Grid2DMaxRadiusObject> objects = grid.objects();
        const engine::NativeArray<int> starts = grid.cellStartIndexes();
        const engine::NativeArray<int> ends = ScanEndIndexes(grid);
        const Grid2DMaxRadiusObject* slots = objects.Length() > 0 ? objects.GetUnsafePtr() : nullptr;
        const int slotCount = objects.Length();
        for (int row = low.second; row <= high.second; ++row) {
            for (int column = low.first; column <= high.first; ++column) {
                const int c = row * d + column;
                const int end = ends[c] < slotCount ? ends[c] : slotCount;
                for (int i = starts[c]; i < end; ++i) {
                    if (slots[i].typeId != 0 && visit(slots[i])) return true;
                }
            }
        }
        return false;
    }

    // The walk of VisitCellsUntil over the cells from `low` to `high`, leaving out the cells
    // that lie wholly farther than `reach` from `center` (the corners of a circle's square).
    // Border cells hold what lies beyond the grid on their outer sides, so those sides are
    // open; a small margin keeps an object filed at a cell's edge in, whatever the rounding.
    template <typename G, typename F>
    static bool VisitCellsNearUntil(const G& grid, GridCell low, GridCell high, const glm::vec2& center, float reach,
                                    F&& visit) {
        if (!ClampCellRange(grid, low, high)) return false;
        const int d = grid.dimensionCellCount();
        const glm::vec2 cellSize = GridCellMath::GetCellSize(grid.size(), d);
        const glm::vec2 min = grid.min();
        const float margin = 0.01f * std::max(cellSize.x, cellSize.y);
        const float limit = (reach + margin) * (reach + margin);
        // How far the centre lies outside a cell's span along one axis (0 inside it).
        const auto outside = [d](float value, float start, float size, int cell) {
            const float lo = start + size * static_cast<float>(cell);
            const float hi = lo + size;
            if (cell > 0 && value < lo) return lo - value;
            if (cell < d - 1 && value > hi) return value - hi;
            return 0.0f;
        };
        // The columns' distances once per query; a very wide query keeps every column. Only
        // the query's own columns are written and read.
        constexpr int kMaxColumns = 64;
        float columnDistance[kMaxColumns];
        const int columns = high.first - low.first + 1;
        for (int i = 0; i < columns && i < kMaxColumns; ++i) {
            const float dx = outside(center.x, min.x, cellSize.x, low.first + i);
            columnDistance[i] = dx * dx;
        }
        const engine::NativeArray<Grid2DMaxRadiusObject> objects = grid.objects();
        const engine::NativeArray<int> starts = grid.cellStartIndexes();
        const engine::NativeArray<int> ends = ScanEndIndexes(grid);
        const Grid2DMaxRadiusObject* slots = objects.Length() > 0 ? objects.GetUnsafePtr() : nullptr;
        const int slotCount = objects.Length();
        const std::uint64_t* occupancy = CellOccupancy(grid);
        const auto scan = [&](int c) __attribute__((always_inline)) {
            const int end = ends[c] < slotCount ? ends[c] : slotCount;
            for (int slot = starts[c]; slot < end; ++slot) {
                if (slots[slot].typeId != 0 && visit(slots[slot])) return true;
            }
            return false;
        };
        for (int row = low.second; row <= high.second; ++row) {
            const float dy = outside(center.y, min.y, cellSize.y, row);
            const float rowDistance = dy * dy;
            const int rowStart = row * d + low.first;
            if (occupancy != nullptr && columns <= kMaxColumns) {
                // The row's cells that hold something and lie in reach, as one mask of columns.
                // Not a number (a centre far outside) keeps the cell.
                std::uint64_t cells = RowBits(occupancy, rowStart, columns);
                for (std::uint64_t b = cells; b != 0; b &= b - 1) {
                    const int i = std::countr_zero(b);
                    if (columnDistance[i] + rowDistance > limit) cells &= ~(std::uint64_t{1} << i);
                }
                // Each cell's run lies far from the next (a cell's full capacity apart): the
                // row's runs are asked for before the first is read, so that their fetches overlap.
                for (std::uint64_t b = cells; b != 0; b &= b - 1)
                    __builtin_prefetch(slots + starts[rowStart + std::countr_zero(b)]);
                for (std::uint64_t b = cells; b != 0; b &= b - 1)
                    if (scan(rowStart + std::countr_zero(b))) return true;
                continue;
            }
            for (int c = rowStart; c < rowStart + columns; ++c)
                if (starts[c] < ends[c]) __builtin_prefetch(slots + starts[c]);
            for (int i = 0; i < columns; ++i) {
                if (i < kMaxColumns && columnDistance[i] + rowDistance > limit) continue;
                if (scan(rowStart + i)) return true;
            }
        }
        return false;
    }

    // Asks the cache for the occupied slots of the cells from `low` to `high` (clamped), at most
    // `maxLinesPerCell` cache lines from each cell's start: a walk of those cells made a little
    // later then finds them there. Reads nothing but the cell indexes and occupancy bits.
    template <typename G>
    static void PrefetchCells(const G& grid, GridCell low, GridCell high, int maxLinesPerCell) {
        if (!ClampCellRange(grid, low, high)) return;
        const int d = grid.dimensionCellCount();
        const std::uint64_t* occupancy = CellOccupancy(grid);
        const int columns = high.first - low.first + 1;
        if (occupancy == nullptr || columns > 64) return;
        const engine::NativeArray<Grid2DMaxRadiusObject> objects = grid.objects();
        if (objects.Length() == 0) return;
        const Grid2DMaxRadiusObject* slots = objects.GetUnsafePtr();
        const int slotCount = objects.Length();
        const engine::NativeArray<int> starts = grid.cellStartIndexes();
        const engine::NativeArray<int> ends = ScanEndIndexes(grid);
        constexpr int kSlotsPerLine = 64 / static_cast<int>(sizeof(Grid2DMaxRadiusObject));
        for (int row = low.second; row <= high.second; ++row) {
            const int rowStart = row * d + low.first;
            for (std::uint64_t b = RowBits(occupancy, rowStart, columns); b != 0; b &= b - 1) {
                const int c = rowStart + std::countr_zero(b);
                const int end = std::min({ends[c], slotCount, starts[c] + maxLinesPerCell * kSlotsPerLine});
                for (int slot = starts[c]; slot < end; slot += kSlotsPerLine) __builtin_prefetch(slots + slot);
            }
        }
    }

    // Whether any object whose centre lies in the rectangle grown by the largest object
    // radius (lower edges included, upper edges excluded) satisfies the predicate: a cheap test
    // of the object's own fields, with no effects, asked in no set order and not of every
    // object when one is found. The cells strictly between the low and high cells, off the
    // grid's border, are asked first and without a position test: an object is filed by the
    // same rounding of its position as the rectangle's corners find their cells, which never
    // puts a smaller position in a higher cell, so whatever such a cell holds lies inside. A
    // crowded area then answers at the first object found; only the cells round the edge
    // (and border cells, which also hold what lies beyond the grid) test positions. Objects
    // must have been filed by their position (Insert), as the match's are.
    template <typename G, typename P>
    static bool AnyWithinRect(const G& grid, const Rect& rect, P&& predicate) {
        const Rect grown = GrownRect(grid, rect);
        const float xMax = grown.x + grown.width;
        const float yMax = grown.y + grown.height;
        GridCell low = GetCell(grid, grown.min());
        GridCell high = GetCell(grid, glm::vec2(xMax, yMax));
        const int d = grid.dimensionCellCount();
        const GridCell innerLow{std::max(low.first + 1, 1), std::max(low.second + 1, 1)};
        const GridCell innerHigh{std::min(high.first - 1, d - 2), std::min(high.second - 1, d - 2)};
        // (A corner that is not a number finds no cells; a grid of no extent files in no order.)
        const bool inner = innerLow.first <= innerHigh.first && innerLow.second <= innerHigh.second &&
                           grid.size().x > 0.0f && grid.size().y > 0.0f;
        if (!ClampCellRange(grid, low, high)) return false;
        const engine::NativeArray<Grid2DMaxRadiusObject> objects = grid.objects();
        const engine::NativeArray<int> starts = grid.cellStartIndexes();
        const engine::NativeArray<int> ends = ScanEndIndexes(grid);
        const Grid2DMaxRadiusObject* slots = objects.Length() > 0 ? objects.GetUnsafePtr() : nullptr;
        const int slotCount = objects.Length();
        if (inner) {
            for (int row = innerLow.second; row <= innerHigh.second; ++row) {
                for (int c = row * d + innerLow.first; c <= row * d + innerHigh.first; ++c) {
                    const int end = ends[c] < slotCount ? ends[c] : slotCount;
                    for (int i = starts[c]; i < end; ++i)
                        if (slots[i].typeId != 0 && predicate(slots[i])) return true;
                }
            }
        }
        const auto edgeCells = [&](int row, int first, int last) __attribute__((always_inline)) {
            for (int c = row * d + first; c <= row * d + last; ++c) {
                const int end = ends[c] < slotCount ? ends[c] : slotCount;
                for (int i = starts[c]; i < end; ++i) {
                    const Grid2DMaxRadiusObject& object = slots[i];
                    if (object.typeId == 0 || !predicate(object)) continue;
                    const glm::vec2 p = object.position;
                    if (p.x >= grown.x && p.x < xMax && p.y >= grown.y && p.y < yMax) return true;
                }
            }
            return false;
        };
        for (int row = low.second; row <= high.second; ++row) {
            if (inner && row >= innerLow.second && row <= innerHigh.second) {
                // The inner cells are done: the row's cells left and right of them.
                if (edgeCells(row, low.first, innerLow.first - 1) || edgeCells(row, innerHigh.first + 1, high.first))
                    return true;
            } else if (edgeCells(row, low.first, high.first)) {
                return true;
            }
        }
        return false;
    }

    // Calls run(slots, start, end) for each cell from `low` to `high` (clamped; rows, then
    // columns) whose slots from start to end may hold objects, in the order of VisitCells: the
    // empty cells are passed over by their occupancy bits. An area wholly outside the grid
    // visits nothing. The run's slots still include emptied ones (type 0).
    template <typename G, typename F>
    static void VisitCellRuns(const G& grid, GridCell low, GridCell high, F&& run) {
        if (!ClampCellRange(grid, low, high)) return;
        const int d = grid.dimensionCellCount();
        const engine::NativeArray<Grid2DMaxRadiusObject> objects = grid.objects();
        const engine::NativeArray<int> starts = grid.cellStartIndexes();
        const engine::NativeArray<int> ends = ScanEndIndexes(grid);
        const Grid2DMaxRadiusObject* slots = objects.Length() > 0 ? objects.GetUnsafePtr() : nullptr;
        const int slotCount = objects.Length();
        const std::uint64_t* occupancy = CellOccupancy(grid);
        const int columns = high.first - low.first + 1;
        const auto cell = [&](int c) __attribute__((always_inline)) {
            const int start = starts[c];
            const int end = ends[c] < slotCount ? ends[c] : slotCount;
            if (start < end) run(slots, start, end);
        };
        for (int row = low.second; row <= high.second; ++row) {
            const int rowStart = row * d + low.first;
            if (occupancy != nullptr && columns <= 64) {
                for (std::uint64_t b = RowBits(occupancy, rowStart, columns); b != 0; b &= b - 1)
                    cell(rowStart + std::countr_zero(b));
                continue;
            }
            for (int c = rowStart; c < rowStart + columns; ++c) cell(c);
        }
    }

    // The rectangle grown by the largest object radius: the area whose centres the rectangle
    // queries take (lower edges included, upper edges excluded).
    template <typename G>
    static Rect GrownRect(const G& grid, const Rect& rect) {
        const float r = grid.objectMaxRadius();
        return Rect(rect.x - r, rect.y - r, rect.width + 2.0f * r, rect.height + 2.0f * r);
    }

    // Appends every object whose centre lies in the rectangle grown by the largest object
    // radius (lower edges included, upper edges excluded), in the order of VisitCells; returns
    // the grown rectangle. The list grows once per cell, by the cell's run, and the run's
    // objects are written in place: the empty cells are passed over by their occupancy bits.
    template <typename G>
    static Rect CollectWithinRect(const G& grid, const Rect& rect, engine::NativeList<Grid2DMaxRadiusObject>& out) {
        const Rect grown = GrownRect(grid, rect);
        const float xMax = grown.x + grown.width;
        const float yMax = grown.y + grown.height;
        VisitCellRuns(grid, GetCell(grid, grown.min()), GetCell(grid, glm::vec2(xMax, yMax)),
                      [&](const Grid2DMaxRadiusObject* slots, int start, int end) __attribute__((always_inline)) {
                          const int length = out.Length();
                          out.ResizeUninitialized(length + (end - start));
                          Grid2DMaxRadiusObject* to = out.GetUnsafePtr() + length;
                          int kept = 0;
                          for (int slot = start; slot < end; ++slot) {
                              const Grid2DMaxRadiusObject& object = slots[slot];
                              const glm::vec2 p = object.position;
                              to[kept] = object;
                              kept += object.typeId != 0 && p.x >= grown.x && p.x < xMax && p.y >= grown.y &&
                                      p.y < yMax;
                          }
                          out.ResizeUninitialized(length + kept);
                      });
        return grown;
    }
};

}  // namespace brenmoor
