#pragma once
// Snake skin items (one per owned skin, with its head and tail colours and placed segments)
// and the predefined player profile the game falls back to for cosmetics no longer owned.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/items/BaseItem.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"

namespace brenmoor {

class SnakeSkinSegmentNode : public JsonNode {
public:
    int32_t colorId = 0;
    int32_t segmentId = 0;
    BRENMOOR_REFLECT(SnakeSkinSegmentNode, JsonNode, colorId, segmentId)
};
BRENMOOR_REGISTER(SnakeSkinSegmentNode)

class SnakeSkinItemNode : public ItemNode {
public:
    int32_t headColorId = 0;
    int32_t tailColorId = 0;
    std::optional<std::vector<std::unique_ptr<SnakeSkinSegmentNode>>> segments;
    BRENMOOR_REFLECT(SnakeSkinItemNode, ItemNode, headColorId, tailColorId, segments)
};
BRENMOOR_REGISTER(SnakeSkinItemNode)

class SnakeSkinItemDescription : public ItemDescription {
public:
    // The colours of the skin (colour item descriptions).
    std::vector<const ItemDescription*> colors;

    std::shared_ptr<BaseItem> CreateItem() const override;
    // The first colour whose card is free; none when there are no colours or all are paid.
    const ItemDescription* GetDefaultColor() const;

    BRENMOOR_REFLECT(SnakeSkinItemDescription, ItemDescription, colors)
};
BRENMOOR_REGISTER(SnakeSkinItemDescription)

struct SnakeSkinSegment {
    int32_t colorId = 0;
    int32_t segmentId = 0;
};

class SnakeSkinItem : public BaseItem {
public:
    explicit SnakeSkinItem(const ItemDescription* skinDescription);

    int32_t headColorId = 0;
    int32_t tailColorId = 0;
    // In body order.
    std::vector<SnakeSkinSegment> segments;

    // Head and tail back to the default colour (0 without one); no segments.
    void Reset();

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;

private:
    int32_t DefaultColorId() const;
};

// A ready-made profile: the cosmetics a profile falls back to.
class PredefinedPlayerProfileDescription : public Description {
public:
    std::string playerName;
    const ItemDescription* skin = nullptr;
    const ItemDescription* avatar = nullptr;
    const ItemDescription* flag = nullptr;
    const ItemDescription* deathPellet = nullptr;
    const ItemDescription* snakeDeathEffect = nullptr;
    const ItemDescription* killEmote = nullptr;
    const ItemDescription* snakeSpeedUpEffect = nullptr;
    const ItemDescription* snakeEggSkin = nullptr;

    BRENMOOR_REFLECT(PredefinedPlayerProfileDescription, Description, playerName, skin, avatar, flag, deathPellet,
                     snakeDeathEffect, killEmote, snakeSpeedUpEffect, snakeEggSkin)
};
BRENMOOR_REGISTER(PredefinedPlayerProfileDescription)

}  // namespace brenmoor
