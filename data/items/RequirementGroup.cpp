#include "data/items/RequirementGroup.h"

#include <utility>

namespace brenmoor {

namespace {
template <typename T>
void AppendFirst(std::vector<const Requirement*>& out, const std::vector<T>& rules, std::size_t count) {
    const std::size_t n = count < rules.size() ? count : rules.size();
    for (std::size_t i = 0; i < n; ++i) out.push_back(&rules[i]);
}
}  // namespace

#define BRENMOOR_GROUP_LISTS(X)                                                                                        \
    X(playerLevelRequirements)                                                                                         \
    X(menuRequirements) X(itemRequirements) X(chestRequirements) X(tutorialRequirements) X(emptyChestSlotRequirements) \
        X(gamesPlayedRequirements) X(gamesPlayedTodayRequirements) X(bucketExaustedRequirements)                       \
            X(spenderRequirements) X(medianSpendLast3DaysRequirements) X(gemBalanceRequirements)                       \
                X(gameStatisticsRequirement) X(prefValueRequirements) X(lifeTimeValueRequirements)                     \
                    X(friendCountRequirements) X(fanVipRequirements) X(regionRequirements) X(systemMemoryRequirements)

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
    _listCounts = {};
    _listData = {};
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
      _requirementsBuilt(other._requirementsBuilt),
      _listCounts(other._listCounts),
      _listData(other._listData) {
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
    _listCounts = other._listCounts;
    _listData = other._listData;
    other._requirements.clear();
    other._requirementsBuilt = false;
    return *this;
}

void RequirementGroup::ResolveRequirements() const {
    _requirements.clear();
    std::size_t index = 0;
#define APPEND_LIST(name)                                                   \
    if (name.size() < _listCounts[index]) _listCounts[index] = name.size(); \
    AppendFirst(_requirements, name, _listCounts[index]);                   \
    _listData[index] = name.data();                                         \
    ++index;
    BRENMOOR_GROUP_LISTS(APPEND_LIST)
#undef APPEND_LIST
}

const std::vector<const Requirement*>& RequirementGroup::requirements() const {
    if (!_requirementsBuilt) {
        std::size_t index = 0;
#define COUNT_LIST(name) _listCounts[index++] = name.size();
        BRENMOOR_GROUP_LISTS(COUNT_LIST)
#undef COUNT_LIST
        ResolveRequirements();
        _requirementsBuilt = true;
        return _requirements;
    }
    bool moved = false;
    std::size_t index = 0;
#define CHECK_LIST(name)                                                                  \
    moved = moved || _listData[index] != name.data() || name.size() < _listCounts[index]; \
    ++index;
    BRENMOOR_GROUP_LISTS(CHECK_LIST)
#undef CHECK_LIST
    if (moved) ResolveRequirements();
    return _requirements;
}

#undef BRENMOOR_GROUP_LISTS

bool RequirementGroup::IsSatisfied(const IRequirementContext& context) const {
    return EvaluateRequirementSet(type, requirements(), [&](const Requirement* r) { return r->IsSatisfied(context); });
}

bool Requirements::IsSatisfied(const IRequirementContext& context) const {
    return EvaluateRequirementSet(type, requirements,
                                  [&](const RequirementGroup& g) { return g.IsSatisfied(context); });
}

}  // namespace brenmoor
