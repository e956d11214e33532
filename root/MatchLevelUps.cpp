#include "root/MatchLevelUps.h"

#include "core/events/GameEventMessages.h"
#include "core/events/GameEventMessenger.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "data/items/SnakeMastery.h"
#include "match/controller/GameController.h"

namespace brenmoor {

MatchLevelUps::MatchLevelUps(std::function<BrenmoorLocalUser*()> localUser, IValidationService* validationService)
    : localUser_(std::move(localUser)), controller_(validationService) {}

void MatchLevelUps::Watch(GameController& controller) {
    masteryRequests_.clear();
    rewardsReady_ = controller.GameRewardsReadyEvent.Subscribe([this] { TryLevelUps(); });
}

void MatchLevelUps::TryLevelUps() { TryLevelUpSnake(); }

void MatchLevelUps::TryLevelUpSnake() {
    BrenmoorLocalUser* user = localUser_ ? localUser_() : nullptr;
    PlayerProfileItem* profile = user != nullptr ? user->playerProfileItem() : nullptr;
    BaseItem* skin = profile != nullptr ? user->FindItem(profile->skinId) : nullptr;
    SnakeMasteryComponent* mastery = skin != nullptr ? skin->FindComponent<SnakeMasteryComponent>() : nullptr;
    if (mastery == nullptr) return;
    const GameController* match = GameController::instance;
    const GameModeDescription* mode = match != nullptr ? match->gameModeDescription() : nullptr;
    // The level changes on the device at once; each level is one confirmation.
    std::shared_ptr<IRequest> request;
    while (controller_.TryLevelUp(*mastery, nullptr, request)) {
        if (request != nullptr) masteryRequests_.push_back(request);
        if (mode != nullptr) GameEventMessenger::PublishMessage(std::make_shared<SnakeMasteryLevelUpMessage>(mode->gameMode));
    }
}

}  // namespace brenmoor
