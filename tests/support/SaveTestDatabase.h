/*
 * Merges extra records into the item fixture as JSON, before any description is built, so that the
 * records of both halves can refer to each other by id. The combined text is then installed as the
 * shared description database for the object's life and cleared afterwards. Two bucket types made
 * for the tests are registered here as well, since the extra records name them.
 */
#pragma once
// The item fixture database with the extra records the save, cost and bucket tests read:
// the default appointment cost, card seasons, buckets and an initial-items record.
#include <string>

#include "data/items/Bucket.h"
#include "data/saves/Json.h"
#include "support/ItemTestDatabase.h"

namespace brenmoor {

// A task-bucket entry kind for the tests. The descriptions of these two are made by
// tests/data/items/BucketTest.cpp.
class TestTaskEntryDescription : public BucketEntryDescription {
public:
    int32_t taskId = 0;
    // The task id doubles as the entry's id, so the fixture gives entries a taskId and no separate
    // id.
    int32_t id() const override { return taskId; }
    // Lists the field that is read from JSON; one left out here would not be filled from the
    // fixture.
    BRENMOOR_REFLECT(TestTaskEntryDescription, BucketEntryDescription, taskId)
};
// The fixture's entries name this type as text in "_t", so it has to be registered before they can
// be read.
BRENMOOR_REGISTER(TestTaskEntryDescription)

class TestTaskBucketDescription : public BucketItemDescription<TestTaskEntryDescription> {
public:
    // Adds no fields of its own; the entry type given to the base is the whole difference.
    BRENMOOR_REFLECT(TestTaskBucketDescription, BucketItemDescription<TestTaskEntryDescription>)
};
BRENMOOR_REGISTER(TestTaskBucketDescription)

}  // namespace brenmoor

namespace brenmoor::test {

// These must match the ids in the JSON below, and must not meet those of FixtureId, since both
// sets end up in one database.
enum SaveFixtureId : int {
    kAppointmentCost = 10001,
    kSeasonOne = 30001,
    kOpenSeason = 30002,
    kTaskBucket = 30003,
    kRewardBucket = 30004,
    kInitialItems = 30005,
    kSeasonCard = 30006,
    kSkinPreset = 30007,
};

// Each record appears twice, and the two must agree: a link ties the id to a path and a type name,
// and the same path is the key of the record's body. The bodies also point at items of the base
// fixture, such as 20004 in the initial items, so an id changed there must be changed here. The
// season dates are deliberately mixed in form: with a space, with a T, and with slashes.
inline const char* kSaveFixtureExtra = R"({
 "links": [
  {"id": 10001, "path": "Costs/Appointment", "typeName": "AppointmentCostDescription"},
  {"id": 30001, "path": "Seasons/One", "typeName": "CardSeasonDescription"},
  {"id": 30002, "path": "Seasons/Open", "typeName": "CardSeasonDescription"},
  {"id": 30003, "path": "Buckets/Tasks", "typeName": "TestTaskBucketDescription"},
  {"id": 30004, "path": "Buckets/Rewards", "typeName": "BucketRewardsItemDescription"},
  {"id": 30005, "path": "Items/Initial", "typeName": "InitialItemsDescription"},
  {"id": 30006, "path": "Items/SeasonCard", "typeName": "ItemDescription"},
  {"id": 30007, "path": "Skins/Preset", "typeName": "PredefinedSnakeSkinDescription"}
 ],
 "descriptions": {
  "Costs/Appointment": {"id": 10001},
  "Seasons/One": {"id": 30001, "seasonId": 1, "startDateValue": "2024-03-01 00:00:00", "endDateValue": "2024-04-01T00:00:00"},
  "Seasons/Open": {"id": 30002, "seasonId": 2, "startDateValue": "04/01/2024 00:00:00", "endDateValue": ""},
  "Buckets/Tasks": {"id": 30003, "resetCount": 2, "entries": [
     {"_t": "brenmoor.TestTaskEntryDescription", "taskId": 1, "weight": 1},
     {"_t": "brenmoor.TestTaskEntryDescription", "taskId": 2, "weight": 1},
     {"_t": "brenmoor.TestTaskEntryDescription", "taskId": 3, "weight": 1},
     {"_t": "brenmoor.TestTaskEntryDescription", "taskId": 4, "weight": 1},
     {"_t": "brenmoor.TestTaskEntryDescription", "taskId": 5, "weight": 1}]},
  "Buckets/Rewards": {"id": 30004, "rewardsEntries": [{"id": 7, "weight": 3}, {"id": 8, "weight": 1}, {"id": 9, "weight": 0}]},
  "Items/Initial": {"id": 30005,
     "itemReferences": [{"itemDescription": 20004}],
     "resourceItemReferences": [{"itemDescription": 20001, "count": 250}],
     "snakeSkinItemReferences": [{"predefinedSnakeSkin": 30007}],
     "playerLevelItemReference": {"itemDescription": 20010, "level": 3, "exp": 40},
     "playerProfileItemReference": {"itemDescription": 20009, "predefinedPlayerProfile": 10006},
     "randomItemsReferences": [{"itemDescriptions": [20007, 20008], "count": 3}]},
  "Items/SeasonCard": {"id": 30006, "componentDescriptions": [
     {"_t": "CardComponentDescription", "id": 1, "firstSeason": 30001, "lastSeason": 30002}]},
  "Skins/Preset": {"id": 30007, "snakeSkinItem": 20030, "headColor": 20032, "segmentTypes": [20033, 20033, 20033],
     "segmentColors": [20031]}
 }})";

// Installs the combined database for the fixture's life.
class SaveTestDatabase {
public:
    SaveTestDatabase() {
        // Not const, because the extra records are added to this copy.
        JsonValue base = Json::Deserialize(ReadFixture("ItemsDatabase.json"));
        const JsonValue extra = Json::Deserialize(kSaveFixtureExtra);
        // Find hands out a pointer to const. The cast is allowed because base itself is not const.
        auto& links = const_cast<JsonValue*>(base.Find("links"))->AsArray();
        for (const JsonValue& link : extra.Find("links")->AsArray()) links.push_back(link);
        auto& records = const_cast<JsonValue*>(base.Find("descriptions"))->AsObject();
        // Entries are appended with no look for an equal path, so the extra paths must be new to
        // the fixture.
        for (const auto& entry : extra.Find("descriptions")->AsObject()) records.push_back(entry);
        // Turned back into text because FromJson takes text; the merged records are thus read the
        // same way as the plain fixture.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(Json::Serialize(base)));
        UniqueIdCreator::Reset();
    }
    ~SaveTestDatabase() {
        DescriptionDatabase::SetInstance(nullptr);
        // Ids start afresh for the next test, as they did for this one.
        UniqueIdCreator::Reset();
    }
    // Copying is barred because each copy would clear the shared database when destroyed.
    SaveTestDatabase(const SaveTestDatabase&) = delete;
    SaveTestDatabase& operator=(const SaveTestDatabase&) = delete;

    const ItemDescription& Item(int id) const { return *FindItemDescription(id); }
    template <typename T>
    const T& Get(int id) const {
        return *DescriptionDatabase::instance().FindDescription<T>(id);
    }
};

}  // namespace brenmoor::test
