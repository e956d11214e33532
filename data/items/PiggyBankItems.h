#pragma once
// The piggy bank: a stack of coins collected during a recurring window, bought open through its
// in-app product; the claim item marks it bought until the window ends.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/time/DateTime.h"
#include "core/time/TimeDescription.h"
#include "data/costs/Appointment.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/MetaDescriptions.h"
#include "engine/Event.h"

namespace brenmoor {

class PiggyBankIapDescription;

class PiggyBankClaimItemNode : public ItemNode {
public:
    BRENMOOR_REFLECT(PiggyBankClaimItemNode, ItemNode)
};
BRENMOOR_REGISTER(PiggyBankClaimItemNode)

class PiggyBankClaimItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(PiggyBankClaimItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(PiggyBankClaimItemDescription)

// Held while the bank of the current window is bought.
class PiggyBankClaimItem : public BaseItem {
public:
    using BaseItem::BaseItem;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override { return std::make_unique<PiggyBankClaimItemNode>(); }
};

// The one piggy-bank description; its units are piggy-bank coins.
class PiggyBankItemDescription : public ItemDescription {
public:
    // The least amount that may be bought.
    int32_t minClaimable = 0;
    std::unique_ptr<TimeGroupDescription> timeGroup;
    const PiggyBankIapDescription* piggyBankIapDescription = nullptr;
    const PiggyBankClaimItemDescription* piggyBankClaimItemDescription = nullptr;

    // The bank's capacity: its stack's maxCount (below 1: no limit).
    int32_t maxClaimable() const;
    // Seconds of the window active at now and its start; 0 and no start outside every window.
    float GetDuration(DateTime now, std::optional<DateTime>* start = nullptr) const;
    std::shared_ptr<BaseItem> CreateItem() const override;

    BRENMOOR_REFLECT(PiggyBankItemDescription, ItemDescription, minClaimable, timeGroup, piggyBankIapDescription,
                     piggyBankClaimItemDescription)
};
BRENMOOR_REGISTER(PiggyBankItemDescription)

// The product that breaks the bank open.
class PiggyBankIapDescription : public IapDescription {
public:
    const PiggyBankItemDescription* piggyBankItemDescription = nullptr;

    // The product's own rewards, then one claim item, then a coin item (id 10031) carrying the
    // bank's components so that its count is the amount collected; in that order.
    std::vector<ItemNode*> ApplyRewards(LocalUserNode& userNode, IdPoolInt32& uidPool) const override;
    BRENMOOR_REFLECT(PiggyBankIapDescription, IapDescription, piggyBankItemDescription)
};
BRENMOOR_REGISTER(PiggyBankIapDescription)

class PiggyBankItemNode : public ItemNode {
public:
    std::unique_ptr<AppointmentNode> appointment;
    BRENMOOR_REFLECT(PiggyBankItemNode, ItemNode, appointment)
};
BRENMOOR_REGISTER(PiggyBankItemNode)

// The amount collected is the item's stack count.
class PiggyBankItem : public BaseItem {
public:
    static constexpr int32_t COIN_ITEM_ID = 10031;

    using BaseItem::BaseItem;

    engine::Event<> ClaimedEvent;
    engine::Event<> ResetEvent;
    // The current window.
    Appointment appointment;

    const PiggyBankItemDescription* piggyBankItemDescription() const;
    int32_t amount() { return GetCount(); }
    // At least the least claimable amount, and the window not yet over.
    bool CanBeClaimed(DateTime now);
    bool IsFull();
    void Claim() { ClaimedEvent.Invoke(); }
    // The window was never started, or it is over.
    bool CanReset(DateTime now) const;
    // Empties the bank, removes the claim items and opens the window active at now.
    void Reset(DateTime now);

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;

private:
    void TryRemovePiggyBankClaimItems();
    void InitAppointment(DateTime now);
};

}  // namespace brenmoor
