#include "data/items/TutorialItems.h"

#include <algorithm>

namespace brenmoor {

std::shared_ptr<BaseItem> TutorialStateItemDescription::CreateItem() const {
    return std::make_shared<TutorialStateItem>(this);
}

bool TutorialStateItem::IsCompleted(const TutorialDescription* tutorial) const {
    return tutorial != nullptr &&
           std::find(completedIds.begin(), completedIds.end(), tutorial->id) != completedIds.end();
}

std::unique_ptr<ItemNode> TutorialStateItem::WriteSaveDataImpl() {
    auto node = std::make_unique<TutorialStateItemNode>();
    node->completedIds = completedIds;
    return node;
}

void TutorialStateItem::ReadSaveDataImpl(const ItemNode& node) {
    auto* n = dynamic_cast<const TutorialStateItemNode*>(&node);
    if (n != nullptr && n->completedIds) completedIds = *n->completedIds;
}

}  // namespace brenmoor
