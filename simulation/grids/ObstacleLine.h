/*
 * Holds an edge's two ends and its normal, and serves the same ends to the grid, as grid
 * positions, and to collision code, as line points. Both views read the same fields, so they
 * cannot disagree.
 */
#pragma once
// One edge of an obstacle outline, filed in the obstacle grid.

#include <array>

#include <glm/vec2.hpp>

#include "simulation/collision/Colliders.h"
#include "simulation/grids/Grid2DObjects.h"

namespace brenmoor {

class ObstacleLine final : public IGrid2DLineObject, public ILineCollider {
public:
    ObstacleLine(const glm::vec2& gridPosition, const glm::vec2& secondGridPosition, const glm::vec2& normal)
        : m_GridPosition(gridPosition), m_SecondGridPosition(secondGridPosition), m_Normal(normal) {}

    glm::vec2 secondGridPosition() const override { return m_SecondGridPosition; }
    glm::vec2 gridPosition() const override { return m_GridPosition; }
    glm::vec2 firstPoint() const override { return m_GridPosition; }
    glm::vec2 secondPoint() const override { return m_SecondGridPosition; }
    glm::vec2 normal() const { return m_Normal; }

    // The setters write their one field and nothing else: moving an end neither recomputes the
    // normal nor files the line anew in a grid.
    void SetGridPosition(const glm::vec2& value) { m_GridPosition = value; }
    void SetSecondGridPosition(const glm::vec2& value) { m_SecondGridPosition = value; }
    void SetNormal(const glm::vec2& value) { m_Normal = value; }

    // The two ends, first then second.
    std::array<glm::vec2, 2> GetPoints() const { return {m_GridPosition, m_SecondGridPosition}; }

private:
    glm::vec2 m_GridPosition;
    glm::vec2 m_SecondGridPosition;
    // Stored as the caller gives it, neither derived from the ends nor normalized here.
    glm::vec2 m_Normal;
};

}  // namespace brenmoor
