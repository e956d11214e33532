#include "simulation/grids/Grid2DLines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/utils/MathUtils.h"

namespace brenmoor {

Grid2DLines::Grid2DLines(int dimensionCellCount, int initialCellCapacity, const glm::vec2& center, const glm::vec2& size)
    : m_DimensionCellCount(std::max(1, dimensionCellCount)),
      m_CellCount(m_DimensionCellCount * m_DimensionCellCount),
      m_Min(center - size * 0.5f),
      m_Size(size),
      m_Cells(static_cast<std::size_t>(m_CellCount)) {
    std::size_t capacity = static_cast<std::size_t>(std::max(1, initialCellCapacity));
    for (auto& cell : m_Cells) cell.reserve(capacity);
}

std::pair<int, int> Grid2DLines::GetCell(const glm::vec2& position) const {
    auto axis = [this](float value, float min, float size) {
        float cell = std::floor((value - min) / size * static_cast<float>(m_DimensionCellCount));
        // Far outside the grid (or not a number): any cell outside will do.
        if (!(cell > -1.0e9f)) return -1;
        if (cell > 1.0e9f) return m_DimensionCellCount;
        return static_cast<int>(cell);
    };
    return {axis(position.x, m_Min.x, m_Size.x), axis(position.y, m_Min.y, m_Size.y)};
}

std::vector<std::pair<int, int>> Grid2DLines::GetLineCells(const glm::vec2& start, const glm::vec2& end) const {
    std::vector<std::pair<int, int>> cells;
    std::pair<int, int> cell = GetCell(start);
    std::pair<int, int> endCell = GetCell(end);
    float cellWidth = m_Size.x / static_cast<float>(m_DimensionCellCount);
    float cellHeight = m_Size.y / static_cast<float>(m_DimensionCellCount);
    float rectX = m_Min.x + cellWidth * static_cast<float>(cell.first);
    float rectY = m_Min.y + cellHeight * static_cast<float>(cell.second);

    glm::vec2 d = MathUtils::Normalized(end - start);
    int stepX = d.x > 0.0f ? 1 : (d.x < 0.0f ? -1 : 0);
    int stepY = d.y > 0.0f ? 1 : (d.y < 0.0f ? -1 : 0);
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    float tMaxX = stepX < 0 ? (rectX - start.x) / d.x : (stepX > 0 ? (rectX + cellWidth - start.x) / d.x : kInfinity);
    float tMaxY = stepY < 0 ? (rectY - start.y) / d.y : (stepY > 0 ? (rectY + cellHeight - start.y) / d.y : kInfinity);
    float tDeltaX = std::fabs(cellWidth / d.x);
    float tDeltaY = std::fabs(cellHeight / d.y);

    // Each step moves one column or one row, so the walk needs exactly the
    // Manhattan distance between the two cells; the bound also ends walks that
    // rounding would otherwise keep from meeting the end cell.
    long long steps = std::llabs(static_cast<long long>(endCell.first) - cell.first) +
                      std::llabs(static_cast<long long>(endCell.second) - cell.second);
    cells.push_back(cell);
    for (long long i = 0; i < steps && cell != endCell; ++i) {
        if (tMaxX < tMaxY) {
            cell.first += stepX;
            tMaxX += tDeltaX;
        } else {
            cell.second += stepY;
            tMaxY += tDeltaY;
        }
        cells.push_back(cell);
    }
    return cells;
}

void Grid2DLines::Insert(const IGrid2DLineObject* line) {
    if (line == nullptr) return;
    for (auto cell : GetLineCells(line->gridPosition(), line->secondGridPosition())) {
        if (!IsInside(cell)) continue;
        m_Cells[static_cast<std::size_t>(cell.second * m_DimensionCellCount + cell.first)].push_back(line);
    }
}

const IGrid2DLineObject* Grid2DLines::Insert(std::unique_ptr<IGrid2DLineObject> line) {
    const IGrid2DLineObject* raw = line.get();
    m_Owned.push_back(std::move(line));
    Insert(raw);
    return raw;
}

void Grid2DLines::Remove(const IGrid2DLineObject* line) {
    if (line == nullptr) return;
    for (auto cell : GetLineCells(line->gridPosition(), line->secondGridPosition())) {
        if (!IsInside(cell)) continue;
        auto& slots = m_Cells[static_cast<std::size_t>(cell.second * m_DimensionCellCount + cell.first)];
        auto it = std::find(slots.begin(), slots.end(), line);
        if (it != slots.end()) slots.erase(it);
    }
}

void Grid2DLines::CollectWithinDistance(const glm::vec2& position, float radius,
                                        std::vector<const IGrid2DLineObject*>& found) const {
    std::pair<int, int> low = GetCell(position - glm::vec2(radius));
    std::pair<int, int> high = GetCell(position + glm::vec2(radius));
    int d = m_DimensionCellCount;
    if (low.first >= d || low.second >= d || high.first < 0 || high.second < 0) return;
    low = {std::clamp(low.first, 0, d - 1), std::clamp(low.second, 0, d - 1)};
    high = {std::clamp(high.first, 0, d - 1), std::clamp(high.second, 0, d - 1)};
    std::unordered_set<const IGrid2DLineObject*> seen;
    for (int row = low.second; row <= high.second; ++row) {
        for (int column = low.first; column <= high.first; ++column) {
            for (const IGrid2DLineObject* line : m_Cells[static_cast<std::size_t>(row * d + column)]) {
                if (seen.insert(line).second) found.push_back(line);
            }
        }
    }
}

}  // namespace brenmoor
