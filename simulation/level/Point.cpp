/*
 * Divides an offset by the scale and truncates: 1.0 at Point::scale gives 327.67, stored as 327.
 */
#include "simulation/level/Point.h"

#include "core/utils/NumericConversions.h"

namespace brenmoor {

Point Point::FromVector3(const glm::vec3& v, float scale) {
    float qx = v.x / scale;
    float qz = v.z / scale;
    return {NumericConversions::TruncateToInt16Wrapping(qx), NumericConversions::TruncateToInt16Wrapping(qz)};
}

}  // namespace brenmoor
