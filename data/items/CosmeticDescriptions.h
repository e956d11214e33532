#pragma once
// The cosmetics a player's look is made of: skins with their colours and segments, eggs,
// speed-up and death effects, death pellets, kill emotes, avatars, and country flags.
// References to assets are addresses (empty: none).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/items/ItemDescription.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

class LocalUser;

enum class CustomizationType : int {
    None = 0,
    DeathEffect = 1,
    Emote = 2,
    SpeedUpEffect = 3,
    SnakeSkin = 4,
    SnakeSegment = 5,
    SnakeColor = 6,
    DeathPellet = 7,
    Portrait = 8,
    Egg = 9,
};
BRENMOOR_ENUM(CustomizationType, None, DeathEffect, Emote, SpeedUpEffect, SnakeSkin, SnakeSegment, SnakeColor,
              DeathPellet, Portrait, Egg)

enum class SegmentAnimationOffsetType : int {
    AddRandomOffsetToLastSegment = 0,
    CopyLastSegment = 1,
    AddRandomOffset = 2
};
BRENMOOR_ENUM(SegmentAnimationOffsetType, AddRandomOffsetToLastSegment, CopyLastSegment, AddRandomOffset)

// An RGBA colour, components 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const Color&) const = default;
    BRENMOOR_STRUCT(Color, r, g, b, a)
};

class CustomizationItemDescription : public ItemDescription {
public:
    virtual CustomizationType customizationType() const = 0;
    std::string tooltipDescription() const override { return "CustomizationTooltip"; }
    BRENMOOR_REFLECT(CustomizationItemDescription, ItemDescription)
};
BRENMOOR_REGISTER(CustomizationItemDescription)

class SnakeSkinItemDescription;

// Base of the colours and segments of a skin; ordered for the customisation lists.
class SnakeCustomizablePartDescription : public CustomizationItemDescription {
public:
    // Unlocked parts first (for `user`), then the card order, then the id; negative, 0 or
    // positive. Without a user every part counts as locked.
    virtual int CompareTo(const SnakeCustomizablePartDescription& other, const LocalUser* user) const;
    virtual bool IsParentSnake(const SnakeSkinItemDescription& skin) const = 0;
    // The first skin of the sequence this part belongs to; none when none does.
    template <typename Seq>
    const SnakeSkinItemDescription* FindParentSnake(const Seq& snakes) const {
        for (const SnakeSkinItemDescription* skin : snakes)
            if (skin != nullptr && IsParentSnake(*skin)) return skin;
        return nullptr;
    }
    BRENMOOR_REFLECT(SnakeCustomizablePartDescription, CustomizationItemDescription)
};
BRENMOOR_REGISTER(SnakeCustomizablePartDescription)

class SnakeSegmentDescription : public SnakeCustomizablePartDescription {
public:
    float length = 1.0f;
    std::string segmentPrefabReference;
    std::string iconPrefabReference;
    SegmentAnimationOffsetType animationOffsetType = SegmentAnimationOffsetType::AddRandomOffsetToLastSegment;
    float minAnimationOffset = 0.4f;
    float maxAnimationOffset = 0.6f;
    float animationSpeedMultiplier = 1.0f;
    bool isVariableAnimationSpeed = false;

    CustomizationType customizationType() const override { return CustomizationType::SnakeSegment; }
    bool IsParentSnake(const SnakeSkinItemDescription& skin) const override;
    // The icon model, or the segment model when the segment has no icon of its own.
    const std::string& GetIconPrefab() const {
        return iconPrefabReference.empty() ? segmentPrefabReference : iconPrefabReference;
    }

    BRENMOOR_REFLECT(SnakeSegmentDescription, SnakeCustomizablePartDescription, length, segmentPrefabReference,
                     iconPrefabReference, animationOffsetType, minAnimationOffset, maxAnimationOffset,
                     animationSpeedMultiplier, isVariableAnimationSpeed)
};
BRENMOOR_REGISTER(SnakeSegmentDescription)

class SnakeSkinColorDescription : public SnakeCustomizablePartDescription {
public:
    Color color;
    std::string gradientReference;

    CustomizationType customizationType() const override { return CustomizationType::SnakeColor; }
    bool IsParentSnake(const SnakeSkinItemDescription& skin) const override;
    // The container's image goes; the item icon is built in its place.
    bool CreateSpriteIcon(engine::Transform& container) const override;

    BRENMOOR_REFLECT(SnakeSkinColorDescription, SnakeCustomizablePartDescription, color, gradientReference)
};
BRENMOOR_REGISTER(SnakeSkinColorDescription)

class SnakeSkinItemDescription : public CustomizationItemDescription {
public:
    std::string prefabReference;
    std::vector<const SnakeSegmentDescription*> segmentDescriptions;
    const SnakeSegmentDescription* genericSegmentDescription = nullptr;
    const SnakeSegmentDescription* tailSegmentDescription = nullptr;
    std::vector<const SnakeSkinColorDescription*> colors;
    float yOffset = 0.0f;
    int32_t maxSegmentCount = 20;

    CustomizationType customizationType() const override { return CustomizationType::SnakeSkin; }
    std::shared_ptr<BaseItem> CreateItem() const override;
    // The first free colour; none when there are no colours or all are paid.
    const SnakeSkinColorDescription* GetDefaultColor() const;
    const SnakeSkinColorDescription* FindColor(int32_t colorId) const;
    const SnakeSegmentDescription* FindSegment(int32_t segmentId) const;

    BRENMOOR_REFLECT(SnakeSkinItemDescription, CustomizationItemDescription, prefabReference, segmentDescriptions,
                     genericSegmentDescription, tailSegmentDescription, colors, yOffset, maxSegmentCount)
};
BRENMOOR_REGISTER(SnakeSkinItemDescription)

class SnakeEggSkinDescription : public CustomizationItemDescription {
public:
    std::string eggPrefabReference;
    CustomizationType customizationType() const override { return CustomizationType::Egg; }
    BRENMOOR_REFLECT(SnakeEggSkinDescription, CustomizationItemDescription, eggPrefabReference)
};
BRENMOOR_REGISTER(SnakeEggSkinDescription)

class SnakeSpeedUpEffectDescription : public CustomizationItemDescription {
public:
    std::string headEffectPrefabReference;
    std::string prefabReference;
    CustomizationType customizationType() const override { return CustomizationType::SpeedUpEffect; }
    BRENMOOR_REFLECT(SnakeSpeedUpEffectDescription, CustomizationItemDescription, headEffectPrefabReference,
                     prefabReference)
};
BRENMOOR_REGISTER(SnakeSpeedUpEffectDescription)

class SnakeDeathEffectDescription : public CustomizationItemDescription {
public:
    std::string prefabReference;
    CustomizationType customizationType() const override { return CustomizationType::DeathEffect; }
    BRENMOOR_REFLECT(SnakeDeathEffectDescription, CustomizationItemDescription, prefabReference)
};
BRENMOOR_REGISTER(SnakeDeathEffectDescription)

class DeathPelletSkinDescription : public CustomizationItemDescription {
public:
    std::string prefabReference;
    CustomizationType customizationType() const override { return CustomizationType::DeathPellet; }
    BRENMOOR_REFLECT(DeathPelletSkinDescription, CustomizationItemDescription, prefabReference)
};
BRENMOOR_REGISTER(DeathPelletSkinDescription)

class KillEmoteBubbleDescription : public CustomizationItemDescription {
public:
    CustomizationType customizationType() const override { return CustomizationType::Emote; }
    BRENMOOR_REFLECT(KillEmoteBubbleDescription, CustomizationItemDescription)
};
BRENMOOR_REGISTER(KillEmoteBubbleDescription)

class AvatarDescription : public CustomizationItemDescription {
public:
    std::string spriteReference;
    CustomizationType customizationType() const override { return CustomizationType::Portrait; }
    std::string tooltipDescription() const override { return "PortraitTooltip"; }
    BRENMOOR_REFLECT(AvatarDescription, CustomizationItemDescription, spriteReference)
};
BRENMOOR_REGISTER(AvatarDescription)

// A country flag (not a cosmetic class): the region rules read its code.
class FlagDescription : public ItemDescription {
public:
    std::string countryCode;
    BRENMOOR_REFLECT(FlagDescription, ItemDescription, countryCode)
};
BRENMOOR_REGISTER(FlagDescription)

}  // namespace brenmoor
