#include "data/items/ItemDescription.h"

#include <algorithm>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BaseItem.h"
#include "data/items/Costs.h"
#include "data/items/ItemComponents.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace brenmoor {

const ItemDescription* FindItemDescription(int32_t id) {
    return dynamic_cast<const ItemDescription*>(
        DescriptionDatabase::instance().FindDescription(id, engine::ClassOf<Description>()));
}

std::string ItemDescription::tooltipTitle() const { return name; }

std::string ItemDescription::tooltipDescription() const { return name + "Tooltip"; }

std::shared_ptr<BaseItem> ItemDescription::CreateItem() const { return std::make_shared<BaseItem>(this); }

namespace {
void ActivateParent(engine::Transform& parent) {
    engine::GameObject& object = parent.gameObject();
    if (!object.activeSelf()) object.SetActive(true);
}
}  // namespace

bool ItemDescription::CreateIcon(engine::Transform& parent) const {
    const IconComponentDescription* icon = nullptr;
    for (const auto& c : componentDescriptions)
        if (c != nullptr && (icon = c->AsIcon()) != nullptr) break;
    if (icon == nullptr) return false;
    ActivateParent(parent);
    icon->CreateIcon(parent);
    return true;
}

bool ItemDescription::CreateSpriteIcon(engine::Transform& spriteIconContainer) const {
    const auto* icon = FindComponentDescription<SpriteIconComponentDescription>();
    if (icon == nullptr) return false;
    ActivateParent(spriteIconContainer);
    icon->CreateIcon(spriteIconContainer);
    return true;
}

bool ItemDescription::CreateIcon(engine::Transform& iconContainer, engine::Transform& spriteIconContainer) const {
    if (CreateSpriteIcon(spriteIconContainer)) {
        iconContainer.gameObject().SetActive(false);
        return true;
    }
    spriteIconContainer.gameObject().SetActive(false);
    return CreateIcon(iconContainer);
}

bool ItemDescription::IsPurchasable() const { return HasComponentDescription<ItemCostComponentDescription>(); }

bool ItemDescription::IsFree() const {
    const auto* card = FindComponentDescription<CardComponentDescription>();
    return card != nullptr && card->isFree;
}

bool ItemDescription::IsHidden() const {
    const auto* card = FindComponentDescription<CardComponentDescription>();
    return card != nullptr && card->hide;
}

bool ItemDescription::TryDeductCost(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const {
    deductedCosts.clear();
    const auto* cost = FindComponentDescription<ItemCostComponentDescription>();
    return cost != nullptr && cost->TryDeduct(user, deductedCosts);
}

bool ItemDescription::CanAffordCost(const LocalUser& user) const {
    const auto* cost = FindComponentDescription<ItemCostComponentDescription>();
    // As a whole, as paying checks it: two prices in one currency must both fit.
    return cost != nullptr && cost->costs.CanAfford(user) && cost->costs.CanAffordAll(user);
}

const CostsDescription* ItemDescription::GetCosts() const {
    const auto* cost = FindComponentDescription<ItemCostComponentDescription>();
    return cost != nullptr ? &cost->costs : nullptr;
}

int ItemDescription::GetNextComponentId() const {
    int largest = 0;
    bool any = false;
    for (const auto& c : componentDescriptions) {
        if (!c) continue;
        largest = any ? std::max(largest, c->id) : c->id;
        any = true;
    }
    return any ? largest + 1 : 1;
}

}  // namespace brenmoor
