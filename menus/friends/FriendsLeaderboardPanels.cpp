/*
 * Ties the season board to the friends data: while the panel is enabled, each friend added or
 * removed triggers a Refresh. The base class runs first on both enable and disable.
 */
#include "menus/friends/FriendsLeaderboardPanels.h"

#include <string>

#include "menus/friends/FriendsServices.h"
#include "social/FriendsManager.h"

namespace brenmoor {

// Null when no controller source is set.
BaseLeaderboardController* FriendsSeasonLeaderboardPanel::leaderboardController() const {
    const auto& source = FriendsServices::Get().friendsLeaderboardController;
    return source ? source() : nullptr;
}

void FriendsSeasonLeaderboardPanel::OnEnable() {
    BaseSeasonLeaderboardPanel::OnEnable();
    FriendsManager* manager = FriendsServices::FriendsManagerOrNull();
    // Looked up on every enable; without a manager the board simply follows no friend events.
    friends = manager != nullptr ? &manager->friends() : nullptr;
    if (friends == nullptr) return;
    added_ = friends->FriendAddedEvent.Subscribe([this](const std::string&) { Refresh(); });
    removed_ = friends->FriendRemovedEvent.Subscribe([this](const std::string&) { Refresh(); });
}

void FriendsSeasonLeaderboardPanel::OnDisable() {
    BaseSeasonLeaderboardPanel::OnDisable();
    if (friends == nullptr) return;
    added_.Unsubscribe();
    removed_.Unsubscribe();
}

}  // namespace brenmoor
