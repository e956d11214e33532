/*
 * Pairs a live match score with a plain node that holds the same six counters for saving.
 * GameScore converts itself to and from GameScoreNode, while the equipment item's node owns a list
 * of such score nodes beside the match's ids and task progress. A counter added to the score also
 * has to go into the node, the constructor, the comparison and both conversion methods.
 */
#pragma once
// Power-ups and game modes, and the match records: the local snake's score of a finished
// match and the equipment item's node that carries the match until its rewards are granted.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/items/ItemComponentDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/TaskProgress.h"

namespace brenmoor {

class GameScoreNode : public JsonNode {
public:
    int32_t killCount = 0;
    uint32_t killPelletCount = 0;
    uint32_t pelletNumCount = 0;
    uint32_t pelletCountCumulative = 0;
    uint32_t pelletCountMax = 0;
    uint32_t tokenPelletCount = 0;
    BRENMOOR_REFLECT(GameScoreNode, JsonNode, killCount, killPelletCount, pelletNumCount, pelletCountCumulative,
                     pelletCountMax, tokenPelletCount)
};
BRENMOOR_REGISTER(GameScoreNode)

// The match counters the game controller gathered for the local snake.
class GameScore : public JsonSavable {
public:
    std::int32_t killCount = 0;
    std::uint32_t killPelletCount = 0;
    std::uint32_t pelletNumCount = 0;
    std::uint32_t pelletCountCumulative = 0;
    std::uint32_t pelletCountMax = 0;
    std::uint32_t tokenPelletCount = 0;

    GameScore() = default;
    // The last five parameters share one type, so swapped arguments still compile; keep them in
    // field order.
    GameScore(std::int32_t killCount, std::uint32_t killPelletCount, std::uint32_t pelletNumCount,
              std::uint32_t pelletCountCumulative, std::uint32_t pelletCountMax, std::uint32_t tokenPelletCount)
        : killCount(killCount),
          killPelletCount(killPelletCount),
          pelletNumCount(pelletNumCount),
          pelletCountCumulative(pelletCountCumulative),
          pelletCountMax(pelletCountMax),
          tokenPelletCount(tokenPelletCount) {}
    // Scores are equal only when all six counters match; one left out here would make differing
    // scores compare equal.
    bool operator==(const GameScore& o) const {
        return killCount == o.killCount && killPelletCount == o.killPelletCount && pelletNumCount == o.pelletNumCount &&
               pelletCountCumulative == o.pelletCountCumulative && pelletCountMax == o.pelletCountMax &&
               tokenPelletCount == o.tokenPelletCount;
    }

    std::unique_ptr<JsonNode> WriteSaveData() override;
    void ReadSaveData(const JsonNode& node) override;
};

// The match played or awaiting its rewards.
class GameEquipmentItemNode : public ItemNode {
public:
    std::string matchId;
    int32_t modeId = 0;
    int32_t powerupId = 0;
    int32_t rank = 0;
    int32_t wagerId = 0;
    // No value and an empty list are different states, so test the optional before iterating. The
    // node owns the entries.
    std::optional<std::vector<std::unique_ptr<GameScoreNode>>> scores;
    std::optional<std::vector<std::unique_ptr<TaskProgressNode>>> taskProgresses;
    BRENMOOR_REFLECT(GameEquipmentItemNode, ItemNode, matchId, modeId, powerupId, rank, wagerId, scores, taskProgresses)
};
BRENMOOR_REGISTER(GameEquipmentItemNode)

}  // namespace brenmoor

#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
