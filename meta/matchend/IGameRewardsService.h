#pragma once
// What the match asks of the economy when it ends: the score report, the piggy bank's
// amount before the rewards and the reward grant.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/items/MatchItems.h"

namespace brenmoor {

class GameModeDescription;
class GameRewards;
class WagerDescription;

// An outstanding reward grant; Cancel drops its callback.
class IGameRewardsRequest {
public:
    virtual ~IGameRewardsRequest() = default;
    virtual void Cancel() = 0;
};

class IGameRewardsService {
public:
    virtual ~IGameRewardsService() = default;
    // Records the score on the match equipment item and sends it to the validation service.
    virtual void RegisterGameScore(const std::string& matchId, const GameModeDescription* gameModeDescription,
                                   const WagerDescription* wagerDescription, const GameScore& score,
                                   std::int32_t rank) = 0;
    virtual void SetAmountBeforeGameRewards() = 0;
    // None when no request was sent; the callback has then already run (with no rewards when
    // nothing could be granted).
    virtual std::shared_ptr<IGameRewardsRequest> TryGrantGameRewards(
        std::function<void(std::shared_ptr<const GameRewards>)> granted) = 0;
};

}  // namespace brenmoor
