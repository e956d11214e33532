/*
 * Gives each test a freshly loaded database and an empty save folder, and removes both afterwards.
 * Start builds the user service over them and creates the user; until then users is null, which
 * suits tests of services that need no user. Run moves engine time forward for replies that come
 * after a delay. As the storage outlives a single service, a test can build a second one and see
 * what the first one saved.
 */
#pragma once
// What the offline backend tests share: a small database (initial items, a free and a paid
// avatar, an avatar card of the placeholder season, the offerwall record, two guild emblems, guild rules of 30 users, a weekly challenge with one window and a
// threshold of 10 coins, short leaderboards), a data folder of its own, a fixed game clock and
// an offline user service over them with a switch for "a match is running".
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/app/CoroutineManager.h"
#include "core/time/IGameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/saves/DataStorage.h"
#include "offline/backend/OfflineUserService.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::test {

inline const char* OfflineBackendDatabaseJson() {
    // Each link ties an id to a path and a type, and the path is the key of its entry under
    // descriptions, so a new record needs both, with the same id. Other references go by id: the
    // initial items grant 100 of 10030 and 500 of 10031, and the unreleased avatar's firstSeason
    // 19499 leads to the season whose seasonId is 99.
    return R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10014, "path": "Items/PlayerLevel", "typeName": "PlayerLevelItemDescription"},
  {"id": 10029, "path": "Items/PaidCash", "typeName": "ItemDescription"},
  {"id": 10030, "path": "Items/PromoCash", "typeName": "ItemDescription"},
  {"id": 10031, "path": "Items/Coins", "typeName": "ItemDescription"},
  {"id": 10032, "path": "Items/Tokens", "typeName": "ItemDescription"},
  {"id": 10100, "path": "Items/Profile", "typeName": "PlayerProfileItemDescription"},
  {"id": 10105, "path": "Items/Weekly", "typeName": "WeeklyChallengeItemDescription"},
  {"id": 10106, "path": "Items/WeeklyPrize", "typeName": "WeeklyChallengePendingPrizeItemDescription"},
  {"id": 10111, "path": "Items/Guild", "typeName": "GuildItemDescription"},
  {"id": 10113, "path": "Items/UserSettings", "typeName": "UserSettingsItemDescription"},
  {"id": 10197, "path": "Items/Initial", "typeName": "InitialItemsDescription"},
  {"id": 10204, "path": "Settings/Leaderboards", "typeName": "LeaderboardsDescription"},
  {"id": 10300, "path": "Settings/Guild", "typeName": "GuildDescription"},
  {"id": 10301, "path": "Guild/Avatar1", "typeName": "GuildAvatarDescription"},
  {"id": 10302, "path": "Guild/Avatar2", "typeName": "GuildAvatarDescription"},
  {"id": 10480, "path": "Avatars/Free", "typeName": "AvatarDescription", "isFree": true},
  {"id": 10481, "path": "Avatars/Paid", "typeName": "AvatarDescription"},
  {"id": 10482, "path": "Avatars/Unreleased", "typeName": "AvatarDescription"},
  {"id": 10490, "path": "Items/Offerwall", "typeName": "TapJoyTransactionItemDescription"},
  {"id": 19499, "path": "Seasons/Placeholder", "typeName": "CardSeasonDescription"}
 ],
 "descriptions": {
  "Items/PlayerLevel": {"id": 10014, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1, "permanent": true}]},
  "Items/PaidCash": {"id": 10029, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/PromoCash": {"id": 10030, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Coins": {"id": 10031, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Tokens": {"id": 10032, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/Profile": {"id": 10100},
  "Items/Weekly": {"id": 10105, "leaderboardCoinThreshold": 10, "groupSize": 5,
     "timeGroup": {"specificTimes": [{"startDate": 638402688000000000, "endDate": 638408736000000000}]}},
  "Items/WeeklyPrize": {"id": 10106},
  "Items/Guild": {"id": 10111},
  "Items/UserSettings": {"id": 10113},
  "Items/Initial": {"id": 10197,
     "resourceItemReferences": [{"itemDescription": 10030, "count": 100}, {"itemDescription": 10031, "count": 500}],
     "playerLevelItemReference": {"itemDescription": 10014, "level": 1, "exp": 0},
     "playerProfileItemReference": {"itemDescription": 10100}},
  "Settings/Leaderboards": {"id": 10204, "globalLeaderboardEntryCount": 6, "regionalLeaderboardEntryCount": 4},
  "Settings/Guild": {"id": 10300, "maxUsers": 30},
  "Guild/Avatar1": {"id": 10301},
  "Guild/Avatar2": {"id": 10302},
  "Avatars/Free": {"id": 10480, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "isFree": true}]},
  "Avatars/Paid": {"id": 10481},
  "Avatars/Unreleased": {"id": 10482, "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "firstSeason": 19499}]},
  "Items/Offerwall": {"id": 10490},
  "Seasons/Placeholder": {"id": 19499, "seasonId": 99}
 }})";
}

// 2024-01-10 12:00 UTC, inside the challenge's window.
class FixedClock final : public IGameDateTime {
public:
    // Counted in ticks of 100 ns. The weekly window runs 3.5 days to either side of this value, so
    // a test that assigns a new time leaves the window once it moves further than that.
    DateTime now = DateTime(638405712000000000, DateTimeKind::Utc);
    DateTime Now() override { return now; }
    DateTime NowUtc() override { return now; }
    // This and the two setters below do nothing, so the time changes only when a test assigns now.
    void timeOffset(float) override {}
    void Invalidate() override {}
    void SetServerDateTime(DateTime) override {}
    // Finishes at once without waiting for the given time, so code that waits on this clock
    // carries on immediately.
    engine::Routine WaitUntilDateTimeUtc(DateTime) override { co_return; }
};

class OfflineBackendTest : public engine::testing::EngineTest {
protected:
    OfflineBackendTest() {
        CoroutineManager::ClearDestroyed();
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(OfflineBackendDatabaseJson()));
        // The test name and process id keep tests running in parallel out of each other's folder.
        // It is cleared first in case an earlier run left one with the same name.
        dir = std::filesystem::temp_directory_path() /
              ("offline_backend_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        storage = std::make_shared<LocalDataStorage>(dir.string());
    }
    ~OfflineBackendTest() override {
        // The service goes first, while the database, the folder and the messenger it was given
        // still exist.
        users.reset();
        DescriptionDatabase::SetInstance(nullptr);
        std::filesystem::remove_all(dir);
    }

    // A service over the test's data folder, as at a start of the application.
    std::unique_ptr<OfflineUserService> NewUserService() {
        OfflineUserService::Settings settings;
        settings.storage = storage;
        // Read through this on each call, so a test can flip matchRunning while the service is
        // running. The service must not outlive the fixture, whose messenger it also points to.
        settings.hasGameStarted = [this] { return matchRunning; };
        settings.applicationVersion = "1.2.3";
        return std::make_unique<OfflineUserService>(&messenger, std::move(settings));
    }
    // Starts the service and creates (or reads) the user.
    OfflineUserService& Start() {
        // On a second call the new service is built before the old one is destroyed, and the user
        // is requested after both. References from an earlier Start are then invalid.
        users = NewUserService();
        // Tests read localUserNode() straight after Start, without stepping a frame, so the user
        // has to be there when this returns.
        users->GetOrCreateUser("analytics", nullptr);
        return *users;
    }
    bool SaveExists() const { return std::filesystem::exists(dir / "json_save"); }
    // Steps frames of `seconds` in total.
    void Run(float seconds, float dt = 0.05f) {
        // Takes whole steps and so rounds up: Run(0.12f) makes three steps of 0.05, 0.15 seconds
        // in all. The float sum can also add a step, so checks should keep some distance from a
        // delay's exact end.
        for (float t = 0.0f; t < seconds; t += dt) engine.Step(dt);
    }

    std::filesystem::path dir;
    std::shared_ptr<LocalDataStorage> storage;
    OfflineFakeMessenger messenger;
    FixedClock clock;
    bool matchRunning = false;
    // Null until Start; tests that need a user have to call it first.
    std::unique_ptr<OfflineUserService> users;
};

}  // namespace brenmoor::test
