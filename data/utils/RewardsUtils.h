#pragma once
// Finding rewards in the configuration: the rewards of a final rank in a table of rank loots,
// the places where a collectible is obtained (reward contexts), and the cards chests may drop.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/time/DateTime.h"
#include "data/items/ItemComponents.h"
#include "data/items/Rewards.h"

namespace brenmoor {

class AchievementDescription;
class ItemDescription;
class LocalUser;
class LocalUserNode;
class PurchasableDescription;
class SnakeSkinItemDescription;

// A row of a rank-loots table: the rewards from a final rank on.
struct RankLootsDescription {
    int32_t rank = 0;
    RewardsDescription rewards;
    BRENMOOR_STRUCT(RankLootsDescription, rank, rewards)
};

// A place where an item is obtained.
class RewardContext {
public:
    virtual ~RewardContext() = default;
};

class AchievementRewardContext : public RewardContext {
public:
    explicit AchievementRewardContext(const AchievementDescription* achievementDescription)
        : achievementDescription(achievementDescription) {}
    const AchievementDescription* achievementDescription;
};

class IapRewardContext : public RewardContext {
public:
    explicit IapRewardContext(const PurchasableDescription* iapDescription) : iapDescription(iapDescription) {}
    const PurchasableDescription* iapDescription;
};

class SnakeMasteryRewardContext : public RewardContext {
public:
    explicit SnakeMasteryRewardContext(const SnakeSkinItemDescription* snakeSkinItemDescription)
        : snakeSkinItemDescription(snakeSkinItemDescription) {}
    const SnakeSkinItemDescription* snakeSkinItemDescription;
};

class ChestRewardContext : public RewardContext {};

class BattlePassRewardContext : public RewardContext {};

struct RewardsUtils {
    // The first entry, replaced by each later one whose rank is at most `rank` and above the
    // current choice's: with ascending thresholds the greatest not above the rank, or the
    // first entry. None for an empty table.
    template <typename T>
    static const T* GetRankLootsDescription(const std::vector<T>* rankLootsDescriptions, int32_t rank) {
        if (rankLootsDescriptions == nullptr || rankLootsDescriptions->empty()) return nullptr;
        const T* chosen = &rankLootsDescriptions->front();
        for (size_t i = 1; i < rankLootsDescriptions->size(); ++i) {
            const T& entry = (*rankLootsDescriptions)[i];
            if (entry.rank <= rank && entry.rank > chosen->rank) chosen = &entry;
        }
        return chosen;
    }
    template <typename T>
    static const T* GetRankLootsDescription(const std::vector<T>& rankLootsDescriptions, int32_t rank) {
        return GetRankLootsDescription(&rankLootsDescriptions, rank);
    }
    template <typename T>
    static const RewardsDescription* GetRewardDescriptions(const std::vector<T>& rankLootsDescriptions, int32_t rank) {
        const T* entry = GetRankLootsDescription(&rankLootsDescriptions, rank);
        return entry != nullptr ? &entry->rewards : nullptr;
    }

    // Achievements, purchases and mastery tracks (each in database order) that reward the
    // item, then chests when it is a valid chest card for the user, then the battle pass
    // when the item belongs to one. `now` is not consulted.
    static std::vector<std::shared_ptr<const RewardContext>> GetRewardContexts(const ItemDescription& itemDescription,
                                                                               const LocalUser& localUser,
                                                                               DateTime now);

    // A card that drops from chests, in season at the game clock's time, of a cosmetic type
    // some chest drops.
    static bool IsValidChestCardItem(const ItemDescription& itemDescription);
    // ... and the user owns none of it.
    static bool IsValidChestCardItem(const ItemDescription& itemDescription, const LocalUser& localUser);
    // ... and the user record holds no node of it.
    static bool IsValidChestCardItem(const ItemDescription& itemDescription, const LocalUserNode& localUserNode);
    static bool IsDroppableCosmeticTypes(CardCosmeticType cosmeticType);
    // Every item description of the database, in database order, that is a valid chest card
    // for the user record. `now` is not consulted.
    static std::vector<const ItemDescription*> GetValidChestCardItems(const LocalUserNode& localUserNode, DateTime now);
};

}  // namespace brenmoor
