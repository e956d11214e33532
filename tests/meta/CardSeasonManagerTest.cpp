// Card seasons: the current and previous seasons, the next-season tests and the leaving-season
// warning at its edges.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/costs/CardSeasonDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/DescriptionLink.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemComponents.h"
#include "data/items/ItemDescription.h"
#include "meta/CardSeasonManager.h"
#include "meta/MetaTestClock.h"

namespace brenmoor {
namespace card_season_manager_test {
namespace {

// Drives a season manager from a hand-set clock over a small JSON database and checks which season
// is current, which are past, what the next season keeps and when a leaving item earns a warning.
// The fixture installs the database, builds the manager on the clock, records each announced
// season and then invokes the user-ready event. Tests move `clock.now` and query again, with no
// waiting. These ids must match the JSON below, because both lookup helpers go by id.
enum : int {
    kSeason1 = 40001,
    kSeason2 = 40002,
    kSeason3 = 40003,
    kSeason4 = 40004,
    kSkin = 50001,
    kColor = 50002,
    kSegment = 50003,
    kLinkedEgg = 50004,
    kLonelyEgg = 50005,
    kHat = 50006,
    kFreeHat = 50007,
    kOldHat = 50008,
};

// Seasons 1 to 3 each end at the instant the next begins, so the boundary instant belongs to the
// later one. `firstSeason` and `lastSeason` hold description ids such as 40002, not the `seasonId`
// 2. The snake link ties skin 50001 to its colour, segment and egg 50004, while egg 50005 appears
// in no link, which makes it the egg without a skin. The hat spans seasons 2 and 3, so it survives
// the first changeover that the tests look at.
const char* SeasonsJson() {
    return R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 40001, "path": "Seasons/1", "typeName": "CardSeasonDescription"},
  {"id": 40002, "path": "Seasons/2", "typeName": "CardSeasonDescription"},
  {"id": 40003, "path": "Seasons/3", "typeName": "CardSeasonDescription"},
  {"id": 40004, "path": "Seasons/4", "typeName": "CardSeasonDescription"},
  {"id": 50001, "path": "Skins/Viper", "typeName": "SnakeSkinItemDescription"},
  {"id": 50002, "path": "Skins/ViperRed", "typeName": "SnakeSkinColorDescription"},
  {"id": 50003, "path": "Skins/ViperScale", "typeName": "SnakeSegmentDescription"},
  {"id": 50004, "path": "Eggs/Viper", "typeName": "SnakeEggSkinDescription"},
  {"id": 50005, "path": "Eggs/Lonely", "typeName": "SnakeEggSkinDescription"},
  {"id": 50006, "path": "Items/Hat", "typeName": "ItemDescription"},
  {"id": 50007, "path": "Items/FreeHat", "typeName": "ItemDescription"},
  {"id": 50008, "path": "Items/OldHat", "typeName": "ItemDescription"}
 ],
 "snakeLinks": [{"id": 50001, "colorIds": [50002], "segmentIds": [50003], "eggId": 50004}],
 "descriptions": {
  "Seasons/1": {"id": 40001, "seasonId": 1, "hide": true, "startDateValue": "2026-01-01 00:00:00", "endDateValue": "2026-02-01 00:00:00"},
  "Seasons/2": {"id": 40002, "seasonId": 2, "warningDays": 3, "startDateValue": "2026-02-01 00:00:00", "endDateValue": "2026-03-01 00:00:00"},
  "Seasons/3": {"id": 40003, "seasonId": 3, "startDateValue": "2026-03-01 00:00:00", "endDateValue": "2026-04-01 00:00:00"},
  "Seasons/4": {"id": 40004, "seasonId": 4, "warningDays": 3, "startDateValue": "2026-04-01 00:00:00", "endDateValue": ""},
  "Skins/Viper": {"id": 50001, "colors": [50002], "segmentDescriptions": [50003],
     "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "firstSeason": 40002, "lastSeason": 40002}]},
  "Skins/ViperRed": {"id": 50002, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1}]},
  "Skins/ViperScale": {"id": 50003},
  "Eggs/Viper": {"id": 50004, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "firstSeason": 40002, "lastSeason": 40002}]},
  "Eggs/Lonely": {"id": 50005, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "firstSeason": 40002, "lastSeason": 40002}]},
  "Items/Hat": {"id": 50006, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "firstSeason": 40002, "lastSeason": 40003}]},
  "Items/FreeHat": {"id": 50007, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "isFree": true, "firstSeason": 40002, "lastSeason": 40002}]},
  "Items/OldHat": {"id": 50008, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "firstSeason": 40001, "lastSeason": 40001}]}
 }})";
}


// Expected and actual seasons are compared by address, so both sides must come from the one
// database installed here.
class CardSeasons : public ::testing::Test {
protected:
    // The subscription is made before the user-ready event, so a season announced in response to
    // that event would be recorded too.
    CardSeasons() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(SeasonsJson()));
        manager = std::make_unique<CardSeasonManager>(controller, &clock);
        changed = manager->SeasonChangedEvent.Subscribe(
            [this](const CardSeasonDescription* season) { announced.push_back(season); });
        controller.UserReadyEvent.Invoke(&user);
    }
    // The manager goes before the database is uninstalled, while the descriptions it hands out as
    // raw pointers can still be looked up.
    ~CardSeasons() override {
        manager->Destroy();
        manager.reset();
        DescriptionDatabase::SetInstance(nullptr);
    }
    // Dereferences the lookup without a check, so the id must be an item in the JSON above.
    const ItemDescription& Item(int id) { return *FindItemDescription(id); }
    const CardSeasonDescription* Season(int id) {
        return DescriptionDatabase::instance().FindDescription<CardSeasonDescription>(id);
    }

    test::EventsOnlyController controller;
    // Starts inside season 2, nine days after it began. The manager takes this clock's address, so
    // the clock is declared first and outlives it.
    test::ManualClock clock{DateTime(2026, 2, 10, 0, 0, 0, DateTimeKind::Utc)};
    BrenmoorLocalUser user;
    std::unique_ptr<CardSeasonManager> manager;
    // Seasons in the order they were announced; a null entry means that the current season became
    // none.
    std::vector<const CardSeasonDescription*> announced;
    engine::Subscription changed;
};

TEST_F(CardSeasons, TheCurrentSeasonFollowsTheClockAndEarlierVisibleSeasonsComeLatestFirst) {
    EXPECT_EQ(manager->season(), Season(kSeason2));
    // Asking again within the same season must not announce it again: the list checked below holds
    // season 2 once.
    EXPECT_EQ(manager->season(), Season(kSeason2));
    clock.now = DateTime(2026, 3, 5, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(manager->season(), Season(kSeason3));
    EXPECT_EQ(announced, (std::vector<const CardSeasonDescription*>{Season(kSeason2), Season(kSeason3)}));
    // The hidden first season is not listed.
    EXPECT_EQ(manager->previousSeasons(), (std::vector<const CardSeasonDescription*>{Season(kSeason2)}));
    // Season 4 has been running since April, so season 3 has joined the past ones and leads the
    // list.
    clock.now = DateTime(2026, 5, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(manager->previousSeasons(),
              (std::vector<const CardSeasonDescription*>{Season(kSeason3), Season(kSeason2)}));
    // Takes an explicit date instead of the clock's; June 2025 lies before the first season
    // starts.
    EXPECT_EQ(manager->GetSeason(DateTime(2025, 6, 1, 0, 0, 0, DateTimeKind::Utc)), nullptr);

    const auto* hat = Item(kHat).FindComponentDescription<CardComponentDescription>();
    const auto* old = Item(kOldHat).FindComponentDescription<CardComponentDescription>();
    clock.now = DateTime(2026, 2, 10, 0, 0, 0, DateTimeKind::Utc);
    // The answer is the `seasonId` 2, not the description id 40002. The hat runs through seasons 2
    // and 3, and the clock is back in 2.
    EXPECT_EQ(manager->GetCardSeason(*hat), 2);
    EXPECT_EQ(manager->GetCardSeason(*old), -1);  // ended before the current season
    // A season that is over still counts as "current or past", whereas `IsInSeason` needs the
    // item's range to cover the present one.
    EXPECT_TRUE(manager->IsCurrentOrPastSeason(Item(kOldHat)));
    EXPECT_FALSE(manager->IsInSeason(Item(kOldHat)));
}

TEST_F(CardSeasons, TheWarningShowsOnlyWithinTheWarningDaysForUnownedItemsTheNextSeasonDrops) {
    struct Case {
        DateTime now;
        int item;
        int owned;  // an item the user holds, or 0
        bool warning;
    };
    // Season 2 ends on 1 March and warns for 3 days. Whole days are what count: 3 days 20 hours
    // gives 3 and warns, although the exact time left is more than 3 days.
    const DateTime edge = DateTime(2026, 2, 25, 4, 0, 0, DateTimeKind::Utc);  // 3 days 20 hours left
    const DateTime early = DateTime(2026, 2, 24, 23, 0, 0, DateTimeKind::Utc);  // 4 days 1 hour left
    const DateTime noEnd = DateTime(2026, 4, 10, 0, 0, 0, DateTimeKind::Utc);
    const std::vector<Case> cases{
        {edge, kLonelyEgg, 0, true},   // an egg with no linked skin has no parts
        {early, kLonelyEgg, 0, false},  // four whole days left
        {edge, kSkin, 0, true},
        {edge, kSkin, kColor, false},  // a colour of the skin is owned
        {edge, kSkin, kSegment, false},
        {edge, kSkin, kSkin, false},        // owned
        {edge, kLinkedEgg, kSkin, false},   // the egg's skin is owned
        {edge, kLinkedEgg, kColor, false},  // a part of the egg's skin is owned
        {edge, kLinkedEgg, 0, true},
        {edge, kHat, 0, false},       // goes on into the next season
        {edge, kFreeHat, 0, false},   // free
        {noEnd, kLonelyEgg, 0, false},  // the season has no end
    };
    for (const Case& c : cases) {
        // Drops what an earlier row gave the user. These three ids are the ones the `owned` column
        // uses, so a row that adds another item must extend this list.
        for (int id : {kSkin, kColor, kSegment})
            if (BaseItem* held = user.FindItem(id)) user.TryRemoveItem(held);
        if (c.owned != 0) user.AddItem(Item(c.owned), 1);
        clock.now = c.now;
        EXPECT_EQ(manager->ShouldShowWarning(Item(c.item)), c.warning)
            << "item " << c.item << " owned " << c.owned << " at " << c.now.Ticks();
    }
}

TEST_F(CardSeasons, WithoutASeasonEndOnlyItemsAndCardsCountAsInTheNextSeason) {
    DescriptionLink link;
    // The link covers 1 February to 1 April, the start of season 2 to the end of season 3, set
    // directly from the two descriptions.
    link.firstSeasonStart = Season(kSeason2)->startDate();
    link.lastSeasonEnd = Season(kSeason3)->endDate();
    const auto* hat = Item(kHat).FindComponentDescription<CardComponentDescription>();
    const auto* egg = Item(kLonelyEgg).FindComponentDescription<CardComponentDescription>();

    // In the second season: at its end instant the link is in the third.
    EXPECT_TRUE(manager->IsInNextSeason(link));
    EXPECT_TRUE(manager->IsInNextSeason(Item(kHat)));
    EXPECT_TRUE(manager->IsInNextSeason(*hat));
    // The egg's range closes with season 2, so at the changeover instant it is already out, unlike
    // the hat.
    EXPECT_FALSE(manager->IsInNextSeason(Item(kLonelyEgg)));
    EXPECT_FALSE(manager->IsInNextSeason(*egg));

    clock.now = DateTime(2026, 4, 10, 0, 0, 0, DateTimeKind::Utc);
    ASSERT_EQ(manager->season(), Season(kSeason4));
    // Season 4 has no end and so gives no changeover instant to test. A link then counts as not
    // continuing, while items and cards count as continuing, even the egg whose last season was 2.
    EXPECT_FALSE(manager->IsInNextSeason(link));
    EXPECT_TRUE(manager->IsInNextSeason(Item(kLonelyEgg)));
    EXPECT_TRUE(manager->IsInNextSeason(*egg));
}

TEST_F(CardSeasons, WithNoActiveSeasonThereIsNoCurrentSeasonAndNoWarning) {
    // A year before season 1 starts, so no season covers the date and none has passed.
    clock.now = DateTime(2025, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(manager->season(), nullptr);
    EXPECT_TRUE(manager->previousSeasons().empty());
    EXPECT_FALSE(manager->ShouldShowWarning(Item(kLonelyEgg)));
    // Stops the test here if nothing was announced, because `back()` on an empty vector is
    // undefined.
    ASSERT_FALSE(announced.empty());
    // Losing the season is itself a change, announced with null, so subscribers have to accept a
    // null season.
    EXPECT_EQ(announced.back(), nullptr);
}

}  // namespace
}  // namespace card_season_manager_test
}  // namespace brenmoor
