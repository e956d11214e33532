/*
 * Finds out where an item can be obtained and which items a chest may still give a user. The chest
 * rules build on one another: a general test covers the card, its season and the cosmetic types
 * that chests drop, and two overloads add that the user must not own the item yet. The reward
 * contexts and the list of chest items both rely on these tests.
 */
#include "data/utils/RewardsUtils.h"

#include "core/time/GameDateTime.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/LocalUser.h"
#include "data/items/MetaDescriptions.h"
#include "data/saves/LocalUserNodeExtensions.h"

namespace brenmoor {

namespace {

DateTime GameNowUtc() {
    return GameDateTime::instance != nullptr ? GameDateTime::instance->NowUtc() : DateTime::UtcNow();
}

}  // namespace

// Collects contexts by source in a fixed order: achievements, purchasables, skin masteries, chest,
// battle pass. The first three add one entry for each matching description, the last two at most
// one each. An item that nothing gives yields an empty list.
std::vector<std::shared_ptr<const RewardContext>> RewardsUtils::GetRewardContexts(
    const ItemDescription& itemDescription, const LocalUser& localUser, DateTime) {
    std::vector<std::shared_ptr<const RewardContext>> contexts;
    DescriptionDatabase& db = DescriptionDatabase::instance();
    const int32_t id = itemDescription.id;
    for (AchievementDescription& achievement : db.FindDescriptions<AchievementDescription>())
        if (achievement.rewards.FindResourceReward(id) != nullptr)
            contexts.push_back(std::make_shared<AchievementRewardContext>(&achievement));
    for (PurchasableDescription& purchasable : db.FindDescriptions<PurchasableDescription>())
        if (purchasable.rewards.FindResourceReward(id) != nullptr)
            contexts.push_back(std::make_shared<IapRewardContext>(&purchasable));
    for (SnakeSkinItemDescription& skin : db.FindDescriptions<SnakeSkinItemDescription>()) {
        const auto* mastery = skin.FindComponentDescription<SnakeMasteryComponentDescription>();
        // Skins without a mastery component are passed over.
        if (mastery != nullptr && mastery->HasResourceReward(id))
            contexts.push_back(std::make_shared<SnakeMasteryRewardContext>(&skin));
    }
    // This test includes ownership, so the chest source disappears once the user has the item,
    // while the other sources stay listed.
    if (IsValidChestCardItem(itemDescription, localUser)) contexts.push_back(std::make_shared<ChestRewardContext>());
    if (itemDescription.HasComponentDescription<BattlePassComponentDescription>())
        contexts.push_back(std::make_shared<BattlePassRewardContext>());
    return contexts;
}

bool RewardsUtils::IsValidChestCardItem(const ItemDescription& itemDescription) {
    const auto* card = itemDescription.FindComponentDescription<CardComponentDescription>();
    // Items that are not cards, or are cards kept out of chests, end here, before the season check
    // and the scan over the chests.
    if (card == nullptr || !card->isChestDrop) return false;
    if (!ISeasonalExtesions::IsInSeason(*card, GameNowUtc())) return false;
    return IsDroppableCosmeticTypes(card->cosmeticType);
}

bool RewardsUtils::IsValidChestCardItem(const ItemDescription& itemDescription, const LocalUser& localUser) {
    return IsValidChestCardItem(itemDescription) && !localUser.HasItem(itemDescription.id);
}

bool RewardsUtils::IsValidChestCardItem(const ItemDescription& itemDescription, const LocalUserNode& localUserNode) {
    // Same rule as for the live user, but ownership is looked up in the saved node, so no
    // LocalUser is needed.
    return IsValidChestCardItem(itemDescription) &&
           LocalUserNodeExtensions::FindItem(localUserNode, itemDescription.id) == nullptr;
}

// One chest listing the type is enough, and with no chests in the database nothing is droppable.
bool RewardsUtils::IsDroppableCosmeticTypes(CardCosmeticType cosmeticType) {
    for (ChestItemDescription& chest : DescriptionDatabase::instance().FindDescriptions<ChestItemDescription>())
        for (CardCosmeticType dropped : chest.dropCosmetics)
            if (dropped == cosmeticType) return true;
    return false;
}

std::vector<const ItemDescription*> RewardsUtils::GetValidChestCardItems(const LocalUserNode& localUserNode, DateTime) {
    std::vector<const ItemDescription*> out;
    // Each item that passes the card and season checks scans the chests again, so the cost grows
    // with items times chests. The result keeps database order and holds pointers it does not own.
    for (ItemDescription& item : DescriptionDatabase::instance().FindDescriptions<ItemDescription>())
        if (IsValidChestCardItem(item, localUserNode)) out.push_back(&item);
    return out;
}

}  // namespace brenmoor
