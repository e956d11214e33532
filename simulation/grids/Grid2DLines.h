#pragma once
// The obstacle grid: every segment of the level's obstacle outlines is filed
// under every cell it passes through, so that a circle finds the segments near it.

#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "simulation/grids/Grid2DObjects.h"

namespace brenmoor {

class Grid2DLines {
public:
    // A D by D grid centred on `center`, `size` wide along x and y.
    Grid2DLines(int dimensionCellCount, int initialCellCapacity, const glm::vec2& center, const glm::vec2& size);

    int dimensionCellCount() const { return m_DimensionCellCount; }
    int cellCount() const { return m_CellCount; }
    glm::vec2 min() const { return m_Min; }
    glm::vec2 size() const { return m_Size; }

    // Files `line` in each cell of the walk from its first to its second end that
    // lies inside the grid. The grid does not own it.
    void Insert(const IGrid2DLineObject* line);
    // Files a line the grid keeps alive for its own life.
    const IGrid2DLineObject* Insert(std::unique_ptr<IGrid2DLineObject> line);
    void Remove(const IGrid2DLineObject* line);

    // Cells (column, row), unclamped, from the start's cell to the end's cell.
    std::vector<std::pair<int, int>> GetLineCells(const glm::vec2& start, const glm::vec2& end) const;
    std::pair<int, int> GetCell(const glm::vec2& position) const;

    // Appends, once each and in the order first met, every segment of type T filed
    // in the cells covered by the square of half-side `radius` around `position`
    // (clamped to the grid; nothing when the square lies wholly outside). The list
    // is not emptied first. No distance test is made.
    template <typename T>
    void GetObjectsWithinDistance(const glm::vec2& position, float radius, std::vector<T*>& objectsRetrieved) const {
        std::vector<const IGrid2DLineObject*> found;
        CollectWithinDistance(position, radius, found);
        for (const IGrid2DLineObject* line : found) {
            if (auto* typed = dynamic_cast<T*>(const_cast<IGrid2DLineObject*>(line))) objectsRetrieved.push_back(typed);
        }
    }

private:
    void CollectWithinDistance(const glm::vec2& position, float radius, std::vector<const IGrid2DLineObject*>& found) const;
    bool IsInside(std::pair<int, int> cell) const {
        return cell.first >= 0 && cell.second >= 0 && cell.first < m_DimensionCellCount && cell.second < m_DimensionCellCount;
    }

    int m_DimensionCellCount;
    int m_CellCount;
    glm::vec2 m_Min;
    glm::vec2 m_Size;
    std::vector<std::vector<const IGrid2DLineObject*>> m_Cells;
    std::vector<std::unique_ptr<IGrid2DLineObject>> m_Owned;
};

}  // namespace brenmoor
