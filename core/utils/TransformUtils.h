#pragma once
// Children of a transform.

#include <vector>

#include "engine/Math.h"

namespace brenmoor {

namespace engine {
class Transform;
}

class TransformUtils {
public:
    static void DestroyAllChildrenImmediate(engine::Transform* transform);
    // World positions of the direct children, in child order.
    static std::vector<glm::vec3> GetChildrenPositions(const engine::Transform& parent);
    // Destroys the objects of the descendants that are active in the hierarchy
    // (with `activeOnly`, only those whose own flag is set), at once or at the
    // end of the frame. Returns `transform`.
    static engine::Transform& Clear(engine::Transform& transform, bool activeOnly, bool immediate);
};

}  // namespace brenmoor
