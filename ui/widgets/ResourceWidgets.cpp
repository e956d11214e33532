/*
 * Binds widgets to the local user's items. LocalUserWidget obtains the user, at once or from the
 * user-ready event, and passes it to its subclass; ResourceText then starts its counters and sums
 * them again whenever one reports a change. A counter listens to both the user's added items and
 * the current stack, and looks the stack up afresh for each count. The resource icon works from an
 * item description alone and needs no user.
 */
#include "ui/widgets/ResourceWidgets.h"

#include <string>

#include "core/app/IMainController.h"
#include "core/utils/GameObjectUtils.h"
#include "data/items/BaseItem.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemComponents.h"
#include "data/items/ItemDescription.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/rewards/RewardScreenServices.h"

namespace brenmoor {

const ItemDescription* ResourceCounter::resourceItemDescription() const {
    // An id of 0 means none was given. The description found is kept; a failed look-up leaves
    // null, so the next call tries again.
    if (_resourceItemDescription == nullptr && resourceItemDescriptionReference != 0)
        _resourceItemDescription = FindItemDescription(resourceItemDescriptionReference);
    return _resourceItemDescription;
}

void ResourceCounter::Start(LocalUser* user) {
    Stop();
    // Set after Stop, which clears the user.
    localUser_ = user;
    Refresh();
}

void ResourceCounter::Stop() {
    countUpdated_.Unsubscribe();
    itemAdded_.Unsubscribe();
    localUser_ = nullptr;
}

void ResourceCounter::Refresh() {
    countUpdated_.Unsubscribe();
    itemAdded_.Unsubscribe();
    const ItemDescription* resource = resourceItemDescription();
    if (localUser_ == nullptr || resource == nullptr) return;
    // Adds are heard even while a stack is held: once spent to nothing the item is removed, and
    // the next one comes as a new item with a stack of its own.
    itemAdded_ = localUser_->AddItemEvent.Subscribe(
        [this](const ItemDescription* description, int) { OnItemAdded(description); });
    if (StackableComponent* stack = stackableComponent())
        countUpdated_ = stack->CountUpdatedEvent.Subscribe([this] { CountUpdated.Invoke(); });
}

void ResourceCounter::OnItemAdded(const ItemDescription* description) {
    const ItemDescription* resource = resourceItemDescription();
    if (description == nullptr || resource == nullptr || description->id != resource->id) return;
    // Moves the subscription to the new item's stack before listeners are told, so later changes
    // of that stack are heard.
    Refresh();
    CountUpdated.Invoke();
}

StackableComponent* ResourceCounter::stackableComponent() const {
    const ItemDescription* resource = resourceItemDescription();
    if (localUser_ == nullptr || resource == nullptr) return nullptr;
    BaseItem* item = localUser_->FindItem(resource->id);
    return item != nullptr ? item->FindComponent<StackableComponent>() : nullptr;
}

int32_t ResourceCounter::GetCount() const {
    const StackableComponent* stack = stackableComponent();
    return stack != nullptr ? stack->count() : 0;
}

// ---------------------------------------------------------------- widgets on the local user

void LocalUserWidget::OnEnable() {
    const RewardScreenServices& services = RewardScreenServices::Get();
    if (BrenmoorLocalUser* user = services.user()) {
        OnUserAvailable(*user);
        return;
    }
    IMainController* controller = services.controller();
    if (controller == nullptr || userReady_ != 0) return;
    userReady_ = controller->UserReadyEvent.Add([this](BrenmoorLocalUser* user) {
        if (IMainController* c = RewardScreenServices::Get().controller()) c->UserReadyEvent.Remove(userReady_);
        userReady_ = 0;
        if (user != nullptr && isActiveAndEnabled()) OnUserAvailable(*user);
    });
}

void LocalUserWidget::OnDisable() {
    if (userReady_ != 0)
        if (IMainController* controller = RewardScreenServices::Get().controller())
            controller->UserReadyEvent.Remove(userReady_);
    userReady_ = 0;
    // Runs even when no user ever came, so overrides have to cope with having nothing to release.
    OnUserGone();
}

void ResourceText::OnUserAvailable(BrenmoorLocalUser& user) {
    // Without this, a second call would add another set of subscriptions and refresh the text
    // several times per change.
    OnUserGone();
    for (const auto& counter : resourceCounters) {
        if (counter == nullptr) continue;
        counter->Start(&user);
        subscriptions_.push_back(counter->CountUpdated.Subscribe([this] { Refresh(); }));
    }
    Refresh();
}

void ResourceText::OnUserGone() {
    subscriptions_.clear();
    for (const auto& counter : resourceCounters)
        if (counter != nullptr) counter->Stop();
}

void ResourceText::Refresh() {
    // Counts are 32-bit; the wider sum keeps several large ones from overflowing.
    int64_t sum = 0;
    for (const auto& counter : resourceCounters)
        if (counter != nullptr) sum += counter->GetCount();
    if (text != nullptr) text->text = std::to_string(sum);
}

void ResourceIcon::OnEnable() {
    engine::Transform& container = iconContainer != nullptr ? *iconContainer : transform();
    const ItemDescription* description = resourceItemDescription;
    if (description == nullptr && resourceItemDescriptionReference != 0)
        description = FindItemDescription(resourceItemDescriptionReference);
    if (description == nullptr) return;
    // Clears the icon of an earlier enable, so that icons do not pile up. Without a description
    // the return above leaves the old children in place.
    GameObjectUtils::DestroyAllChildrenImmediate(&container);
    description->CreateIcon(container);
}

void PlayerNameText::OnUserAvailable(BrenmoorLocalUser& user) {
    engine::Text* target = text != nullptr ? text : gameObject().GetComponent<engine::Text>();
    PlayerProfileItem* profile = user.playerProfileItem();
    // The name is copied once, when the user becomes available; without a profile the text stays
    // as it was.
    if (target != nullptr && profile != nullptr) target->text = profile->name;
}

}  // namespace brenmoor
