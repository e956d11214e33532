/*
 * Changes saved item nodes in place and turns them into live items and back; a node's id finds the
 * description, which makes the item that then reads the node.
 */
#include "data/saves/ItemNodeExtensions.h"

#include "data/items/BaseItem.h"
#include "data/items/ItemComponentDescription.h"
#include "data/items/ItemDescription.h"

namespace brenmoor {

bool ItemNodeExtensions::TryDeductCount(ItemNode& itemNode, int32_t count) {
    auto* stack = FindComponent<StackableComponentNode>(itemNode);
    // A negative count would enlarge the stack, so it is refused. From a stack of 5, taking 5
    // leaves 0, while taking 6 changes nothing.
    if (stack == nullptr || count < 0 || stack->count < count) return false;
    stack->count -= count;
    return true;
}

ItemComponentNode* ItemNodeExtensions::AddComponent(ItemNode& itemNode,
                                                    const ItemComponentDescription& itemComponentDescription) {
    if (!itemNode.components) itemNode.components.emplace();
    std::unique_ptr<ItemComponent> component = itemComponentDescription.CreateItemComponent();
    std::unique_ptr<JsonNode> written = component ? component->WriteSaveData() : nullptr;
    auto* componentNode = dynamic_cast<ItemComponentNode*>(written.get());
    // The list takes ownership only once the cast has succeeded. A node of another type is freed
    // with written, and the null appended in its place is passed over by FindComponent.
    if (componentNode != nullptr) written.release();
    itemNode.components->emplace_back(componentNode);
    return componentNode;
}

std::shared_ptr<BaseItem> ItemNodeExtensions::CreateItem(const ItemNode& itemNode) {
    const ItemDescription* description = FindItemDescription(itemNode.id);
    if (description == nullptr) throw SaveDataError("No item description with id " + std::to_string(itemNode.id));
    std::shared_ptr<BaseItem> item = description->CreateItem();
    item->ReadSaveData(itemNode);
    return item;
}

std::unique_ptr<ItemNode> ItemNodeExtensions::WriteNewItemNode(BaseItem& item, int32_t uid) {
    std::unique_ptr<ItemNode> node = item.WriteItemNode();
    // Only a negative uid is unregistered; the caller's uid then replaces whatever the item wrote
    // into the node.
    if (item.rawUid() < 0) UniqueIdCreator::UnregisterId(item.rawUid());
    node->uid = uid;
    return node;
}

}  // namespace brenmoor
