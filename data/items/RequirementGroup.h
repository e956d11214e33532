#pragma once
// Rule sets: a group holds when all (And) or any (Or) of its rules hold; Requirements combines
// groups the same way. A group is itself a rule, so groups nest.
#include <array>
#include <cstddef>
#include <vector>

#include "data/items/RequirementRules.h"

namespace brenmoor {

class RequirementGroup : public Requirement {
public:
    RequirementGroupType type = RequirementGroupType::And;
    // One list per rule kind; these names are the keys of the configuration data.
    std::vector<PlayerLevelRequirement> playerLevelRequirements;
    std::vector<MenuRequirement> menuRequirements;
    std::vector<ItemRequirement> itemRequirements;
    std::vector<ChestRequirement> chestRequirements;
    std::vector<TutorialRequirement> tutorialRequirements;
    std::vector<EmptyChestSlotRequirement> emptyChestSlotRequirements;
    std::vector<GamesPlayedRequirement> gamesPlayedRequirements;
    std::vector<GamesPlayedTodayRequirement> gamesPlayedTodayRequirements;
    std::vector<BucketExhaustedRequirement> bucketExaustedRequirements;
    std::vector<SpenderRequirement> spenderRequirements;
    std::vector<MedianSpendLast3DaysRequirement> medianSpendLast3DaysRequirements;
    std::vector<GemBalanceRequirement> gemBalanceRequirements;
    std::vector<GameStatisticsRequirement> gameStatisticsRequirement;
    std::vector<PrefValueRequirement> prefValueRequirements;
    std::vector<LifeTimeValueRequirement> lifeTimeValueRequirements;
    std::vector<FriendCountRequirement> friendCountRequirements;
    std::vector<FanVipRequirement> fanVipRequirements;
    std::vector<RegionRequirement> regionRequirements;
    std::vector<SystemMemoryRequirement> systemMemoryRequirements;

    RequirementGroup() = default;
    // A copy owns its own lists, so it builds its own combined list.
    RequirementGroup(const RequirementGroup& other);
    RequirementGroup& operator=(const RequirementGroup& other);
    RequirementGroup(RequirementGroup&& other) noexcept;
    RequirementGroup& operator=(RequirementGroup&& other) noexcept;

    bool IsSatisfied(const IRequirementContext& context) const override;

    BRENMOOR_STRUCT(RequirementGroup, type, playerLevelRequirements, menuRequirements, itemRequirements,
                    chestRequirements, tutorialRequirements, emptyChestSlotRequirements, gamesPlayedRequirements,
                    gamesPlayedTodayRequirements, bucketExaustedRequirements, spenderRequirements,
                    medianSpendLast3DaysRequirements, gemBalanceRequirements, gameStatisticsRequirement,
                    prefValueRequirements, lifeTimeValueRequirements, friendCountRequirements, fanVipRequirements,
                    regionRequirements, systemMemoryRequirements)

    // Every rule, player level first and system memory last; built on first use and kept,
    // so rules added to the lists afterwards are not seen.
    virtual const std::vector<const Requirement*>& requirements() const;

    // The first rule that is a T; else the first match inside nested groups; else null.
    template <typename T>
    const T* FindRequirement() const {
        for (const Requirement* r : requirements())
            if (auto* t = dynamic_cast<const T*>(r)) return t;
        for (const Requirement* r : requirements())
            if (auto* g = dynamic_cast<const RequirementGroup*>(r))
                if (const T* found = g->template FindRequirement<T>()) return found;
        return nullptr;
    }

    static constexpr std::size_t kRuleListCount = 19;

private:
    // Points the combined list at the first `_listCounts` rules of each list again.
    void ResolveRequirements() const;

    mutable std::vector<const Requirement*> _requirements;
    mutable bool _requirementsBuilt = false;
    // How many rules of each list the combined list took, and where each list's rules were
    // then: a list that has grown since moved its rules, and the combined list follows them
    // (still without the rules added later).
    mutable std::array<std::size_t, kRuleListCount> _listCounts{};
    mutable std::array<const void*, kRuleListCount> _listData{};
};

// The group type the wager descriptions hold; it adds nothing.
class BrenmoorRequirementGroup : public RequirementGroup {
public:
    BRENMOOR_STRUCT(BrenmoorRequirementGroup, type, playerLevelRequirements, menuRequirements, itemRequirements,
                    chestRequirements, tutorialRequirements, emptyChestSlotRequirements, gamesPlayedRequirements,
                    gamesPlayedTodayRequirements, bucketExaustedRequirements, spenderRequirements,
                    medianSpendLast3DaysRequirements, gemBalanceRequirements, gameStatisticsRequirement,
                    prefValueRequirements, lifeTimeValueRequirements, friendCountRequirements, fanVipRequirements,
                    regionRequirements, systemMemoryRequirements)
};

class Requirements : public Requirement {
public:
    RequirementGroupType type = RequirementGroupType::And;
    std::vector<RequirementGroup> requirements;

    BRENMOOR_STRUCT(Requirements, type, requirements)

    bool IsSatisfied(const IRequirementContext& context) const override;
};

// Shared by groups and Requirements: Or holds at the first rule that holds (empty: false);
// anything else fails at the first rule that fails (empty: true).
template <typename Range, typename Eval>
bool EvaluateRequirementSet(RequirementGroupType type, const Range& range, Eval&& holds) {
    if (type == RequirementGroupType::Or) {
        for (const auto& r : range)
            if (holds(r)) return true;
        return false;
    }
    for (const auto& r : range)
        if (!holds(r)) return false;
    return true;
}

}  // namespace brenmoor

// Last: the rules link to game modes, which hold requirement groups.
#include "data/descriptions/GameModeDescription.h"
// Tutorials hold requirements, and the tutorial rule links to a tutorial.
#include "data/items/TutorialItems.h"
