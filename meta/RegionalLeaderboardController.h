#pragma once
// The board of the players of the player's region. A board whose first other player shows a
// different flag than the player's own is fetched again: the player changed region.
#include "meta/BaseLeaderboardController.h"

namespace brenmoor {

class RegionalLeaderboardController final : public BaseLeaderboardController {
public:
    RegionalLeaderboardController(IMainController& mainController, CardSeasonManager* cardSeasonManager,
                                  IChallengeService* challengeService);

protected:
    std::int32_t servicePollTime() const override;
    std::shared_ptr<IRequest> GetLeaderboardService(const CardSeasonDescription* season,
                                                    ServiceCallback callback) override;
    bool ShouldRefreshLeaderboard(const ILeaderboardState& state, DateTime now, std::int32_t pollTime) const override;
};

}  // namespace brenmoor
