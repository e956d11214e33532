/*
 * Copies the match counters field by field between the live score and its save node, so a new
 * counter has to be added to both methods.
 */
#include "data/items/MatchItems.h"

namespace brenmoor {

std::unique_ptr<JsonNode> GameScore::WriteSaveData() {
    auto node = std::make_unique<GameScoreNode>();
    node->killCount = killCount;
    node->killPelletCount = killPelletCount;
    node->pelletNumCount = pelletNumCount;
    node->pelletCountCumulative = pelletCountCumulative;
    node->pelletCountMax = pelletCountMax;
    node->tokenPelletCount = tokenPelletCount;
    return node;
}

void GameScore::ReadSaveData(const JsonNode& node) {
    const auto* n = dynamic_cast<const GameScoreNode*>(&node);
    // A node of another type leaves the current counters as they are.
    if (n == nullptr) return;
    killCount = n->killCount;
    killPelletCount = n->killPelletCount;
    pelletNumCount = n->pelletNumCount;
    pelletCountCumulative = n->pelletCountCumulative;
    pelletCountMax = n->pelletCountMax;
    tokenPelletCount = n->tokenPelletCount;
}

}  // namespace brenmoor
