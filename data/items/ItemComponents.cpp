#include "data/items/ItemComponents.h"

#include "data/descriptions/DescriptionLink.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/LocalUser.h"

namespace brenmoor {

std::unique_ptr<ItemComponent> StackableComponentDescription::CreateItemComponent() const {
    return std::make_unique<StackableComponent>(this);
}

StackableComponent::StackableComponent(const StackableComponentDescription* stackableComponentDescription)
    : ItemComponent(stackableComponentDescription),
      _count(stackableComponentDescription != nullptr && stackableComponentDescription->permanent ? 0 : 1) {}

const StackableComponentDescription* StackableComponent::stackableComponentDescription() const {
    return dynamic_cast<const StackableComponentDescription*>(description);
}

void StackableComponent::count(int32_t value) {
    if (value < 0) value = 0;
    const StackableComponentDescription* d = stackableComponentDescription();
    if (d != nullptr && d->maxCount >= 1 && value > d->maxCount) value = d->maxCount;
    if (value == _count) return;
    _count = value;
    CountUpdatedEvent.Invoke();
}

bool StackableComponent::IsAtMaxCount() const {
    const StackableComponentDescription* d = stackableComponentDescription();
    if (d == nullptr || d->maxCount < 1) return false;
    return _count >= d->maxCount;
}

std::unique_ptr<JsonNode> StackableComponent::WriteSaveData() {
    auto node = std::make_unique<StackableComponentNode>();
    node->id = description != nullptr ? description->id : 0;
    node->count = _count;
    return node;
}

void StackableComponent::ReadSaveData(const JsonNode& node) {
    if (auto* stack = dynamic_cast<const StackableComponentNode*>(&node)) _count = stack->count;
}

std::unique_ptr<ItemComponent> ItemViewedComponentDescription::CreateItemComponent() const {
    return std::make_unique<ItemViewedComponent>(this);
}

std::unique_ptr<JsonNode> ItemViewedComponent::WriteSaveData() {
    auto node = std::make_unique<ItemViewedComponentNode>();
    node->id = description != nullptr ? description->id : 0;
    node->viewed = viewed;
    return node;
}

void ItemViewedComponent::ReadSaveData(const JsonNode& node) {
    if (auto* v = dynamic_cast<const ItemViewedComponentNode*>(&node)) viewed = v->viewed;
}

bool CardComponentDescription::IsItemUnlocked(const ItemDescription& itemDescription, const LocalUser& localUser) {
    const auto* card = itemDescription.FindComponentDescription<CardComponentDescription>();
    if (card == nullptr) return true;
    return IsItemUnlocked(card->isFree, itemDescription.id, localUser);
}

bool CardComponentDescription::IsItemUnlocked(bool cardIsFree, int itemId, const LocalUser& localUser) {
    return cardIsFree || localUser.HasItem(itemId);
}

bool CardComponentDescription::IsItemUnlocked(const DescriptionLink& descriptionLink, const LocalUser& localUser) {
    return IsItemUnlocked(descriptionLink.GetIsFree(), descriptionLink.id, localUser);
}

bool CardComponentDescription::IsUnlocked(const ItemDescription& itemDescription, const LocalUser& localUser) const {
    return IsItemUnlocked(isFree, itemDescription.id, localUser);
}

}  // namespace brenmoor
