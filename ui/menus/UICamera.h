#pragma once
// The registry of cameras that draw UI; menus render with the first one when none is given.
#include <vector>

#include "engine/Component.h"

namespace brenmoor::engine {
class Camera;
}

namespace brenmoor {

class UICamera : public engine::Component {
public:
    // Registered (enabled) instances in the order they were enabled.
    static const std::vector<UICamera*>& instances();
    // The camera of the first registered instance, or none.
    static engine::Camera* First();

    engine::Camera* camera() const { return camera_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Camera* camera_ = nullptr;
};

}  // namespace brenmoor
