#include "data/items/Costs.h"

#include <algorithm>
#include <unordered_map>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/ItemDescription.h"
#include "data/items/LocalUser.h"

namespace brenmoor {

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
    return resourceItemDescription != nullptr ? user.GetItemCount(*resourceItemDescription, false) : 0;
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
    const ItemDescription* promo = GetPromoCashItemDescription();
    const ItemDescription* paid = GetPaidCashItemDescription();
    return (promo != nullptr ? user.GetItemCount(*promo, false) : 0) +
           (paid != nullptr ? user.GetItemCount(*paid, false) : 0);
}

bool CashCostDescription::TryDeduct(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const {
    deductedCosts.clear();
    const ItemDescription* promo = GetPromoCashItemDescription();
    const ItemDescription* paid = GetPaidCashItemDescription();
    const int p = promo != nullptr ? user.GetItemCount(*promo, false) : 0;
    const int q = paid != nullptr ? user.GetItemCount(*paid, false) : 0;
    if (static_cast<int64_t>(p) + q < count) return false;
    const int fromPromo = std::min(p, count);
    const int fromPaid = count - fromPromo;
    std::vector<ResourceCostDescription> one;
    if (fromPromo > 0 && ResourceCostDescription(promo, fromPromo).TryDeduct(user, one))
        deductedCosts.insert(deductedCosts.end(), one.begin(), one.end());
    if (fromPaid > 0 && ResourceCostDescription(paid, fromPaid).TryDeduct(user, one))
        deductedCosts.insert(deductedCosts.end(), one.begin(), one.end());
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
    std::vector<ResourceCostDescription> one;
    for (const auto& c : resourceCosts)
        if (c.TryDeduct(user, one)) deductedCosts.insert(deductedCosts.end(), one.begin(), one.end());
    for (const auto& c : cashCosts)
        if (c.TryDeduct(user, one)) deductedCosts.insert(deductedCosts.end(), one.begin(), one.end());
    return true;
}

const CostDescription* CostsDescription::first() const {
    if (!resourceCosts.empty()) return &resourceCosts.front();
    if (!cashCosts.empty()) return &cashCosts.front();
    return nullptr;
}

}  // namespace brenmoor
