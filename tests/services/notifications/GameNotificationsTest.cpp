// The game's reminders made from the database's records for the local user's chests and weekly
// challenge, as the factory hands them to the notification library.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/IMainController.h"
#include "core/localization/ILocalization.h"
#include "core/time/IGameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/QueuedChests.h"
#include "data/items/WeeklyChallenge.h"
#include "data/saves/Prefs.h"
#include "engine/reflection/EnumInfo.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsSuite.h"
#include "services/analytics/IAnalyticsPlatform.h"
#include "services/notifications/NotificationAnalyticsManager.h"
#include "services/notifications/NotificationFactory.h"
#include "services/notifications/NotificationManager.h"
#include "support/ScopedTempDir.h"

using namespace brenmoor;

namespace game_notifications_test {
namespace {

// Ticks of 100 nanoseconds. This value and the next also stand as plain numbers in the timeGroup
// of kDatabase, so a change here has to be made there as well. Their difference of 6048000000000
// ticks is 604800 seconds.
constexpr int64_t kChallengeStart = 638402688000000000;
constexpr int64_t kChallengeEnd = 638408736000000000;  // seven days later

// Each link ties an id to a path, and the descriptions are stored under that path. The four
// notification records are listed in the order in which Made() reports them. WoodChest is not
// persisted and takes 3600 seconds to unlock; FreeChest is persisted, and both chest reminders ask
// for chests that are not.
constexpr const char* kDatabase = R"({"links": [
    {"id": 801, "path": "Chests/WoodChest", "typeName": "QueuedChestItemDescription"},
    {"id": 802, "path": "Chests/FreeChest", "typeName": "QueuedChestItemDescription"},
    {"id": 803, "path": "Challenge/Weekly", "typeName": "WeeklyChallengeItemDescription"},
    {"id": 901, "path": "Notifications/ChestLocked", "typeName": "ChestNotificationDescription"},
    {"id": 902, "path": "Notifications/ChestReady", "typeName": "ChestNotificationDescription"},
    {"id": 903, "path": "Notifications/UnlockChest", "typeName": "UnlockChestNotificationDescription"},
    {"id": 904, "path": "Notifications/ChallengeEnds", "typeName": "TrophyChallengeEndSoonNotificationDescription"}],
  "descriptions": {
    "Chests/WoodChest": {"id": 801, "isPersisted": false, "unlockDuration": 3600},
    "Chests/FreeChest": {"id": 802, "isPersisted": true, "unlockDuration": 600},
    "Challenge/Weekly": {"id": 803,
        "timeGroup": {"specificTimes": [{"startDate": 638402688000000000, "endDate": 638408736000000000}]}},
    "Notifications/ChestLocked": {"id": 901, "channel": 2, "persistedChest": false, "state": 0},
    "Notifications/ChestReady": {"id": 902, "channel": 2, "persistedChest": false, "state": 1},
    "Notifications/UnlockChest": {"id": 903, "channel": 2, "delay": 60},
    "Notifications/ChallengeEnds": {"id": 904, "channel": 8, "daysLeft": 2}}})";

class Clock final : public IGameDateTime {
public:
    // Starts one day into the challenge, six days before its end. Tests move it by assigning to
    // it, and Made() measures its seconds from it.
    DateTime now = DateTime(kChallengeStart, DateTimeKind::Utc).AddDays(1);
    DateTime Now() override { return now; }
    DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
    void SetServerDateTime(DateTime) override {}
    engine::Routine WaitUntilDateTimeUtc(DateTime) override { co_return; }
};

// Texts are their keys; a text with tokens shows the pending chest type after a colon.
class KeyLocalization final : public ILocalization {
public:
    std::string token;
    std::string languageCode() const override { return "en"; }
    std::string Get(std::string_view key) const override { return std::string(key); }
    // Uses up the pending token, so a text built without setting one first ends in a bare colon
    // and the comparison fails. "ChestLocked:WoodChest" thus proves that the type was set for this
    // very text.
    std::string GetWithReplacementTokens(std::string_view key) override {
        std::string text = std::string(key) + ":" + token;
        token.clear();
        return text;
    }
    // The token's name is ignored and a second call overwrites the first, so one value can be
    // pending at a time.
    void SetReplacementToken(std::string_view, std::string_view value) override { token = std::string(value); }
    std::string GetLanguageName(std::string_view code) const override { return std::string(code); }
};

class GameNotifications : public ::testing::Test {
protected:
    // The database comes first because the user and the factory work from its records. The user is
    // announced last, since the factory has to exist to hear it.
    GameNotifications() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase));
        user = std::make_unique<BrenmoorLocalUser>();
        factory = std::make_unique<NotificationFactory>(mainController, &clock, &localization);
        mainController.UserReadyEvent.Invoke(user.get());
    }
    ~GameNotifications() override {
        // Taken down in reverse: the factory is told to let go and is deleted before the user, and
        // the user before the database.
        factory->Destroy();
        factory.reset();
        user.reset();
        DescriptionDatabase::SetInstance(nullptr);
    }
    // The id has to be a chest in kDatabase, as the description found is used without a check. A
    // result of null would mean that the record made an item of another class. The pointer refers
    // to an item of the current `user` and must not be used after that user is replaced.
    QueuedChestItem* AddChest(int32_t id) {
        auto* description = DescriptionDatabase::instance().FindDescription<QueuedChestItemDescription>(id);
        return dynamic_cast<QueuedChestItem*>(user->AddItem(*description, 1).front());
    }
    // "name@seconds from now" of each notification made, in database order.
    std::vector<std::string> Made() {
        std::vector<std::string> out;
        // The factory may return null for a record with nothing to announce, so those entries are
        // left out. The seconds are cut to whole numbers: an hour from now gives "@3600", and half
        // a second from now would give "@0".
        for (const auto& made : factory->CreateNotifications())
            if (made != nullptr)
                out.push_back(made->content() + "@" +
                              std::to_string(static_cast<int64_t>((made->when() - clock.now).TotalSeconds())));
        return out;
    }

    IMainController mainController;
    Clock clock;
    KeyLocalization localization;
    std::unique_ptr<BrenmoorLocalUser> user;
    std::unique_ptr<NotificationFactory> factory;
};

TEST_F(GameNotifications, NothingBeforeTheUserIsReady) {
    // A separate controller whose event is never raised, because the fixture's own factory already
    // has its user.
    IMainController other;
    NotificationFactory early(other, &clock, &localization);
    // Four of the seven records are notifications; they are found even while there is no user.
    EXPECT_EQ(early.descriptions().size(), 4u);
    for (const auto& made : early.CreateNotifications()) EXPECT_EQ(made, nullptr);
    early.Destroy();
}

TEST_F(GameNotifications, ChestRemindersFollowTheQueuedChests) {
    struct Row {
        const char* name;
        std::vector<int32_t> chests;
        int unlocking;  // index of the chest started now, -1 for none
        std::vector<std::string> made;
    };
    // With two locked chests one is announced, at once, and the record's delay of 60 places the
    // unlock reminder. Once the second chest is unlocking, the first is still announced as locked,
    // the ready reminder falls 3600 seconds after the start, and the unlock reminder goes. The
    // persisted chest matches neither chest reminder.
    const std::vector<Row> rows = {
        {"no chest", {}, -1, {}},
        {"two locked chests: the first announced, for now, with an unlock reminder", {801, 801}, -1,
         {"ChestLocked:WoodChest@0", "UnlockChest@60"}},
        {"one unlocking among locked: ready at its open time, no unlock reminder", {801, 801}, 1,
         {"ChestLocked:WoodChest@0", "ChestReady:WoodChest@3600"}},
        {"only a persisted chest: no unlock reminder", {802}, -1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh user for each row, so that chests do not add up. The event has to follow at
        // once, before the factory makes anything, because the user it was given before has just
        // been deleted.
        user = std::make_unique<BrenmoorLocalUser>();
        mainController.UserReadyEvent.Invoke(user.get());
        std::vector<QueuedChestItem*> chests;
        for (int32_t id : row.chests) chests.push_back(AddChest(id));
        // The appointment starts at the test clock's time, so its 3600 seconds appear unchanged in
        // Made().
        if (row.unlocking >= 0) chests[static_cast<size_t>(row.unlocking)]->unlockAppointment.Start(clock.now, 3600.0f);
        EXPECT_EQ(Made(), row.made);
    }
    // The announced chest carries its id and type.
    user = std::make_unique<BrenmoorLocalUser>();
    mainController.UserReadyEvent.Invoke(user.get());
    QueuedChestItem* first = AddChest(801);
    AddChest(801);
    // Asks for one record directly, since Made() reduces a notification to its text and time and
    // drops the parameters.
    const auto* locked = DescriptionDatabase::instance().FindDescription<ChestNotificationDescription>(901);
    auto made = factory->CreateNotification(*locked);
    auto* notification = dynamic_cast<Notification<NotificationDescription>*>(made.get());
    ASSERT_NE(notification, nullptr);
    // The chestId is the uid of this one item and not the record's id 801, so it picks out the
    // first of two equal chests. The chestType is the last part of the path "Chests/WoodChest".
    EXPECT_EQ(notification->parameters, (std::map<std::string, std::string>{
                                            {"chestId", std::to_string(first->uid())}, {"chestType", "WoodChest"}}));
    // The title is the bare key because the test's localization returns keys as texts.
    EXPECT_EQ(notification->title(), "NotificationsAppName");
}

TEST_F(GameNotifications, TheChallengeReminderComesDaysLeftBeforeTheEnd) {
    auto* description = DescriptionDatabase::instance().FindDescription<WeeklyChallengeItemDescription>(803);
    auto* challenge = dynamic_cast<WeeklyChallengeItem*>(user->AddItem(*description, 1).front());
    ASSERT_NE(challenge, nullptr);
    EXPECT_EQ(Made(), std::vector<std::string>{}) << "a challenge not started has no end";
    // The same moment as the startDate in the database, so the challenge runs in the period that
    // ends at kChallengeEnd.
    challenge->startTime = DateTime(kChallengeStart, DateTimeKind::Utc);
    const DateTime end(kChallengeEnd, DateTimeKind::Utc);
    struct Row {
        const char* name;
        DateTime now;
        std::vector<std::string> made;
    };
    // The reminder is due two days before the end. With five days left that is three days away, or
    // 259200 seconds. With exactly two days left it is due now and is still made, and one second
    // later its time has passed and none is made.
    const std::vector<Row> rows = {
        {"five days left", end.AddDays(-5), {"ChallengeEnds@259200"}},
        {"exactly two days left: now", end.AddDays(-2), {"ChallengeEnds@0"}},
        {"less than two days left: none", end.AddDays(-2).AddSeconds(1), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clock.now = row.now;
        EXPECT_EQ(Made(), row.made);
    }
}

// A notification manager whose one working part is the launch event, which the test raises by
// hand.
class LaunchingNotifications final : public INotificationManager {
public:
    engine::Event<const PlatformNotification&>& LaunchNotificationReceivedEvent() override { return launched; }
    void ScheduleNotifications() override {}
    void TryHandleLaunchNotification() override {}
    void ClearNotifications() override {}
    engine::Event<const PlatformNotification&> launched;
};

// Opening the application from a notification reports it with its age in hours as a number,
// beside the launch data's analytics keys as text.
TEST(NotificationAnalytics, TheOpenedReportCarriesTheAgeInHoursAsANumber) {
    brenmoor::testing::ScopedTempDir folder("notification-analytics");
    Prefs::OpenStore(folder.path());
    Clock clock;
    // Set before the manager is created. Ninety minutes in the background are the 1.5 hours
    // expected below.
    Prefs::SetDateTime(PrefName::LastBackgroundTime, clock.now.AddMinutes(-90));
    AnalyticsSuite suite(std::vector<std::unique_ptr<IAnalyticsPlatform>>(), "1.0");
    std::vector<std::string> sent;
    // Copied out of the event, which the handler gets by reference, so that they can be checked
    // after sending is over.
    AnalyticsEvent::Value age, name;
    engine::Subscription sending = AnalyticsSuite::AnalyticsEventSendingEvent.Subscribe([&](AnalyticsEvent& e) {
        sent.emplace_back(engine::EnumName(e.eventName));
        age = e.GetParam(AnalyticsEventParameter::notificationAge);
        name = e.GetParam(AnalyticsEventParameter::notificationName);
    });
    LaunchingNotifications notifications;
    NotificationAnalyticsManager analytics(&notifications, &clock);
    // The key "x" stands for launch data that has no place in the report; the name has to come
    // through beside it.
    notifications.launched.Invoke(PlatformNotification::FromData(3, R"({"notificationName": "ChestReady", "x": 1})"));
    EXPECT_EQ(sent, (std::vector<std::string>{"notificationPushOpened"}));
    // The kind is checked before the value, since an age sent as text would be a different report
    // even with the same digits.
    ASSERT_EQ(age.GetKind(), AnalyticsEvent::Value::Kind::Float32);
    EXPECT_FLOAT_EQ(age.AsFloat32(), 1.5f);
    ASSERT_TRUE(name.IsString());
    EXPECT_EQ(name.AsString(), "ChestReady");
    // The manager lets go first, then the store is closed, and the folder that holds it is removed
    // last, at the end of the scope.
    analytics.Destroy();
    Prefs::CloseStore();
}

}  // namespace
}  // namespace game_notifications_test
