#pragma once
// Snake skin items (one per owned skin, with its head and tail colours and placed segments)
// and the predefined player profile the game falls back to for cosmetics no longer owned.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/items/BaseItem.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"

namespace brenmoor {

namespace engine {
class ByteBufferReader;
}
class IItemValidationService;

class SnakeSkinSegmentNode : public JsonNode {
public:
    int32_t colorId = 0;
    int32_t segmentId = 0;
    // One entry of the binary skin record: colorId then segmentId, 32-bit little-endian.
    // False when the record ends early (the reader's error tells why).
    bool DeserializeBinary(engine::ByteBufferReader& reader);
    BRENMOOR_REFLECT(SnakeSkinSegmentNode, JsonNode, colorId, segmentId)
};
BRENMOOR_REGISTER(SnakeSkinSegmentNode)

class SnakeSkinItemNode : public ItemNode {
public:
    int32_t headColorId = 0;
    int32_t tailColorId = 0;
    std::optional<std::vector<std::unique_ptr<SnakeSkinSegmentNode>>> segments;
    // The binary skin record (head colour, segment count, the segments, tail colour) from the
    // reader's position, leaving it after the record. False when the record ends early or
    // its count is negative, above MaxBinarySegmentCount or larger than the bytes left can
    // hold; what was read stays.
    bool DeserializeBinary(engine::ByteBufferReader& reader);
    // No skin has nearly this many segments; a larger count is not a real record.
    static constexpr int32_t MaxBinarySegmentCount = 1024;
    BRENMOOR_REFLECT(SnakeSkinItemNode, ItemNode, headColorId, tailColorId, segments)
};
BRENMOOR_REGISTER(SnakeSkinItemNode)

// One placed segment and its colour.
struct SnakeSkinSegment {
    int32_t colorId = 0;
    int32_t segmentId = 0;

    std::unique_ptr<SnakeSkinSegmentNode> WriteSaveData() const;
    void ReadSaveData(const SnakeSkinSegmentNode& node) {
        colorId = node.colorId;
        segmentId = node.segmentId;
    }
    bool operator==(const SnakeSkinSegment&) const = default;
};

class SnakeSkinItem : public BaseItem {
public:
    explicit SnakeSkinItem(const ItemDescription* skinDescription);

    int32_t headColorId = 0;
    int32_t tailColorId = 0;
    // In body order.
    std::vector<SnakeSkinSegment> segments;

    const SnakeSkinItemDescription* snakeSkinItemDescription() const {
        return dynamic_cast<const SnakeSkinItemDescription*>(itemDescription());
    }
    // The head colour among the skin's colours, or none.
    const SnakeSkinColorDescription* headColor() const;

    // Head and tail back to the default colour (0 without one); no segments.
    void Reset();
    // Takes the list as the item's own and the two colours, then sends the skin.
    void SaveCustomization(int32_t headColorId, int32_t tailColorId, std::vector<SnakeSkinSegment> segments,
                           IItemValidationService* validationService = nullptr);

protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() override;
    void ReadSaveDataImpl(const ItemNode& node) override;

private:
    int32_t DefaultColorId() const;
};

// A ready-made profile: the cosmetics a profile falls back to. (The links are item
// descriptions so that a record of an unexpected class still loads; readers check the class.)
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
