/*
 * Lays out the chest queue as one entry per slot and keeps entries in step with their chests. A
 * full rebuild first queues, drops or starts the user's chests, then creates an entry for each
 * slot from the template of the chest's state. An entry keeps a weak handle to its chest, and the
 * active and locked kinds wait until their state may change, then ask the panel for a new entry.
 * The panel answers in its next Update by replacing that one entry. A click leads to the reveal,
 * the shop, an upgrade offer or the chest's menu.
 */
#include "menus/chests/ChestQueuePanel.h"

#include <algorithm>

#include "core/time/GameDateTime.h"
#include "core/time/IGameDateTime.h"
#include "core/time/TimeUtils.h"
#include "core/utils/GameObjectUtils.h"
#include "data/costs/Appointment.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Chests.h"
#include "data/items/QueuedChests.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/chests/ChestQueueMenuServices.h"
#include "menus/chests/QueuedChestMenu.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "presentation/audio/AudioComponents.h"
#include "meta/ChestManager.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/AppointmentTimers.h"

namespace brenmoor {

namespace chest_queue_panel {
namespace {

IGameDateTime* Clock() {
    const auto& clock = ChestQueueMenuServices::Get().gameDateTime;
    return clock ? clock() : nullptr;
}

// The caller's clock comes first, then the game-wide one, and the system's UTC time last, so a
// panel without an installed clock still gets a time to compare with.
DateTime ClockNow(IGameDateTime* clock) {
    if (clock != nullptr) return clock->NowUtc();
    if (GameDateTime::instance != nullptr) return GameDateTime::instance->NowUtc();
    return DateTime::UtcNow();
}

ChestManager* Chests() {
    const auto& chests = ChestQueueMenuServices::Get().chestManager;
    return chests ? chests() : nullptr;
}

BrenmoorLocalUser* User() {
    const auto& user = ChestQueueMenuServices::Get().localUser;
    return user ? user() : nullptr;
}

// The owner's handle of an item: the entry must not hold a chest the user has let go.
std::weak_ptr<BaseItem> HandleOf(const BaseItem& item) {
    // Found by address, not by id, since the user may hold several chests of one description. A
    // chest without an owner yields an empty handle, and the entry then acts as if it had no
    // chest.
    if (item.owner != nullptr)
        for (const auto& owned : item.owner->items())
            if (owned.get() == &item) return owned;
    return {};
}

const AppointmentCostDescription* UnlockCostOf(const QueuedChestItem& chest) {
    const QueuedChestItemDescription* d = chest.queuedChestItemDescription();
    if (d != nullptr && d->unlockCostDescription != nullptr) return d->unlockCostDescription;
    return AppointmentCostDescription::GetDefault();
}

}  // namespace
}  // namespace chest_queue_panel

// ---------------------------------------------------------------- model

engine::GameObject* CreateChestModel(const QueuedChestItem& chest, engine::Transform& container) {
    const ChestItemDescription* description = chest.chestItemDescription();
    engine::GameObject* model = nullptr;
    if (description != nullptr && !description->prefab.empty() && engine::Templates::Get().Contains(description->prefab))
        model = engine::Templates::Get().Instantiate(description->prefab, &container);
    // Reached for a missing description, an empty or unregistered prefab name and a failed
    // instantiation alike, so the caller gets a model in each case.
    if (model == nullptr) {
        // A box and its lid, drawn from the interface's own shapes.
        model = engine::GameObject::Create("ChestModel", &container);
        engine::RectOf(*model).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {84.0f, 64.0f});
        auto* box = model->AddComponent<engine::Image>();
        box->color = chest.isPersisted() ? glm::vec4{0.35f, 0.65f, 0.85f, 1.0f} : glm::vec4{0.62f, 0.38f, 0.16f, 1.0f};
        box->raycastTarget = false;
        engine::GameObject* lid = engine::GameObject::Create("Lid", &model->transform());
        engine::RectOf(*lid).Place({0.5f, 1.0f}, {0.0f, -10.0f}, {92.0f, 20.0f});
        auto* lidImage = lid->AddComponent<engine::Image>();
        lidImage->color = {0.95f, 0.7f, 0.15f, 1.0f};
        lidImage->raycastTarget = false;
        engine::GameObject* lock = engine::GameObject::Create("Lock", &model->transform());
        engine::RectOf(*lock).Place({0.5f, 0.5f}, {0.0f, -4.0f}, {16.0f, 20.0f});
        auto* lockImage = lock->AddComponent<engine::Image>();
        lockImage->color = {0.95f, 0.85f, 0.4f, 1.0f};
        lockImage->raycastTarget = false;
    }
    GameObjectUtils::SetLayerRecursively(*model, container);
    return model;
}

// ---------------------------------------------------------------- panel

ChestQueueSlotState ChestQueuePanel::StateOf(const QueuedChestItem* chest, DateTime now) {
    // The first match wins and the order matters: a started chest that can already be opened must
    // come out as Ready, not Unlocking, and a chest counts as Locked only when nothing else fits.
    if (chest == nullptr) return ChestQueueSlotState::Empty;
    if (chest->CanOpen(now)) return ChestQueueSlotState::Ready;
    if (chest->HasStarted()) return ChestQueueSlotState::Unlocking;
    if (chest->CanStart(now)) return ChestQueueSlotState::CanStart;
    return ChestQueueSlotState::Locked;
}

const std::string& ChestQueuePanel::TemplateOf(const QueuedChestItem* chest, DateTime now) const {
    // Persisted chests have templates of their own only for Ready and Unlocking; in the other
    // states they share those of ordinary chests.
    const bool persisted = chest != nullptr && chest->isPersisted();
    switch (StateOf(chest, now)) {
        case ChestQueueSlotState::Empty: return emptyEntryTemplate;
        case ChestQueueSlotState::Ready: return persisted ? freeChestEntryOpenTemplate : chestEntryOpenTemplate;
        case ChestQueueSlotState::Unlocking: return persisted ? freeChestEntryActiveTemplate : chestEntryActiveTemplate;
        case ChestQueueSlotState::CanStart: return chestEntryUnlockTemplate;
        case ChestQueueSlotState::Locked: return chestEntryLockedTemplate;
    }
    return emptyEntryTemplate;
}

DateTime ChestQueuePanel::Now() const { return chest_queue_panel::ClockNow(gameDateTime); }

void ChestQueuePanel::Awake() {
    if (gameDateTime == nullptr) gameDateTime = chest_queue_panel::Clock();
    if (chestManager == nullptr) chestManager = chest_queue_panel::Chests();
}

void ChestQueuePanel::OnEnable() {
    // The root may have come up after the panel was made.
    if (gameDateTime == nullptr) gameDateTime = chest_queue_panel::Clock();
    if (chestManager == nullptr) chestManager = chest_queue_panel::Chests();
    RefreshEntries();
}

void ChestQueuePanel::Update() {
    if (pendingRefreshes_.empty()) return;
    // Taken out of the member first, so that a request made during the loop waits for the next
    // frame and does not disturb the iteration.
    std::vector<std::weak_ptr<BaseItem>> pending = std::move(pendingRefreshes_);
    pendingRefreshes_.clear();
    // A chest that was freed or has lost its owner since the request is skipped.
    for (const auto& handle : pending)
        if (std::shared_ptr<BaseItem> kept = handle.lock())
            if (auto* chest = dynamic_cast<QueuedChestItem*>(kept.get()); chest != nullptr && chest->owner != nullptr)
                RefreshEntry(*chest);
}

// Only queues the request: it comes from a routine run by the entry itself, and RefreshEntry
// destroys that entry at once, which must not happen while the routine is still running.
void ChestQueuePanel::RequestRefreshEntry(const std::weak_ptr<BaseItem>& chest) { pendingRefreshes_.push_back(chest); }

void ChestQueuePanel::RefreshEntries() {
    if (entryPanel == nullptr) return;
    pendingRefreshes_.clear();
    // Gone at the end of the frame; hidden at once, so that the layout never lines up the old
    // entries beside the new ones.
    const std::vector<engine::Transform*> children = entryPanel->children();
    for (engine::Transform* child : children) {
        if (std::find(ignoringEntries.begin(), ignoringEntries.end(), child) != ignoringEntries.end()) continue;
        child->gameObject().SetActive(false);
        engine::Destroy(&child->gameObject());
    }
    BrenmoorLocalUser* user = chest_queue_panel::User();
    const ChestQueueDescription* queue = ChestQueueDescription::Get();
    if (user == nullptr || queue == nullptr) return;
    // Held, not borrowed: dropping an excess chest frees it while the list is walked.
    std::vector<std::shared_ptr<BaseItem>> snapshot;
    for (const auto& owned : user->items())
        if (dynamic_cast<QueuedChestItem*>(owned.get()) != nullptr) snapshot.push_back(owned);
    std::vector<QueuedChestItem*> slotted;
    for (const auto& owned : snapshot) {
        auto& chest = static_cast<QueuedChestItem&>(*owned);
        const bool queued = chestManager != nullptr ? chestManager->TryQueue(chest) : chest.TryQueue();
        // A chest that cannot be queued is removed if it allows that; one that stays but has no
        // place in the queue is passed over below and gets no entry.
        if (!queued && chest.TryRemove()) continue;
        if (!chest.IsQueued()) continue;
        // Started before the entries are created, so that StateOf sees a chest that has just begun
        // as started and the matching template is picked.
        if (chest.CanAutoStart()) {
            if (chestManager != nullptr)
                chestManager->TryStart(chest);
            else
                chest.TryStart(Now());
        }
        slotted.push_back(&chest);
    }
    // Runs over slots, not chests, so gaps get the empty template: with 4 slots and chests in 0
    // and 2 the entries are chest, empty, chest, empty. A chest whose slotIndex is not below
    // slotCount gets no entry.
    for (int32_t slot = 0; slot < queue->slotCount; ++slot) {
        auto found = std::find_if(slotted.begin(), slotted.end(),
                                  [slot](const QueuedChestItem* chest) { return chest->slotIndex == slot; });
        CreateEntry(found != slotted.end() ? *found : nullptr);
    }
}

void ChestQueuePanel::RefreshEntry(QueuedChestItem& chest) {
    if (entryPanel == nullptr || chest.slotIndex < 0) return;
    // The slot number is used as the child index, so the entries must stand first in the panel and
    // in slot order.
    const auto index = static_cast<std::size_t>(chest.slotIndex);
    // Destroyed at once, so the old entry no longer counts among the children when the new one is
    // placed.
    if (engine::Transform* old = entryPanel->GetChild(index)) engine::DestroyImmediate(&old->gameObject());
    // The new entry joins at the end and is moved back to its slot: with 4 entries, replacing slot
    // 1 leaves 3, the new one lands at index 3 and goes to 1. The clamp keeps the index within the
    // children there are.
    if (engine::GameObject* entry = CreateEntry(&chest))
        entry->transform().SetSiblingIndex(std::min(index, entryPanel->childCount() - 1));
}

engine::GameObject* ChestQueuePanel::CreateEntry(QueuedChestItem* chest) {
    if (entryPanel == nullptr) return nullptr;
    const std::string& address = TemplateOf(chest, Now());
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(address, entryPanel);
    if (object == nullptr || chest == nullptr) return object;
    if (auto* entry = object->GetComponent<ChestQueueEntry>()) entry->SetQueuedChest(*chest);
    return object;
}

// ---------------------------------------------------------------- entries

QueuedChestItem* ChestQueueEntry::queuedChestItem() const {
    std::shared_ptr<BaseItem> kept = chest_.lock();
    auto* chest = dynamic_cast<QueuedChestItem*>(kept.get());
    // The shared handle ends with this call, so the pointer is borrowed from the item's owner: use
    // it at once and do not store it.
    return chest != nullptr && chest->owner != nullptr ? chest : nullptr;
}

MenuBase* ChestQueueEntry::menuBase() const { return gameObject().GetComponentInParent<MenuBase>(); }

ChestQueuePanel* ChestQueueEntry::panel() const { return gameObject().GetComponentInParent<ChestQueuePanel>(); }

DateTime ChestQueueEntry::Now() const {
    ChestQueuePanel* owner = panel();
    return chest_queue_panel::ClockNow(owner != nullptr && owner->gameDateTime != nullptr ? owner->gameDateTime : chest_queue_panel::Clock());
}

void ChestQueueEntry::SetQueuedChest(QueuedChestItem& chest) {
    // Set before the early returns and before a subclass starts RefreshAt, which passes this
    // handle on.
    chest_ = chest_queue_panel::HandleOf(chest);
    if (iconContainer == nullptr) return;
    GameObjectUtils::DestroyAllChildrenImmediate(iconContainer);
    engine::GameObject* model = CreateChestModel(chest, *iconContainer);
    // Idle, silent, and out of step with the chests beside it.
    auto* animator = model != nullptr ? model->GetComponentInChildren<engine::Animator>() : nullptr;
    if (animator == nullptr) return;
    if (auto* clips = model->GetComponentInChildren<AudioClips>()) clips->SetEnabled(false);
    const std::string state = chestAnimation.empty() ? animator->GetCurrentStateInfo().name : chestAnimation;
    animator->Play(state, engine::Random::Value());
}

engine::Routine ChestQueueEntry::RefreshAt(DateTime time) {
    ChestQueuePanel* owner = panel();
    IGameDateTime* clock = owner != nullptr && owner->gameDateTime != nullptr ? owner->gameDateTime : chest_queue_panel::Clock();
    if (clock != nullptr)
        co_await clock->WaitUntilDateTimeUtc(time);
    else
        while (chest_queue_panel::ClockNow(nullptr) < time) co_await engine::NextFrame{};
    // The panel is looked up again, because the pointer from before the wait may no longer hold. A
    // time already past goes through the frame loop without waiting, and the request is still
    // made.
    if (ChestQueuePanel* current = panel()) current->RequestRefreshEntry(chest_);
}

void ChestQueueEntry::OnPointerClick() {
    if (!PointerClickFrame::RegisterPointerClick()) return;
    onClick.Invoke();
    QueuedChestItem* chest = queuedChestItem();
    if (chest == nullptr) return;
    const ChestQueueMenuServices& services = ChestQueueMenuServices::Get();
    // Persisted chests are not opened from here, whatever their state: they lead to the shop, or
    // nowhere when the hook is unset.
    if (chest->isPersisted()) {
        if (services.openFreeChestShop) services.openFreeChestShop();
        return;
    }
    ChestManager* chests = chest_queue_panel::Chests();
    if (chests == nullptr) return;
    MenuBase* menu = menuBase();
    // The reveal hides the menu below; the panel rebuilds when that menu shows again.
    if (chests->TryOpen(*chest, [menu](ChestItem* opened, ChestOpenMethod method) {
            if (opened != nullptr) ChestRevealMenu::Create(*opened, menu, method, nullptr, true, nullptr);
        }))
        return;
    if (services.openUpgradeOffer) {
        // Filled in by the callback through a reference to this local, so TryUpgrade must call it
        // before returning; if no offer opens, the click goes on to the chest's menu.
        bool opened = false;
        chests->TryUpgrade(*chest, [&](QueuedChestItem* queued, UpgradeQueuedChestItem* offer) {
            if (queued != nullptr && offer != nullptr) opened = services.openUpgradeOffer(*queued, *offer);
        });
        if (opened) return;
    }
    QueuedChestMenu::Create(*this, menu);
}

void ChestQueueActiveEntry::SetQueuedChest(QueuedChestItem& chest) {
    ChestQueueEntry::SetQueuedChest(chest);
    if (timeLeftText != nullptr) timeLeftText->SetAppointment(&chest.unlockAppointment);
    if (skipCostPanel != nullptr) {
        const AppointmentCostDescription* cost = chest_queue_panel::UnlockCostOf(chest);
        const bool canSkip = cost != nullptr && cost->canSkipWithCash;
        skipCostPanel->SetActive(canSkip);
        if (iconContainer != nullptr)
            iconContainer->SetLocalPosition(canSkip ? canSkipWithCashPosition : cannotSkipWithCashPosition);
        if (canSkip) skipCostPanel->SetAppointment(&chest.unlockAppointment, cost);
    }
    // When the time comes the chest can change from Unlocking to Ready, which needs another
    // template and so a new entry. Without an open time nothing is scheduled.
    if (std::optional<DateTime> open = chest.GetOpenTime()) StartCoroutine(RefreshAt(*open));
}

void ChestQueueLockedEntry::SetQueuedChest(QueuedChestItem& chest) {
    ChestQueueEntry::SetQueuedChest(chest);
    const QueuedChestItemDescription* d = chest.queuedChestItemDescription();
    if (timeText != nullptr && d != nullptr)
        timeText->text = TimeUtils::FormatTime(static_cast<float>(d->unlockDuration), 3, false, false,
                                               TimeUnitStringFormat::OneLetterAbbreviation);
    // The rest looks for the ordinary chest now opening, since its end is when this one may become
    // startable. Persisted chests are skipped, and the first match is enough. If that chest opens
    // at 12:00, this entry asks to be rebuilt at 12:00.
    if (chest.owner == nullptr) return;
    const DateTime now = Now();
    QueuedChestItem* blocking = nullptr;
    for (const auto& owned : chest.owner->items()) {
        auto* other = dynamic_cast<QueuedChestItem*>(owned.get());
        if (other != nullptr && !other->isPersisted() && other->IsOpening(now)) {
            blocking = other;
            break;
        }
    }
    if (blocking != nullptr)
        if (std::optional<DateTime> open = blocking->GetOpenTime()) StartCoroutine(RefreshAt(*open));
}

void ChestQueueUnlockEntry::SetQueuedChest(QueuedChestItem& chest) {
    ChestQueueEntry::SetQueuedChest(chest);
    const QueuedChestItemDescription* d = chest.queuedChestItemDescription();
    // The full unlock duration, not a time left, as the chest has not started; no refresh is
    // scheduled, because no waiting time is running for it.
    if (timeText != nullptr && d != nullptr)
        timeText->text = TimeUtils::FormatTime(static_cast<float>(d->unlockDuration), 3, false, true,
                                               TimeUnitStringFormat::OneLetterAbbreviation);
}

}  // namespace brenmoor
