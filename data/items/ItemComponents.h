#pragma once
// The item components of the core: stacks, viewed marks, links, cards and icons.
#include <cstdint>
#include <memory>
#include <string>

#include "data/costs/CardSeasonDescription.h"
#include "data/descriptions/Description.h"
#include "data/items/ItemComponentDescription.h"
#include "data/items/ItemDescription.h"
#include "engine/Event.h"

namespace brenmoor {

class LocalUser;
class CardSeasonDescription;
class SnakeSkinColorDescription;
class SnakeSegmentDescription;
struct DescriptionLink;

class StackableComponentDescription : public ItemComponentDescription {
public:
    // Below 1: no upper limit.
    int32_t maxCount = 0;
    // A permanent stack starts empty and stays owned at 0.
    bool permanent = false;
    std::unique_ptr<ItemComponent> CreateItemComponent() const override;

    BRENMOOR_REFLECT(StackableComponentDescription, ItemComponentDescription, maxCount, permanent)
};
BRENMOOR_REGISTER(StackableComponentDescription)

class StackableComponent : public ItemComponent {
public:
    explicit StackableComponent(const StackableComponentDescription* stackableComponentDescription);

    engine::Event<> CountUpdatedEvent;

    int32_t count() const { return _count; }
    // Clamped to [0, maxCount] (no upper bound when maxCount < 1); raises CountUpdatedEvent
    // after storing a changed value.
    void count(int32_t value);
    const StackableComponentDescription* stackableComponentDescription() const;
    bool IsAtMaxCount() const;

    std::unique_ptr<JsonNode> WriteSaveData() override;
    // Takes the node's count as it is: no limits, no event.
    void ReadSaveData(const JsonNode& node) override;

private:
    int32_t _count = 1;
};

class ItemViewedComponentDescription : public ItemComponentDescription {
public:
    std::unique_ptr<ItemComponent> CreateItemComponent() const override;

    BRENMOOR_REFLECT(ItemViewedComponentDescription, ItemComponentDescription)
};
BRENMOOR_REGISTER(ItemViewedComponentDescription)

class ItemViewedComponent : public ItemComponent {
public:
    using ItemComponent::ItemComponent;
    bool viewed = false;
    std::unique_ptr<JsonNode> WriteSaveData() override;
    void ReadSaveData(const JsonNode& node) override;
};

class LinkedItemComponentDescription : public ItemComponentDescription {
public:
    const ItemDescription* linkedItemDescription = nullptr;

    BRENMOOR_REFLECT(LinkedItemComponentDescription, ItemComponentDescription, linkedItemDescription)
};
BRENMOOR_REGISTER(LinkedItemComponentDescription)

enum class CardRarityType : int { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };
BRENMOOR_ENUM(CardRarityType, Common, Rare, Epic, Legendary)
enum class CardCosmeticType : int {
    Snake = 0,
    SnakeSegment = 1,
    SnakeColor = 2,
    DeathEffect = 3,
    DeathPellet = 4,
    KillEmote = 5,
    SpeedTrail = 6,
    Avatar = 7,
    Egg = 8
};
BRENMOOR_ENUM(CardCosmeticType, Snake, SnakeSegment, SnakeColor, DeathEffect, DeathPellet, KillEmote, SpeedTrail,
              Avatar, Egg)

class CardComponentDescription : public ItemComponentDescription, public ICardDescription, public ISeasonal {
public:
    static constexpr const char* COSMETIC_TYPE_LOCALIZATION_PREFIX = "CustomizationType";
    bool hide = false;
    bool isChestDrop = false;
    bool isFree = false;
    int32_t order = 0;
    CardRarityType rarityType = CardRarityType::Common;
    CardCosmeticType cosmeticType = CardCosmeticType::Snake;
    const CardSeasonDescription* firstSeason = nullptr;
    const CardSeasonDescription* lastSeason = nullptr;

    // True without a card component; otherwise the card's rule for the description's id.
    static bool IsItemUnlocked(const ItemDescription& itemDescription, const LocalUser& localUser);
    // Free cards are unlocked for everyone; others when the user owns an item of that id.
    static bool IsItemUnlocked(bool cardIsFree, int itemId, const LocalUser& localUser);
    static bool IsItemUnlocked(const ICardDescription& card, int itemId, const LocalUser& localUser) {
        return IsItemUnlocked(card.GetIsFree(), itemId, localUser);
    }
    // A link is a card of its own id.
    static bool IsItemUnlocked(const DescriptionLink& descriptionLink, const LocalUser& localUser);
    bool GetIsFree() const override { return isFree; }
    bool IsUnlocked(const ItemDescription& itemDescription, const LocalUser& localUser) const;
    // The first season's start and the last season's end (UTC), each empty without the season.
    NullableDateTime GetFirstSeasonStart() const override {
        return firstSeason != nullptr ? NullableDateTime(firstSeason->startDate()) : NullableDateTime();
    }
    NullableDateTime GetLastSeasonEnd() const override {
        return lastSeason != nullptr ? NullableDateTime(lastSeason->endDate()) : NullableDateTime();
    }

    BRENMOOR_REFLECT(CardComponentDescription, ItemComponentDescription, hide, isChestDrop, isFree, order, rarityType,
                     cosmeticType, firstSeason, lastSeason)
};
BRENMOOR_REGISTER(CardComponentDescription)

// Icon component descriptions put an icon under a parent transform.
class IconComponentDescription : public ItemComponentDescription {
public:
    virtual void CreateIcon(engine::Transform& parent) const = 0;
    const IconComponentDescription* AsIcon() const override { return this; }

    BRENMOOR_REFLECT(IconComponentDescription, ItemComponentDescription)
};
BRENMOOR_REGISTER(IconComponentDescription)

class PrefabIconComponentDescription : public IconComponentDescription {
public:
    std::string prefabReference;
    void CreateIcon(engine::Transform& parent) const override;

    BRENMOOR_REFLECT(PrefabIconComponentDescription, IconComponentDescription, prefabReference)
};
BRENMOOR_REGISTER(PrefabIconComponentDescription)

class SnakeColorIconComponentDescription : public IconComponentDescription {
public:
    const SnakeSkinColorDescription* snakeColor = nullptr;
    std::string iconContainerPrefabReference;
    void CreateIcon(engine::Transform& parent) const override;

    BRENMOOR_REFLECT(SnakeColorIconComponentDescription, IconComponentDescription, iconContainerPrefabReference)
};
BRENMOOR_REGISTER(SnakeColorIconComponentDescription)

class SnakeSegmentIconComponentDescription : public IconComponentDescription {
public:
    const SnakeSegmentDescription* snakeSegment = nullptr;
    std::string iconContainerPrefabReference;
    void CreateIcon(engine::Transform& parent) const override;

    BRENMOOR_REFLECT(SnakeSegmentIconComponentDescription, IconComponentDescription, iconContainerPrefabReference)
};
BRENMOOR_REGISTER(SnakeSegmentIconComponentDescription)

class SpriteIconComponentDescription : public IconComponentDescription {
public:
    std::string spriteReference;
    void CreateIcon(engine::Transform& parent) const override;

    BRENMOOR_REFLECT(SpriteIconComponentDescription, IconComponentDescription, spriteReference)
};
BRENMOOR_REGISTER(SpriteIconComponentDescription)

// Not an icon component description: found only by its own class.
class CardIconComponentDescription : public ItemComponentDescription {
public:
    std::string prefab;
    void CreateIcon(engine::Transform& parent) const;

    BRENMOOR_REFLECT(CardIconComponentDescription, ItemComponentDescription, prefab)
};
BRENMOOR_REGISTER(CardIconComponentDescription)

}  // namespace brenmoor
