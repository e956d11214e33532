#pragma once
// The one object under which the match's level-space objects hang, and through which views
// find the match's controller. A second level root that wakes while one is registered
// removes itself at once.

#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class Camera;
}

// What level-space views need of the match's controller.
class ILevelController {
public:
    virtual ~ILevelController() = default;
    virtual engine::Camera* playerCamera() const = 0;
};

class LevelRoot : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "LevelRoot";

    // Set by the match right after it creates the controller.
    ILevelController* gameController = nullptr;

    static LevelRoot* instance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline LevelRoot* _instance = nullptr;
};

}  // namespace brenmoor
