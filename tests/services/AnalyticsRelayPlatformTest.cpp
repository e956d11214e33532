// The relay platform against an HTTP client whose answers the test gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/saves/Json.h"
#include "data/saves/Prefs.h"
#include "services/analytics/AnalyticsClientInfo.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/GooglePubSubAnalyticsPlatform.h"
#include "services/AnalyticsTestSupport.h"

using namespace brenmoor;
using brenmoor::testing::AnalyticsClock;
using brenmoor::testing::HeldHttpClient;
using Outcome = engine::HttpOutcome;

namespace {

// The client keeps every request until the test answers it, so success, failure and silence come
// exactly when a test wants them. Platforms get a raw pointer to the clock, so they must not
// outlive the fixture; the client is shared, so it can still be used after a platform is
// destroyed.
class RelayPlatform : public ::testing::Test {
protected:
    RelayPlatform() : client(std::make_shared<HeldHttpClient>()) {}
    std::unique_ptr<GooglePubSubAnalyticsPlatform> Make(std::string url = "https://relay.test/events") {
        return std::make_unique<GooglePubSubAnalyticsPlatform>(url, "key", &clock, client);
    }
    // A started platform whose device event was accepted.
    std::unique_ptr<GooglePubSubAnalyticsPlatform> Started() {
        // Start sends a device event by itself. Accepting it here leaves the queue and the held
        // requests empty, so the counts in a test cover only what that test sends.
        auto platform = Make();
        platform->Start("player-1");
        client->AnswerAll(Outcome::Success);
        return platform;
    }
    static void Send(GooglePubSubAnalyticsPlatform& platform, AnalyticsEventName name) {
        AnalyticsEvent event(name);
        platform.Send(event);
    }
    // Gives each queued event as name and timestamp, in queue order. The timestamp is dereferenced
    // unchecked, so this suits only events that carry one.
    static std::vector<std::string> Names(const GooglePubSubAnalyticsPlatform& platform) {
        std::vector<std::string> names;
        for (const auto& queued : platform.analyticsEventQueue())
            names.push_back(queued->eventName().value_or("?") + ":" +
                            Json::Serialize(*queued->GetEventParam(GooglePubSubAnalyticsEventParameter::eventTimestamp)));
        return names;
    }

    brenmoor::testing::ScopedPrefs prefs;
    AnalyticsClock clock;
    std::shared_ptr<HeldHttpClient> client;
};

TEST_F(RelayPlatform, TheTimestampCarriesTheMillisecondsAndTheRequestTheKeyAndBody) {
    auto platform = Started();
    clock.now = DateTime::FromUnixMilliseconds(1700000000123);
    AnalyticsEvent event(AnalyticsEventName::options);
    event.AddParam(AnalyticsEventParameter::setMusic, false);
    platform->Send(event);
    ASSERT_EQ(client->held.size(), 1u);
    const engine::HttpRequest& request = client->held.front().request;
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "https://relay.test/events");
    EXPECT_EQ(request.headers, (std::vector<std::pair<std::string, std::string>>{
                                   {"Content-Type", "application/json"}, {"x-api-key", "key"}}));
    // rfind with position 0 tests the start of the body only; the session ID that follows differs
    // from run to run. The boolean is written as the text False, and 1700000000123 ms becomes
    // 1700000000.123 seconds.
    EXPECT_EQ(request.body.rfind(R"({"setMusic":"False","eventTimestamp":1700000000.123,"userID":"player-1","sessionID":")", 0),
              0u)
        << request.body;
    clock.now = DateTime::FromUnixMilliseconds(1700000001000);
    // A whole second is written without a fraction, which the comma in the searched text proves.
    // This send adds to the held requests and could move them, so the request reference above is
    // not used any more.
    Send(*platform, AnalyticsEventName::options);
    EXPECT_NE(client->held.back().request.body.find(R"("eventTimestamp":1700000001,)"), std::string::npos);
}

TEST_F(RelayPlatform, AnEventIsTriedTwiceThenWaitsForTheNextSend) {
    auto platform = Started();
    Send(*platform, AnalyticsEventName::matchEnd);
    client->Answer(Outcome::ConnectionError);
    ASSERT_EQ(client->held.size(), 1u) << "the second attempt follows at once";
    // Either kind of failure uses up an attempt. After this second one no third request follows;
    // the event stays queued with isSending off until another Send takes it along.
    client->Answer(Outcome::ProtocolError);
    EXPECT_TRUE(client->held.empty());
    ASSERT_EQ(platform->analyticsEventQueue().size(), 1u);
    EXPECT_FALSE(platform->analyticsEventQueue().front()->isSending);
    Send(*platform, AnalyticsEventName::matchStart);
    EXPECT_EQ(client->held.size(), 2u) << "the waiting event goes again with the new one";
    client->AnswerAll(Outcome::Success);
    EXPECT_TRUE(platform->analyticsEventQueue().empty());
}

TEST_F(RelayPlatform, EventsBeforeStartAndAfterStopAreDroppedAndSwitchingAfterStopDoesNothing) {
    auto platform = Make();
    Send(*platform, AnalyticsEventName::matchEnd);
    EXPECT_TRUE(platform->analyticsEventQueue().empty());
    EXPECT_EQ(client->sent, 0);
    platform->Start("player-1");
    platform->Stop();
    // A platform revived by the switch would report itself available and would take the matchEnd
    // sent below.
    platform->SwitchAccount("player-2");
    EXPECT_FALSE(platform->isAvailable());
    Send(*platform, AnalyticsEventName::matchEnd);
    EXPECT_EQ(client->sent, 1) << "only the device event of the start";
}

// The waiting counts describe the queue before the last event is sent, the remaining counts the
// queue after it, with that event included.
struct PruneCase {
    const char* name;
    int waitingPlain;
    int waitingTransactions;
    bool sendTransaction;
    size_t remaining;
    size_t remainingTransactions;
};

// Five plain events and a new one shrink to the oldest and the newest, 2. Twelve transactions and
// a matchEnd leave the oldest, the ten newest transactions and the matchEnd, 12 in all. If the new
// event is a transaction too, it is one of the ten, so 10 + 1 = 11 remain.
TEST_F(RelayPlatform, PruningKeepsTheOldestTheNewestAndTheTenNewestTransactions) {
    const PruneCase cases[] = {
        {"five waiting plus one", 5, 0, false, 2, 0},
        {"twelve transactions plus one", 0, 12, false, 12, 11},
        {"twelve transactions plus a transaction", 0, 12, true, 11, 11},
    };
    for (const PruneCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto platform = Started();
        // Waiting after failed attempts: none sending.
        for (int i = 0; i < c.waitingPlain; ++i) Send(*platform, AnalyticsEventName::uiInteraction);
        for (int i = 0; i < c.waitingTransactions; ++i) Send(*platform, AnalyticsEventName::transaction);
        // Two rounds are needed because the first failure at once starts a second attempt. Until
        // that has failed as well, the events count as being sent and would escape pruning.
        client->AnswerAll(Outcome::ConnectionError);
        client->AnswerAll(Outcome::ConnectionError);
        // The failures themselves remove nothing, so the shrinking measured below comes from the
        // next Send.
        ASSERT_EQ(platform->analyticsEventQueue().size(), static_cast<size_t>(c.waitingPlain + c.waitingTransactions));
        // Taken as a copy, since the send below changes the queue.
        const std::string oldest = Names(*platform).front();
        Send(*platform, c.sendTransaction ? AnalyticsEventName::transaction : AnalyticsEventName::matchEnd);
        const auto& queue = platform->analyticsEventQueue();
        EXPECT_EQ(queue.size(), c.remaining);
        EXPECT_EQ(Names(*platform).front(), oldest);
        size_t transactions = 0;
        for (const auto& queued : queue) transactions += queued->eventName() == "transaction";
        EXPECT_EQ(transactions, c.remainingTransactions);
        // The client serves all the cases, so its held requests are answered before the next
        // platform starts.
        client->AnswerAll(Outcome::Success);
    }
}

// As many plain events waiting after failures would be cut down to two; these are all unanswered,
// so all five stay.
TEST_F(RelayPlatform, AnEventBeingSentIsNeverPruned) {
    auto platform = Started();
    for (int i = 0; i < 4; ++i) Send(*platform, AnalyticsEventName::uiInteraction);
    // All four still on their way when a fifth comes.
    Send(*platform, AnalyticsEventName::matchEnd);
    EXPECT_EQ(platform->analyticsEventQueue().size(), 5u);
    client->AnswerAll(Outcome::Success);
    EXPECT_TRUE(platform->analyticsEventQueue().empty());
}

// The restored count leaves out the device event that the start adds, and prefKept tells whether
// the preference still exists after the start.
struct StoredCase {
    const char* name;
    const char* stored;  // null: no preference
    size_t restored;
    bool prefKept;
};

TEST_F(RelayPlatform, TheStoredQueueIsReadBackAtStart) {
    // Text that is no JSON list restores nothing but stays stored. In a list, nulls are skipped
    // and do no harm, while a number costs the whole preference, though the event before it is
    // still restored.
    const StoredCase cases[] = {
        {"absent", nullptr, 0, false},
        {"not a list", R"({"eventName":"a"})", 0, true},
        {"not JSON", "[{", 0, true},
        {"a number among objects", R"([{"eventName":"a","eventUUID":"u1"},null,7,{"eventName":"b"}])", 1, false},
        // Transactions, which the start's pruning keeps wherever they stand.
        {"objects and nulls", R"([{"eventName":"a","eventUUID":"u1"},null,{"eventName":"transaction"}])", 2, true},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases leave the preference in place, so each one begins by removing it.
        Prefs::DeletePref(PrefName::GooglePubSubAnalyticsEventQueue);
        if (c.stored != nullptr) Prefs::SetString(PrefName::GooglePubSubAnalyticsEventQueue, c.stored);
        // Nothing is configured to send, so the queue shows what was read (and the device event).
        auto platform = Make("");
        platform->Start("player-1");
        const auto& queue = platform->analyticsEventQueue();
        ASSERT_EQ(queue.size(), c.restored + 1);
        // With nothing restored, the front of the queue is the device event, which has a UUID of
        // its own.
        if (c.restored > 0) {
            EXPECT_EQ(queue.front()->eventUUID(), "u1") << "kept as stored";
        }
        EXPECT_EQ(queue.back()->eventName(), "clientDevice");
        EXPECT_EQ(Prefs::Has(PrefName::GooglePubSubAnalyticsEventQueue), c.prefKept);
        EXPECT_EQ(client->sent, 0);
    }
}

TEST_F(RelayPlatform, APauseAndAQuitStoreTheQueueWhatWasAcceptedLeavesIt) {
    auto platform = Started();
    Send(*platform, AnalyticsEventName::transaction);
    Send(*platform, AnalyticsEventName::matchEnd);
    platform->OnApplicationPause();
    platform->OnApplicationResume();
    // Read after the resume, so this also shows that resuming leaves the stored copy in place.
    JsonValue stored = Json::Deserialize(*Prefs::GetString(PrefName::GooglePubSubAnalyticsEventQueue));
    ASSERT_TRUE(stored.IsArray());
    EXPECT_EQ(stored.AsArray().size(), 2u) << "events on their way are stored too";
    // One answer settles the transaction, which was sent first. The quit then writes the queue
    // anew, and only the matchEnd is left in it.
    client->Answer(Outcome::Success);
    platform->OnApplicationQuit();
    stored = Json::Deserialize(*Prefs::GetString(PrefName::GooglePubSubAnalyticsEventQueue));
    ASSERT_EQ(stored.AsArray().size(), 1u);
    EXPECT_EQ(stored.AsArray()[0].Find("eventName")->AsString(), "matchEnd");
}

// The limit itself counts: 299 seconds keep the session, 300 renew it. The pause time is cleared
// in both cases, so a later resume cannot measure from an old pause.
TEST_F(RelayPlatform, APauseOfThreeHundredSecondsStartsANewSession) {
    const struct {
        int seconds;
        bool renewed;
    } cases[] = {{299, false}, {300, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        auto platform = Started();
        const std::string session = platform->sessionId();
        platform->OnApplicationPause();
        clock.now = clock.now.AddSeconds(c.seconds);
        platform->OnApplicationResume();
        EXPECT_EQ(platform->sessionId() != session, c.renewed);
        EXPECT_FALSE(platform->lastPauseTime().has_value());
    }
}

TEST_F(RelayPlatform, SwitchingAccountRenewsTheSessionAndForgetsTheQueue) {
    auto platform = Started();
    Send(*platform, AnalyticsEventName::matchEnd);
    // The pause puts the queue into the preferences. Without it there would be no preference for
    // the switch to remove, and the check below would prove nothing.
    platform->OnApplicationPause();
    const std::string session = platform->sessionId();
    platform->SwitchAccount("player-2");
    EXPECT_NE(platform->sessionId(), session);
    EXPECT_TRUE(platform->analyticsEventQueue().empty());
    EXPECT_FALSE(Prefs::Has(PrefName::GooglePubSubAnalyticsEventQueue));
    // The request for the forgotten matchEnd was still open, so its answer finds no event in the
    // queue and has to cope with that.
    client->AnswerAll(Outcome::Success);  // an answer for a forgotten event removes nothing
    EXPECT_EQ(platform->analyticsId(), "player-2");
}

TEST_F(RelayPlatform, AnAnswerAfterThePlatformIsGoneIsIgnoredAndItsRequestsAreCancelled) {
    auto platform = Started();
    Send(*platform, AnalyticsEventName::matchEnd);
    platform.reset();
    EXPECT_EQ(client->cancelled.size(), 1u);
    // There is nothing left to compare: the test passes if the late answer does not reach into the
    // destroyed platform. The fixture's own share keeps the client alive for this call.
    client->AnswerAll(Outcome::Success);
}

}  // namespace

namespace {

TEST(AnalyticsClientInfo, TheDeviceFactsAreWrittenAsTheRelayReadsThem) {
    // Minutes are cut towards zero, so -3:30 gives -03 and not -04, and half an hour west gives
    // +00, never -00.
    const std::pair<int, const char*> offsets[] = {{5 * 3600 + 1800, "+05"}, {-(3 * 3600 + 1800), "-03"},
                                                   {0, "+00"},               {-1800, "+00"},
                                                   {-11 * 3600, "-11"}};
    for (const auto& [seconds, text] : offsets) EXPECT_EQ(AnalyticsClientInfo::FormatTimezoneOffset(seconds), text);
    const std::pair<const char*, const char*> systems[] = {
        {"Android OS 13 / API-33", "ANDROID"}, {"Windows 11 (10.0.22621) 64bit", "WINDOWS"},
        {"Mac OS X 14.1", "OSX"},             {"iOS 17.0", "IOS"},
        {"Linux 6.1 Debian 12", "LINUX"},     {"Haiku R1", "HAIKU R1"}};
    // A system that is not recognised is passed on in capitals, with its full description.
    for (const auto& [description, name] : systems) EXPECT_EQ(AnalyticsClientInfo::OperatingSystemOf(description, "Pixel"), name);
    // The device model can overrule the description, which alone would give ANDROID.
    EXPECT_EQ(AnalyticsClientInfo::OperatingSystemOf("Android OS 9", "Amazon KFMAWI"), "FIREOS");
    EXPECT_EQ(AnalyticsClientInfo::OperatingSystemVersionOf("Android OS 13.1 / API-33"), "13.1");
    // A description without a number gives no version at all, not an empty text.
    EXPECT_EQ(AnalyticsClientInfo::OperatingSystemVersionOf("Haiku"), std::nullopt);
    // The model name decides first: 4000 x 4000 at 100 dpi would be over 56 inches, yet a phone's
    // name wins, and the next case is a tablet at 0.14 inches. Other models go by the diagonal:
    // the root of 1920² + 1200² is about 2264 pixels, and 2264 / 320 gives 7.1 inches.
    EXPECT_FALSE(AnalyticsClientInfo::IsTablet("iPhone15,2", 4000, 4000, 100.0f));
    EXPECT_TRUE(AnalyticsClientInfo::IsTablet("iPad13,1", 10, 10, 100.0f));
    EXPECT_TRUE(AnalyticsClientInfo::IsTablet("SM-X700", 1920, 1200, 320.0f));   // 7.1 inches
    EXPECT_FALSE(AnalyticsClientInfo::IsTablet("SM-G990", 1080, 2340, 450.0f));  // 5.7 inches
}

}  // namespace
