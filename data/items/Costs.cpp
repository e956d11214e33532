/*
 * Checks, takes and gives back prices made of item counts and cash, where cash is spread over a
 * promo and a paid currency. A cost list is first merged into owned copies, resource costs ahead
 * of cash costs, and the list's operations mostly run over those copies. Deducting a whole list
 * depends on CanAffordAll passing first, because the costs are then taken one after another. Each
 * deduction reports the item counts it took as resource costs, so even a cash payment can be
 * traced to its currencies.
 */
#include "data/items/Costs.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/ItemDescription.h"
#include "data/items/LocalUser.h"

namespace brenmoor {

namespace {
int OwnedCount(const LocalUser& user, const ItemDescription* description) {
    return description != nullptr ? user.GetItemCount(*description, false) : 0;
}

int32_t AddCostsSaturating(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Merges the entries of one list: each entry becomes a copy holding the sum of every later
// entry of its kind, which are dropped; first occurrences keep their order.
template <class T>
void AppendFlattened(std::vector<T> list, std::vector<std::unique_ptr<CostDescription>>& out) {
    // The list arrives by value, so merging changes only this copy; the clones pushed below
    // outlive it and belong to the caller.
    CostsDescription::Flatten(list);
    for (const T& cost : list) out.push_back(cost.Clone());
}
}  // namespace

bool CostDescription::TryDeduct(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const {
    deductedCosts.clear();
    // Deduct has no failure result beyond an empty list, so affordability is settled before it
    // runs.
    if (!CanAfford(user)) return false;
    deductedCosts = Deduct(user);
    return true;
}

bool CostDescription::TryAdd(const CostDescription* other) {
    // Add looks only at the other cost's count, so without this check amounts of different
    // resources would be summed together.
    if (other == nullptr || !IsSameType(*other)) return false;
    Add(*other);
    return true;
}

bool ResourceCostDescription::TryDeduct(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const {
    deductedCosts.clear();
    if (resourceItemDescription == nullptr || count < 0) return false;
    // The removal itself decides whether the user can pay. A count of 0 skips it and still
    // succeeds, recording a zero cost.
    if (count > 0 && !user.TryRemoveItem(*resourceItemDescription, count)) return false;
    deductedCosts.push_back(*this);
    return true;
}

int ResourceCostDescription::GetOwnedCount(const LocalUser& user) const {
    return OwnedCount(user, resourceItemDescription);
}

std::vector<ResourceCostDescription> ResourceCostDescription::Deduct(LocalUser& user) const {
    std::vector<ResourceCostDescription> deducted;
    // The result can be ignored because a failed attempt leaves the list empty.
    TryDeduct(user, deducted);
    return deducted;
}

void ResourceCostDescription::Refund(LocalUser& user) const {
    if (resourceItemDescription != nullptr && count > 0) user.AddItem(*resourceItemDescription, count);
}

bool ResourceCostDescription::IsSameType(const CostDescription& other) const {
    // The base comparison has to come first, since the static_cast relies on the other cost being
    // a resource cost too.
    return CostDescription::IsSameType(other) &&
           static_cast<const ResourceCostDescription&>(other).resourceItemDescription == resourceItemDescription;
}

void ResourceCostDescription::Add(const CostDescription& other) { count = AddCostsSaturating(count, other.GetCount()); }

const ItemDescription* CashCostDescription::GetPaidCashItemDescription() {
    return FindItemDescription(PAID_CASH_CURRENCY_ID);
}

const ItemDescription* CashCostDescription::GetPromoCashItemDescription() {
    return FindItemDescription(PROMO_CASH_CURRENCY_ID);
}

void CashCostDescription::CreateIcon(engine::Transform& parent) const {
    if (const ItemDescription* gems = GetPromoCashItemDescription()) gems->CreateIcon(parent);
}

std::vector<const ItemDescription*> CashCostDescription::GetDeductibleItems() const {
    // Same order as Deduct spends them: promo before paid.
    return {GetPromoCashItemDescription(), GetPaidCashItemDescription()};
}

int CashCostDescription::GetOwnedCount(const LocalUser& user) const {
    return AddCostsSaturating(OwnedCount(user, GetPromoCashItemDescription()),
                         OwnedCount(user, GetPaidCashItemDescription()));
}

std::vector<ResourceCostDescription> CashCostDescription::Deduct(LocalUser& user) const {
    std::vector<ResourceCostDescription> deducted;
    if (count <= 0) return deducted;
    const ItemDescription* promo = GetPromoCashItemDescription();
    const ItemDescription* paid = GetPaidCashItemDescription();
    const int p = OwnedCount(user, promo);
    const int q = OwnedCount(user, paid);
    // The total is checked before either stack is touched, and in 64 bits so that two large stacks
    // cannot overflow.
    if (static_cast<int64_t>(p) + q < count) return deducted;
    // Promo cash goes first and paid cash covers the rest: with 30 promo and 50 paid, a cost of 60
    // takes 30 from each. A negative promo stack contributes nothing.
    const int fromPromo = std::min(std::max(p, 0), count);
    const int fromPaid = count - fromPromo;
    for (const auto& [currency, amount] : {std::pair{promo, fromPromo}, std::pair{paid, fromPaid}}) {
        // Also keeps a missing currency out of the deduction, since it counts as 0 owned and so
        // gets no share.
        if (amount <= 0) continue;
        std::vector<ResourceCostDescription> taken;
        if (ResourceCostDescription(currency, amount).TryDeduct(user, taken))
            deducted.insert(deducted.end(), taken.begin(), taken.end());
    }
    return deducted;
}

void CashCostDescription::Refund(LocalUser& user) const {
    // The whole count returns as promo cash, whichever stacks paid. Refunding the records returned
    // by Deduct restores each currency separately.
    if (const ItemDescription* promo = GetPromoCashItemDescription(); promo != nullptr && count > 0)
        user.AddItem(*promo, count);
}

void CashCostDescription::Add(const CostDescription& other) { count = AddCostsSaturating(count, other.GetCount()); }

std::vector<std::unique_ptr<CostDescription>> CostsDescription::costs() const {
    std::vector<std::unique_ptr<CostDescription>> out;
    // Flattened copies: the configured lists stay as they were.
    AppendFlattened(resourceCosts, out);
    // Cash must follow resources. With 100 promo and 50 paid, a resource cost of 50 promo and a
    // cash cost of 80 both fit: 50 promo go first, then 50 promo and 30 paid. Cash first would
    // leave only 20 promo for the resource cost.
    AppendFlattened(cashCosts, out);
    return out;
}

// Counts merged costs: entries of 10 and 5 of one resource plus one cash entry give 2.
int CostsDescription::count() const { return static_cast<int>(costs().size()); }

std::unique_ptr<CostDescription> CostsDescription::first() const {
    std::vector<std::unique_ptr<CostDescription>> all = costs();
    return all.empty() ? nullptr : std::move(all.front());
}

bool CostsDescription::CanAfford(const LocalUser& user) const {
    const std::vector<std::unique_ptr<CostDescription>> all = costs();
    // Tests each merged cost on its own, so two costs drawing on the same stack can both pass;
    // CanAffordAll covers that case.
    return std::all_of(all.begin(), all.end(), [&](const auto& c) { return c->CanAfford(user); });
}

bool CostsDescription::CanAffordAll(const LocalUser& user) const {
    if (!CanAfford(user)) return false;
    // The same whole-cost rule as the device's validation service, so that the client never
    // gives itself what the save will not pay for: a broken cost (no resource, a negative
    // count) is never paid, the counts of one resource add up without saturating, and a
    // resource cost in a cash item and a cash cost draw on the same stacks.
    std::map<const ItemDescription*, int64_t> needed;
    for (const auto& r : resourceCosts) {
        if (r.resourceItemDescription == nullptr || r.count < 0) return false;
        needed[r.resourceItemDescription] += r.count;
    }
    for (const auto& [resource, count] : needed)
        if (user.GetItemCount(*resource, false) < count) return false;
    int64_t cash = 0;
    for (const auto& c : cashCosts) {
        if (c.count < 0) return false;
        cash += c.count;
    }
    if (cash == 0) return true;
    int64_t available = 0;
    for (const ItemDescription* currency :
         {CashCostDescription::GetPromoCashItemDescription(), CashCostDescription::GetPaidCashItemDescription()}) {
        if (currency == nullptr) continue;
        const auto it = needed.find(currency);
        // Cash may use only what the resource costs leave. With 100 promo and 20 paid, a resource
        // cost of 50 promo leaves 70, so a cash cost of 80 fails although each cost passes alone.
        // The loop over needed has already ensured that the difference is not negative.
        available += user.GetItemCount(*currency, false) - (it != needed.end() ? it->second : 0);
    }
    return available >= cash;
}

bool CostsDescription::TryDeduct(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const {
    deductedCosts.clear();
    // Nothing below rolls back a partial payment, so the whole list must be known to be payable
    // before the first deduction.
    if (!CanAffordAll(user)) return false;
    for (const auto& cost : costs()) {
        std::vector<ResourceCostDescription> taken = cost->Deduct(user);
        deductedCosts.insert(deductedCosts.end(), taken.begin(), taken.end());
    }
    return true;
}

void CostsDescription::Refund(LocalUser& user) const {
    for (const auto& cost : costs()) cost->Refund(user);
}

const ResourceCostDescription* CostsDescription::FindResourceCost(int32_t resourceId) const {
    // Searches the configured entries, not the merged ones, so a resource listed twice yields only
    // the first entry's count. The pointer refers into this object's own list and is invalidated
    // if that list reallocates.
    for (const ResourceCostDescription& c : resourceCosts)
        if (c.resourceItemDescription != nullptr && c.resourceItemDescription->id == resourceId) return &c;
    return nullptr;
}

void ResourceCostDescription::CreateIcon(engine::Transform& parent) const {
    if (resourceItemDescription != nullptr) resourceItemDescription->CreateIcon(parent);
}

}  // namespace brenmoor
