#include "data/descriptions/DescriptionLink.h"

#include "core/time/GameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/ICardSeasonManager.h"

namespace brenmoor {

const engine::ClassInfo* DescriptionLink::type() const {
    if (!_type) {
        // The class's name (or the full dotted name), else any class of that short name.
        const engine::ClassInfo* cls = engine::ClassRegistry::Find(typeName);
        if (!cls) cls = engine::ClassRegistry::FindByShortName(typeName);
        if (cls && cls->IsA<Description>()) _type = cls;
    }
    return _type;
}

bool DescriptionLink::IsVisible(const ICardSeasonManager& cardSeasonManager) const {
    return IsVisible(cardSeasonManager, GameDateTime::instance ? GameDateTime::instance->NowUtc() : DateTime::UtcNow());
}

bool DescriptionLink::IsVisible(const ICardSeasonManager& cardSeasonManager, DateTime nowUtc) const {
    if (hidden) return false;
    if (!IsInSeason(cardSeasonManager)) return false;
    return IsActive(nowUtc);
}

bool DescriptionLink::IsInSeason(const ICardSeasonManager& cardSeasonManager) const {
    if (cardSeasonManager.IsInSeason(*this)) return true;
    return isFree && cardSeasonManager.IsCurrentOrPastSeason(*this);
}

bool DescriptionLink::IsActive(int64_t nowTicks) const {
    if (!timeGroup && timeGroupId != Description::NoId && DescriptionDatabase::HasInstance()) {
        timeGroup = DescriptionDatabase::instance().FindDescription(timeGroupId, engine::ClassOf<Description>());
    }
    if (!timeGroup) return true;
    auto* group = dynamic_cast<const IActiveInTime*>(timeGroup);
    return !group || group->IsActive(nowTicks);
}

std::vector<int32_t> SnakeSkinItemDescriptionLink::partIds() const {
    std::vector<int32_t> ids = colorIds;
    ids.insert(ids.end(), segmentIds.begin(), segmentIds.end());
    return ids;
}

bool ISeasonalExtesions::IsInSeason(const NullableDateTime& firstSeasonStart, const NullableDateTime& lastSeasonEnd,
                                    int64_t now) {
    if (!firstSeasonStart.HasValue) return !lastSeasonEnd.HasValue;
    if (firstSeasonStart.Ticks > now) return false;
    if (!lastSeasonEnd.HasValue) return true;
    return lastSeasonEnd.Ticks > now;
}

bool ISeasonalExtesions::IsCurrentOrPastSeason(const NullableDateTime& firstSeasonStart,
                                               const NullableDateTime& lastSeasonEnd, int64_t now) {
    if (firstSeasonStart.HasValue) {
        if (firstSeasonStart.Ticks <= now) return true;
        if (!lastSeasonEnd.HasValue) return false;
    } else if (!lastSeasonEnd.HasValue) {
        return true;
    }
    return lastSeasonEnd.Ticks < now;
}

}  // namespace brenmoor
