/*
 * Runs chests that wait in a limited number of slots, unlock over time and then give their owner a
 * chest item. A chest takes a slot with TryQueue, starts its countdown with TryStart and pays out
 * through TryOpen; its state is worked out from the unlock appointment and the given time.
 * Persisted chests restart on opening, while the others leave the owner's items. No table of slots
 * is kept: occupancy is found by walking the owner's items. The reroll and upgrade offers at the
 * end supply their costs, and the upgrade offer also keeps a reset timer.
 */
#include "data/items/QueuedChests.h"

#include <algorithm>

#include "core/time/GameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/IChestQueueReports.h"
#include "data/items/LocalUser.h"
#include "engine/Log.h"

namespace brenmoor {

namespace {
// Uses the system's UTC clock while no game clock exists.
DateTime QueuedGameNowUtc() {
    return GameDateTime::instance != nullptr ? GameDateTime::instance->NowUtc() : DateTime::UtcNow();
}

// Without a queue description there are no slots, so no chest can be queued.
int32_t SlotCount() {
    const ChestQueueDescription* queue = ChestQueueDescription::Get();
    return queue != nullptr ? queue->slotCount : 0;
}
}  // namespace

std::shared_ptr<BaseItem> QueuedChestItemDescription::CreateItem() const {
    return std::make_shared<QueuedChestItem>(this);
}

// ---- queue ----

const ChestQueueDescription* ChestQueueDescription::Get() {
    if (!DescriptionDatabase::HasInstance()) return nullptr;
    return DescriptionDatabase::instance().FindDescription<ChestQueueDescription>();
}

namespace {
// The user's queued chests in item order, walked without the range views: clang 14 cannot
// instantiate them over the item list in this unit.
template <typename F>
void ForEachQueuedChest(const LocalUser& user, F&& visit) {
    // Visitors must not add or remove items, as changing a list during the walk can invalidate it.
    // The ones here only read the chests.
    for (const auto& item : user.items())
        if (auto* chest = dynamic_cast<QueuedChestItem*>(item.get())) visit(chest);
}
}  // namespace

// Counts the user's queued chests whether or not they hold a slot. With 4 slots, 3 chests in slots
// and 1 outside, this returns false although IsQueueFull is false too.
bool ChestQueueDescription::CanQueueChest(const LocalUser& user) const {
    int32_t count = 0;
    ForEachQueuedChest(user, [&](QueuedChestItem*) { ++count; });
    return count < slotCount;
}

bool ChestQueueDescription::IsQueueFull(const LocalUser& user) const {
    int32_t inSlots = 0;
    ForEachQueuedChest(user, [&](QueuedChestItem* chest) {
        if (chest->IsQueued()) ++inSlots;
    });
    return inSlots >= slotCount;
}

// Goes by item order, not by slot. With 4 slots and 5 chests it returns the fifth; with 4 chests
// it returns null.
QueuedChestItem* ChestQueueDescription::GetLastExcessQueuedChestItem(const LocalUser& user) const {
    QueuedChestItem* last = nullptr;
    int32_t count = 0;
    ForEachQueuedChest(user, [&](QueuedChestItem* chest) {
        last = chest;
        ++count;
    });
    return count > slotCount ? last : nullptr;
}

// ---- queued chest ----

QueuedChestItem::QueuedChestItem(const ItemDescription* itemDescription) : BaseItem(itemDescription) {
    if (const QueuedChestItemDescription* d = queuedChestItemDescription())
        unlockAppointment = Appointment(static_cast<float>(d->unlockDuration));
}

const ChestItemDescription* QueuedChestItem::chestItemDescription() const {
    const QueuedChestItemDescription* d = queuedChestItemDescription();
    return d != nullptr ? d->chestItem : nullptr;
}

std::string QueuedChestItem::prefab() const {
    const ChestItemDescription* chest = chestItemDescription();
    return chest != nullptr ? chest->prefab : std::string();
}

bool QueuedChestItem::isPersisted() const {
    const QueuedChestItemDescription* d = queuedChestItemDescription();
    return d != nullptr && d->isPersisted;
}

ChestState QueuedChestItem::state(DateTime now) const {
    if (IsOpening(now)) return ChestState::Unlocking;
    // The HasStarted test keeps a chest whose countdown never began locked, whatever IsCompleted
    // reports for it.
    if (unlockAppointment.HasStarted() && unlockAppointment.IsCompleted(now)) return ChestState::Unlocked;
    return ChestState::Locked;
}

ChestState QueuedChestItem::state() const { return state(QueuedGameNowUtc()); }

int32_t QueuedChestItem::GetFreeSlotIndex() const {
    const int32_t slotCount = SlotCount();
    // Without an owner there are no other chests to compete with, so slot 0 is free as long as
    // there are slots.
    if (owner == nullptr) return slotCount > 0 ? 0 : -1;
    std::vector<bool> taken(static_cast<size_t>(std::max(slotCount, 0)), false);
    ForEachQueuedChest(*owner, [&](QueuedChestItem* chest) {
        // An index outside the current range marks nothing, so it neither blocks a slot nor writes
        // past the vector. The chest's own slot counts as taken as well.
        if (chest->slotIndex >= 0 && chest->slotIndex < slotCount) taken[static_cast<size_t>(chest->slotIndex)] = true;
    });
    // The lowest free slot wins: with 0 and 2 taken out of 4, the result is 1.
    for (int32_t i = 0; i < slotCount; ++i)
        if (!taken[static_cast<size_t>(i)]) return i;
    return -1;
}

bool QueuedChestItem::TryQueue() {
    if (IsQueued()) return false;
    const int32_t slot = GetFreeSlotIndex();
    if (slot < 0) return false;
    slotIndex = slot;
    return true;
}

bool QueuedChestItem::TryRemove() {
    // Only a chest outside the slots may go, and only when it has no slot to move into.
    if (IsQueued() || GetFreeSlotIndex() >= 0) return false;
    // Reported before the removal, while the chest still belongs to its owner. The removal may
    // free this object, so no member may be used after it.
    if (IChestQueueReports* reports = IChestQueueReports::current()) reports->RemoveExcessQueuedChest(*this);
    if (owner != nullptr) owner->TryRemoveItem(this);
    return true;
}

bool QueuedChestItem::CanAutoStart() const { return isPersisted() && IsQueued() && !HasStarted(); }

bool QueuedChestItem::CanStart(DateTime now) const {
    if (HasStarted() || !IsQueued()) return false;
    // Persisted chests start regardless of the others. A one-off chest has to wait while another
    // one-off chest is opening; persisted ones do not hold it up.
    if (isPersisted()) return true;
    if (owner == nullptr) return true;
    bool otherOpening = false;
    ForEachQueuedChest(*owner, [&](QueuedChestItem* chest) {
        if (chest != this && !chest->isPersisted() && chest->IsOpening(now)) otherOpening = true;
    });
    return !otherOpening;
}

bool QueuedChestItem::TryStart(DateTime now) {
    if (!CanStart(now)) return false;
    // The report runs before the countdown begins, so it sees the chest as not yet started.
    if (IChestQueueReports* reports = IChestQueueReports::current()) reports->StartQueuedChest(*this);
    Restart(now);
    return true;
}

std::optional<DateTime> QueuedChestItem::GetOpenTime() const {
    // A countdown that never began or was skipped has no completion time to wait for.
    if (!unlockAppointment.HasStarted() || unlockAppointment.skipped) return std::nullopt;
    return unlockAppointment.GetCompleteTime();
}

bool QueuedChestItem::TryOpen(DateTime now, ChestItem*& chestItem) {
    // Cleared first, so a refused opening never leaves an old pointer with the caller. It can also
    // be null on success, when Open had no owner or chest description, or added no chest item.
    chestItem = nullptr;
    if (!CanOpen(now)) return false;
    // Opening removes a one-off chest from its owner, which frees it; it stays alive until
    // the opening has been reported.
    std::shared_ptr<BaseItem> keepAlive;
    if (owner != nullptr)
        for (const auto& item : owner->items())
            if (item.get() == this) keepAlive = item;
    chestItem = Open(now);
    if (IChestQueueReports* reports = IChestQueueReports::current()) reports->OpenQueuedChest(*this, chestItem);
    return true;
}

ChestItem* QueuedChestItem::Open(DateTime now) {
    // Owner and chest description are copied to locals because the removal below can take this
    // chest away from its owner. After it, only the locals are used.
    LocalUser* user = owner;
    const ChestItemDescription* chest = chestItemDescription();
    // A persisted chest begins its next countdown at once and stays with the owner. A one-off
    // chest is removed before the chest item is added.
    if (isPersisted())
        Restart(now);
    else if (user != nullptr)
        user->TryRemoveItem(this);
    if (user == nullptr || chest == nullptr) return nullptr;
    const std::vector<BaseItem*> added = user->AddItem(*chest, 1);
    return added.empty() ? nullptr : dynamic_cast<ChestItem*>(added.front());
}

const AppointmentCostDescription* QueuedChestItem::UnlockCostDescription() const {
    const QueuedChestItemDescription* d = queuedChestItemDescription();
    return d != nullptr ? d->unlockCostDescription : nullptr;
}

bool QueuedChestItem::TryBuySkipToOpen(DateTime now, std::vector<ResourceCostDescription>& deductedCosts) {
    // Emptied up front, so the caller does not see costs from an earlier call when this one
    // returns early.
    deductedCosts.clear();
    if (owner == nullptr) return false;
    return unlockAppointment.TryBuySkip(*owner, now, UnlockCostDescription(), deductedCosts);
}

std::optional<CostsDescription> QueuedChestItem::GetSkipCosts(DateTime now) const {
    return unlockAppointment.GetSkipCost(now, UnlockCostDescription());
}

int32_t QueuedChestItem::GetSkipCost(DateTime now) const {
    const std::optional<CostsDescription> costs = GetSkipCosts(now);
    if (!costs) return 0;
    // Only the first cost counts: costs of 30 and 5 give 30. Zero is also the answer when there is
    // no skip cost, so callers that must tell the cases apart need GetSkipCosts.
    const std::unique_ptr<CostDescription> first = costs->first();
    return first != nullptr ? first->GetCount() : 0;
}

void QueuedChestItem::CopyItemDescriptionUpgrade(const QueuedChestItemDescription& upgradeDescription) {
    LocalUser* user = owner;
    // Holds a reference across the removal; without it the owner might drop the last one and free
    // the chest in the middle of the change.
    std::shared_ptr<BaseItem> self;
    if (user != nullptr)
        for (const auto& item : user->items())
            if (item.get() == this) self = item;
    // The owner indexes items by description: take the chest out and put it back as the new one.
    if (self) user->TryRemoveItem(this);
    SetItemDescription(&upgradeDescription);
    // The new appointment replaces the old one together with its progress, so the countdown
    // follows the upgraded duration.
    unlockAppointment = Appointment(static_cast<float>(upgradeDescription.unlockDuration));
    // A chest that was not among its owner's items just changes description and timer, and is not
    // added.
    if (self) user->AddItem(self);
}

std::unique_ptr<ItemNode> QueuedChestItem::WriteSaveDataImpl() {
    auto node = std::make_unique<QueuedChestItemNode>();
    node->slotIndex = slotIndex;
    node->unlockAppointment = unlockAppointment.WriteSaveData();
    return node;
}

void QueuedChestItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* n = dynamic_cast<const QueuedChestItemNode*>(&node);
    if (n == nullptr) return;
    slotIndex = n->slotIndex;
    // A node without an appointment keeps the one the constructor made from the description.
    if (n->unlockAppointment) unlockAppointment.ReadSaveData(*n->unlockAppointment);
}

// ---- offers ----

std::shared_ptr<BaseItem> RerollChestItemDescription::CreateItem() const {
    return std::make_shared<RerollChestItem>(this);
}

const CostsDescription* RerollChestItem::GetCosts(bool rewardedAdsRemoved) const {
    const RerollChestItemDescription* d = rerollChestItemDescription();
    // The address is of the object GetCosts refers to, so the caller must not free it. Null means
    // there is no description.
    return d != nullptr ? &d->GetCosts(rewardedAdsRemoved) : nullptr;
}

std::unique_ptr<ItemNode> RerollChestItem::WriteSaveDataImpl() { return std::make_unique<RerollChestItemNode>(); }

std::shared_ptr<BaseItem> UpgradeQueuedChestItemDescription::CreateItem() const {
    return std::make_shared<UpgradeQueuedChestItem>(this);
}

UpgradeQueuedChestItem::UpgradeQueuedChestItem(const ItemDescription* itemDescription) : BaseItem(itemDescription) {
    // The reset duration comes from the description; without one the appointment keeps its
    // default.
    if (const UpgradeQueuedChestItemDescription* d = upgradeQueuedChestItemDescription())
        resetAppointment = Appointment(static_cast<float>(d->resetDuration));
}

bool UpgradeQueuedChestItem::CanStart(DateTime now) const {
    // While the reset is running the chance is not tried at all. Otherwise it is evaluated anew on
    // each call and the result is not stored, so a caller that needs one steady answer must keep
    // it.
    if (resetAppointment.IsActive(now)) return false;
    const UpgradeQueuedChestItemDescription* d = upgradeQueuedChestItemDescription();
    return d != nullptr && RewardDescription::PassesChance(d->chance);
}

const CostsDescription* UpgradeQueuedChestItem::GetCosts(bool rewardedAdsRemoved) const {
    const UpgradeQueuedChestItemDescription* d = upgradeQueuedChestItemDescription();
    return d != nullptr ? &d->GetCosts(rewardedAdsRemoved) : nullptr;
}

std::unique_ptr<ItemNode> UpgradeQueuedChestItem::WriteSaveDataImpl() {
    auto node = std::make_unique<UpgradeQueuedChestItemNode>();
    node->resetAppointment = resetAppointment.WriteSaveData();
    return node;
}

void UpgradeQueuedChestItem::ReadSaveDataImpl(const ItemNode& node) {
    const auto* n = dynamic_cast<const UpgradeQueuedChestItemNode*>(&node);
    // A node of another class, or one without an appointment, leaves the timer as constructed.
    if (n != nullptr && n->resetAppointment) resetAppointment.ReadSaveData(*n->resetAppointment);
}

}  // namespace brenmoor
