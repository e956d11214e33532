#include "simulation/grids/Grid2DLines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace brenmoor {

Grid2DLines::Grid2DLines(int dimensionCellCount, int initialCellCapacity, const glm::vec2& center,
                         const glm::vec2& size)
    : BaseGrid2D(dimensionCellCount, initialCellCapacity, center, size) {}

template <typename F>
void Grid2DLines::WalkLineCells(const glm::vec2& start, const glm::vec2& end, F&& visit) const {
    const int d = dimensionCellCount_;
    GridCell cell = GetCell(start);
    const GridCell endCell = GetCell(end);
    const Rect r = GetCellRect(cell);

    glm::vec2 direction = end - start;
    float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    direction = length > 1e-5f ? direction / length : glm::vec2(0.0f);
    const int stepX = direction.x > 0.0f ? 1 : (direction.x < 0.0f ? -1 : 0);
    const int stepY = direction.y > 0.0f ? 1 : (direction.y < 0.0f ? -1 : 0);
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    float tMaxX =
        stepX < 0 ? (r.xMin() - start.x) / direction.x : (stepX > 0 ? (r.xMax() - start.x) / direction.x : kInfinity);
    float tMaxY =
        stepY < 0 ? (r.yMin() - start.y) / direction.y : (stepY > 0 ? (r.yMax() - start.y) / direction.y : kInfinity);
    const float tDeltaX = std::fabs(r.width / direction.x);
    const float tDeltaY = std::fabs(r.height / direction.y);

    // Each step moves one column or one row, so the walk needs at most the Manhattan
    // distance between the two cells; the bound also ends walks that rounding would keep
    // from meeting the end cell.
    const long long steps = std::llabs(static_cast<long long>(endCell.first) - cell.first) +
                            std::llabs(static_cast<long long>(endCell.second) - cell.second);
    bool wasInside = GridCellMath::IsInside(cell, d);
    visit(cell);
    if (stepX == 0 && stepY == 0) return;
    for (long long i = 0; i < steps && cell != endCell; ++i) {
        if (tMaxX < tMaxY) {
            cell.first += stepX;
            tMaxX += tDeltaX;
        } else {
            cell.second += stepY;
            tMaxY += tDeltaY;
        }
        const bool inside = GridCellMath::IsInside(cell, d);
        // A straight walk crosses the grid once: nothing after it can be inside again.
        if (wasInside && !inside) return;
        wasInside = wasInside || inside;
        visit(cell);
    }
}

std::vector<GridCell> Grid2DLines::GetLineCells(const glm::vec2& start, const glm::vec2& end) const {
    std::vector<GridCell> cells;
    WalkLineCells(start, end, [&cells](const GridCell& cell) { cells.push_back(cell); });
    return cells;
}

std::vector<GridCell> Grid2DLines::GetFilingCells(const IGrid2DLineObject& line) const {
    std::vector<GridCell> cells;
    const int d = dimensionCellCount_;
    if (cellCount_ == 0) return cells;
    glm::vec2 a = line.gridPosition();
    glm::vec2 b = line.secondGridPosition();
    if (!GridCellMath::IsInside(GetCell(a), d) || !GridCellMath::IsInside(GetCell(b), d)) {
        // Keep only the part inside the grid's rectangle (Liang-Barsky), so that the walk
        // stays within the grid and nothing outside is filed in a wrong cell.
        const glm::vec2 max = min_ + size_;
        const glm::vec2 delta = b - a;
        float t0 = 0.0f;
        float t1 = 1.0f;
        auto clip = [&t0, &t1](float p, float q) {
            if (p == 0.0f) return q >= 0.0f;
            float t = q / p;
            if (p < 0.0f) {
                if (t > t1) return false;
                t0 = std::max(t0, t);
            } else {
                if (t < t0) return false;
                t1 = std::min(t1, t);
            }
            return true;
        };
        if (!(clip(-delta.x, a.x - min_.x) && clip(delta.x, max.x - a.x) && clip(-delta.y, a.y - min_.y) &&
              clip(delta.y, max.y - a.y)))
            return cells;
        if (!(t0 <= t1)) return cells;  // not a number
        const glm::vec2 clippedA = a + delta * t0;
        const glm::vec2 clippedB = a + delta * t1;
        a = clippedA;
        b = clippedB;
    }
    WalkLineCells(a, b, [this, &cells](GridCell cell) {
        ClampCell(cell);  // a clipped end on the upper edge lies in cell D
        if (cells.empty() || cells.back() != cell) cells.push_back(cell);
    });
    return cells;
}

void Grid2DLines::Insert(const IGrid2DLineObject* line) {
    if (line == nullptr) return;
    for (const GridCell& cell : GetFilingCells(*line)) InsertObjectInCell(line, GetCellIndex(cell));
}

const IGrid2DLineObject* Grid2DLines::Insert(std::unique_ptr<IGrid2DLineObject> line) {
    const IGrid2DLineObject* raw = line.get();
    owned_.push_back(std::move(line));
    Insert(raw);
    return raw;
}

void Grid2DLines::Remove(const IGrid2DLineObject* line) {
    if (line == nullptr) return;
    for (const GridCell& cell : GetFilingCells(*line)) RemoveObjectFromCell(line, GetCellIndex(cell));
}

}  // namespace brenmoor
