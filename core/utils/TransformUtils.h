#pragma once
// Children of a transform, and icons from sprite references.

#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace brenmoor {

namespace engine {
class Image;
class Transform;
}  // namespace engine
class AssetReference;

class TransformUtils {
public:
    static void DestroyAllChildrenImmediate(engine::Transform* transform);
    // World positions of the direct children, in child order.
    static std::vector<glm::vec3> GetChildrenPositions(const engine::Transform& parent);
    // Destroys the objects of the descendants that are active in the hierarchy
    // (with `activeOnly`, only those whose own flag is set), at once or at the
    // end of the frame. Returns `transform`.
    static engine::Transform& Clear(engine::Transform& transform, bool activeOnly, bool immediate);
    // The interface image on `parent`, or a new one (keeping its sprite's aspect ratio).
    static engine::Image* GetOrCreateImage(engine::Transform& parent);
    // Loads the referenced sprite into GetOrCreateImage(parent) and returns that image.
    // Throws std::invalid_argument when the reference's runtime key is not valid.
    static engine::Image* CreateIcon(engine::Transform& parent, AssetReference& spriteReference);
    // The same for a sprite named by its address alone, as a new plain reference to it would
    // load it (an empty address throws as an unset plain reference does).
    static engine::Image* CreateIcon(engine::Transform& parent, std::string_view spriteAddress);
};

}  // namespace brenmoor
