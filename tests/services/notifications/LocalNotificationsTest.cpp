// The local notification library over our recording platform layer: throttling within the
// grace period, one schedule per stay in the background, cleared on return, and launch
// notifications handled once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/GameActionQueue.h"
#include "engine/Engine.h"
#include "services/notificationplatform/LocalNotificationPlatform.h"
#include "services/notifications/NotificationDeepLinkHandlers.h"
#include "services/notifications/NotificationManager.h"
#include "support/EngineTestSupport.h"

using namespace brenmoor;

namespace local_notifications_test {
namespace {

// The defaults describe a throttled notification on channel 1 with priority 0, so a test sets just
// what its case is about.
struct TestDescription final : INotificationDescription {
    TestDescription() = default;
    TestDescription(std::string n, int32_t c, bool t, int32_t p) : name(std::move(n)), channel(c), throttled(t), priority(p) {}
    std::string name;
    int32_t channel = 1;
    bool throttled = true;
    int32_t priority = 0;
    std::string notificationName() const override { return name; }
    int32_t notificationChannel() const override { return channel; }
    bool isThrottled() const override { return throttled; }
    int32_t notificationPriority() const override { return priority; }
};

class TestConfiguration final : public INotificationConfiguration {
public:
    int32_t disabledChannels = 0;
    // In seconds: the rows below set their offsets just under and exactly at this distance.
    int32_t gracePeriod() const override { return 3600; }
    std::string serviceChannel() const override { return "Tandrill_DefaultChannel"; }
    std::string smallIcon() const override { return "small"; }
    std::string largeIcon() const override { return "large"; }
    // Channels are bits. With disabledChannels at 2, channel 2 is off because 2 & 2 is not zero,
    // while channel 1 stays on because 2 & 1 is zero.
    bool IsChannelEnabled(int32_t channel) const override { return (disabledChannels & channel) == 0; }
};

// Makes one notification per description, `offsets` seconds after a fixed start; a negative
// priority stands for a null entry.
class TestFactory final : public INotificationFactory {
public:
    // Runs in parallel with `offsets`, which needs an entry for each description that is not
    // skipped as null.
    std::vector<TestDescription> descriptions;
    std::vector<double> offsets;
    // Counts the requests for a set, which shows whether a second schedule call got as far as the
    // factory.
    int calls = 0;
    std::vector<std::unique_ptr<INotification>> CreateNotifications() override {
        ++calls;
        std::vector<std::unique_ptr<INotification>> made;
        for (size_t i = 0; i < descriptions.size(); ++i) {
            if (descriptions[i].priority < 0) {
                made.push_back(nullptr);
                continue;
            }
            // Holds a pointer into `descriptions`, so that vector must not change while the
            // notifications made from it are in use. The five characters of "Text " before the
            // name are what the tests cut off with substr(5).
            made.push_back(std::make_unique<Notification<TestDescription>>(
                &descriptions[i], "Title", "Text " + descriptions[i].name, kStart.AddSeconds(offsets[i])));
        }
        return made;
    }
    // Fixed and in UTC, so that offsets give the same distances on any machine.
    static inline const DateTime kStart = DateTime(2026, 3, 1, 8, 0, 0, DateTimeKind::Utc);
};

class LocalNotifications : public ::testing::Test {
protected:
    // The platform layer is one shared object. It is reset before and after each test, so that
    // neither scheduled notifications nor a launch intent carry over.
    LocalNotifications() { LocalNotificationPlatform::Reset(); }
    ~LocalNotifications() override { LocalNotificationPlatform::Reset(); }
    // Expects texts made by TestFactory: the first five characters are cut off, and substr throws
    // if a text is shorter than that.
    std::vector<std::string> ScheduledNames() {
        std::vector<std::string> names;
        for (const auto& sent : LocalNotificationPlatform::Get().scheduled())
            names.push_back(sent.notification.text.substr(5));
        return names;
    }
    TestConfiguration configuration;
    TestFactory factory;
};

TEST_F(LocalNotifications, ThrottledNotificationsKeepTheHighestPriorityWithinTheGracePeriod) {
    // The three vectors run in parallel, and the names A, B, C follow from the index, not from the
    // time.
    struct Row {
        const char* name;
        std::vector<double> offsets;
        std::vector<int32_t> priorities;
        std::vector<bool> throttled;
        std::vector<std::string> kept;
    };
    // At 3599 seconds the higher priority wins, whichever comes first in time; at 3600 both stay,
    // so the limit itself is outside the grace period. In the chain equal priorities let the
    // newcomer win: B removes A and C removes B, although A and C are 4200 seconds apart. In the
    // fifth row C lies 2000 seconds from both others; it would beat A but loses to B, so it is
    // dropped and A stays.
    const std::vector<Row> rows = {
        {"3599 s apart", {0, 3599}, {1, 2}, {true, true}, {"B"}},
        {"3600 s apart", {0, 3600}, {1, 2}, {true, true}, {"A", "B"}},
        {"the later one in either direction", {3599, 0}, {1, 2}, {true, true}, {"B"}},
        {"A, B, C chain: each replaces the one before", {0, 1800, 4200}, {0, 0, 0}, {true, true, true}, {"C"}},
        {"a lower priority is skipped though it would replace another",
         {0, 4000, 2000}, {1, 5, 2}, {true, true, true}, {"A", "B"}},
        {"not throttled: never removed, removes nothing", {0, 10, 20}, {3, 1, 9}, {true, false, false},
         {"A", "B", "C"}},
        {"a null entry is skipped", {0, 7200}, {-1, 1}, {true, true}, {"B"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        factory.descriptions.clear();
        for (size_t i = 0; i < row.offsets.size(); ++i) {
            TestDescription description;
            description.name = std::string(1, static_cast<char>('A' + i));
            description.priority = row.priorities[i];
            description.throttled = row.throttled[i];
            factory.descriptions.push_back(description);
        }
        factory.offsets = row.offsets;
        // No platform manager is passed, because BuildSet chooses notifications without scheduling
        // them. A new service for each row keeps the rows apart.
        NotificationService service(&configuration, nullptr, &factory);
        std::vector<std::string> kept;
        // The names come out in the order of the factory's list, and the comparison depends on
        // that order.
        for (const auto& notification : service.BuildSet()) kept.push_back(notification->content().substr(5));
        EXPECT_EQ(kept, row.kept);
    }
}

TEST_F(LocalNotifications, ABackgroundThenQuitSchedulesOnceAndReturningClears) {
    factory.descriptions = {TestDescription{"A", 1, true, 0}, TestDescription{"B", 2, true, 0}};
    // Two hours apart, beyond the grace period, so throttling does not remove either of them.
    factory.offsets = {0, 7200};
    NotificationManager manager(&configuration, &factory, {});
    LocalNotificationPlatform& platform = LocalNotificationPlatform::Get();
    ASSERT_EQ(platform.channels().size(), 1u);
    EXPECT_EQ(platform.channels()[0].id, "Tandrill_DefaultChannel");
    EXPECT_EQ(platform.channels()[0].importance, 3);
    EXPECT_EQ(platform.cancelCount(), 1) << "the start clears what an earlier run left";

    manager.ScheduleNotifications();  // background
    manager.ScheduleNotifications();  // quit
    // The second call has to stop before it asks the factory; a count of 2 would mean that the set
    // was built again for the same stay in the background.
    EXPECT_EQ(factory.calls, 1);
    EXPECT_EQ(ScheduledNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(platform.scheduled()[0].notification.smallIcon, "small");
    // The notification holds a UTC time and the platform layer is given local time.
    EXPECT_EQ(platform.scheduled()[0].notification.fireTime, TestFactory::kStart.ToLocalTime());

    manager.ClearNotifications();  // back in the foreground
    EXPECT_TRUE(platform.scheduled().empty());
    // The same set is scheduled again at the next background: the record of sent ids was emptied.
    configuration.disabledChannels = 2;
    manager.ScheduleNotifications();
    EXPECT_EQ(ScheduledNames(), (std::vector<std::string>{"A"})) << "a switched-off channel is skipped";
}

TEST_F(LocalNotifications, TheIdIsTheNameAndTheFileTimeAndCancelAllForgetsSentIds) {
    TestDescription description{"ChestReady", 1, true, 0};
    Notification<TestDescription> notification(&description, "T", "C", DateTime(1601, 1, 1, 0, 0, 1, DateTimeKind::Utc));
    // A file time counts steps of 100 nanoseconds from the start of 1601 in UTC, so one second
    // after that start is 10000000. The time is part of the id, which lets one name be scheduled
    // for several times.
    EXPECT_EQ(notification.id(), "ChestReady.10000000");
    AndroidNotificationManager platform(&configuration);
    platform.Schedule(notification);
    // Checks the record of sent ids that would keep the same notification from being scheduled
    // twice.
    EXPECT_EQ(platform.notificationIds().count("ChestReady.10000000"), 1u);
    platform.CancelAll();
    EXPECT_TRUE(platform.notificationIds().empty());
}

class RecordingHandler final : public IDeeplinkHandler {
public:
    // The answer that TryHandle gives. An offer is recorded in `seen` either way, so a test can
    // tell a declined notification from one that was never offered.
    bool take = false;
    std::vector<std::string> seen;
    bool TryHandle(const PlatformNotification& notification) override {
        seen.push_back(notification.name().value_or("(none)"));
        return take;
    }
};

TEST_F(LocalNotifications, ALaunchNotificationIsHandledOncePerRun) {
    auto first = std::make_unique<RecordingHandler>();
    auto second = std::make_unique<RecordingHandler>();
    // Plain pointers are kept because the manager takes over the handlers below. They stay good as
    // long as the manager lives.
    RecordingHandler* a = first.get();
    RecordingHandler* b = second.get();
    a->take = true;
    std::vector<std::unique_ptr<IDeeplinkHandler>> handlers;
    handlers.push_back(std::move(first));
    handlers.push_back(std::move(second));
    NotificationManager manager(&configuration, &factory, std::move(handlers));
    std::vector<bool> local;
    engine::Subscription events = manager.LaunchNotificationReceivedEvent().Subscribe(
        [&local](const PlatformNotification& n) { local.push_back(n.isLocalNotification()); });

    // The platform layer was reset for this test and no intent is set yet, so neither a handler
    // nor the event may be reached.
    manager.TryHandleLaunchNotification();  // opened normally: nothing
    SentPlatformNotification opened{41, "Tandrill_DefaultChannel", {}};
    opened.notification.intentData = R"({"notificationName":"OpenNewsMenuNotification","x":1})";
    LocalNotificationPlatform::Get().SetLastNotificationIntent(opened);
    manager.TryHandleLaunchNotification();
    // The platform layer still reports the same intent. Without a record of what was handled, the
    // handler would see it twice.
    manager.TryHandleLaunchNotification();  // back in the foreground from the same launch
    EXPECT_EQ(a->seen, std::vector<std::string>{"OpenNewsMenuNotification"});
    EXPECT_TRUE(b->seen.empty()) << "the first handler took it";

    // Data without "notificationName" still raises the event and counts as local; no data, nothing.
    a->take = false;
    // A new id together with new data makes this another launch, which has to be handled although
    // the run already had one.
    opened.id = 42;
    opened.notification.intentData = R"({"chestId":"7"})";
    LocalNotificationPlatform::Get().SetLastNotificationIntent(opened);
    manager.TryHandleLaunchNotification();
    opened.id = 43;
    // With the data gone there is nothing to read a name from, so neither the event nor a handler
    // may be reached.
    opened.notification.intentData.reset();
    LocalNotificationPlatform::Get().SetLastNotificationIntent(opened);
    manager.TryHandleLaunchNotification();
    // One entry each for 41 and 42 and none for 43. The first shows that the event is raised even
    // when a handler takes the notification, and its false that data with "notificationName" does
    // not count as local.
    EXPECT_EQ(local, (std::vector<bool>{false, true}));
    EXPECT_EQ(a->seen, (std::vector<std::string>{"OpenNewsMenuNotification", "(none)"}));
    EXPECT_EQ(b->seen, std::vector<std::string>{"(none)"}) << "declined by the first, offered to the next";
}

class Prompt final : public ILobbyInvitePrompt {
public:
    bool canShow = true;
    std::vector<std::string> shown;
    // Ignores both arguments, so the test can pass a null tutorial manager.
    bool CanShow(GameActionQueue*, TutorialManager*) override { return canShow; }
    void Show(const std::string& code, const std::string& name, const std::string& mode) override {
        // Joins the three values with bars, so that swapped arguments show up in the comparison.
        shown.push_back(code + "|" + name + "|" + mode);
    }
};

TEST_F(LocalNotifications, TheLobbyInviteHandlerTakesWhatItMayShowEvenWithoutParameters) {
    // `handled` and `shown` are kept apart because the handler may take a notification without
    // showing anything.
    struct Row {
        const char* data;
        bool canShow;
        bool handled;
        std::vector<std::string> shown;
    };
    // The first two rows differ in "matchType": without it the invite is still taken, but no
    // prompt appears. The third may not show and is declined, and the last has another name and is
    // declined even though it could show.
    const std::vector<Row> rows = {
        {R"({"notificationName":"FriendLobbyInviteNotification","lobbyCode":"AB12","friendName":"Ann","matchType":"2"})",
         true, true, {"AB12|Ann|2"}},
        {R"({"notificationName":"FriendLobbyInviteNotification","lobbyCode":"AB12","friendName":"Ann"})", true, true,
         {}},
        {R"({"notificationName":"FriendLobbyInviteNotification","lobbyCode":"AB12","friendName":"Ann","matchType":"2"})",
         false, false, {}},
        {R"({"notificationName":"OpenNewsMenuNotification"})", true, false, {}},
    };
    GameActionQueue queue;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.data);
        auto prompt = std::make_unique<Prompt>();
        // Kept because the handler takes over the prompt. It is read while the handler of the same
        // row still exists.
        Prompt* seen = prompt.get();
        prompt->canShow = row.canShow;
        NotificatioLobbyInviteDeepLinkHandler handler(&queue, nullptr, std::move(prompt));
        EXPECT_EQ(handler.TryHandle(PlatformNotification::FromData(1, std::string(row.data))), row.handled);
        EXPECT_EQ(seen->shown, row.shown);
    }
    // Outside the main menu the news handler declines.
    engine::Engine engine(engine::testing::QuietSettings());
    NotificationNewsDeepLinkHandler news(&queue);
    EXPECT_FALSE(news.TryHandle(PlatformNotification::FromData(2, R"({"notificationName":"OpenNewsMenuNotification"})")));
    // The queue was shared by the rows above as well, so this also shows that the invite handler
    // put nothing into it.
    EXPECT_EQ(queue.QueuedCount(), 0u);
}

}  // namespace
}  // namespace local_notifications_test
