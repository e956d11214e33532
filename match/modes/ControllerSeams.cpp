/*
 * Forwards calls from the narrow interfaces to the snake manager, the game controller and the
 * camera. The first two adapters keep nothing but a reference, and their events are the real
 * objects' own, so a subscription made through an adapter does not depend on that adapter. The
 * controller can be without a game, and the calls that need one then do nothing or return false or
 * null. The camera adapter also owns the snake view adapter that its camera currently uses.
 */
#include "match/modes/ControllerSeams.h"

#include "match/Game.h"
#include "match/PlayerManager.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"
#include "presentation/camera/CameraFollowTarget.h"

namespace brenmoor {

SnakeView* SnakeManagerViews::GetSnakeView(int playerId) const { return snakeManager_.GetSnake(playerId); }
// The id handed out as the player id is the local snake's id, the same kind that GetSnakeView
// looks up.
int SnakeManagerViews::localPlayerId() const { return snakeManager_.localPlayerSnakeId(); }
void SnakeManagerViews::EndGame() { snakeManager_.EndGame(); }
std::vector<SnakeView*> SnakeManagerViews::GetSnakeViews() const { return snakeManager_.GetSnakes(); }
int SnakeManagerViews::GetBotCount() const { return snakeManager_.GetBotCount(); }
engine::Event<int, int, std::uint32_t, SnakeDeathType>& SnakeManagerViews::SnakeKilledEvent() {
    return snakeManager_.SnakeKilledEvent;
}
engine::Event<SnakeModel*, std::uint32_t, std::uint8_t, SnakeDeathType>& SnakeManagerViews::PlayerSnakeDeadEvent() {
    return snakeManager_.PlayerSnakeDeadEvent;
}
engine::Event<SnakeView*>& SnakeManagerViews::SnakeViewCreatedEvent() { return snakeManager_.SnakeViewCreatedEvent; }
engine::Event<SnakeView*>& SnakeManagerViews::SnakeViewDestroyedEvent() {
    return snakeManager_.SnakeViewDestroyedEvent;
}
engine::Event<>& SnakeManagerViews::LocalSnakeHatchedEvent() { return snakeManager_.LocalSnakeHatchedEvent; }

void GameControllerModeSeam::SetGameUIsVisible(bool visible) { controller_.SetGameUIsVisible(visible); }
void GameControllerModeSeam::CreateAndGrantGameRewards(int playerRank) {
    controller_.CreateAndGrantGameRewards(playerRank);
}
engine::Event<>& GameControllerModeSeam::ReviveEvent() { return controller_.ReviveEvent; }
engine::Event<>& GameControllerModeSeam::QuitGameEvent() { return controller_.QuitGameEvent; }
void GameControllerModeSeam::DisableTimeOut() {
    // The game is looked up at the call and not stored, so a game that comes or goes later is
    // respected.
    if (controller_.game() != nullptr) controller_.game()->DisableTimeOut();
}
void GameControllerModeSeam::EnableTimeOut() {
    if (controller_.game() != nullptr) controller_.game()->EnableTimeOut();
}
bool GameControllerModeSeam::IsTearingDown() const { return controller_.isTearingDown(); }

bool GameControllerModeSeam::IsTimingOut() const {
    // Without a game nothing is timing out, so the answer is false.
    return controller_.game() != nullptr && controller_.game()->IsTimingOut();
}

void GameControllerModeSeam::Revive(const PowerUpDescription* powerUp) { controller_.Revive(powerUp); }
void GameControllerModeSeam::Quit(std::optional<GameMode> selectGameMode) { controller_.Quit(selectGameMode); }
const MatchStartData* GameControllerModeSeam::matchStartData() const {
    // Points into the game itself: callers test for null and must not keep it longer than the
    // game.
    return controller_.game() != nullptr ? &controller_.game()->matchStartData : nullptr;
}
engine::Event<int>* GameControllerModeSeam::GameQualityUpdatedEvent() {
    // A pointer where the other events are references, because this event belongs to the game and
    // not to the controller.
    return controller_.game() != nullptr ? &controller_.game()->GameQualityUpdatedEvent : nullptr;
}
std::string GameControllerModeSeam::levelName() const { return controller_.levelName(); }
int GameControllerModeSeam::activeHumanPlayerCount() const {
    // Counts as zero humans while there is no player manager.
    return controller_.playerManager() != nullptr ? controller_.playerManager()->GetHumanPlayerCount() : 0;
}

bool CameraFollowSeam::HasTarget() const { return camera_.target() != nullptr; }

void CameraFollowSeam::SetTarget(SnakeView* snake, SnakeManager* snakeManager) {
    // The camera keeps listening through the new face; the old one goes after the switch.
    std::unique_ptr<SnakeManagerViews> views =
        snakeManager != nullptr ? std::make_unique<SnakeManagerViews>(*snakeManager) : nullptr;
    // A null manager is passed on as null views, so the camera then follows the snake without any.
    camera_.SetTarget(snake, views.get());
    views_ = std::move(views);
}

void CameraFollowSeam::TryUpdateTargetPosition() { camera_.TryUpdateTargetPosition(); }

void CameraFollowSeam::SetTargetZoom(float zoomFactor, float smoothTime) {
    // Sets both values without moving the camera in this call.
    camera_.targetZoomFactor = zoomFactor;
    camera_.zoomFactorSmoothTime = smoothTime;
}

}  // namespace brenmoor
