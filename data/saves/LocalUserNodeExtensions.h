#pragma once
// Edits of a saved user record, the way the backend changes it: item nodes found, added,
// stacked and removed, costs deducted and resource rewards applied. Item nodes keep their
// array order; removals keep the order of the rest.
#include <functional>
#include <memory>
#include <vector>

#include "core/collections/IdPool.h"
#include "data/items/ItemNodes.h"
#include "data/items/RewardNodes.h"
#include "data/saves/ItemNodeExtensions.h"

namespace brenmoor {

class BaseItem;
class CostsDescription;
class ItemDescription;

struct LocalUserNodeExtensions {
    // ---- lookups (array order, first match) ----
    static ItemNode* FindItem(const LocalUserNode& localUserNode, int32_t itemDescriptionId);
    template <class T>
    static T* FindItem(const LocalUserNode& localUserNode) {
        return FindItem<T>(localUserNode, [](const T&) { return true; });
    }
    template <class T>
    static T* FindItem(const LocalUserNode& localUserNode, const std::function<bool(const T&)>& matchItem) {
        if (!localUserNode.items) return nullptr;
        for (const auto& n : *localUserNode.items)
            if (auto* t = dynamic_cast<T*>(n.get()); t && matchItem(*t)) return t;
        return nullptr;
    }
    static ItemNode* FindItemByUid(const LocalUserNode& localUserNode, int32_t uid);
    static std::vector<ItemNode*> FindItems(const LocalUserNode& localUserNode, int32_t itemDescriptionId);
    template <class T>
    static std::vector<T*> FindItems(const LocalUserNode& localUserNode) {
        std::vector<T*> out;
        if (!localUserNode.items) return out;
        for (const auto& n : *localUserNode.items)
            if (auto* t = dynamic_cast<T*>(n.get())) out.push_back(t);
        return out;
    }
    template <class T>
    static T* FindItemComponent(const LocalUserNode&, const ItemNode* itemNode) {
        return itemNode != nullptr ? ItemNodeExtensions::FindComponent<T>(*itemNode) : nullptr;
    }
    template <class T>
    static T* FindItemComponent(const LocalUserNode& localUserNode, int32_t itemDescriptionId) {
        return FindItemComponent<T>(localUserNode, FindItem(localUserNode, itemDescriptionId));
    }
    // 0 without a node; the first node's stack count, or the number of nodes without a stack.
    static int32_t GetItemCount(const LocalUserNode& localUserNode, const ItemDescription& itemDescription);

    // ---- changes ----
    // The nodes that received the amount. A stackable description keeps one node (its count
    // within the description's maximum); others get one node per unit, each with its own uid.
    // Nothing for a negative count.
    static std::vector<ItemNode*> AddItem(LocalUserNode& localUserNode, const ItemDescription& itemDescription,
                                          IdPoolInt32& uidPool, int32_t count);
    // Merges the node's count into an existing stack of its id (within the maximum), otherwise
    // appends it. Answers the node that holds the amount.
    static ItemNode* AddItem(LocalUserNode& localUserNode, std::unique_ptr<ItemNode> itemNode);
    static ItemNode* AddItem(LocalUserNode& localUserNode, BaseItem& item);
    static ItemNode* FindOrCreateItem(LocalUserNode& localUserNode, const ItemDescription& itemDescription,
                                      IdPoolInt32& uidPool);
    template <class T>
    static T* FindOrCreateItem(LocalUserNode& localUserNode, const ItemDescription& itemDescription,
                               IdPoolInt32& uidPool) {
        return dynamic_cast<T*>(FindOrCreateItem(localUserNode, itemDescription, uidPool));
    }
    // All or nothing: false (nothing changed) when fewer are held.
    static bool TryRemoveItem(LocalUserNode& localUserNode, const ItemDescription& itemDescription,
                              int32_t removeCount);
    // Removes the first occurrence of that node.
    static void RemoveItem(LocalUserNode& localUserNode, const ItemNode* itemNode);
    // Removes `count` units of the id spread over several nodes, newest first. All or nothing:
    // false (nothing changed) when fewer units are held.
    static bool RemoveItem(LocalUserNode& localUserNode, int32_t id, int32_t count);
    template <class T>
    static void RemoveItems(LocalUserNode& localUserNode, const std::function<bool(const T&)>& matchItem) {
        if (!localUserNode.items) return;
        auto& items = *localUserNode.items;
        std::erase_if(items, [&](const std::unique_ptr<ItemNode>& n) {
            auto* t = dynamic_cast<T*>(n.get());
            return t != nullptr && matchItem(*t);
        });
    }
    // All or nothing: false (nothing changed) when the costs cannot all be paid together.
    static bool DeductCosts(LocalUserNode& localUserNode, const CostsDescription& costs);
    // The description's price; true (nothing to pay) without a price.
    static bool DeductItemCost(LocalUserNode& localUserNode, const ItemDescription& itemDescription);
    // Resource rewards in order; other reward nodes are ignored here.
    static void AddRewards(LocalUserNode& localUserNode, const std::vector<const RewardNode*>& rewards,
                           IdPoolInt32& uidPool);
    static void AddRewards(LocalUserNode& localUserNode, const std::vector<const ResourceRewardNode*>& rewards,
                           IdPoolInt32& uidPool);
    // Whether the user record can pay every cost together.
    static bool CanAfford(const LocalUserNode& localUserNode, const CostsDescription& costs);
};

}  // namespace brenmoor
