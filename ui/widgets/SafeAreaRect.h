#pragma once
// Keeps chosen edges of a rectangle inside the screen's safe area (clear of notches and
// rounded corners): each selected edge's anchor follows the safe area's edge on the nearest
// canvas, refreshed whenever the safe area changes.
#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class RectTransform;
}

class SafeAreaRect : public engine::Component {
public:
    // The simulated device of the editor preview; not read at run time.
    int Sim = 0;
    bool left = true;
    bool right = true;
    bool top = true;
    bool bottom = true;
    // The rectangle to fit (none: the component's own).
    engine::RectTransform* target = nullptr;

    // The screen's safe area in pixels (x, y, width, height).
    static glm::vec4 GetSafeArea();
    // Whether the last safe area seen leaves some edge of the screen.
    bool HasSafeArea() const;
    glm::vec4 lastSafeArea() const { return lastSafeArea_; }

    void Awake() override;
    void Update() override;

private:
    void Refresh();

    glm::vec4 lastSafeArea_{0.0f};
};

}  // namespace brenmoor
