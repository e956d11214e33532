/*
 * Draws a price as an icon and an amount, and recolours the amount as the local user's resources
 * change. SetCost keeps a copy of the price, fills in the texts and starts a ResourceCounter for
 * each item the price would take; a counter's update then runs RefreshColor. The base class works
 * through virtual text and colour methods, which two subclasses implement over their own text
 * types. The currency look-ups at the end decide how a reward's count is written.
 */
#include "ui/widgets/CostFields.h"

#include <algorithm>

#include "core/utils/GameObjectUtils.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/Costs.h"
#include "data/items/Rewards.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/rewards/RewardScreenServices.h"
#include "ui/widgets/ResourceWidgets.h"
#include "ui/widgets/TextMesh.h"

namespace brenmoor {

BaseCostField::BaseCostField() = default;
BaseCostField::~BaseCostField() { StopCounters(); }

void BaseCostField::Awake() {
    if (localUser == nullptr) localUser = RewardScreenServices::Get().user();
}

void BaseCostField::OnEnable() { RefreshColor(); }

void BaseCostField::OnDestroy() { StopCounters(); }

// The subscriptions go first, so that stopping a counter can no longer call back into
// RefreshColor. A second call finds both lists empty and does nothing, which lets OnDestroy and
// the destructor both use it.
void BaseCostField::StopCounters() {
    counterSubscriptions_.clear();
    for (const auto& counter : resourceCounters)
        if (counter != nullptr) counter->Stop();
    resourceCounters.clear();
}

void BaseCostField::SetCost(const CostDescription& value) {
    cost = value.Clone();
    // Taken once, before RefreshColor first runs from here: on a later call the text may already
    // wear the unaffordable colour, which would then be kept as the normal one.
    if (!originalColor) originalColor = costTextColor();
    // A field made before the user was loaded takes the user now.
    if (localUser == nullptr) localUser = RewardScreenServices::Get().user();
    if (hasFreeText()) {
        // A zero price needs neither icon nor amount, so the free text replaces both. Without a
        // free text, zero is written as the amount "0".
        if (cost->GetCount() == 0) {
            if (costIconContainer != nullptr) costIconContainer->gameObject().SetActive(false);
            SetTextsVisibility(false, true);
            return;
        }
        if (costIconContainer != nullptr) costIconContainer->gameObject().SetActive(true);
        SetTextsVisibility(true, false);
    }
    if (costIconContainer != nullptr) {
        // Clears the icon of the previous price, or icons would pile up with each call.
        GameObjectUtils::DestroyAllChildrenImmediate(costIconContainer);
        cost->CreateIcon(*costIconContainer);
    }
    SetCostText(std::to_string(cost->GetCount()));
    RefreshColor();
    const auto* deductible = dynamic_cast<const IItemsDeductible*>(cost.get());
    if (deductible == nullptr) return;
    StopCounters();
    for (const ItemDescription* item : deductible->GetDeductibleItems()) {
        auto counter = std::make_unique<ResourceCounter>(item);
        counter->Start(localUser);
        counterSubscriptions_.push_back(counter->CountUpdated.Subscribe([this] { RefreshColor(); }));
        // Moving the unique_ptr leaves the counter itself at the same address, so the subscription
        // made just above still holds.
        resourceCounters.push_back(std::move(counter));
    }
}

void BaseCostField::RefreshColor() {
    // An inactive field is skipped here and catches up in OnEnable.
    if (IsPendingDestroy() || localUser == nullptr || cost == nullptr || !gameObject().activeInHierarchy()) return;
    if (cost->CanAfford(*localUser)) {
        if (originalColor) costTextColor(*originalColor);
    } else {
        costTextColor(unaffordableColor);
    }
}

namespace {

template <class TextT>
void ShowCostFieldText(TextT* text, bool active) {
    if (text != nullptr) text->gameObject().SetActive(active);
}

}  // namespace

void CostField::SetTextsVisibility(bool costTextActive, bool freeTextActive) {
    ShowCostFieldText(costText, costTextActive);
    ShowCostFieldText(freeText, freeTextActive);
}
void CostField::SetCostText(const std::string& text) {
    if (costText != nullptr) costText->text = text;
}
// White stands in when there is no text, so SetCost can still record a colour.
glm::vec4 CostField::costTextColor() const { return costText != nullptr ? costText->color : glm::vec4(1.0f); }
void CostField::costTextColor(glm::vec4 color) {
    if (costText != nullptr) costText->color = color;
}

void MeshTextCostField::SetTextsVisibility(bool costTextActive, bool freeTextActive) {
    ShowCostFieldText(costText, costTextActive);
    ShowCostFieldText(freeText, freeTextActive);
}
void MeshTextCostField::SetCostText(const std::string& text) {
    if (costText != nullptr) costText->text = text;
}
glm::vec4 MeshTextCostField::costTextColor() const {
    return costText != nullptr ? costText->color : glm::vec4(1.0f);
}
void MeshTextCostField::costTextColor(glm::vec4 color) {
    if (costText != nullptr) costText->color = color;
}

bool CurrencyUtils::IsCurrencyId(int32_t itemId) {
    return std::find(CURRENCY_IDS.begin(), CURRENCY_IDS.end(), itemId) != CURRENCY_IDS.end();
}

// Narrower than IsCurrencyId: 10031 passes there and fails here.
bool CurrencyUtils::IsCashCurrencyId(int32_t itemId) {
    return std::find(CASH_CURRENCY_IDS.begin(), CASH_CURRENCY_IDS.end(), itemId) != CASH_CURRENCY_IDS.end();
}

std::string ShopUtils::GetCountString(const RewardDescription& rewardDescription) {
    const std::string count = std::to_string(rewardDescription.GetCount());
    const auto* resource = dynamic_cast<const BaseResourceRewardDescription*>(&rewardDescription);
    // A resource reward without an item description cannot be matched to a currency and takes the
    // "x" form.
    if (resource != nullptr && resource->resourceItemDescription != nullptr &&
        CurrencyUtils::IsCurrencyId(resource->resourceItemDescription->id))
        return count;
    return "x" + count;
}

}  // namespace brenmoor
