#include "data/items/MetaDescriptions.h"

namespace brenmoor {

std::vector<ItemNode*> IapDescription::ApplyRewards(LocalUserNode& userNode, IdPoolInt32& uidPool) const {
    return rewards.ApplyRewards(userNode, uidPool);
}

const SnakeMasteryLevelDescription* SnakeMasteryComponentDescription::GetLevelDescription(int32_t level) const {
    for (const SnakeMasteryLevelDescription& l : levels)
        if (l.level == level) return &l;
    return nullptr;
}

bool SnakeMasteryComponentDescription::HasResourceReward(int32_t itemId) const {
    for (const SnakeMasteryLevelDescription& l : levels)
        if (l.rewards.FindResourceReward(itemId) != nullptr) return true;
    return false;
}

std::unique_ptr<ItemNode> BattlePassItem::WriteSaveDataImpl() {
    auto node = std::make_unique<BattlePassItemNode>();
    node->level = level;
    return node;
}

void BattlePassItem::ReadSaveDataImpl(const ItemNode& node) {
    if (auto* n = dynamic_cast<const BattlePassItemNode*>(&node)) level = n->level;
}

}  // namespace brenmoor
