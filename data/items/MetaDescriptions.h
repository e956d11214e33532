#pragma once
// Least forms of the economy's records that the descriptions and the reward utilities read
// (achievements are with the typed message bases): purchasable products, chests, snake mastery tracks, and the
// battle-pass items. The economy extends them here.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/collections/IdPool.h"
#include "core/time/DateTime.h"
#include "data/costs/Appointment.h"
#include "data/items/BaseItem.h"
#include "data/items/Chests.h"
#include "data/items/ItemComponents.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/Rewards.h"
#include "data/items/SnakeMastery.h"
#include "data/items/TypedMessageBases.h"

namespace brenmoor {

// Anything the player can buy; its rewards are granted on purchase.
class PurchasableDescription : public Description {
public:
    std::string iconSpriteReference;
    RewardsDescription rewards;
    // Bought at or after `since`.
    virtual bool IsPurchased(const LocalUser& user, DateTime since) const {
        (void)user, (void)since;
        return false;
    }
    BRENMOOR_REFLECT(PurchasableDescription, Description, iconSpriteReference, rewards)
};
BRENMOOR_REGISTER(PurchasableDescription)

// An in-app product sold in the platform store under its SKU.
class IapDescription : public PurchasableDescription {
public:
    std::string skuId;
    // The price tier and the undiscounted price, in US cents.
    int32_t defaultUsd = 0;
    int32_t originalUsd = 0;
    int32_t shopOrder = 0;

    // The user's transaction history holds a purchase of this product at or after `since`.
    bool IsPurchased(const LocalUser& user, DateTime since) const override;
    // Adds the product's rewards to the user record and answers the nodes that received them,
    // in reward order; a product kind may add more.
    virtual std::vector<ItemNode*> ApplyRewards(LocalUserNode& userNode, IdPoolInt32& uidPool) const;
    BRENMOOR_REFLECT(IapDescription, PurchasableDescription, skuId, defaultUsd, originalUsd, shopOrder)
};
BRENMOOR_REGISTER(IapDescription)

// ---- battle-pass items ----
class BattlePassItemNode : public ItemNode {
public:
    // The pass level reached.
    int32_t level = 0;
    BRENMOOR_REFLECT(BattlePassItemNode, ItemNode, level)
};
BRENMOOR_REGISTER(BattlePassItemNode)

class BattlePassItemDescription;
struct BattlePassLevelDescription;
class BattlePassIapDescription;
class SnakeSkinItemDescription;

// The player's level and experience in one pass; the experience is the item's stack count.
class BattlePassItem : public BaseItem {
public:
    explicit BattlePassItem(const ItemDescription* itemDescription);

    // The current level; on creation the first of the description's levels.
    const BattlePassLevelDescription* levelDescription = nullptr;
    // The season's timer, started at the window active when the item was made.
    Appointment appointment;

    const BattlePassItemDescription* battlePassItemDescription() const;
    int32_t id() const;
    std::string name() const;
    const BattlePassIapDescription* unlockBattlePassIap() const;
    const std::vector<BattlePassLevelDescription>& levels() const;
    // The current level's number; 0 without one.
    int32_t level() const;
    // The experience collected towards the current level.
    int32_t exp();
    // The owner holds the pass's unlock item.
    bool isUnlocked() const;
    const BattlePassLevelDescription* nextLevelDescription() const;
    bool hasNextLevel() const { return nextLevelDescription() != nullptr; }
    bool canLevelUp();
    // The snake skin the unlock purchase grants; none.
    const SnakeSkinItemDescription* premiumSnake() const;

    // Leaves the current level: its requirement is taken from the experience (never below 0;
    // with force the requirement does not apply), its rewards (premium ones when unlocked now)
    // are applied, and the next level becomes current. Refused at the last level.
    bool TryLevelUp(std::vector<std::shared_ptr<const Reward>>& rewards, bool force);
    // Premium rewards of every level, in level order, then the free ones.
    const std::vector<const ItemDescription*>& allRewards();
    bool IsReward(const ItemDescription& itemDescription);
    // The level numbered one below the current; none.
    const BattlePassLevelDescription* GetPreviousLevel() const;
    // Seconds of the season window active now; 0 without one. Its start when asked.
    float GetDuration(DateTime now, std::optional<DateTime>* start = nullptr) const;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    // A level number without a record reads as the last level.
    void ReadSaveDataImpl(const ItemNode& node) override;

private:
    std::optional<std::vector<const ItemDescription*>> allRewards_;
};

// Its possession unlocks a pass's premium track.
class BattlePassUnlockItem : public BaseItem {
public:
    using BaseItem::BaseItem;
};

}  // namespace brenmoor
