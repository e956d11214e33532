#pragma once
// The snake points of the match grid that one pellet's tries for a place have met: a try whose
// point lies well within reach of one of them is refused without searching the grid again.
// Only while the grid does not change (one pellet's search).
#include <array>

#include <glm/vec2.hpp>

namespace brenmoor {

class Grid2DMaxRadius;

class SnakePointsMet {
public:
    static constexpr int kPoints = 8;

    // Whether a snake point of the grid lies within radius + the grid's objectMaxRadius of the
    // point, as the grid's own search says (Grid2DMaxRadius::AnyPassingWithinDistance); near
    // the edge of the reach of the points met the grid still decides.
    bool AnyNear(const Grid2DMaxRadius& grid, const glm::vec2& point, float radius);
    // Points kept, and the grid searches made.
    int count() const { return count_; }
    int searches() const { return searches_; }

private:
    // The last points met, oldest overwritten first.
    std::array<glm::vec2, kPoints> points_{};
    int count_ = 0;
    int next_ = 0;
    int searches_ = 0;
};

}  // namespace brenmoor
