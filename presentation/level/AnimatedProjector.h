#pragma once
// Cycles the projected texture of the light on its object (caustics and the like): the next
// frame at once when it wakes, then every 1 / fps seconds. Without frames it does nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class Light;
class Texture;
}  // namespace engine

class AnimatedProjector : public engine::Component {
public:
    float fps = 30.0f;
    std::vector<std::shared_ptr<const engine::Texture>> frames;
    std::int32_t frameIndex = 0;

    engine::Light* projector() const { return projector_; }
    void NextFrame();

    void Awake() override;

private:
    engine::Light* projector_ = nullptr;
    engine::RoutineHandle timer_;
};

// Lets code learn when an animation clip has played to its end: an animation event at the
// end of the clip calls Finish.
class FinishAwareAnimation : public engine::Component {
public:
    engine::Event<> FinishedEvent;
    void Finish() { FinishedEvent(); }
};

}  // namespace brenmoor
