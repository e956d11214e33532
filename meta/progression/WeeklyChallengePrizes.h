#pragma once
// What the pending prize of a finished weekly challenge does with the backend's answers: it is
// due when the player is on the challenge's leaderboard, and a claim adds the items the backend
// granted before the pending prize leaves the user.
#include <functional>
#include <vector>

namespace brenmoor {

class BaseItem;
class IValidationService;
class WeeklyChallengeLeaderboardNode;
class WeeklyChallengePendingPrizeItem;

class WeeklyChallengePrizes {
public:
    using ClaimCallback = std::function<void(const std::vector<BaseItem*>& items)>;
    // Also told whether the claim went through (the pending prize is then gone).
    using ClaimResultCallback = std::function<void(bool claimed, const std::vector<BaseItem*>& items)>;

    // Some score of the leaderboard carries the owner's user id.
    static bool IsPlayerEligibleForPrize(const WeeklyChallengePendingPrizeItem& prize,
                                         const WeeklyChallengeLeaderboardNode& leaderboard);
    // Sends "ClaimChallengePendingPrize"; on the answer each granted item is added to the owner
    // in order, the pending prize is removed and the callback gets the items added. A failed
    // answer keeps the pending prize for a later claim and calls back with none. A granted item
    // whose description this client does not know is skipped, with a breadcrumb.
    static void ClaimRewards(WeeklyChallengePendingPrizeItem& prize, IValidationService& service,
                             const WeeklyChallengeLeaderboardNode& leaderboard, ClaimCallback callback);
    static void ClaimRewards(WeeklyChallengePendingPrizeItem& prize, IValidationService& service,
                             const WeeklyChallengeLeaderboardNode& leaderboard, ClaimResultCallback callback);
};

}  // namespace brenmoor
