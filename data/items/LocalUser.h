#pragma once
// The player's account as the client holds it: identifiers and every owned item, with an
// index by item description id. Stackable descriptions are held as one item whose count is
// the amount; any other description as one item per unit.
#include <functional>
#include <list>
#include <memory>
#include <ranges>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "data/items/BaseItem.h"
#include "data/items/IRequirementContext.h"
#include "data/items/ItemDescription.h"
#include "engine/Event.h"

namespace brenmoor {

class Description;
class IRequirementContext;
class LocalUserNode;

class LocalUser {
public:
    using ItemPtr = std::shared_ptr<BaseItem>;

    LocalUser();
    virtual ~LocalUser();
    LocalUser(const LocalUser&) = delete;
    LocalUser& operator=(const LocalUser&) = delete;

    // Raised after items were added, with the amount added.
    engine::Event<const ItemDescription*, int> AddItemEvent;

    std::string userId;
    std::string analyticsId;
    std::string gameCenterId;
    std::string googleId;
    std::string facebookId;
    std::string appleSignInId;
    std::string friendCode;
    // Issued by the backend; carried unchanged between node and user, never shown or logged.
    std::string secret;
    std::string gameVersion;
    float timeOffset = 0.0f;

    virtual std::string GetName() const { return std::string(); }
    virtual int GetLevel() const { return 1; }
    virtual std::unique_ptr<IRequirementContext> GetDefaultRequirementContext() { return nullptr; }
    virtual void ReadSaveData(const JsonNode& jsonNode);

    // ---- queries: none changes anything ----
    bool HasItem(int descriptionId) const { return itemsById_.count(descriptionId) > 0; }
    bool HasItem(const Description& description) const;
    template <typename T>
    bool HasItem() const {
        return FindItem<T>() != nullptr;
    }

    BaseItem* FindItem(int itemDescriptionId) const;
    template <typename T>
    T* FindItem(int itemDescriptionId) const {
        return dynamic_cast<T*>(FindItem(itemDescriptionId));
    }
    template <typename T>
    T* FindItem() const {
        for (const ItemPtr& item : items_)
            if (auto* t = dynamic_cast<T*>(item.get())) return t;
        return nullptr;
    }
    template <typename T, typename Pred>
    requires std::is_invocable_r_v<bool, Pred&, T&> T* FindItem(Pred matchItem) const {
        for (const ItemPtr& item : items_)
            if (auto* t = dynamic_cast<T*>(item.get()); t && matchItem(*t)) return t;
        return nullptr;
    }

    // Lazy sequences over the items as they are when walked; do not change the user's items
    // while walking one.
    // The items of one description id, looked up each time the sequence is walked.
    class IndexSetView {
    public:
        IndexSetView(const LocalUser* user, int id) : user_(user), id_(id) {}
        std::vector<BaseItem*>::const_iterator begin() const { return Set().begin(); }
        std::vector<BaseItem*>::const_iterator end() const { return Set().end(); }

    private:
        const std::vector<BaseItem*>& Set() const {
            const std::vector<BaseItem*>* set = user_->FindIndexSet(id_);
            return set != nullptr ? *set : kEmptySet;
        }
        const LocalUser* user_;
        int id_;
    };
    IndexSetView FindItems(int itemDescriptionId) const { return IndexSetView(this, itemDescriptionId); }
    template <typename T>
    auto FindItems() const {
        return items_ | std::views::transform([](const ItemPtr& p) { return dynamic_cast<T*>(p.get()); }) |
               std::views::filter([](T* t) { return t != nullptr; });
    }
    template <typename T, typename Pred>
    requires std::is_invocable_r_v<bool, Pred&, T&>
    auto FindItems(Pred matchItem) const {
        return FindItems<T>() | std::views::filter([matchItem](T* t) { return matchItem(*t); });
    }
    template <typename T, typename Pred>
    BaseItem* FindItemByDescriptionType(Pred matchItem) const {
        for (const ItemPtr& item : items_)
            if (auto* d = dynamic_cast<const T*>(item->itemDescription()); d && matchItem(*d)) return item.get();
        return nullptr;
    }
    template <typename T>
    BaseItem* FindItemByDescriptionType() const {
        return FindItemByDescriptionType<T>([](const T&) { return true; });
    }
    template <typename T, typename S, typename Pred>
    S* FindItemByDescriptionType(Pred matchItem) const {
        return dynamic_cast<S*>(FindItemByDescriptionType<T>(matchItem));
    }
    template <typename T>
    auto FindItemsByDescriptionType() const {
        return items_ | std::views::filter([](const ItemPtr& p) {
                   return dynamic_cast<const T*>(p->itemDescription()) != nullptr;
               }) |
               std::views::transform([](const ItemPtr& p) { return p.get(); });
    }
    template <typename T, typename Pred>
    auto FindItemsByDescriptionType(Pred matchItem) const {
        return items_ | std::views::filter([matchItem](const ItemPtr& p) {
                   auto* d = dynamic_cast<const T*>(p->itemDescription());
                   return d != nullptr && matchItem(*d);
               }) |
               std::views::transform([](const ItemPtr& p) { return p.get(); });
    }

    int GetItemCount(const ItemDescription& itemDescription, bool includeLinkedItems) const;

    // Every owned item, in the set's order.
    const std::list<ItemPtr>& items() const { return items_; }
    std::size_t ItemCount() const { return items_.size(); }
    // The shared handle of an owned item, or null. A removed item is destroyed unless someone
    // holds its shared handle; raw pointers to it dangle after a removal.
    ItemPtr SharedItem(const BaseItem* item) const;

    // ---- changes ----
    BaseItem* FindOrCreateItem(const ItemDescription& itemDescription);
    template <typename T>
    T* FindOrCreateItem(const ItemDescription& itemDescription) {
        return dynamic_cast<T*>(FindOrCreateItem(itemDescription));
    }
    // The items that received the amount; the event carries the amount actually added.
    std::vector<BaseItem*> AddItem(const ItemDescription& itemDescription, int count);
    // Null when the node names no item description (reported, nothing added).
    BaseItem* AddItem(const ItemNode& itemNode);
    void AddItem(const ItemPtr& item);
    bool TryRemoveItem(BaseItem* item);
    bool TryRemoveItem(const ItemDescription& itemDescription, int removeCount);

    std::unique_ptr<LocalUserNode> WriteSaveData();

private:
    BaseItem* CreateItem(const ItemDescription& itemDescription);
    void StoreItem(const ItemPtr& item);
    bool Remove(BaseItem* item);
    const std::vector<BaseItem*>* FindIndexSet(int id) const;

    static const std::vector<BaseItem*> kEmptySet;

    std::list<ItemPtr> items_;
    std::unordered_map<const BaseItem*, std::list<ItemPtr>::iterator> itemPositions_;
    std::unordered_map<int, std::vector<BaseItem*>> itemsById_;
};

// Builds the local user from the backend's user record.
class ILocalUserFactory {
public:
    virtual ~ILocalUserFactory() = default;
    virtual std::unique_ptr<LocalUser> CreateUser(const LocalUserNode& localUserNode) = 0;
};

}  // namespace brenmoor
