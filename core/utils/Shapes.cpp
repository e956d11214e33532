#include "core/utils/Shapes.h"

#include <glm/common.hpp>

namespace brenmoor {

void Bounds::Encapsulate(const Bounds& other) { SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max())); }

void Bounds::Encapsulate(const glm::vec3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }

}  // namespace brenmoor
