#pragma once
// The board of the player's friends: a new friend makes every board due at once, a removed
// friend leaves every held board.
#include "engine/Event.h"
#include "meta/BaseLeaderboardController.h"

namespace brenmoor {

class IFriendsData;

class FriendsLeaderboardController final : public BaseLeaderboardController {
public:
    FriendsLeaderboardController(IMainController& mainController, CardSeasonManager* cardSeasonManager,
                                 IChallengeService* challengeService, IFriendsData* friends);
    void Destroy() override;

protected:
    std::int32_t servicePollTime() const override;
    std::shared_ptr<IRequest> GetLeaderboardService(const CardSeasonDescription* season,
                                                    ServiceCallback callback) override;

private:
    IFriendsData* friends_;
    engine::Subscription friendAdded_;
    engine::Subscription friendRemoved_;
};

}  // namespace brenmoor
