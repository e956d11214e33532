#include "data/items/MetaDescriptions.h"

namespace brenmoor {

std::vector<ItemNode*> IapDescription::ApplyRewards(LocalUserNode& userNode, IdPoolInt32& uidPool) const {
    return rewards.ApplyRewards(userNode, uidPool);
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
