#pragma once
// Prices: a resource cost (units of an item), a cash cost (premium cash, promotional first),
// a list of both, and the item component that holds an item's price.
#include <cstdint>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "data/items/ItemComponentDescription.h"
#include "data/items/ItemDescription.h"

namespace brenmoor {

class ItemDescription;
class LocalUser;
class LocalUserNode;
class ResourceCostDescription;

class CostDescription {
public:
    virtual ~CostDescription() = default;
    virtual bool TryDeduct(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const = 0;
    virtual void CreateIcon(engine::Transform&) const {}
    virtual int GetCount() const { return 1; }
    virtual bool CanAfford(const LocalUser& user) const { return GetOwnedCount(user) >= GetCount(); }
    virtual bool IsSameType(const CostDescription& other) const { return typeid(*this) == typeid(other); }
    virtual void Add(const CostDescription& other) = 0;
    virtual int GetOwnedCount(const LocalUser& user) const = 0;
    // The deducted resource costs, or none when the user cannot pay.
    virtual std::optional<std::vector<ResourceCostDescription>> Deduct(LocalUser& user) const;
    virtual void Refund(LocalUser& user) const = 0;
    virtual std::unique_ptr<CostDescription> Clone() const = 0;
    bool TryAdd(const CostDescription* other);
};

class ResourceCostDescription : public CostDescription {
public:
    ResourceCostDescription() = default;
    ResourceCostDescription(const ItemDescription* resourceItemDescription, int32_t count)
        : resourceItemDescription(resourceItemDescription), count(count) {}

    const ItemDescription* resourceItemDescription = nullptr;
    int32_t count = 0;

    bool TryDeduct(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const override;
    int GetCount() const override { return count; }
    void Add(const CostDescription& other) override { count += other.GetCount(); }
    int GetOwnedCount(const LocalUser& user) const override;
    void Refund(LocalUser& user) const override;
    std::unique_ptr<CostDescription> Clone() const override { return std::make_unique<ResourceCostDescription>(*this); }

    BRENMOOR_STRUCT(ResourceCostDescription, resourceItemDescription, count)
};

class CashCostDescription : public CostDescription {
public:
    static constexpr int PAID_CASH_CURRENCY_ID = 10029;
    static constexpr int PROMO_CASH_CURRENCY_ID = 10030;

    int32_t count = 0;

    bool TryDeduct(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const override;
    int GetCount() const override { return count; }
    void Add(const CostDescription& other) override { count += other.GetCount(); }
    int GetOwnedCount(const LocalUser& user) const override;
    // The same split on a saved user's cash nodes; false (nothing deducted) when short.
    bool TryDeduct(LocalUserNode& userNode) const;
    // Gives back promotional cash, whatever was spent.
    void Refund(LocalUser& user) const override;
    std::unique_ptr<CostDescription> Clone() const override { return std::make_unique<CashCostDescription>(*this); }
    std::vector<const ItemDescription*> GetDeductibleItems() const;
    static const ItemDescription* GetPaidCashItemDescription();
    static const ItemDescription* GetPromoCashItemDescription();

    BRENMOOR_STRUCT(CashCostDescription, count)
};

class CostsDescription {
public:
    std::vector<ResourceCostDescription> resourceCosts;
    std::vector<CashCostDescription> cashCosts;

    bool CanAfford(const LocalUser& user) const;
    // Whether the user can pay every cost together (costs in one currency add up).
    bool CanAffordAll(const LocalUser& user) const;
    // All or nothing: deducts every cost and hands back the deducted resource costs.
    bool TryDeduct(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const;
    const CostDescription* first() const;

    BRENMOOR_STRUCT(CostsDescription, resourceCosts, cashCosts)
};

class ItemCostComponentDescription : public ItemComponentDescription {
public:
    CostsDescription costs;
    bool TryDeduct(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const {
        return costs.TryDeduct(user, deductedCosts);
    }

    BRENMOOR_REFLECT(ItemCostComponentDescription, ItemComponentDescription, costs)
};
BRENMOOR_REGISTER(ItemCostComponentDescription)

}  // namespace brenmoor
