#pragma once
// The local user's revive in DeathMatch and Endless: the chosen power-up is taken from the
// inventory or paid for, then the validation service equips the game items for the mode.
#include <functional>
#include <memory>

#include "match/modes/IModeController.h"

namespace brenmoor {

class BrenmoorLocalUser;
class IValidationService;

class GameItemsReviver final : public IGameItemsReviver {
public:
    GameItemsReviver(std::function<BrenmoorLocalUser*()> localUser, IValidationService* validationService)
        : localUser_(std::move(localUser)), validationService_(validationService) {}

    std::shared_ptr<IReviveRequest> TryRevive(const PowerUpDescription* powerUp,
                                              const GameModeDescription* modeDescription,
                                              std::function<void()> equipped) override;

private:
    std::function<BrenmoorLocalUser*()> localUser_;
    IValidationService* validationService_;
};

}  // namespace brenmoor
