#include "data/items/TutorialItems.h"

#include <algorithm>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LevelDescription.h"

namespace brenmoor {

const LevelDescription* LevelTutorialDescription::levelDescription() const {
    if (tutorialLevelDescription == nullptr || !DescriptionDatabase::HasInstance()) return nullptr;
    // A link to a description of another class names no level.
    return dynamic_cast<const LevelDescription*>(DescriptionDatabase::instance().FindDescription(
        tutorialLevelDescription->id, engine::ClassOf<LevelDescription>()));
}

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
    if (n == nullptr) return;
    // The node's list replaces ours; a node without one leaves none completed.
    completedIds = n->completedIds ? *n->completedIds : std::vector<int32_t>{};
}

}  // namespace brenmoor
