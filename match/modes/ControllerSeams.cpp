#include "match/modes/ControllerSeams.h"

#include "match/Game.h"
#include "match/controller/GameController.h"
#include "match/controller/SnakeManager.h"

namespace brenmoor {

SnakeView* SnakeManagerViews::GetSnakeView(int playerId) const { return snakeManager_.GetSnake(playerId); }
int SnakeManagerViews::localPlayerId() const { return snakeManager_.localPlayerSnakeId(); }
void SnakeManagerViews::EndGame() { snakeManager_.EndGame(); }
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
    if (controller_.game() != nullptr) controller_.game()->DisableTimeOut();
}
void GameControllerModeSeam::EnableTimeOut() {
    if (controller_.game() != nullptr) controller_.game()->EnableTimeOut();
}
bool GameControllerModeSeam::IsTimingOut() const {
    return controller_.game() != nullptr && controller_.game()->IsTimingOut();
}

}  // namespace brenmoor
