#pragma once
// Operations on one saved item node: its components, its count, and the item it stands for.
#include <memory>
#include <stdexcept>

#include "data/items/ItemNodes.h"

namespace brenmoor {

class BaseItem;
class ItemComponentDescription;
class ItemDescription;

// A saved record that names no description, or lacks a part it must have. The offline backend
// reports it as the real backend reports corrupt data.
class SaveDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ItemNodeExtensions {
    template <class T>
    static T* FindComponent(const ItemNode& itemNode) {
        if (!itemNode.components) return nullptr;
        for (const auto& c : *itemNode.components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The stack's count, or 1 without a stack node.
    static int32_t GetCount(const ItemNode& itemNode) { return GetItemNodeCount(itemNode); }
    // False (nothing changed) without a stack node or when it holds fewer; the node stays at 0.
    static bool TryDeductCount(ItemNode& itemNode, int32_t count);
    // Appends the node the description's component writes (null when it writes none).
    static ItemComponentNode* AddComponent(ItemNode& itemNode,
                                           const ItemComponentDescription& itemComponentDescription);
    // A new item that has read the node; no owner, not stored. SaveDataError for an unknown id.
    static std::shared_ptr<BaseItem> CreateItem(const ItemNode& itemNode);
    // The node of a new item of the description with a uid of the caller's choosing; the item's
    // temporary id is given back.
    static std::unique_ptr<ItemNode> WriteNewItemNode(BaseItem& item, int32_t uid);
};

}  // namespace brenmoor
