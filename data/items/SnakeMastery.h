#pragma once
// Snake mastery: each owned skin fills a ladder of mastery levels (grouped into tiers) with
// the experience it earns in matches. The ladder is a component of the skin's description;
// the owned skin's component holds the current level and the experience within it.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/descriptions/Description.h"
#include "data/items/ItemComponentDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/Rewards.h"

namespace brenmoor {

struct SnakeMasteryLevelDescription {
    // The tier this level belongs to.
    int32_t masteryLevel = 0;
    // Counting from 1.
    int32_t level = 0;
    // The experience needed to leave this level.
    int32_t exp = 0;
    RewardsDescription rewards;
    BRENMOOR_STRUCT(SnakeMasteryLevelDescription, masteryLevel, level, exp, rewards)
};

// The mastery ladder of a snake skin; the last entry is the top level.
class SnakeMasteryComponentDescription : public ItemComponentDescription {
public:
    std::vector<SnakeMasteryLevelDescription> levels;

    const SnakeMasteryLevelDescription* GetLevelDescription(int32_t level) const;
    const SnakeMasteryLevelDescription* GetNextLevelDescription(int32_t level) const {
        return level < INT32_MAX ? GetLevelDescription(level + 1) : nullptr;
    }
    bool IsLastLevel(const SnakeMasteryLevelDescription* levelDescription) const {
        return levelDescription != nullptr && !levels.empty() && levelDescription == &levels.back();
    }
    std::vector<const SnakeMasteryLevelDescription*> GetMasteryLevels(int32_t masteryLevel) const;
    // Some level's rewards hold a fixed resource reward of that item id.
    bool HasResourceReward(int32_t itemId) const;
    // The most experience a component at that level can hold: the thresholds of that level
    // and of every following level number that exists (saturating; 0 for an unknown level).
    int32_t GetMaxExp(int32_t level) const;

    std::unique_ptr<ItemComponent> CreateItemComponent() const override;

    BRENMOOR_REFLECT(SnakeMasteryComponentDescription, ItemComponentDescription, levels)
};
BRENMOOR_REGISTER(SnakeMasteryComponentDescription)

// The one mastery configuration of the database.
class SnakeMasteryDescription : public Description {
public:
    // Pellets per mastery experience point, for the backend's match rewards.
    int32_t pelletPerExp = 200;
    BRENMOOR_REFLECT(SnakeMasteryDescription, Description, pelletPerExp)
};
BRENMOOR_REGISTER(SnakeMasteryDescription)

class SnakeMasteryComponentNode : public ItemComponentNode {
public:
    int32_t level = 1;
    int32_t exp = 0;
    BRENMOOR_REFLECT(SnakeMasteryComponentNode, ItemComponentNode, level, exp)
};
BRENMOOR_REGISTER(SnakeMasteryComponentNode)

class SnakeMasteryComponent : public ItemComponent {
public:
    explicit SnakeMasteryComponent(const SnakeMasteryComponentDescription* componentDescription);

    // The current level (level 1 when made; none for an empty ladder).
    const SnakeMasteryLevelDescription* levelDescription = nullptr;
    // Experience within the current level.
    int32_t exp = 0;

    const SnakeMasteryComponentDescription* masteryDescription() const {
        return static_cast<const SnakeMasteryComponentDescription*>(description);
    }
    int32_t level() const { return levelDescription != nullptr ? levelDescription->level : 0; }

    int32_t GetMaxExp() const;
    // exp := min(exp + amount, GetMaxExp()); a negative amount changes nothing.
    void AddExp(int32_t amount);
    // exp / the current threshold; 1 when that threshold is 0.
    float GetLevelProgress() const;
    bool IsMaxLevel() const;
    // The thresholds of levels 1 to current - 1, plus exp (saturating).
    int32_t GetTotalExp() const;
    bool CanLevelUp() const;
    // The device's half of a level-up: the next level becomes current and the threshold is
    // taken from exp, the surplus carrying over. The level left, or none (nothing changes)
    // when CanLevelUp is false.
    const SnakeMasteryLevelDescription* LevelUp();

    std::unique_ptr<JsonNode> WriteSaveData() override;
    // Level by number (an unknown number keeps the current one) and the stored experience.
    void ReadSaveData(const JsonNode& node) override;
};

struct SnakeSkinItemNodeExtensions {
    // Adds mastery experience to the skin node's mastery component node (made when missing),
    // capped at the skin's maximum for its level. False when the skin has no mastery ladder.
    static bool AddSnakeMasteryExp(ItemNode& skinNode, int32_t exp);
};

}  // namespace brenmoor
