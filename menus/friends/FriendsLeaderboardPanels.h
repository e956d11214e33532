#pragma once
// The friends' board of the leaderboard screen: the season and all-time boards of the friends
// leaderboard controller, reloaded whenever a friend is added or removed while it is shown.
#include "engine/Event.h"
#include "menus/leaderboards/SeasonLeaderboardPanels.h"

namespace brenmoor {

class IFriendsData;

class FriendsLeaderboardPanel final : public BaseTokenLeaderboardPanel {};

class FriendsSeasonLeaderboardPanel final : public BaseSeasonLeaderboardPanel {
public:
    IFriendsData* friends = nullptr;

    void OnEnable() override;
    void OnDisable() override;

protected:
    BaseLeaderboardController* leaderboardController() const override;

private:
    engine::Subscription added_;
    engine::Subscription removed_;
};

}  // namespace brenmoor
