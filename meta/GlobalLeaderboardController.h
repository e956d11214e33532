#pragma once
// The board of all players, and the hall of fame (the winners of past seasons) on its own,
// longer interval.
#include "meta/BaseLeaderboardController.h"

namespace brenmoor {

class GlobalLeaderboardController final : public BaseLeaderboardController {
public:
    using HallOfFameCallback = std::function<void(const HallOfFameLeaderboardResultNode*)>;

    GlobalLeaderboardController(IMainController& mainController, CardSeasonManager* cardSeasonManager,
                                IChallengeService* challengeService);

    // The held hall of fame at once while it is fresh, otherwise when the fetch answers.
    LeaderboardHallOfFameState& GetHallOfFame(HallOfFameCallback callback);
    const LeaderboardHallOfFameState& hallOfFameState() const { return hallOfFameState_; }

protected:
    std::int32_t servicePollTime() const override;
    std::shared_ptr<IRequest> GetLeaderboardService(const CardSeasonDescription* season,
                                                    ServiceCallback callback) override;

private:
    LeaderboardHallOfFameState hallOfFameState_;
};

}  // namespace brenmoor
