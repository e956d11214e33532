#pragma once
// Items named by configuration that are handed out as save nodes: the items a fresh account
// starts with, a resource with a count, the starting level, a predefined profile or skin, or a
// few items drawn at random. Each node gets a fresh unique id from the caller's pool.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/collections/IdPool.h"
#include "data/descriptions/Description.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/SnakeSkinItem.h"

namespace brenmoor {

class IItemReferenceDescription {
public:
    virtual ~IItemReferenceDescription() = default;
    virtual const ItemDescription* GetItemDescription() const = 0;
    virtual std::unique_ptr<ItemNode> CreateItemNode(IdPoolInt32& uidPool) const = 0;
};

class ItemReferenceDescription : public engine::Reflected, public IItemReferenceDescription {
public:
    ItemReferenceDescription() = default;
    explicit ItemReferenceDescription(const ItemDescription* itemDescription) : itemDescription(itemDescription) {}

    const ItemDescription* itemDescription = nullptr;

    const ItemDescription* GetItemDescription() const override { return itemDescription; }
    // The node the item of the description writes, with a uid from the pool.
    std::unique_ptr<ItemNode> CreateItemNode(IdPoolInt32& uidPool) const override;

    BRENMOOR_REFLECT_ROOT(ItemReferenceDescription, itemDescription)
};
BRENMOOR_REGISTER(ItemReferenceDescription)

class ResourceItemReferenceDescription : public ItemReferenceDescription {
public:
    ResourceItemReferenceDescription() = default;
    ResourceItemReferenceDescription(const ItemDescription* itemDescription, int32_t count)
        : ItemReferenceDescription(itemDescription), count(count) {}

    int32_t count = 0;
    // The stack node's count is set to `count`.
    std::unique_ptr<ItemNode> CreateItemNode(IdPoolInt32& uidPool) const override;

    BRENMOOR_REFLECT(ResourceItemReferenceDescription, ItemReferenceDescription, count)
};
BRENMOOR_REGISTER(ResourceItemReferenceDescription)

class PlayerLevelItemReferenceDescription : public ItemReferenceDescription {
public:
    int32_t level = 1;
    // Kept in the level item's stack.
    int32_t exp = 0;
    std::unique_ptr<ItemNode> CreateItemNode(IdPoolInt32& uidPool) const override;

    BRENMOOR_REFLECT(PlayerLevelItemReferenceDescription, ItemReferenceDescription, level, exp)
};
BRENMOOR_REGISTER(PlayerLevelItemReferenceDescription)

class PlayerProfileItemReferenceDescription : public ItemReferenceDescription {
public:
    const PredefinedPlayerProfileDescription* predefinedPlayerProfile = nullptr;
    std::unique_ptr<ItemNode> CreateItemNode(IdPoolInt32& uidPool) const override;

    BRENMOOR_REFLECT(PlayerProfileItemReferenceDescription, ItemReferenceDescription, predefinedPlayerProfile)
};
BRENMOOR_REGISTER(PlayerProfileItemReferenceDescription)

// A ready-made snake skin: the skin item with its colours and segments. (Colours and segment
// types are item descriptions.)
class PredefinedSnakeSkinDescription : public Description {
public:
    const ItemDescription* snakeSkinItem = nullptr;
    const ItemDescription* headColor = nullptr;
    const ItemDescription* tailColor = nullptr;
    std::vector<const ItemDescription*> segmentTypes;
    // May be shorter than segmentTypes; missing colours are 0.
    std::vector<const ItemDescription*> segmentColors;

    BRENMOOR_REFLECT(PredefinedSnakeSkinDescription, Description, snakeSkinItem, headColor, tailColor, segmentTypes,
                     segmentColors)
};
BRENMOOR_REGISTER(PredefinedSnakeSkinDescription)

class SnakeSkinItemReferenceDescription : public engine::Reflected, public IItemReferenceDescription {
public:
    const PredefinedSnakeSkinDescription* predefinedSnakeSkin = nullptr;

    const ItemDescription* GetItemDescription() const override {
        return predefinedSnakeSkin != nullptr ? predefinedSnakeSkin->snakeSkinItem : nullptr;
    }
    std::unique_ptr<ItemNode> CreateItemNode(IdPoolInt32& uidPool) const override;

    BRENMOOR_REFLECT_ROOT(SnakeSkinItemReferenceDescription, predefinedSnakeSkin)
};
BRENMOOR_REGISTER(SnakeSkinItemReferenceDescription)

// `count` distinct entries of the list drawn at random (at most the list's length), each
// with a stack of 1 when it stacks.
struct RandomItemsReferenceDescription {
    std::vector<const ItemDescription*> itemDescriptions;
    int32_t count = 0;

    std::vector<std::unique_ptr<ItemNode>> CreateItemNodes(IdPoolInt32& uidPool) const;

    BRENMOOR_STRUCT(RandomItemsReferenceDescription, itemDescriptions, count)
};

// The items a new user starts with.
class InitialItemsDescription : public Description {
public:
    std::vector<std::unique_ptr<ItemReferenceDescription>> itemReferences;
    std::vector<std::unique_ptr<ResourceItemReferenceDescription>> resourceItemReferences;
    std::vector<std::unique_ptr<SnakeSkinItemReferenceDescription>> snakeSkinItemReferences;
    std::unique_ptr<PlayerLevelItemReferenceDescription> playerLevelItemReference;
    std::unique_ptr<PlayerProfileItemReferenceDescription> playerProfileItemReference;
    std::vector<RandomItemsReferenceDescription> randomItemsReferences;

    // Item references, resources, snake skins, player level, player profile, then the random
    // draws; uids are borrowed in that order.
    std::vector<std::unique_ptr<ItemNode>> CreateItemNodes(IdPoolInt32& uidPool) const;

    BRENMOOR_REFLECT(InitialItemsDescription, Description, itemReferences, resourceItemReferences,
                     snakeSkinItemReferences, playerLevelItemReference, playerProfileItemReference,
                     randomItemsReferences)
};
BRENMOOR_REGISTER(InitialItemsDescription)

// Abstract; no description class derives from it.
class ItemReferenceComponentDescription : public Description {
public:
    virtual void Apply() const = 0;
    BRENMOOR_REFLECT(ItemReferenceComponentDescription, Description)
};
BRENMOOR_REGISTER(ItemReferenceComponentDescription)

}  // namespace brenmoor
