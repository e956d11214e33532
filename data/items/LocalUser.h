#pragma once
// The player's account as the client holds it: identifiers and every owned item, with an
// index by item description id. Stackable descriptions are held as one item whose count is
// the amount; any other description as one item per unit.
#include <functional>
#include <list>
#include <memory>
#include <cstddef>
#include <iterator>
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
        return Walk([](const ItemPtr& p) { return dynamic_cast<T*>(p.get()) != nullptr; },
                    [](const ItemPtr& p) { return dynamic_cast<T*>(p.get()); });
    }
    template <typename T, typename Pred>
    requires std::is_invocable_r_v<bool, Pred&, T&>
    auto FindItems(Pred matchItem) const {
        return Walk(
            [matchItem](const ItemPtr& p) {
                T* t = dynamic_cast<T*>(p.get());
                return t != nullptr && matchItem(*t);
            },
            [](const ItemPtr& p) { return dynamic_cast<T*>(p.get()); });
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
        return Walk([](const ItemPtr& p) { return dynamic_cast<const T*>(p->itemDescription()) != nullptr; },
                    [](const ItemPtr& p) { return p.get(); });
    }
    template <typename T, typename Pred>
    auto FindItemsByDescriptionType(Pred matchItem) const {
        return Walk(
            [matchItem](const ItemPtr& p) {
                auto* d = dynamic_cast<const T*>(p->itemDescription());
                return d != nullptr && matchItem(*d);
            },
            [](const ItemPtr& p) { return p.get(); });
    }

    // A lazy pass over the owned items, in the set's order, yielding what `project` makes of each
    // item that `keep` accepts. Written out rather than as a standard range adaptor chain, which
    // not every compiler in use accepts over this list.
    template <typename Keep, typename Project>
    class ItemWalk {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using difference_type = std::ptrdiff_t;
            using value_type = std::invoke_result_t<const Project&, const ItemPtr&>;
            using reference = value_type;
            iterator() = default;
            iterator(const ItemWalk* walk, std::list<ItemPtr>::const_iterator at) : walk_(walk), at_(at) {
                SkipRefused();
            }
            value_type operator*() const { return walk_->project_(*at_); }
            iterator& operator++() {
                ++at_;
                SkipRefused();
                return *this;
            }
            iterator operator++(int) {
                iterator before = *this;
                ++*this;
                return before;
            }
            friend bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }

        private:
            void SkipRefused() {
                while (at_ != walk_->items_->end() && !walk_->keep_(*at_)) ++at_;
            }
            const ItemWalk* walk_ = nullptr;
            std::list<ItemPtr>::const_iterator at_{};
        };
        ItemWalk(const std::list<ItemPtr>* items, Keep keep, Project project)
            : items_(items), keep_(std::move(keep)), project_(std::move(project)) {}
        iterator begin() const { return iterator(this, items_->begin()); }
        iterator end() const { return iterator(this, items_->end()); }
        bool empty() const { return begin() == end(); }

    private:
        const std::list<ItemPtr>* items_;
        Keep keep_;
        Project project_;
    };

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

    template <typename Keep, typename Project>
    ItemWalk<Keep, Project> Walk(Keep keep, Project project) const {
        return ItemWalk<Keep, Project>(&items_, std::move(keep), std::move(project));
    }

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
