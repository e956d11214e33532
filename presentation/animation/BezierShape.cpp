/*
 * Samples the shape's Bezier chain through Spline and passes points and rotations to the
 * UpdatedEvent listeners; nothing is cached, so listeners see a change to the points or settings
 * after the next Refresh.
 */
#include "presentation/animation/BezierShape.h"

#include "presentation/animation/Spline.h"

namespace brenmoor::splines {

std::vector<glm::vec3> BezierShape::GetPoints(std::vector<glm::quat>& rotations) const {
    return Spline::GetControlPoints(points, columns, closeLoop, rotations);
}

void BezierShape::Refresh() {
    std::vector<glm::quat> rotations;
    const std::vector<glm::vec3> sampled = GetPoints(rotations);
    UpdatedEvent.Invoke(sampled, rotations);
}

// Existing points stay, so a second call leaves four.
void BezierShape::Init() {
    const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
    points.emplace_back(glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, -2.0f), glm::vec3(0.0f, 0.0f, 2.0f), none);
    points.emplace_back(glm::vec3(3.0f, 0.0f, 0.0f), glm::vec3(3.0f, 0.0f, 2.0f), glm::vec3(3.0f, 0.0f, -2.0f), none);
}

}  // namespace brenmoor::splines
