#pragma once
// The match as the in-match HUD panel sees it: the snake views appearing and going, kills, the
// local player's revive, and the cameras and celebrations a badge needs. The level's controller
// implements it.
#include <cstdint>

#include "core/events/GameEventEnums.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class Camera;
}
class CelebrationManager;
class SnakeView;

class IIngameUIMatch {
public:
    virtual ~IIngameUIMatch() = default;
    virtual engine::Event<SnakeView*>& SnakeViewCreatedEvent() = 0;
    virtual engine::Event<SnakeView*>& SnakeViewDestroyedEvent() = 0;
    // Dead id, killer id, pellet count, death type.
    virtual engine::Event<int, int, std::uint32_t, SnakeDeathType>& SnakeKilledEvent() = 0;
    virtual engine::Event<>& ReviveEvent() = 0;
    virtual SnakeView* localPlayerSnake() const = 0;
    virtual int localPlayerSnakeId() const = 0;
    virtual SnakeView* GetSnake(int id) const = 0;
    virtual engine::Camera* playerCamera() const = 0;
    virtual engine::Camera* uiCamera() const = 0;
    // None in the tutorial.
    virtual const CelebrationManager* celebrationManager() const = 0;
};

}  // namespace brenmoor
