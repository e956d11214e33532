#include "data/items/RateAppItem.h"

#include <algorithm>

#include "data/items/CosmeticDescriptions.h"
#include "data/items/IItemValidationService.h"
#include "data/items/MatchStatsTracker.h"
#include "data/items/Rewards.h"
#include "data/items/TypedMessageBases.h"

namespace brenmoor {

bool RateAppChestOpenSnakeTrigger::NotifyMessageImpl(const CompleteChestSummaryMessage& message) const {
    for (const auto& reward : message.rewards()) {
        if (!reward) continue;
        const auto* skin = dynamic_cast<const SnakeSkinItemDescription*>(reward->resourceItemDescription());
        if (skin != nullptr && skin != ignoreSnake) return true;
    }
    return false;
}

bool RateAppCompleteTaskTrigger::NotifyMessageImpl(const CompleteTaskMessage& message) const {
    const TaskDescription* task = message.task();
    if (task == nullptr) return false;
    for (const std::string& difficulty : task->difficulties)
        if (std::find(difficulties.begin(), difficulties.end(), difficulty) != difficulties.end()) return true;
    return false;
}

bool RateAppMatchEndRankTrigger::NotifyMessageImpl(const MatchEndMessage& message) const {
    const MatchStatsTracker* stats = message.matchStatsTracker().get();
    if (stats == nullptr || stats->gameMode != gameMode) return false;
    const std::optional<int32_t> rank = stats->GetRank();
    return rank.has_value() && *rank <= minRank;
}

bool RateAppMatchEndPelletTrigger::NotifyMessageImpl(const MatchEndMessage& message) const {
    const MatchStatsTracker* stats = message.matchStatsTracker().get();
    return stats != nullptr && stats->gameMode == gameMode && stats->pelletStats.pelletCollectedCount >= pellets;
}

bool RateAppMatchEndRewardTrigger::NotifyMessageImpl(const MatchEndMessage& message) const {
    const GameRewards* rewards = message.gameRewards().get();
    return rewards != nullptr && item != nullptr && rewards->HasItemReward(item->id);
}

const std::vector<const RateAppTrigger*>& RateAppItemDescription::triggers() const {
    if (!triggers_) {
        std::vector<const RateAppTrigger*> all;
        for (const auto& t : chestOpenSnakeTriggers) all.push_back(&t);
        for (const auto& t : completeTaskTriggers) all.push_back(&t);
        for (const auto& t : matchEndRankTriggers) all.push_back(&t);
        for (const auto& t : matchEndPelletTriggers) all.push_back(&t);
        for (const auto& t : matchEndRewardTriggers) all.push_back(&t);
        triggers_ = std::move(all);
    }
    return *triggers_;
}

std::shared_ptr<BaseItem> RateAppItemDescription::CreateItem() const { return std::make_shared<RateAppItem>(this); }

const RateAppStateDescription* RateAppItem::GetCurrentState() const {
    const RateAppItemDescription* description = rateAppItemDescription();
    if (description == nullptr || description->states.empty()) return nullptr;
    const auto& states = description->states;
    for (auto it = states.rbegin(); it != states.rend(); ++it)
        if (it->minTriggerCount <= triggerCount) return &*it;
    return &states.front();
}

void RateAppItem::DismissRateApp(DateTime now, bool forever, IItemValidationService* validationService) {
    if (validationService == nullptr) validationService = IItemValidationService::current();
    if (validationService != nullptr) validationService->DismissRateApp(forever);
    isDismissedForever = forever;
    if (triggerCount < INT32_MAX) ++triggerCount;
    const RateAppStateDescription* state = GetCurrentState();
    cooldown.duration = state != nullptr ? state->cooldown : 0.0f;
    cooldown.Restart(now, 0.0f);
}

std::unique_ptr<ItemNode> RateAppItem::WriteSaveDataImpl() {
    auto node = std::make_unique<RateAppItemNode>();
    node->triggerCount = triggerCount;
    node->cooldown = cooldown.WriteSaveData();
    node->isDismissedForever = isDismissedForever;
    return node;
}

void RateAppItem::ReadSaveDataImpl(const ItemNode& node) {
    auto* n = dynamic_cast<const RateAppItemNode*>(&node);
    if (n == nullptr) return;
    triggerCount = n->triggerCount;
    if (n->cooldown) cooldown.ReadSaveData(*n->cooldown);
    isDismissedForever = n->isDismissedForever;
}

}  // namespace brenmoor
