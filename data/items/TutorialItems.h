#pragma once
// The tutorial's record of completed tutorials.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/descriptions/Description.h"
#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"

namespace brenmoor {

class TutorialDescription : public Description {
public:
    BRENMOOR_REFLECT(TutorialDescription, Description)
};
BRENMOOR_REGISTER(TutorialDescription)

class TutorialStateItemNode : public ItemNode {
public:
    std::optional<std::vector<int32_t>> completedIds;
    BRENMOOR_REFLECT(TutorialStateItemNode, ItemNode, completedIds)
};
BRENMOOR_REGISTER(TutorialStateItemNode)

class TutorialStateItemDescription : public ItemDescription {
public:
    std::shared_ptr<BaseItem> CreateItem() const override;
    BRENMOOR_REFLECT(TutorialStateItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(TutorialStateItemDescription)

class TutorialStateItem : public BaseItem {
public:
    using BaseItem::BaseItem;
    std::vector<int32_t> completedIds;
    bool IsCompleted(const TutorialDescription* tutorial) const;

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;
};

}  // namespace brenmoor
