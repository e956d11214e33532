#pragma once
// Gives the scroll view on its object its configured starting position when it starts.
#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace brenmoor {

class ScrollRectInitialPosition : public engine::Component {
public:
    glm::vec2 initialNormalizedPosition{0.0f, 1.0f};
    void Start() override;
};

}  // namespace brenmoor
