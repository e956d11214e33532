/*
 * Checks who is due a weekly challenge prize and carries a claim from the request to the user's
 * items. A claim first secures the prize's lifetime, then asks the validation service; the answer
 * handler filters the granted items, applies them through the prize and reports to the caller.
 * Both public ClaimRewards overloads end in the same request, and the simpler one just drops the
 * success flag.
 */
#include "meta/progression/WeeklyChallengePrizes.h"

#include <memory>
#include <string>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/services/IValidationService.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/ItemDescription.h"
#include "data/items/LocalUser.h"
#include "data/items/WeeklyChallenge.h"
#include "engine/Log.h"

namespace brenmoor {

bool WeeklyChallengePrizes::IsPlayerEligibleForPrize(const WeeklyChallengePendingPrizeItem& prize,
                                                     const WeeklyChallengeLeaderboardNode& leaderboard) {
    std::vector<std::string> userIds;
    // A missing score list leaves the ids empty, and entries that are null or lack a user id are
    // passed over. The prize item itself makes the decision from the ids collected.
    if (leaderboard.scores)
        for (const auto& score : *leaderboard.scores)
            if (score != nullptr && score->userId) userIds.push_back(*score->userId);
    return prize.IsPlayerEligibleForPrize(userIds);
}

void WeeklyChallengePrizes::ClaimRewards(WeeklyChallengePendingPrizeItem& prize, IValidationService& service,
                                         const WeeklyChallengeLeaderboardNode& leaderboard, ClaimCallback callback) {
    // Naming ClaimResultCallback selects the overload that does the work, so this one does not
    // call itself. The caller's empty callback is tested inside, because the wrapper around it is
    // never empty.
    ClaimRewards(prize, service, leaderboard,
                 ClaimResultCallback([callback = std::move(callback)](bool, const std::vector<BaseItem*>& items) {
                     if (callback) callback(items);
                 }));
}

namespace {

// Items the server granted that this client has no description for cannot be made; they are
// left out rather than failing the whole claim.
void DropUnknownItems(std::vector<std::unique_ptr<ItemNode>>& items) {
    const bool haveDatabase = DescriptionDatabase::HasInstance();
    // Filters in place and keeps the order of the rest: from a null node, a known id and an
    // unknown id, only the known one remains.
    std::erase_if(items, [haveDatabase](const std::unique_ptr<ItemNode>& node) {
        // Must precede the lookup and the log line, which both read the node's id.
        if (node == nullptr) return true;
        // Without a database nothing can be looked up, so each node falls through to the log and
        // is dropped.
        if (haveDatabase && DescriptionDatabase::instance().FindDescription<ItemDescription>(node->id) != nullptr)
            return false;
        CrashlyticsLogger::Log(
            "[WeeklyChallengePendingPrizeItem.OnRewardsClaimed] Skipped a prize item without a "
            "description: " +
            std::to_string(node->id));
        return true;
    });
}

}  // namespace

void WeeklyChallengePrizes::ClaimRewards(WeeklyChallengePendingPrizeItem& prize, IValidationService& service,
                                         const WeeklyChallengeLeaderboardNode& leaderboard,
                                         ClaimResultCallback callback) {
    // Held so that the prize outlives a removal before the answer.
    std::shared_ptr<BaseItem> held = prize.owner != nullptr ? prize.owner->SharedItem(&prize) : nullptr;
    // The shared pointer is typed as BaseItem, so this one keeps the prize's own type for the
    // answer handler. It is valid there only because the handler also captures held.
    auto* target = &prize;
    service.ClaimChallengePendingPrize(
        prize.startTimeMilliseconds(), leaderboard,
        [held, target, callback = std::move(callback)](ClaimChallengePendingPrizeValidationResultNode* result) {
            std::vector<BaseItem*> added;
            // Stays false in two cases: a failed or absent answer, and a good answer for a prize
            // that could not be held or no longer has an owner. Only the first is logged.
            bool claimed = false;
            if (result == nullptr || result->HasError()) {
                engine::Log::Warning(engine::Log::Format(
                    "[WeeklyChallengePendingPrizeItem.OnRewardsClaimed] The claim failed: {0}; the prize is kept",
                    result != nullptr ? result->error.value_or("") : std::string("no answer")));
            } else if (held != nullptr && target->owner != nullptr) {
                // Has to run before the items are applied, since an item without a description
                // cannot be created.
                if (result->rewardItems) DropUnknownItems(*result->rewardItems);
                // Null when the answer carries no item list; the prize is still applied and
                // reported as claimed.
                const std::vector<std::unique_ptr<ItemNode>>* items =
                    result->rewardItems ? &*result->rewardItems : nullptr;
                added = target->ApplyClaimedRewards(items);
                claimed = true;
            }
            // Reached on every path of the handler, so a caller waiting for the answer also hears
            // of failures, with an empty list.
            if (callback) callback(claimed, added);
        });
}

}  // namespace brenmoor
