#include "data/items/BrenmoorRequirementContext.h"

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/RequirementPlatform.h"
#include "data/items/RequirementRules.h"

namespace brenmoor {

bool BrenmoorRequirementContext::HasChest(const ChestRequirement& requirement) const {
    if (requirement.description == nullptr) return false;
    const int id = requirement.description->id;
    return user->FindItem<QueuedChestItem>([&](const QueuedChestItem& chest) {
        return chest.itemDescription()->id == id && chest.state() == requirement.state;
    }) != nullptr;
}

int BrenmoorRequirementContext::GetPlayerLevel() const { return user->GetLevel(); }

bool BrenmoorRequirementContext::HasItem(const ItemDescription* description) const {
    return description != nullptr && user->HasItem(description->id);
}

bool BrenmoorRequirementContext::HasCompletedTutorial(const TutorialDescription* tutorial) const {
    const auto* state = user->FindItem<TutorialStateItem>();
    return state != nullptr && state->IsCompleted(tutorial);
}

std::optional<FanVipTier> BrenmoorRequirementContext::GetFanVipTier() const {
    const auto* vip = user->FindItem<FanVipItem>();
    if (vip == nullptr) return std::nullopt;
    return vip->tier;
}

int BrenmoorRequirementContext::GetGemBalance() const {
    int total = 0;
    for (int id : {BrenmoorLocalUser::PAID_GEMS_ID, BrenmoorLocalUser::PROMO_GEMS_ID}) {
        if (const auto* d = FindItemDescription(id)) total += user->GetItemCount(*d, false);
    }
    return total;
}

bool BrenmoorRequirementContext::IsChestSlotEmpty(int slotIndex) const {
    return user->FindItem<QueuedChestItem>([&](const QueuedChestItem& c) { return c.slotIndex == slotIndex; }) ==
           nullptr;
}

float BrenmoorRequirementContext::GetMedianSpendLast3Days() const {
    const IapTransactionItem* record = user->FindIapTransactionItem();
    return record != nullptr ? record->GetMedianSpendLast3Days() : 0.0f;
}

int BrenmoorRequirementContext::GetBucketEntriesRemaining(const PredefinedRewardsItemDescription* description) const {
    if (description == nullptr) return -1;
    const auto* item = user->FindItem<PredefinedRewardsItem>(description->id);
    return item != nullptr ? item->entriesRemaining() : -1;
}

bool BrenmoorRequirementContext::IsSpender() const {
    const IapTransactionItem* record = user->FindIapTransactionItem();
    return record != nullptr && record->GetFulfilledCount() > 0;
}

int BrenmoorRequirementContext::GetGamesPlayed(const GameModeDescription* gameModeDescription) const {
    const GameStatisticsItem* statistics = user->FindItem<GameStatisticsItem>();
    if (statistics == nullptr) return 0;
    if (gameModeDescription == nullptr) return statistics->GetTotalMatchesPlayed();
    return statistics->GetMatchesPlayed(gameModeDescription->gameMode);
}

int BrenmoorRequirementContext::GetGamesPlayedToday() const { return RequirementPlatform::ReadGamesPlayedToday(); }

float BrenmoorRequirementContext::GetLifeTimeValue() const {
    const IapTransactionItem* record = user->FindIapTransactionItem();
    return record != nullptr ? record->GetLifeTimeValue() : 0.0f;
}

int BrenmoorRequirementContext::GetFriendsCount() const {
    return user->friends() != nullptr ? user->friends()->friendCount() : 0;
}

const GameStatisticsItem* BrenmoorRequirementContext::gameStatistics() const { return user->gameStatisticsItem(); }

int BrenmoorRequirementContext::GetDaysSinceLastSpend(DateTime now) const {
    const IapTransactionItem* record = user->FindIapTransactionItem();
    if (record == nullptr) return -1;
    const std::optional<TimeSpan> since = record->GetTimeSinceLastTransaction(now);
    if (!since) return -1;
    return since->Days();
}

bool GameStatisticsRequirement::IsSatisfied(const IRequirementContext& context) const {
    const auto* game = dynamic_cast<const BrenmoorRequirementContext*>(&context);
    const GameStatisticsItem* statistics = game != nullptr ? game->gameStatistics() : nullptr;
    if (statistics == nullptr) return false;
    return statistics->totalKillCount >= killCount && statistics->totalPelletCount >= pelletCollectedCount;
}

}  // namespace brenmoor
