/*
 * Gives three boards their own poll interval and service call on top of a shared base that holds
 * the board states. The friends board also changes its held states on friend events, the regional
 * one adds a reason to refresh early, and the global one runs a separate cached fetch for the hall
 * of fame. Without a challenge service no request is made.
 */
#include <utility>

#include "backend/requests/WebServiceRequest.h"
#include "backend/services/IChallengeService.h"
#include "data/costs/CardSeasonDescription.h"
#include "data/descriptions/LobbyDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/IFriendsData.h"
#include "data/items/PlayerItems.h"
#include "meta/FriendsLeaderboardController.h"
#include "meta/GlobalLeaderboardController.h"
#include "meta/RegionalLeaderboardController.h"

namespace brenmoor {

// ---- friends ----

FriendsLeaderboardController::FriendsLeaderboardController(IMainController& mainController,
                                                           CardSeasonManager* cardSeasonManager,
                                                           IChallengeService* challengeService, IFriendsData* friends)
    : BaseLeaderboardController(mainController, cardSeasonManager, challengeService, "FriendsLeaderboardController"),
      friends_(friends) {
    // Without friends data the board can still be fetched; it just misses the friend events.
    if (friends_ == nullptr) return;
    friendAdded_ = friends_->FriendAddedEvent.Subscribe([this](const std::string&) {
        // The event brings no score, so the held boards cannot be completed here and are only
        // marked. A removal needs just the id.
        for (auto& state : leaderboards_) state->isDirty(true);
    });
    friendRemoved_ = friends_->FriendRemovedEvent.Subscribe([this](const std::string& userId) {
        for (auto& state : leaderboards_) state->RemoveUser(userId);
    });
}

void FriendsLeaderboardController::Destroy() {
    // Both handlers walk leaderboards_, so they are dropped before the base is torn down.
    friendAdded_.Unsubscribe();
    friendRemoved_.Unsubscribe();
    BaseLeaderboardController::Destroy();
}

std::int32_t FriendsLeaderboardController::servicePollTime() const {
    return leaderboardsDescription().pollFriendsChallengeServiceTime;
}

std::shared_ptr<IRequest> FriendsLeaderboardController::GetLeaderboardService(const CardSeasonDescription* season,
                                                                              ServiceCallback callback) {
    // The callback is dropped uncalled, so a null request means that no answer will come.
    if (challengeService_ == nullptr) return nullptr;
    return challengeService_->GetFriendsLeaderboard(season, std::move(callback));
}

// ---- global ----

GlobalLeaderboardController::GlobalLeaderboardController(IMainController& mainController,
                                                         CardSeasonManager* cardSeasonManager,
                                                         IChallengeService* challengeService)
    : BaseLeaderboardController(mainController, cardSeasonManager, challengeService, "GlobalLeaderboardController") {}

std::int32_t GlobalLeaderboardController::servicePollTime() const {
    return leaderboardsDescription().pollGlobalChallengeServiceTime;
}

std::shared_ptr<IRequest> GlobalLeaderboardController::GetLeaderboardService(const CardSeasonDescription* season,
                                                                             ServiceCallback callback) {
    if (challengeService_ == nullptr) return nullptr;
    return challengeService_->GetGlobalLeaderboard(season, std::move(callback));
}

LeaderboardHallOfFameState& GlobalLeaderboardController::GetHallOfFame(HallOfFameCallback callback) {
    const DateTime now = utcNow();
    // Without a service the callback gets whatever is held, however old. On this path it runs
    // before the method returns.
    if (!BaseShouldRefresh(hallOfFameState_, now, leaderboardsDescription().pollHallOfFameChallengeServiceTime) ||
        challengeService_ == nullptr) {
        if (callback) callback(hallOfFameState_.leaderboard().get());
        return hallOfFameState_;
    }
    if (hallOfFameState_.request()) hallOfFameState_.request()->Cancel();
    std::weak_ptr<bool> alive = alive_;
    // Shared because a late answer writes the flag after this method has returned, when a plain
    // local would be gone.
    auto answered = std::make_shared<bool>(false);
    auto onAnswer = [this, alive, answered, callback](HallOfFameLeaderboardResultNode* result) {
        // Until the token proves the controller alive, this may dangle, so no member is touched
        // before the check. An expired token and one set to false both drop the answer without
        // calling back.
        auto living = alive.lock();
        if (!living || !*living) return;
        *answered = true;
        // A board is stored even for a null result, so an answer never hands the callback null.
        // Moving the seasons empties the result's own list. The local pointer keeps the board
        // alive through the callback, even if the held one is replaced meanwhile.
        auto board = std::make_shared<HallOfFameLeaderboardResultNode>();
        if (result != nullptr) {
            board->error = result->error;
            board->balanceVersion = result->balanceVersion;
            board->seasons = std::move(result->seasons);
        }
        hallOfFameState_.leaderboard(board);
        if (callback) callback(board.get());
    };
    std::shared_ptr<IRequest> request = challengeService_->GetGlobalHallOfFame(std::move(onAnswer));
    // An answer inside the call has already stored the board; otherwise the request holds its place.
    if (!*answered && request) hallOfFameState_.request(std::move(request), now);
    return hallOfFameState_;
}

// ---- regional ----

RegionalLeaderboardController::RegionalLeaderboardController(IMainController& mainController,
                                                             CardSeasonManager* cardSeasonManager,
                                                             IChallengeService* challengeService)
    : BaseLeaderboardController(mainController, cardSeasonManager, challengeService,
                                "RegionalLeaderboardController") {}

std::int32_t RegionalLeaderboardController::servicePollTime() const {
    return leaderboardsDescription().pollRegionalChallengeServiceTime;
}

std::shared_ptr<IRequest> RegionalLeaderboardController::GetLeaderboardService(const CardSeasonDescription* season,
                                                                               ServiceCallback callback) {
    if (challengeService_ == nullptr) return nullptr;
    return challengeService_->GetRegionalLeaderboard(season, std::move(callback));
}

bool RegionalLeaderboardController::ShouldRefreshLeaderboard(const ILeaderboardState& state, DateTime now,
                                                             std::int32_t pollTime) const {
    const SocialLeaderboardResultNode* board = BoardOf(state);
    if (board != nullptr && board->scores && !board->scores->empty() && localUser_ != nullptr) {
        for (const auto& entry : *board->scores) {
            // The player's own row is skipped and the first other row decides. With profile flag 3
            // and that row's flag 5, the board is due whatever the interval says; with 3 and 3, or
            // no other row, the base rule decides.
            if (!entry || entry->GetUserId() == localUser_->userId) continue;
            const PlayerProfileItem* profile = localUser_->playerProfileItem();
            // A missing profile counts as flag 0, so a row with any other flag then forces a
            // refresh.
            const std::int32_t flag = profile != nullptr ? profile->flagId : 0;
            // A different flag: the player moved region; a fetch in flight is replaced.
            if (entry->flagId != flag) return true;
            break;
        }
    }
    return BaseShouldRefresh(state, now, pollTime);
}

}  // namespace brenmoor
