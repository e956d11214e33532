#include "data/items/RequirementGroup.h"

#include <utility>

namespace brenmoor {

namespace {
template <typename T>
void AppendAll(std::vector<const Requirement*>& out, const std::vector<T>& rules) {
    for (const T& rule : rules) out.push_back(&rule);
}
}  // namespace

#define BRENMOOR_GROUP_LISTS(X)                                                                   \
    X(playerLevelRequirements) X(menuRequirements) X(itemRequirements) X(chestRequirements)      \
    X(tutorialRequirements) X(emptyChestSlotRequirements) X(gamesPlayedRequirements)              \
    X(gamesPlayedTodayRequirements) X(bucketExaustedRequirements) X(spenderRequirements)          \
    X(medianSpendLast3DaysRequirements) X(gemBalanceRequirements) X(gameStatisticsRequirement)    \
    X(prefValueRequirements) X(lifeTimeValueRequirements) X(friendCountRequirements)              \
    X(fanVipRequirements) X(regionRequirements) X(systemMemoryRequirements)

RequirementGroup::RequirementGroup(const RequirementGroup& other) : Requirement(other), type(other.type) {
#define COPY_LIST(name) name = other.name;
    BRENMOOR_GROUP_LISTS(COPY_LIST)
#undef COPY_LIST
}

RequirementGroup& RequirementGroup::operator=(const RequirementGroup& other) {
    if (this == &other) return *this;
    type = other.type;
#define COPY_LIST(name) name = other.name;
    BRENMOOR_GROUP_LISTS(COPY_LIST)
#undef COPY_LIST
    _requirements.clear();
    _requirementsBuilt = false;
    return *this;
}

// Moving a vector keeps its elements in place, so the combined list stays valid.
RequirementGroup::RequirementGroup(RequirementGroup&& other) noexcept
    : Requirement(std::move(other)),
      type(other.type),
#define MOVE_LIST(name) name(std::move(other.name)),
      BRENMOOR_GROUP_LISTS(MOVE_LIST)
#undef MOVE_LIST
      _requirements(std::move(other._requirements)),
      _requirementsBuilt(other._requirementsBuilt) {
    other._requirements.clear();
    other._requirementsBuilt = false;
}

RequirementGroup& RequirementGroup::operator=(RequirementGroup&& other) noexcept {
    if (this == &other) return *this;
    type = other.type;
#define MOVE_LIST(name) name = std::move(other.name);
    BRENMOOR_GROUP_LISTS(MOVE_LIST)
#undef MOVE_LIST
    _requirements = std::move(other._requirements);
    _requirementsBuilt = other._requirementsBuilt;
    other._requirements.clear();
    other._requirementsBuilt = false;
    return *this;
}

const std::vector<const Requirement*>& RequirementGroup::requirements() const {
    if (!_requirementsBuilt) {
        _requirements.clear();
#define APPEND_LIST(name) AppendAll(_requirements, name);
        BRENMOOR_GROUP_LISTS(APPEND_LIST)
#undef APPEND_LIST
        _requirementsBuilt = true;
    }
    return _requirements;
}

#undef BRENMOOR_GROUP_LISTS

bool RequirementGroup::IsSatisfied(const IRequirementContext& context) const {
    return EvaluateRequirementSet(type, requirements(),
                                  [&](const Requirement* r) { return r->IsSatisfied(context); });
}

bool Requirements::IsSatisfied(const IRequirementContext& context) const {
    return EvaluateRequirementSet(type, requirements,
                                  [&](const RequirementGroup& g) { return g.IsSatisfied(context); });
}

}  // namespace brenmoor
