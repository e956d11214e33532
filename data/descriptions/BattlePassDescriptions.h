#pragma once
// The battle pass: a timed track of levels with free and premium rewards, the item that
// unlocks the premium track and the purchase that sells it, the component that ties a
// cosmetic to a pass, and the data check of a dynamic pass's reward previews. References to
// assets are addresses (empty: none).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/collections/IdPool.h"
#include "core/time/DateTime.h"
#include "core/time/TimeDescription.h"
#include "data/items/Costs.h"
#include "data/items/ItemComponentDescription.h"
#include "data/items/ItemDescription.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/Rewards.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

class LocalUser;
class LocalUserNode;
class ItemNode;
class SnakeSkinItemDescription;
class BattlePassUnlockItemDescription;
class BattlePassIapDescription;

struct BattlePassLevelDescription {
    // From 1.
    int32_t level = 0;
    // Not read by the client.
    int32_t exp = 0;
    // The free track.
    RewardsDescription rewards;
    // The premium track; every entry is a resource reward.
    RewardsDescription premiumRewards;
    // The price of buying this level outright.
    CostsDescription purchaseCosts;

    // The free rewards, then, when unlocked, each premium resource reward marked premium.
    std::vector<std::shared_ptr<const Reward>> CreateRewards(const LocalUser& owner, bool isUnlocked) const;
    // A resource reward of either track grants the item with that id.
    bool HasRewardDescription(int32_t id) const;

    BRENMOOR_STRUCT(BattlePassLevelDescription, level, exp, rewards, premiumRewards, purchaseCosts)
};

class BattlePassItemDescription : public ItemDescription {
public:
    std::unique_ptr<TimeGroupDescription> timeGroup;
    // Pass experience per token earned in a match.
    float expPerToken = 0.05f;
    const BattlePassUnlockItemDescription* unlockItemDescription = nullptr;
    const BattlePassIapDescription* battlePassIap = nullptr;
    std::vector<BattlePassLevelDescription> levels;
    std::string purchaseMenuPrefabReference;
    std::string purchaseEntryPrefabReference;
    // The pass popup shows again after this many days.
    int32_t showPopupEveryXDays = 4;

    std::shared_ptr<BaseItem> CreateItem() const override;
    // The first level with that number; none when no level has it.
    const BattlePassLevelDescription* GetLevelDescription(int32_t level) const;
    const BattlePassLevelDescription* GetNextLevelDescription(int32_t level) const;
    // The level with the highest number (the first of equals); none without levels.
    const BattlePassLevelDescription* GetMaxLevelDescription() const;
    // False without a time group.
    bool IsActive(DateTime now) const;
    // The purchase screen is built from data (a DynamicBattlePassInfoComponentDescription).
    bool isDynamic() const;

    BRENMOOR_REFLECT(BattlePassItemDescription, ItemDescription, timeGroup, expPerToken, unlockItemDescription,
                     battlePassIap, levels, purchaseMenuPrefabReference, purchaseEntryPrefabReference,
                     showPopupEveryXDays)
};
BRENMOOR_REGISTER(BattlePassItemDescription)

class BattlePassUnlockItemDescription : public ItemDescription {
public:
    const BattlePassItemDescription* battlePass = nullptr;
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(BattlePassUnlockItemDescription, ItemDescription, battlePass)
};
BRENMOOR_REGISTER(BattlePassUnlockItemDescription)

class BattlePassIapDescription : public IapDescription {
public:
    const BattlePassItemDescription* battlePass = nullptr;

    // The first snake skin among the resource rewards of the purchase's own rewards; none.
    const SnakeSkinItemDescription* snakeItem() const;
    // The product's rewards, one unlock item, and the premium rewards of every level below
    // the one the user's pass has reached (a node is not repeated).
    std::vector<ItemNode*> ApplyRewards(LocalUserNode& userNode, IdPoolInt32& uidPool) const override;

    BRENMOOR_REFLECT(BattlePassIapDescription, IapDescription, battlePass)
};
BRENMOOR_REGISTER(BattlePassIapDescription)

// Marks a cosmetic as a reward of a pass; while a window of the pass is active the item
// cannot be bought with currency.
class BattlePassComponentDescription : public ItemComponentDescription {
public:
    const BattlePassItemDescription* battlePass = nullptr;

    // The current pass of the battle-pass manager is this component's pass.
    bool isCurrent() const;
    // The pass's window active at `now` has an end and `now` is not after it; false when no
    // window is active.
    bool IsCurrentOrFuture(DateTime now) const;

    // The battle-pass manager tells which pass is current (none until it is installed).
    using CurrentBattlePassProvider = std::function<const BattlePassItemDescription*()>;
    static void SetCurrentBattlePassProvider(CurrentBattlePassProvider provider);

    BRENMOOR_REFLECT(BattlePassComponentDescription, ItemComponentDescription, battlePass)
};
BRENMOOR_REGISTER(BattlePassComponentDescription)

enum class BattlePassRewardPreviewDisplayType : int { ItemDescription = 0, Sprite = 1 };
BRENMOOR_ENUM(BattlePassRewardPreviewDisplayType, ItemDescription, Sprite)

struct BattlePassRewardPreviewItem {
    BattlePassRewardPreviewDisplayType displayType = BattlePassRewardPreviewDisplayType::ItemDescription;
    const ItemDescription* rewardItemDescription = nullptr;
    std::string displaySprite;
    BRENMOOR_STRUCT(BattlePassRewardPreviewItem, displayType, rewardItemDescription, displaySprite)
};

// The presentation of a pass whose purchase screen is built from data.
class DynamicBattlePassInfoComponentDescription : public ItemComponentDescription {
public:
    // Replaces the standard purchase popup when set.
    std::string popupMenuPrefabOverride;
    std::string backgroundColorImage;
    std::string shopEntryTitleAndSubheadingPrefab;
    std::string popupMenuTitleAndSubheadingPrefab;
    std::vector<BattlePassRewardPreviewItem> battlePassRewardPreviewItems;

    bool HasPopupOverride() const { return !popupMenuPrefabOverride.empty(); }

    BRENMOOR_REFLECT(DynamicBattlePassInfoComponentDescription, ItemComponentDescription, popupMenuPrefabOverride,
                     backgroundColorImage, shopEntryTitleAndSubheadingPrefab, popupMenuTitleAndSubheadingPrefab,
                     battlePassRewardPreviewItems)
};
BRENMOOR_REGISTER(DynamicBattlePassInfoComponentDescription)

// Checks a dynamic pass's previews against the levels of `battlePassItemDescription` (a data
// tool sets it; nothing in the client does).
class BattlePassValidator {
public:
    static inline const BattlePassItemDescription* battlePassItemDescription = nullptr;

    // Nothing without a pass; else the three checks' messages in order.
    static std::vector<std::string> Validate(const DynamicBattlePassInfoComponentDescription& info);
    static std::vector<std::string> CheckAllRewardPreviewsAreSet(const DynamicBattlePassInfoComponentDescription& info);
    static std::vector<std::string> BattlePassRewardPreviewsAreInBattlePass(
        const DynamicBattlePassInfoComponentDescription& info);
    static std::vector<std::string> CheckForDuplicateRewardPreviews(
        const DynamicBattlePassInfoComponentDescription& info);
    static bool PreviewItemRewardIsInBattlePass(const BattlePassRewardPreviewItem& preview);
};

// A component description active inside the windows of its time group.
class TimedComponentDescription : public ItemComponentDescription {
public:
    std::unique_ptr<TimeGroupDescription> timeGroup;
    // False without a time group.
    bool IsActive(DateTime now) const { return timeGroup != nullptr && timeGroup->IsActive(now); }
    BRENMOOR_REFLECT(TimedComponentDescription, ItemComponentDescription, timeGroup)
};
BRENMOOR_REGISTER(TimedComponentDescription)

}  // namespace brenmoor
