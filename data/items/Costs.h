#pragma once
// Prices: a resource cost (units of an item), a cash cost (premium cash, promotional first),
// a list of both, and the item component that holds an item's price.
#include <cstddef>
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
    // When the user can afford it: `deductedCosts` := what Deduct took, true. Otherwise the
    // list is left empty and nothing is taken.
    virtual bool TryDeduct(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const;
    virtual void CreateIcon(engine::Transform&) const {}
    virtual int GetCount() const { return 1; }
    virtual bool CanAfford(const LocalUser& user) const { return GetOwnedCount(user) >= GetCount(); }
    virtual int GetOwnedCount(const LocalUser& user) const = 0;
    // Takes the price; the resource costs actually taken (so that refunding them gives back
    // exactly that, never more).
    virtual std::vector<ResourceCostDescription> Deduct(LocalUser& user) const = 0;
    // Gives the configured price back.
    virtual void Refund(LocalUser& user) const = 0;
    virtual std::unique_ptr<CostDescription> Clone() const = 0;
    // Merges a cost of the same kind into this one.
    bool TryAdd(const CostDescription* other);

protected:
    virtual bool IsSameType(const CostDescription& other) const { return typeid(*this) == typeid(other); }
    virtual void Add(const CostDescription& other) = 0;
};

// Something whose price can take these item descriptions.
class IItemsDeductible {
public:
    virtual ~IItemsDeductible() = default;
    virtual std::vector<const ItemDescription*> GetDeductibleItems() const = 0;
};

class ResourceCostDescription : public CostDescription, public IItemsDeductible {
public:
    ResourceCostDescription() = default;
    ResourceCostDescription(const ItemDescription* resourceItemDescription, int32_t count)
        : count(count), resourceItemDescription(resourceItemDescription) {}

    int32_t count = 0;
    const ItemDescription* resourceItemDescription = nullptr;

    // All or nothing: the user's removal takes the whole count or nothing.
    bool TryDeduct(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const override;
    // The resource's own icon.
    void CreateIcon(engine::Transform& parent) const override;
    int GetCount() const override { return count; }
    int GetOwnedCount(const LocalUser& user) const override;
    // Empty when the removal failed: nothing was taken.
    std::vector<ResourceCostDescription> Deduct(LocalUser& user) const override;
    void Refund(LocalUser& user) const override;
    std::unique_ptr<CostDescription> Clone() const override { return std::make_unique<ResourceCostDescription>(*this); }
    std::vector<const ItemDescription*> GetDeductibleItems() const override { return {resourceItemDescription}; }

    BRENMOOR_STRUCT(ResourceCostDescription, count, resourceItemDescription)

protected:
    bool IsSameType(const CostDescription& other) const override;
    void Add(const CostDescription& other) override;
};

// Premium cash: affordable against promotional (10030) plus paid (10029) cash, spent from the
// promotional cash first.
class CashCostDescription : public CostDescription, public IItemsDeductible {
public:
    static constexpr int PAID_CASH_CURRENCY_ID = 10029;
    static constexpr int PROMO_CASH_CURRENCY_ID = 10030;

    CashCostDescription() = default;
    explicit CashCostDescription(int32_t count) : count(count) {}

    int32_t count = 0;

    // The promotional gems' icon.
    void CreateIcon(engine::Transform& parent) const override;
    int GetCount() const override { return count; }
    int GetOwnedCount(const LocalUser& user) const override;
    // One resource cost per cash item actually taken, promotional first.
    std::vector<ResourceCostDescription> Deduct(LocalUser& user) const override;
    // The same split on a saved user's cash nodes; false (nothing deducted) when short.
    bool TryDeduct(LocalUserNode& userNode) const;
    using CostDescription::TryDeduct;
    // Gives back promotional cash, whatever was spent.
    void Refund(LocalUser& user) const override;
    std::unique_ptr<CostDescription> Clone() const override { return std::make_unique<CashCostDescription>(*this); }
    std::vector<const ItemDescription*> GetDeductibleItems() const override;
    static const ItemDescription* GetPaidCashItemDescription();
    static const ItemDescription* GetPromoCashItemDescription();

    BRENMOOR_STRUCT(CashCostDescription, count)

protected:
    void Add(const CostDescription& other) override;
};

class CostsDescription {
public:
    std::vector<ResourceCostDescription> resourceCosts;
    std::vector<CashCostDescription> cashCosts;

    // The costs as they are charged: costs of one kind (one resource item; all cash) merged
    // into a copy of the first with the summed count, resource costs first, each list in order.
    // The configured entries are never changed.
    std::vector<std::unique_ptr<CostDescription>> costs() const;
    int count() const;
    // The first merged cost, or none.
    std::unique_ptr<CostDescription> first() const;
    // Every merged cost is affordable on its own (an empty list is).
    bool CanAfford(const LocalUser& user) const;
    // ... and all of them together, by the device's validation service's rule: a resource cost
    // in a cash item and a cash cost draw on the same stacks, and a broken cost (no resource,
    // a negative count) is never affordable. Paying needs this.
    bool CanAffordAll(const LocalUser& user) const;
    // Checks every cost first; only when all are affordable takes them in order. The
    // concatenated deducted lists, or nothing taken and an empty list.
    bool TryDeduct(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const;
    // Gives the configured (merged) prices back, in order.
    void Refund(LocalUser& user) const;
    const ResourceCostDescription* FindResourceCost(int32_t resourceId) const;

    // Merges, in place, the costs of one kind into the first of them with the summed count:
    // each kind keeps its first position, later ones go. Every entry left is a fresh copy, so
    // objects the list was copied from keep their counts.
    template <class T>
    static void Flatten(std::vector<T>& list) {
        if (list.size() < 2) return;
        for (size_t index = 0; index < list.size(); ++index) {
            T merged = list[index];
            for (size_t later = list.size() - 1; later > index; --later)
                if (merged.TryAdd(&list[later])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(later));
            list[index] = std::move(merged);
        }
    }

    BRENMOOR_STRUCT(CostsDescription, resourceCosts, cashCosts)
};

class ItemCostComponentDescription : public ItemComponentDescription {
public:
    CostsDescription costs;
    bool TryDeduct(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const {
        return costs.TryDeduct(user, deductedCosts);
    }
    bool CanAfford(const LocalUser& user) const { return costs.CanAfford(user); }

    BRENMOOR_REFLECT(ItemCostComponentDescription, ItemComponentDescription, costs)
};
BRENMOOR_REGISTER(ItemCostComponentDescription)

}  // namespace brenmoor
