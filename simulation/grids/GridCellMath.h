#pragma once
// The cell geometry every ground-plane grid shares: a D by D grid of equal cells from
// `min` over `size`; cell (column, row), index row * D + column.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <glm/vec2.hpp>

#include "core/utils/Shapes.h"

namespace brenmoor {

using GridCell = std::pair<int, int>;

class GridCellMath {
public:
    // Far outside the grid and not-a-number values give a coordinate far outside it
    // instead of an undefined conversion; such cells never pass a range test.
    static constexpr int kFarOutside = 1 << 28;

    static int ToCellCoordinate(float value, float min, float size, int dimensionCellCount) {
        float cell = std::floor((value - min) / size * static_cast<float>(dimensionCellCount));
        if (!(cell > -static_cast<float>(kFarOutside))) return -kFarOutside;  // NaN included
        if (cell > static_cast<float>(kFarOutside)) return kFarOutside;
        return static_cast<int>(cell);
    }
    static GridCell GetCell(const glm::vec2& position, const glm::vec2& min, const glm::vec2& size, int d) {
        return {ToCellCoordinate(position.x, min.x, size.x, d), ToCellCoordinate(position.y, min.y, size.y, d)};
    }
    // Unclamped; a cell outside the grid gives an index outside 0 .. D * D - 1 or the index
    // of another cell of the grid (a column outside lands in a neighbouring row).
    static int GetCellIndex(const GridCell& cell, int d) {
        std::int64_t index = static_cast<std::int64_t>(cell.second) * d + cell.first;
        if (index < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        if (index > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        return static_cast<int>(index);
    }
    static void ClampCell(GridCell& cell, int d) {
        cell.first = std::clamp(cell.first, 0, std::max(0, d - 1));
        cell.second = std::clamp(cell.second, 0, std::max(0, d - 1));
    }
    static bool IsInside(const GridCell& cell, int d) {
        return cell.first >= 0 && cell.second >= 0 && cell.first < d && cell.second < d;
    }
    static glm::vec2 GetCellSize(const glm::vec2& size, int d) {
        return {size.x / static_cast<float>(d), size.y / static_cast<float>(d)};
    }
    static Rect GetCellRect(const GridCell& cell, const glm::vec2& min, const glm::vec2& size, int d) {
        glm::vec2 cellSize = GetCellSize(size, d);
        return Rect(min.x + cellSize.x * static_cast<float>(cell.first),
                    min.y + cellSize.y * static_cast<float>(cell.second), cellSize.x, cellSize.y);
    }
};

}  // namespace brenmoor
