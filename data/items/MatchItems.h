#pragma once
// Power-ups and game modes, and the match record nodes their rules read. (The match's
// equipment item and its nodes belong to the economy; these are their least forms.)
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/items/ItemNodes.h"

namespace brenmoor {

// One player's score of a finished match.
class GameScoreNode : public JsonNode {
public:
    uint32_t pelletCount = 0;
    uint32_t pelletCountCumulative = 0;
    BRENMOOR_REFLECT(GameScoreNode, JsonNode, pelletCount, pelletCountCumulative)
};
BRENMOOR_REGISTER(GameScoreNode)

// The match played or awaiting its rewards: its scores (the local player's first) and the
// final rank of ranked modes.
class GameEquipmentItemNode : public ItemNode {
public:
    std::optional<std::vector<std::unique_ptr<GameScoreNode>>> scores;
    int32_t rank = 0;
    BRENMOOR_REFLECT(GameEquipmentItemNode, ItemNode, scores, rank)
};
BRENMOOR_REGISTER(GameEquipmentItemNode)

}  // namespace brenmoor

#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
