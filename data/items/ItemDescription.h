#pragma once
// The description of anything the player can own: a description with a list of component
// descriptions, each adding one facet to the items it makes.
#include <memory>
#include <string>
#include <vector>

#include "data/descriptions/Description.h"
#include "data/items/ItemComponentDescription.h"

namespace brenmoor {

class LocalUser;
class CostsDescription;
class ResourceCostDescription;

class ItemDescription : public Description {
public:
    std::vector<std::unique_ptr<ItemComponentDescription>> componentDescriptions;

    virtual std::string tooltipTitle() const;
    virtual std::string tooltipDescription() const;
    // A new item of this description; descriptions of concrete items make their own class.
    virtual std::shared_ptr<BaseItem> CreateItem() const;
    virtual bool CreateIcon(engine::Transform& parent) const;
    virtual bool CreateSpriteIcon(engine::Transform& spriteIconContainer) const;
    // A sprite icon is preferred; the container that is not used is hidden.
    bool CreateIcon(engine::Transform& iconContainer, engine::Transform& spriteIconContainer) const;

    template <typename T>
    const T* FindComponentDescription() const {
        for (const auto& c : componentDescriptions)
            if (auto* t = dynamic_cast<const T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<const T*> FindComponentDescriptions() const {
        std::vector<const T*> result;
        for (const auto& c : componentDescriptions)
            if (auto* t = dynamic_cast<const T*>(c.get())) result.push_back(t);
        return result;
    }
    template <typename T>
    bool HasComponentDescription() const {
        return FindComponentDescription<T>() != nullptr;
    }

    bool IsPurchasable() const;
    bool IsFree() const;
    bool IsHidden() const;
    bool TryDeductCost(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const;
    bool CanAffordCost(const LocalUser& user) const;
    const CostsDescription* GetCosts() const;
    int GetNextComponentId() const;

    BRENMOOR_REFLECT(ItemDescription, Description, componentDescriptions)
};
BRENMOOR_REGISTER(ItemDescription)

// The item description with that id in the description database; none for an unknown id or a
// description of another class.
const ItemDescription* FindItemDescription(int32_t id);

}  // namespace brenmoor
