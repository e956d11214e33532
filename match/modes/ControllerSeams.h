/*
 * Declares thin adapters that turn the concrete controller, snake manager and camera into the
 * interfaces used elsewhere. They hold references, so the wrapped objects must outlive them.
 */
#pragma once
// The level's controller and snake manager seen through the faces the presenters and the
// mode rules use.

#include <memory>

#include "match/controller/GameController.h"
#include "match/modes/IModeController.h"
#include "presentation/snake/ISnakeViews.h"

namespace brenmoor {

class CameraFollowTarget;
class GameController;
class SnakeManager;

// Holds no state beyond the reference, so one can be made whenever it is needed; CameraFollowSeam
// makes a new one for each target set with a manager.
class SnakeManagerViews final : public ISnakeViews {
public:
    explicit SnakeManagerViews(SnakeManager& snakeManager) : snakeManager_(snakeManager) {}
    SnakeView* GetSnakeView(int playerId) const override;
    int localPlayerId() const override;
    void EndGame() override;
    std::vector<SnakeView*> GetSnakeViews() const override;
    int GetBotCount() const override;
    engine::Event<int, int, std::uint32_t, SnakeDeathType>& SnakeKilledEvent() override;
    engine::Event<SnakeModel*, std::uint32_t, std::uint8_t, SnakeDeathType>& PlayerSnakeDeadEvent() override;
    engine::Event<SnakeView*>& SnakeViewCreatedEvent() override;
    engine::Event<SnakeView*>& SnakeViewDestroyedEvent() override;
    engine::Event<>& LocalSnakeHatchedEvent() override;

private:
    SnakeManager& snakeManager_;
};

// Return types tell what may be absent: events of the controller come as references, while data
// and events of its game come as pointers that can be null.
class GameControllerModeSeam final : public IModeController {
public:
    explicit GameControllerModeSeam(GameController& controller) : controller_(controller) {}
    void SetGameUIsVisible(bool visible) override;
    void CreateAndGrantGameRewards(int playerRank) override;
    engine::Event<>& ReviveEvent() override;
    engine::Event<>& QuitGameEvent() override;
    void DisableTimeOut() override;
    void EnableTimeOut() override;
    bool IsTimingOut() const override;
    bool IsTearingDown() const override;
    void Revive(const PowerUpDescription* powerUp) override;
    void Quit(std::optional<GameMode> selectGameMode) override;
    const MatchStartData* matchStartData() const override;
    engine::Event<int>* GameQualityUpdatedEvent() override;
    std::string levelName() const override;
    int activeHumanPlayerCount() const override;

private:
    GameController& controller_;
};

// The game camera as the controller and the snake manager drive it.
class CameraFollowSeam final : public ICameraFollow {
public:
    explicit CameraFollowSeam(CameraFollowTarget& camera) : camera_(camera) {}
    bool HasTarget() const override;
    // The snake manager may be null; the previous view adapter is then released and none replaces
    // it.
    void SetTarget(SnakeView* snake, SnakeManager* snakeManager) override;
    void TryUpdateTargetPosition() override;
    void SetTargetZoom(float zoomFactor, float smoothTime) override;

private:
    CameraFollowTarget& camera_;
    // Owned here because the camera is given a bare pointer to it. It has to live until the camera
    // has been switched to another one.
    std::unique_ptr<SnakeManagerViews> views_;
};

}  // namespace brenmoor
