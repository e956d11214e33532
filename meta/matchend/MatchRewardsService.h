#pragma once
// The match end's reward calls over the local user's equipment item and the validation
// service: the score goes onto the item, the grant is asked for at the game clock's time and
// its answer is applied before the match sees the summary.
#include <functional>
#include <memory>

#include "meta/matchend/IGameRewardsService.h"

namespace brenmoor {

class BrenmoorLocalUser;
class IGameDateTime;
class IValidationService;

class MatchRewardsService final : public IGameRewardsService {
public:
    MatchRewardsService(std::function<BrenmoorLocalUser*()> localUser, IValidationService* validationService,
                        IGameDateTime* gameDateTime)
        : localUser_(std::move(localUser)), validationService_(validationService), gameDateTime_(gameDateTime) {}

    // The piggy bank's note of its amount before the rewards; none until it has one.
    std::function<void()> amountBeforeGameRewards;

    void RegisterGameScore(const std::string& matchId, const GameModeDescription* gameModeDescription,
                           const WagerDescription* wagerDescription, const GameScore& score,
                           std::int32_t rank) override;
    void SetAmountBeforeGameRewards() override {
        if (amountBeforeGameRewards) amountBeforeGameRewards();
    }
    std::shared_ptr<IGameRewardsRequest> TryGrantGameRewards(
        std::function<void(std::shared_ptr<const GameRewards>)> granted) override;

private:
    std::function<BrenmoorLocalUser*()> localUser_;
    IValidationService* validationService_;
    IGameDateTime* gameDateTime_;
};

}  // namespace brenmoor
