/*
 * Runs the piggy bank on two levels: the purchase changes the saved user node, while the live item
 * tracks the count and the current window. Buying the product adds a claim item and a coin item
 * whose components are copied from the bank's node. The bank itself is left as it was, and a later
 * reset of the live item empties it, drops its claim items and starts the active window. The
 * window comes from the description's time group and is kept in the saved appointment.
 */
#include "data/items/PiggyBankItems.h"

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/ItemComponents.h"
#include "data/items/LocalUser.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/Log.h"

namespace brenmoor {

std::shared_ptr<BaseItem> PiggyBankClaimItemDescription::CreateItem() const {
    return std::make_shared<PiggyBankClaimItem>(this);
}

std::shared_ptr<BaseItem> PiggyBankItemDescription::CreateItem() const { return std::make_shared<PiggyBankItem>(this); }

int32_t PiggyBankItemDescription::maxClaimable() const {
    const auto* stack = FindComponentDescription<StackableComponentDescription>();
    return stack != nullptr ? stack->maxCount : 0;
}

float PiggyBankItemDescription::GetDuration(DateTime now, std::optional<DateTime>* start) const {
    // Cleared before the early returns, so a caller reusing its variable can't mistake an old
    // start for an active window.
    if (start != nullptr) start->reset();
    if (timeGroup == nullptr) return 0.0f;
    const std::optional<TimeFrame> frame = timeGroup->GetActiveTimeFrame(now);
    if (!frame) return 0.0f;
    if (start != nullptr) *start = frame->startDateTime;
    return frame->GetDuration();
}

std::vector<ItemNode*> PiggyBankIapDescription::ApplyRewards(LocalUserNode& userNode, IdPoolInt32& uidPool) const {
    std::vector<ItemNode*> result = IapDescription::ApplyRewards(userNode, uidPool);
    if (piggyBankItemDescription == nullptr) return result;
    if (piggyBankItemDescription->piggyBankClaimItemDescription != nullptr) {
        std::vector<ItemNode*> added = LocalUserNodeExtensions::AddItem(
            userNode, *piggyBankItemDescription->piggyBankClaimItemDescription, uidPool, 1);
        result.insert(result.end(), added.begin(), added.end());
    }
    // May find nothing; the coin item is then still added, with an empty component list.
    const ItemNode* bank = LocalUserNodeExtensions::FindItem(userNode, piggyBankItemDescription->id);
    auto coins = std::make_unique<ItemNode>();
    coins->id = PiggyBankItem::COIN_ITEM_ID;
    coins->uid = uidPool.BorrowId();
    std::vector<std::unique_ptr<ItemComponentNode>> components;
    if (bank != nullptr && bank->components) {
        for (const auto& component : *bank->components) {
            if (!component) continue;
            // Components are uniquely owned, so each is cloned through its dictionary form and the
            // bank keeps its own. A bank with a stack of 350 gives a coin item with a stack of
            // 350.
            std::unique_ptr<ItemComponentNode> copy = JsonNode::Create<ItemComponentNode>(component->ToDictionary());
            if (copy) components.push_back(std::move(copy));
        }
    }
    coins->components = std::move(components);
    result.push_back(LocalUserNodeExtensions::AddItem(userNode, std::move(coins)));
    return result;
}

const PiggyBankItemDescription* PiggyBankItem::piggyBankItemDescription() const {
    return dynamic_cast<const PiggyBankItemDescription*>(itemDescription());
}

bool PiggyBankItem::CanBeClaimed(DateTime now) {
    const PiggyBankItemDescription* description = piggyBankItemDescription();
    const int32_t least = description != nullptr ? description->minClaimable : 0;
    return GetCount() >= least && !appointment.IsCompleted(now);
}

bool PiggyBankItem::IsFull() {
    const PiggyBankItemDescription* description = piggyBankItemDescription();
    return description != nullptr && GetCount() == description->maxClaimable();
}

bool PiggyBankItem::CanReset(DateTime now) const { return !appointment.HasStarted() || appointment.IsCompleted(now); }

// Doesn't test CanReset itself. The event comes last, so listeners already see the empty stack and
// the new window.
void PiggyBankItem::Reset(DateTime now) {
    engine::Log::Info("[PiggyBankItem.Reset] method entry");
    TryRemovePiggyBankClaimItems();
    if (StackableComponent* stack = stackableComponent()) stack->count(0);
    InitAppointment(now);
    ResetEvent.Invoke();
}

void PiggyBankItem::TryRemovePiggyBankClaimItems() {
    if (owner == nullptr) return;
    while (PiggyBankClaimItem* claim = owner->FindItem<PiggyBankClaimItem>()) {
        // A refused removal must end the loop, since the next search could find the same item
        // again and never finish.
        if (!owner->TryRemoveItem(claim)) break;
    }
}

void PiggyBankItem::InitAppointment(DateTime now) {
    const PiggyBankItemDescription* description = piggyBankItemDescription();
    if (description == nullptr) return;
    std::optional<DateTime> start;
    const float duration = description->GetDuration(now, &start);
    // Outside every window the appointment keeps its earlier state, so CanReset still answers as
    // before.
    if (duration > 0.0f && start) appointment.Start(*start, duration, 0.0f);
}

std::unique_ptr<ItemNode> PiggyBankItem::WriteSaveDataImpl() {
    auto node = std::make_unique<PiggyBankItemNode>();
    node->appointment = appointment.WriteSaveData();
    return node;
}

void PiggyBankItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* bank = dynamic_cast<const PiggyBankItemNode*>(&node);
    // A node of another type, or one without an appointment, leaves the current one untouched.
    if (bank != nullptr && bank->appointment) appointment.ReadSaveData(*bank->appointment);
}

}  // namespace brenmoor
