#pragma once
// The light records of the description database: one link per description, and the
// snake-skin records.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/time/NullableDateTime.h"
#include "data/descriptions/Description.h"
#include "engine/reflection/Reflection.h"

namespace brenmoor {

class ICardSeasonManager;

struct DescriptionLink : public ICardDescription, public ISeasonal {
    int32_t id = Description::NoId;
    std::string path;
    std::string typeName;
    int32_t order = 0;
    int32_t rarity = 0;
    bool hidden = false;
    bool isFree = false;
    int32_t firstSeasonId = 0;
    int32_t lastSeasonId = 0;
    // The time group, by id in the stored form; resolved by the database on first use.
    int32_t timeGroupId = Description::NoId;
    mutable const Description* timeGroup = nullptr;
    // The loaded description, none until first loaded; owned by the link for the whole run.
    std::unique_ptr<Description> description;
    mutable const engine::ClassInfo* _type = nullptr;
    NullableDateTime firstSeasonStart;
    NullableDateTime lastSeasonEnd;

    // The description's class, from typeName (full or short registered name); nullptr when
    // no registered description class has that name.
    const engine::ClassInfo* type() const;

    bool GetIsFree() const override { return isFree; }
    NullableDateTime GetFirstSeasonStart() const override { return firstSeasonStart; }
    NullableDateTime GetLastSeasonEnd() const override { return lastSeasonEnd; }

    // At the game clock's current UTC time (the device's before the game clock exists).
    bool IsVisible(const ICardSeasonManager& cardSeasonManager) const;
    bool IsVisible(const ICardSeasonManager& cardSeasonManager, DateTime nowUtc) const;
    bool IsInSeason(const ICardSeasonManager& cardSeasonManager) const;
    bool IsActive(DateTime now) const { return IsActive(now.Ticks()); }
    bool IsActive(int64_t nowTicks) const;
};

struct SnakeSkinItemDescriptionLink {
    int32_t id = Description::NoId;
    std::vector<int32_t> colorIds;
    std::vector<int32_t> segmentIds;
    int32_t eggId = Description::NoId;

    // colorIds followed by segmentIds.
    std::vector<int32_t> partIds() const;
    BRENMOOR_STRUCT(SnakeSkinItemDescriptionLink, id, colorIds, segmentIds, eggId)
};

}  // namespace brenmoor
