#include "meta/progression/WeeklyChallengePrizes.h"

#include <memory>
#include <string>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/services/IValidationService.h"
#include "data/items/LocalUser.h"
#include "data/items/WeeklyChallenge.h"
#include "engine/Log.h"

namespace brenmoor {

bool WeeklyChallengePrizes::IsPlayerEligibleForPrize(const WeeklyChallengePendingPrizeItem& prize,
                                                     const WeeklyChallengeLeaderboardNode& leaderboard) {
    std::vector<std::string> userIds;
    if (leaderboard.scores)
        for (const auto& score : *leaderboard.scores)
            if (score != nullptr && score->userId) userIds.push_back(*score->userId);
    return prize.IsPlayerEligibleForPrize(userIds);
}

void WeeklyChallengePrizes::ClaimRewards(WeeklyChallengePendingPrizeItem& prize, IValidationService& service,
                                         const WeeklyChallengeLeaderboardNode& leaderboard, ClaimCallback callback) {
    // Held so that the prize outlives a removal before the answer.
    std::shared_ptr<BaseItem> held = prize.owner != nullptr ? prize.owner->SharedItem(&prize) : nullptr;
    auto* target = &prize;
    service.ClaimChallengePendingPrize(
        prize.startTimeMilliseconds(), leaderboard,
        [held, target, callback = std::move(callback)](ClaimChallengePendingPrizeValidationResultNode* result) {
            std::vector<BaseItem*> added;
            if (result == nullptr || result->HasError()) {
                engine::Log::Warning(engine::Log::Format(
                    "[WeeklyChallengePendingPrizeItem.OnRewardsClaimed] The claim failed: {0}; the prize is kept",
                    result != nullptr ? result->error.value_or("") : std::string("no answer")));
            } else if (held != nullptr && target->owner != nullptr) {
                const std::vector<std::unique_ptr<ItemNode>>* items =
                    result->rewardItems ? &*result->rewardItems : nullptr;
                added = target->ApplyClaimedRewards(items);
            }
            if (callback) callback(added);
        });
}

}  // namespace brenmoor
