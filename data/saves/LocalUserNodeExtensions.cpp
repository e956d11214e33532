#include "data/saves/LocalUserNodeExtensions.h"

#include <algorithm>
#include <map>

#include "data/items/BaseItem.h"
#include "data/items/Costs.h"
#include "data/items/ItemComponents.h"
#include "data/items/ItemDescription.h"

namespace brenmoor {

namespace {

using Items = std::vector<std::unique_ptr<ItemNode>>;

Items& ItemsOf(LocalUserNode& localUserNode) {
    if (!localUserNode.items) localUserNode.items.emplace();
    return *localUserNode.items;
}

const StackableComponentDescription* StackOf(int32_t itemDescriptionId) {
    const ItemDescription* d = FindItemDescription(itemDescriptionId);
    return d != nullptr ? d->FindComponentDescription<StackableComponentDescription>() : nullptr;
}

// Adds to a node's stack, staying within the description's maximum.
void AddToStack(StackableComponentNode& stack, const StackableComponentDescription* description, int64_t amount) {
    int64_t count = static_cast<int64_t>(stack.count) + amount;
    if (description != nullptr && description->maxCount >= 1) count = std::min<int64_t>(count, description->maxCount);
    stack.count = static_cast<int32_t>(std::clamp<int64_t>(count, 0, INT32_MAX));
}

int64_t UnitsHeld(const LocalUserNode& localUserNode, int32_t id) {
    int64_t units = 0;
    if (!localUserNode.items) return 0;
    for (const auto& n : *localUserNode.items)
        if (n && n->id == id) units += ItemNodeExtensions::GetCount(*n);
    return units;
}

}  // namespace

ItemNode* LocalUserNodeExtensions::FindItem(const LocalUserNode& localUserNode, int32_t itemDescriptionId) {
    if (!localUserNode.items) return nullptr;
    for (const auto& n : *localUserNode.items)
        if (n && n->id == itemDescriptionId) return n.get();
    return nullptr;
}

ItemNode* LocalUserNodeExtensions::FindItemByUid(const LocalUserNode& localUserNode, int32_t uid) {
    if (!localUserNode.items) return nullptr;
    for (const auto& n : *localUserNode.items)
        if (n && n->uid == uid) return n.get();
    return nullptr;
}

std::vector<ItemNode*> LocalUserNodeExtensions::FindItems(const LocalUserNode& localUserNode,
                                                          int32_t itemDescriptionId) {
    std::vector<ItemNode*> out;
    if (!localUserNode.items) return out;
    for (const auto& n : *localUserNode.items)
        if (n && n->id == itemDescriptionId) out.push_back(n.get());
    return out;
}

int32_t LocalUserNodeExtensions::GetItemCount(const LocalUserNode& localUserNode,
                                              const ItemDescription& itemDescription) {
    ItemNode* first = FindItem(localUserNode, itemDescription.id);
    if (first == nullptr) return 0;
    if (auto* stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(*first)) return stack->count;
    return static_cast<int32_t>(FindItems(localUserNode, itemDescription.id).size());
}

std::vector<ItemNode*> LocalUserNodeExtensions::AddItem(LocalUserNode& localUserNode,
                                                        const ItemDescription& itemDescription, IdPoolInt32& uidPool,
                                                        int32_t count) {
    std::vector<ItemNode*> received;
    if (count < 0) return received;
    const auto* stackDescription = itemDescription.FindComponentDescription<StackableComponentDescription>();
    if (stackDescription != nullptr) {
        if (ItemNode* existing = FindItem(localUserNode, itemDescription.id)) {
            if (auto* stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(*existing)) {
                AddToStack(*stack, stackDescription, count);
                received.push_back(existing);
                return received;
            }
        }
        std::shared_ptr<BaseItem> item = itemDescription.CreateItem();
        if (StackableComponent* stack = item->stackableComponent()) stack->count(count);
        received.push_back(AddItem(localUserNode, ItemNodeExtensions::WriteNewItemNode(*item, uidPool.BorrowId())));
        return received;
    }
    if (count == 0) return received;
    std::shared_ptr<BaseItem> item = itemDescription.CreateItem();
    for (int32_t i = 0; i < count; ++i)
        received.push_back(AddItem(localUserNode, ItemNodeExtensions::WriteNewItemNode(*item, uidPool.BorrowId())));
    return received;
}

ItemNode* LocalUserNodeExtensions::AddItem(LocalUserNode& localUserNode, std::unique_ptr<ItemNode> itemNode) {
    if (!itemNode) return nullptr;
    if (ItemNode* existing = FindItem(localUserNode, itemNode->id)) {
        if (auto* stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(*existing)) {
            AddToStack(*stack, StackOf(itemNode->id), ItemNodeExtensions::GetCount(*itemNode));
            return existing;
        }
    }
    Items& items = ItemsOf(localUserNode);
    items.push_back(std::move(itemNode));
    return items.back().get();
}

ItemNode* LocalUserNodeExtensions::AddItem(LocalUserNode& localUserNode, BaseItem& item) {
    return AddItem(localUserNode, item.WriteItemNode());
}

ItemNode* LocalUserNodeExtensions::FindOrCreateItem(LocalUserNode& localUserNode,
                                                    const ItemDescription& itemDescription, IdPoolInt32& uidPool) {
    if (ItemNode* found = FindItem(localUserNode, itemDescription.id)) return found;
    std::vector<ItemNode*> added = AddItem(localUserNode, itemDescription, uidPool, 1);
    return added.empty() ? nullptr : added.front();
}

bool LocalUserNodeExtensions::TryRemoveItem(LocalUserNode& localUserNode, const ItemDescription& itemDescription,
                                            int32_t removeCount) {
    if (removeCount < 0) return false;
    if (const auto* stackDescription = itemDescription.FindComponentDescription<StackableComponentDescription>()) {
        ItemNode* node = FindItem(localUserNode, itemDescription.id);
        if (node == nullptr) return false;
        auto* stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(*node);
        if (stack == nullptr || stack->count < removeCount) return false;
        stack->count -= removeCount;
        if (stack->count == 0 && !stackDescription->permanent) RemoveItem(localUserNode, node);
        return true;
    }
    std::vector<ItemNode*> nodes = FindItems(localUserNode, itemDescription.id);
    if (static_cast<int64_t>(nodes.size()) < removeCount) return false;
    for (int32_t i = 0; i < removeCount; ++i) RemoveItem(localUserNode, nodes[static_cast<size_t>(i)]);
    return true;
}

void LocalUserNodeExtensions::RemoveItem(LocalUserNode& localUserNode, const ItemNode* itemNode) {
    if (!localUserNode.items || itemNode == nullptr) return;
    auto& items = *localUserNode.items;
    const auto it = std::find_if(items.begin(), items.end(), [&](const auto& n) { return n.get() == itemNode; });
    if (it != items.end()) items.erase(it);
}

bool LocalUserNodeExtensions::RemoveItem(LocalUserNode& localUserNode, int32_t id, int32_t count) {
    if (count < 0 || UnitsHeld(localUserNode, id) < count) return false;
    if (!localUserNode.items) return true;
    const StackableComponentDescription* stackDescription = StackOf(id);
    const bool permanent = stackDescription != nullptr && stackDescription->permanent;
    auto& items = *localUserNode.items;
    std::vector<const ItemNode*> removed;
    int32_t taken = 0;
    for (auto it = items.rbegin(); it != items.rend() && taken < count; ++it) {
        ItemNode* node = it->get();
        if (node == nullptr || node->id != id) continue;
        if (auto* stack = ItemNodeExtensions::FindComponent<StackableComponentNode>(*node)) {
            const int32_t take = std::min(count - taken, stack->count);
            stack->count -= take;
            taken += take;
            if (stack->count > 0) break;
            if (!permanent) removed.push_back(node);
        } else {
            removed.push_back(node);
            ++taken;
        }
    }
    std::erase_if(items, [&](const std::unique_ptr<ItemNode>& n) {
        return std::find(removed.begin(), removed.end(), n.get()) != removed.end();
    });
    return true;
}

bool LocalUserNodeExtensions::CanAfford(const LocalUserNode& localUserNode, const CostsDescription& costs) {
    // Costs in one currency add up; cash is paid from what the resource costs leave.
    std::map<int32_t, int64_t> needed;
    for (const auto& c : costs.resourceCosts) {
        if (c.resourceItemDescription == nullptr || c.count < 0) return false;
        needed[c.resourceItemDescription->id] += c.count;
    }
    auto owned = [&](int32_t id) -> int64_t {
        const ItemDescription* d = FindItemDescription(id);
        return d != nullptr ? GetItemCount(localUserNode, *d) : 0;
    };
    for (const auto& [id, count] : needed)
        if (owned(id) < count) return false;
    int64_t cash = 0;
    for (const auto& c : costs.cashCosts) {
        if (c.count < 0) return false;
        cash += c.count;
    }
    if (cash == 0) return true;
    int64_t available = 0;
    for (int32_t currency : {CashCostDescription::PROMO_CASH_CURRENCY_ID, CashCostDescription::PAID_CASH_CURRENCY_ID}) {
        const auto it = needed.find(currency);
        available += owned(currency) - (it != needed.end() ? it->second : 0);
    }
    return available >= cash;
}

bool LocalUserNodeExtensions::DeductCosts(LocalUserNode& localUserNode, const CostsDescription& costs) {
    if (!CanAfford(localUserNode, costs)) return false;
    for (const auto& c : costs.resourceCosts) TryRemoveItem(localUserNode, *c.resourceItemDescription, c.count);
    for (const auto& c : costs.cashCosts) c.TryDeduct(localUserNode);
    return true;
}

bool LocalUserNodeExtensions::DeductItemCost(LocalUserNode& localUserNode, const ItemDescription& itemDescription) {
    const CostsDescription* costs = itemDescription.GetCosts();
    return costs == nullptr || DeductCosts(localUserNode, *costs);
}

void LocalUserNodeExtensions::AddRewards(LocalUserNode& localUserNode, const std::vector<const RewardNode*>& rewards,
                                         IdPoolInt32& uidPool) {
    std::vector<const ResourceRewardNode*> resources;
    for (const RewardNode* r : rewards)
        if (auto* resource = dynamic_cast<const ResourceRewardNode*>(r)) resources.push_back(resource);
    AddRewards(localUserNode, resources, uidPool);
}

void LocalUserNodeExtensions::AddRewards(LocalUserNode& localUserNode,
                                         const std::vector<const ResourceRewardNode*>& rewards, IdPoolInt32& uidPool) {
    for (const ResourceRewardNode* r : rewards) {
        if (r == nullptr) continue;
        const ItemDescription* d = FindItemDescription(r->id);
        if (d == nullptr) throw SaveDataError("No item description with id " + std::to_string(r->id));
        AddItem(localUserNode, *d, uidPool, r->count);
    }
}

// Cash from a saved user: promotional first, then paid; nothing when the total falls short.
bool CashCostDescription::TryDeduct(LocalUserNode& userNode) const {
    ItemNode* promo = LocalUserNodeExtensions::FindItem(userNode, PROMO_CASH_CURRENCY_ID);
    ItemNode* paid = LocalUserNodeExtensions::FindItem(userNode, PAID_CASH_CURRENCY_ID);
    // Only stacks can pay: a currency node without one holds nothing to deduct.
    auto stackCount = [](ItemNode* node) -> int64_t {
        auto* stack = node != nullptr ? ItemNodeExtensions::FindComponent<StackableComponentNode>(*node) : nullptr;
        return stack != nullptr ? stack->count : 0;
    };
    const int64_t p = stackCount(promo);
    const int64_t q = stackCount(paid);
    if (count < 0 || p + q < count) return false;
    const auto fromPromo = static_cast<int32_t>(std::min<int64_t>(p, count));
    const int32_t fromPaid = count - fromPromo;
    if (fromPromo > 0 && !ItemNodeExtensions::TryDeductCount(*promo, fromPromo)) return false;
    if (fromPaid > 0 && !ItemNodeExtensions::TryDeductCount(*paid, fromPaid)) return false;
    return true;
}

}  // namespace brenmoor
