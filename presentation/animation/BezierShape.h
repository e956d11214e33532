#pragma once
// A chain of Bezier points on a scene object, sampled at a fixed number of steps per
// segment; the menu snake preview poses its snake along the samples.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "presentation/animation/BezierPoint.h"

namespace brenmoor::splines {

class BezierShape : public engine::Component {
public:
    /// Raised by Refresh with the sampled points and their rotations.
    engine::Event<const std::vector<glm::vec3>&, const std::vector<glm::quat>&> UpdatedEvent;
    std::vector<BezierPoint> points;
    bool closeLoop = false;
    int columns = 16;    // samples per segment, at least 2
    bool smooth = true;  // kept for the shape editors

    bool isEditing() const { return m_IsEditing; }
    void SetEditing(bool value) { m_IsEditing = value; }

    std::vector<glm::vec3> GetPoints(std::vector<glm::quat>& rotations) const;
    void Refresh();
    /// Appends the default arc: two points 3 apart along x, bulging toward +z.
    void Init();

private:
    bool m_IsEditing = false;
};

}  // namespace brenmoor::splines
