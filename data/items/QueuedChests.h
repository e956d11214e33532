#pragma once
// The chest queue: chests won wait in a fixed number of slots and must be unlocked, one
// ordinary chest at a time, before they open into a chest item. Persisted chests never leave
// their slot and restart when opened. Chests beyond the slots wait as excess chests. Two offers
// attach to chests: upgrading a queued chest and rerolling a rerollable chest's contents.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "data/costs/Appointment.h"
#include "data/items/BaseItem.h"
#include "data/items/Chests.h"
#include "data/items/Costs.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/RequirementEnums.h"
#include "data/items/VideoAdDescriptions.h"

namespace brenmoor {

class LocalUser;
class QueuedChestItem;

class QueuedChestItemDescription : public ItemDescription {
public:
    static constexpr const char* TOOLTIP_TITLE_KEY = "ChestTooltipTitle";
    static constexpr const char* TOOLTIP_DESCRIPTION_KEY = "ChestTooltipDescription";

    bool isPersisted = false;
    const ChestItemDescription* chestItem = nullptr;
    // The price of skipping; none means the default one.
    const AppointmentCostDescription* unlockCostDescription = nullptr;
    // Seconds.
    int32_t unlockDuration = 0;
    std::string analyticsOwnedType;

    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(QueuedChestItemDescription, ItemDescription, isPersisted, chestItem, unlockCostDescription,
                     unlockDuration, analyticsOwnedType)
};
BRENMOOR_REGISTER(QueuedChestItemDescription)

class QueuedChestItemNode : public ItemNode {
public:
    int32_t slotIndex = -1;
    std::unique_ptr<AppointmentNode> unlockAppointment;
    BRENMOOR_REFLECT(QueuedChestItemNode, ItemNode, slotIndex, unlockAppointment)
};
BRENMOOR_REGISTER(QueuedChestItemNode)

// The queue's size; one in the database, found by type.
class ChestQueueDescription : public Description {
public:
    int32_t slotCount = 0;

    // The database's one, or none.
    static const ChestQueueDescription* Get();
    // Fewer queued chests (in slots or not) than slots.
    bool CanQueueChest(const LocalUser& user) const;
    bool IsQueueFull(const LocalUser& user) const;
    // The last of the user's queued chests when there are more than slots; otherwise none.
    QueuedChestItem* GetLastExcessQueuedChestItem(const LocalUser& user) const;
    BRENMOOR_REFLECT(ChestQueueDescription, Description, slotCount)
};
BRENMOOR_REGISTER(ChestQueueDescription)

class QueuedChestItem : public BaseItem {
public:
    explicit QueuedChestItem(const ItemDescription* itemDescription);

    // -1: not in a slot (an excess chest).
    int32_t slotIndex = -1;
    Appointment unlockAppointment;

    int32_t id() const { return itemDescription() != nullptr ? itemDescription()->id : 0; }
    const QueuedChestItemDescription* queuedChestItemDescription() const {
        return dynamic_cast<const QueuedChestItemDescription*>(itemDescription());
    }
    const ChestItemDescription* chestItemDescription() const;
    std::string prefab() const;
    bool isPersisted() const;
    ChestState state(DateTime now) const;
    // On the game clock.
    ChestState state() const;

    bool IsOpening(DateTime now) const { return unlockAppointment.IsActive(now); }
    bool CanOpen(DateTime now) const { return unlockAppointment.HasStarted() && unlockAppointment.IsCompleted(now); }
    bool HasStarted() const { return unlockAppointment.HasStarted(); }
    bool IsQueued() const { return slotIndex >= 0; }
    // The lowest slot below the slot count that none of the owner's queued chests holds, or -1.
    int32_t GetFreeSlotIndex() const;
    bool TryQueue();
    // Discards an excess chest while every slot is taken.
    bool TryRemove();
    bool CanAutoStart() const;
    bool CanStart(DateTime now) const;
    bool TryStart(DateTime now);
    void Restart(DateTime now) { unlockAppointment.Restart(now); }
    float GetTimeLeft(DateTime now) const { return unlockAppointment.GetTimeLeft(now); }
    std::optional<DateTime> GetOpenTime() const;
    bool TryOpen(DateTime now, ChestItem*& chestItem);
    ChestItem* Open(DateTime now);
    bool TryBuySkipToOpen(DateTime now, std::vector<ResourceCostDescription>& deductedCosts);
    std::optional<CostsDescription> GetSkipCosts(DateTime now) const;
    int32_t GetSkipCost(DateTime now) const;
    void CopyItemDescriptionUpgrade(const QueuedChestItemDescription& upgradeDescription);

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;

private:
    const AppointmentCostDescription* UnlockCostDescription() const;
};

// ---- offers attached to chests ----

// An item offered for watching a video ad: who may serve the ad, who may see it, how analytics
// names it and the spending above which it is removed.
class VideoAdItemDescription : public ItemDescription, public IVideoAdDescription {
public:
    const AdProviderGroupDescription* adProviderGroup = nullptr;
    // (The requirements, which only interstitials are held to, are the interstitial's own
    // field: the requirement rules include this header.)
    AdType analyticsType = AdType::tokenMultiply;
    // Players who spent at least this tier's price have the advert removed.
    int32_t removeAdsMinUsdPriceTier = 0;

    int32_t videoAdId() const override { return id; }
    const AdProviderGroupDescription* videoAdProviderGroup() const override { return adProviderGroup; }
    AdType videoAdAnalyticsType() const override { return analyticsType; }
    int32_t videoAdRemoveAdsMinUsdPriceTier() const override { return removeAdsMinUsdPriceTier; }

    BRENMOOR_REFLECT(VideoAdItemDescription, ItemDescription, adProviderGroup, analyticsType,
                     removeAdsMinUsdPriceTier)
};
BRENMOOR_REGISTER(VideoAdItemDescription)

class ChestVideoAdItemDescription : public VideoAdItemDescription {
public:
    CostsDescription defaultCosts;
    CostsDescription reducedCosts;

    const CostsDescription& GetCosts(bool rewardedAdsRemoved) const {
        return rewardedAdsRemoved ? reducedCosts : defaultCosts;
    }
    BRENMOOR_REFLECT(ChestVideoAdItemDescription, VideoAdItemDescription, defaultCosts, reducedCosts)
};
BRENMOOR_REGISTER(ChestVideoAdItemDescription)

class RerollChestItemDescription : public ChestVideoAdItemDescription {
public:
    const ChestItemDescription* sourceChestItem = nullptr;
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(RerollChestItemDescription, ChestVideoAdItemDescription, sourceChestItem)
};
BRENMOOR_REGISTER(RerollChestItemDescription)

class RerollChestItemNode : public ItemNode {
public:
    BRENMOOR_REFLECT(RerollChestItemNode, ItemNode)
};
BRENMOOR_REGISTER(RerollChestItemNode)

class RerollChestItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    const RerollChestItemDescription* rerollChestItemDescription() const {
        return dynamic_cast<const RerollChestItemDescription*>(itemDescription());
    }
    // None without a reroll description.
    const CostsDescription* GetCosts(bool rewardedAdsRemoved) const;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
};

class UpgradeQueuedChestItemDescription : public ChestVideoAdItemDescription {
public:
    const QueuedChestItemDescription* sourceQueuedChestItem = nullptr;
    const QueuedChestItemDescription* targetQueuedChestItem = nullptr;
    // Seconds of cooldown after the offer was taken or declined.
    int32_t resetDuration = 0;
    // The chance that the offer is made when it may be.
    float chance = 0.0f;
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(UpgradeQueuedChestItemDescription, ChestVideoAdItemDescription, sourceQueuedChestItem,
                     targetQueuedChestItem, resetDuration, chance)
};
BRENMOOR_REGISTER(UpgradeQueuedChestItemDescription)

class UpgradeQueuedChestItemNode : public ItemNode {
public:
    std::unique_ptr<AppointmentNode> resetAppointment;
    BRENMOOR_REFLECT(UpgradeQueuedChestItemNode, ItemNode, resetAppointment)
};
BRENMOOR_REGISTER(UpgradeQueuedChestItemNode)

class UpgradeQueuedChestItem : public BaseItem {
public:
    explicit UpgradeQueuedChestItem(const ItemDescription* itemDescription);

    Appointment resetAppointment;

    const UpgradeQueuedChestItemDescription* upgradeQueuedChestItemDescription() const {
        return dynamic_cast<const UpgradeQueuedChestItemDescription*>(itemDescription());
    }
    // Not while the cooldown runs; otherwise the offer's chance test.
    bool CanStart(DateTime now) const;
    void Start(DateTime now) { resetAppointment.Restart(now); }
    const CostsDescription* GetCosts(bool rewardedAdsRemoved) const;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

}  // namespace brenmoor
