/*
 * Holds a user's items and keeps the list and its two indexes in step. The list owns the items;
 * one index maps an item's address to its place in the list, the other maps a description id to
 * its items. StoreItem and Remove change all three together, and other changes of membership go
 * through them, apart from the clearing at the start of a load. The adding methods raise
 * AddItemEvent once the items are in place, while ReadSaveData rebuilds the set without events.
 */
#include "data/items/LocalUser.h"

#include <algorithm>
#include <atomic>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/ItemComponents.h"
#include "data/items/ItemNodes.h"
#include "data/items/LiveLocalUsers.h"
#include "engine/Log.h"

namespace brenmoor {

// Lets IndexSetView hand out a reference for an id nobody owns; begin and end then come from the
// same vector, as comparing them requires.
const std::vector<BaseItem*> LocalUser::kEmptySet;

namespace {
// Sets a sum that may pass the 32-bit range; the setter then clamps to the stack's own limits.
// The count the stack took.
int SetStackCount(StackableComponent& stack, int64_t wanted) {
    // Clamping has to come before the narrowing cast: 2,000,000,000 plus 500,000,000 becomes
    // 2,147,483,647 here, where a bare cast would wrap to a negative count.
    stack.count(static_cast<int32_t>(std::clamp<int64_t>(wanted, INT32_MIN, INT32_MAX)));
    return stack.count();
}
}  // namespace

namespace {
// Atomic, so users may be created, destroyed and counted on different threads.
std::atomic<int> liveLocalUserCount{0};
}  // namespace

int LiveLocalUsers() { return liveLocalUserCount.load(); }

// Copying is deleted in the class, so this constructor and the destructor pair up exactly and the
// count can't drift.
LocalUser::LocalUser() { ++liveLocalUserCount; }
LocalUser::~LocalUser() { --liveLocalUserCount; }

bool LocalUser::HasItem(const Description& description) const { return HasItem(description.id); }

// The result stays valid until the id's last item is removed or a load clears the index; adding or
// removing items may still invalidate iterators into the vector.
const std::vector<BaseItem*>* LocalUser::FindIndexSet(int id) const {
    auto it = itemsById_.find(id);
    return it == itemsById_.end() ? nullptr : &it->second;
}

// With several items of one description, the one stored earliest among those still owned is
// returned.
BaseItem* LocalUser::FindItem(int itemDescriptionId) const {
    const std::vector<BaseItem*>* set = FindIndexSet(itemDescriptionId);
    return set != nullptr && !set->empty() ? set->front() : nullptr;
}

// The pointer serves only as a lookup key and isn't dereferenced.
LocalUser::ItemPtr LocalUser::SharedItem(const BaseItem* item) const {
    auto it = itemPositions_.find(item);
    return it == itemPositions_.end() ? nullptr : *it->second;
}

int LocalUser::GetItemCount(const ItemDescription& itemDescription, bool includeLinkedItems) const {
    int count = 0;
    if (includeLinkedItems) {
        if (const auto* link = itemDescription.FindComponentDescription<LinkedItemComponentDescription>();
            link != nullptr && link->linkedItemDescription != nullptr) {
            // Passing false limits the count to one link, so descriptions that link to each other
            // can't recurse endlessly. Owning 3 of this item and a linked stack of 40 gives 43.
            count = GetItemCount(*link->linkedItemDescription, false);
        }
    }
    const std::vector<BaseItem*>* set = FindIndexSet(itemDescription.id);
    if (set == nullptr || set->empty()) return count;
    // Separate items count one each; a stackable description has a single item, whose own count is
    // the amount.
    if (!itemDescription.HasComponentDescription<StackableComponentDescription>())
        return count + static_cast<int>(set->size());
    return count + set->front()->GetCount();
}

void LocalUser::StoreItem(const ItemPtr& item) {
    if (itemPositions_.count(item.get()) > 0) return;
    // Indexed under its own description's id, the id Remove looks it up by.
    itemsById_[item->itemDescription()->id].push_back(item.get());
    items_.push_back(item);
    // Stored iterators stay valid while other elements come and go because this is a std::list; a
    // vector would break them. They give Remove its place in the list without a search.
    itemPositions_.emplace(item.get(), std::prev(items_.end()));
}

// Takes the item out of the list and both indexes but leaves its uid registered; TryRemoveItem
// handles that. An item this user doesn't own returns false before it is dereferenced.
bool LocalUser::Remove(BaseItem* item) {
    auto position = itemPositions_.find(item);
    if (position == itemPositions_.end()) return false;
    // Keep the item alive until it is out of both indexes; callers may hold only a raw pointer.
    ItemPtr keep = *position->second;
    items_.erase(position->second);
    itemPositions_.erase(position);
    const int id = item->itemDescription() != nullptr ? item->itemDescription()->id : 0;
    auto set = itemsById_.find(id);
    if (set != itemsById_.end()) {
        auto& members = set->second;
        members.erase(std::find(members.begin(), members.end(), item));
        // An empty set must not stay behind, since HasItem tests only whether the id is present.
        if (members.empty()) itemsById_.erase(set);
    }
    return true;
}

// Raises no event; the callers do so, each with its own amount.
BaseItem* LocalUser::CreateItem(const ItemDescription& itemDescription) {
    ItemPtr item = itemDescription.CreateItem();
    if (!item) return nullptr;
    item->owner = this;
    StoreItem(item);
    return item.get();
}

BaseItem* LocalUser::FindOrCreateItem(const ItemDescription& itemDescription) {
    if (BaseItem* found = FindItem(itemDescription.id)) return found;
    BaseItem* created = CreateItem(itemDescription);
    // The event reports 1 for the new item, whatever count a new stack starts with.
    if (created != nullptr) AddItemEvent.Invoke(&itemDescription, 1);
    return created;
}

// Stackable descriptions add to the one existing item, or create it first; others get a new object
// per unit. Either way the event is raised once for the whole call.
std::vector<BaseItem*> LocalUser::AddItem(const ItemDescription& itemDescription, int count) {
    std::vector<BaseItem*> result;
    if (itemDescription.HasComponentDescription<StackableComponentDescription>()) {
        BaseItem* item = FindItem(itemDescription.id);
        // A new stack holds the amount, whatever it starts at.
        const bool created = item == nullptr;
        if (created) item = CreateItem(itemDescription);
        if (item == nullptr) return result;
        StackableComponent* stack = item->stackableComponent();
        int added = 0;
        if (stack != nullptr) {
            // With a stack limit of 100, adding 10 to 95 reports 5. A new stack counts from 0, so
            // one that starts at 50 and receives 10 ends at 10, not 60.
            const int before = created ? 0 : stack->count();
            // The amount that actually arrived: the setter clamps to the stack's limits.
            added = SetStackCount(*stack, static_cast<int64_t>(before) + count) - before;
        }
        AddItemEvent.Invoke(&itemDescription, added);
        result.push_back(item);
        return result;
    }
    for (int i = 0; i < count; ++i) {
        BaseItem* item = CreateItem(itemDescription);
        // A failed creation ends the loop; items made so far stay, and the event reports their
        // number.
        if (item == nullptr) break;
        result.push_back(item);
    }
    AddItemEvent.Invoke(&itemDescription, static_cast<int>(result.size()));
    return result;
}

BaseItem* LocalUser::AddItem(const ItemNode& itemNode) {
    const ItemDescription* description = FindItemDescription(itemNode.id);
    if (description == nullptr) {
        engine::Log::Error(engine::Log::Format("[LocalUser.AddItem] No item description with id {0}", itemNode.id));
        return nullptr;
    }
    int count = GetItemNodeCount(itemNode);
    // A node's count of separate items comes from an answer or a save: a corrupt one must not
    // make millions of objects. Stacks only add to a number, so they are not limited here.
    constexpr int kMaxSeparateItemsPerNode = 1000;
    if (count > kMaxSeparateItemsPerNode && !description->HasComponentDescription<StackableComponentDescription>()) {
        engine::Log::Error(engine::Log::Format("[LocalUser.AddItem] {0} items of id {1} in one node; {2} added",
                                               count, itemNode.id, kMaxSeparateItemsPerNode));
        count = kMaxSeparateItemsPerNode;
    }
    std::vector<BaseItem*> added = AddItem(*description, count);
    if (added.empty()) return nullptr;
    BaseItem* item = added.front();
    // A stack has already taken the node's count through AddItem above, so the node isn't read
    // into it as well. Of several separate items, only the first reads the node's data.
    if (item->stackableComponent() == nullptr) item->ReadSaveData(itemNode);
    return item;
}

void LocalUser::AddItem(const ItemPtr& item) {
    if (!item || item->itemDescription() == nullptr) return;
    const ItemDescription* description = item->itemDescription();
    BaseItem* existing = FindItem(description->id);
    // Merging moves only the amount: the passed object is not stored, and the existing stack
    // remains the user's item.
    if (existing != nullptr && existing->stackableComponent() != nullptr) {
        StackableComponent* stack = existing->stackableComponent();
        const int before = stack->count();
        AddItemEvent.Invoke(description,
                            SetStackCount(*stack, static_cast<int64_t>(before) + item->GetCount()) - before);
        return;
    }
    // Adding an object that is already owned changes nothing and raises no event.
    if (itemPositions_.count(item.get()) > 0) return;
    item->owner = this;
    StoreItem(item);
    // One item object is added: the amount is 1, also for a first stack.
    AddItemEvent.Invoke(description, 1);
}

bool LocalUser::TryRemoveItem(BaseItem* item) {
    if (item == nullptr) return false;
    // Read before Remove, which may release the last handle and destroy the item.
    const int uid = item->rawUid();
    if (!Remove(item)) return false;
    // A raw uid of 0 means there is nothing to unregister.
    if (uid != 0) UniqueIdCreator::UnregisterId(uid);
    return true;
}

// All or nothing: asking for 7 from a stack of 5 returns false and leaves the 5 in place. The same
// holds for separate items.
bool LocalUser::TryRemoveItem(const ItemDescription& itemDescription, int removeCount) {
    // A negative amount would add to a stack; it is not a removal that can be done.
    if (removeCount < 0) return false;
    if (const auto* stackDescription = itemDescription.FindComponentDescription<StackableComponentDescription>()) {
        BaseItem* item = FindItem(itemDescription.id);
        StackableComponent* stack = item != nullptr ? item->stackableComponent() : nullptr;
        if (stack == nullptr || stack->count() < removeCount) return false;
        stack->count(stack->count() - removeCount);
        // A permanent stack stays owned with a count of 0; any other leaves the user when emptied.
        if (!stackDescription->permanent && stack->count() == 0) TryRemoveItem(item);
        return true;
    }
    const std::vector<BaseItem*>* set = FindIndexSet(itemDescription.id);
    // Each removal edits the indexed set and the last one erases it, so the loop walks a copy.
    std::vector<BaseItem*> copy = set != nullptr ? *set : std::vector<BaseItem*>();
    if (static_cast<int>(copy.size()) < removeCount) return false;
    for (int i = 0; i < removeCount; ++i) TryRemoveItem(copy[static_cast<size_t>(i)]);
    return true;
}

std::unique_ptr<LocalUserNode> LocalUser::WriteSaveData() {
    auto node = std::make_unique<LocalUserNode>();
    node->userId = userId;
    node->analyticsId = analyticsId;
    node->gameCenterId = gameCenterId;
    node->googleId = googleId;
    node->facebookId = facebookId;
    node->appleSignInId = appleSignInId;
    node->friendCode = friendCode;
    node->secret = secret;
    node->gameVersion = gameVersion;
    node->debugTimeOffset = timeOffset;
    std::vector<std::unique_ptr<ItemNode>> itemNodes;
    itemNodes.reserve(items_.size());
    // Nodes follow the list's order, and a load appends them in turn, so the order survives a save
    // and reload.
    for (const ItemPtr& item : items_) itemNodes.push_back(item->WriteItemNode());
    node->items = std::move(itemNodes);
    return node;
}

// Replaces the user's identifiers and items with those of the record. Absent strings become empty.
void LocalUser::ReadSaveData(const JsonNode& jsonNode) {
    UniqueIdCreator::Reset();
    const auto* node = dynamic_cast<const LocalUserNode*>(&jsonNode);
    if (node == nullptr) throw std::invalid_argument("The user record is not a LocalUserNode.");
    userId = node->userId.value_or(std::string());
    // Needs userId to be set first. Only an absent value falls back to it; one that is present but
    // empty is kept.
    analyticsId = node->analyticsId.has_value() ? *node->analyticsId : userId;
    gameCenterId = node->gameCenterId.value_or(std::string());
    googleId = node->googleId.value_or(std::string());
    facebookId = node->facebookId.value_or(std::string());
    appleSignInId = node->appleSignInId.value_or(std::string());
    friendCode = node->friendCode.value_or(std::string());
    secret = node->secret.value_or(std::string());
    gameVersion = node->gameVersion.value_or(std::string());
    timeOffset = node->debugTimeOffset;

    // The indexes hold iterators into the list and raw pointers to its items, so all three are
    // cleared together.
    items_.clear();
    itemPositions_.clear();
    itemsById_.clear();
    if (!node->items) return;
    for (const auto& itemNode : *node->items) {
        if (!itemNode) throw std::invalid_argument("The user record holds an empty item.");
        // An item that cannot be made stops the read: skipping it would drop it from the next
        // save written back, so the load fails instead and the stored record stays as it is.
        const ItemDescription* description = FindItemDescription(itemNode->id);
        if (description == nullptr)
            throw std::invalid_argument("The user record holds an item of unknown description " +
                                        std::to_string(itemNode->id) + ".");
        ItemPtr item = description->CreateItem();
        if (!item)
            throw std::invalid_argument("The item description " + std::to_string(itemNode->id) + " creates no item.");
        // The owner is set before reading, so the item can already reach its user. Storing comes
        // last, which keeps an item whose read throws out of the list and indexes.
        item->owner = this;
        item->ReadSaveData(*itemNode);
        StoreItem(item);
    }
}

}  // namespace brenmoor
