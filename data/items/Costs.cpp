#include "data/items/Costs.h"

#include <algorithm>
#include <unordered_map>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/ItemDescription.h"
#include "data/items/LocalUser.h"

namespace brenmoor {

namespace {
int OwnedCount(const LocalUser& user, const ItemDescription* description) {
    return description != nullptr ? user.GetItemCount(*description, false) : 0;
}

// Deducts the cost and appends what it deducted to `out`.
void DeductInto(const CostDescription& cost, LocalUser& user, std::vector<ResourceCostDescription>& out) {
    std::vector<ResourceCostDescription> deducted;
    if (cost.TryDeduct(user, deducted)) out.insert(out.end(), deducted.begin(), deducted.end());
}
}  // namespace

std::optional<std::vector<ResourceCostDescription>> CostDescription::Deduct(LocalUser& user) const {
    std::vector<ResourceCostDescription> deducted;
    if (!TryDeduct(user, deducted)) return std::nullopt;
    return deducted;
}

bool CostDescription::TryAdd(const CostDescription* other) {
    if (other == nullptr || !IsSameType(*other)) return false;
    Add(*other);
    return true;
}

bool ResourceCostDescription::TryDeduct(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const {
    deductedCosts.clear();
    if (resourceItemDescription == nullptr || !user.TryRemoveItem(*resourceItemDescription, count)) return false;
    deductedCosts.push_back(*this);
    return true;
}

int ResourceCostDescription::GetOwnedCount(const LocalUser& user) const {
    return OwnedCount(user, resourceItemDescription);
}

void ResourceCostDescription::Refund(LocalUser& user) const {
    if (resourceItemDescription != nullptr) user.AddItem(*resourceItemDescription, count);
}

const ItemDescription* CashCostDescription::GetPaidCashItemDescription() {
    return FindItemDescription(PAID_CASH_CURRENCY_ID);
}

const ItemDescription* CashCostDescription::GetPromoCashItemDescription() {
    return FindItemDescription(PROMO_CASH_CURRENCY_ID);
}

std::vector<const ItemDescription*> CashCostDescription::GetDeductibleItems() const {
    return {GetPromoCashItemDescription(), GetPaidCashItemDescription()};
}

int CashCostDescription::GetOwnedCount(const LocalUser& user) const {
    return OwnedCount(user, GetPromoCashItemDescription()) + OwnedCount(user, GetPaidCashItemDescription());
}

bool CashCostDescription::TryDeduct(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const {
    deductedCosts.clear();
    const ItemDescription* promo = GetPromoCashItemDescription();
    const ItemDescription* paid = GetPaidCashItemDescription();
    const int p = OwnedCount(user, promo);
    const int q = OwnedCount(user, paid);
    if (static_cast<int64_t>(p) + q < count) return false;
    const int fromPromo = std::min(p, count);
    const int fromPaid = count - fromPromo;
    if (fromPromo > 0) DeductInto(ResourceCostDescription(promo, fromPromo), user, deductedCosts);
    if (fromPaid > 0) DeductInto(ResourceCostDescription(paid, fromPaid), user, deductedCosts);
    return true;
}

void CashCostDescription::Refund(LocalUser& user) const {
    if (const ItemDescription* promo = GetPromoCashItemDescription()) user.AddItem(*promo, count);
}

bool CostsDescription::CanAfford(const LocalUser& user) const {
    return std::all_of(resourceCosts.begin(), resourceCosts.end(), [&](const auto& c) { return c.CanAfford(user); }) &&
           std::all_of(cashCosts.begin(), cashCosts.end(), [&](const auto& c) { return c.CanAfford(user); });
}

bool CostsDescription::CanAffordAll(const LocalUser& user) const {
    // Each cost alone may be affordable while all of them together are not (two prices in one
    // currency); paying must then change nothing.
    std::unordered_map<const ItemDescription*, int64_t> needed;
    for (const auto& c : resourceCosts)
        if (c.resourceItemDescription != nullptr) needed[c.resourceItemDescription] += c.count;
    for (const auto& [description, count] : needed)
        if (user.GetItemCount(*description, false) < count) return false;
    int64_t cash = 0;
    for (const auto& c : cashCosts) cash += c.count;
    if (cash > 0) {
        const ItemDescription* promo = CashCostDescription::GetPromoCashItemDescription();
        const ItemDescription* paid = CashCostDescription::GetPaidCashItemDescription();
        int64_t available = 0;
        for (const ItemDescription* currency : {promo, paid}) {
            if (currency == nullptr) continue;
            const auto it = needed.find(currency);
            available += user.GetItemCount(*currency, false) - (it != needed.end() ? it->second : 0);
        }
        if (available < cash) return false;
    }
    return true;
}

bool CostsDescription::TryDeduct(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const {
    deductedCosts.clear();
    if (!CanAfford(user) || !CanAffordAll(user)) return false;
    for (const auto& c : resourceCosts) DeductInto(c, user, deductedCosts);
    for (const auto& c : cashCosts) DeductInto(c, user, deductedCosts);
    return true;
}

const CostDescription* CostsDescription::first() const {
    if (!resourceCosts.empty()) return &resourceCosts.front();
    if (!cashCosts.empty()) return &cashCosts.front();
    return nullptr;
}

}  // namespace brenmoor
