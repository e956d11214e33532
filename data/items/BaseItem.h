#pragma once
// One owned thing of the local user, made from its item description with one component per
// component description.
#include <memory>
#include <vector>

#include "data/items/ItemComponentDescription.h"

namespace brenmoor {

class ItemDescription;
class ItemNode;
class LocalUser;
class StackableComponent;
class IServerResultItemNode;

class BaseItem : public JsonSavable {
public:
    explicit BaseItem(const ItemDescription* itemDescription);
    ~BaseItem() override;
    BaseItem(const BaseItem&) = delete;
    BaseItem& operator=(const BaseItem&) = delete;

    LocalUser* owner = nullptr;
    std::vector<std::unique_ptr<ItemComponent>> components;

    const ItemDescription* itemDescription() const { return _itemDescription; }
    // Reading the id assigns a temporary (negative) one while none is set.
    int uid();
    // The id as it is, without assigning one.
    int rawUid() const { return _uid; }
    void ResetUid() { _uid = 0; }

    // The stack count, or 1 without a stackable component.
    int GetCount();
    StackableComponent* stackableComponent();

    template <typename T>
    T* FindComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    std::unique_ptr<ItemNode> WriteItemNode();
    std::unique_ptr<JsonNode> WriteSaveData() final;
    void ReadSaveData(const JsonNode& node) final;

protected:
    // Each item class returns its own node type with its own fields filled.
    virtual std::unique_ptr<ItemNode> WriteSaveDataImpl();
    virtual void ReadSaveDataImpl(const ItemNode&) {}
    virtual void ReadSaveDataImpl(const IServerResultItemNode&) {}
    // For an item that turns into another of its kind; the owner must index it again.
    void SetItemDescription(const ItemDescription* itemDescription) { _itemDescription = itemDescription; }

private:
    const ItemDescription* _itemDescription;
    int _uid = 0;
    StackableComponent* _stackableComponent = nullptr;
};

// Process-wide allocator of temporary item ids: -1, -2, ... skipping ids in use.
class UniqueIdCreator {
public:
    static int GetNextNegativeId();
    static void RegisterExistingId(int id);
    static void UnregisterId(int id);
    static void Reset();
    static bool IsUsed(int id);
};

}  // namespace brenmoor
