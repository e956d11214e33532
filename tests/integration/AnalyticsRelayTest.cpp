// Analytics through the running program on the offline backend to a real relay on loopback:
// the exact wire form, the retries, and the stored queue across a quit and a new start.
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "backend/BackendStandIn.h"
#include "core/app/BuildSettings.h"
#include "core/app/ManagerJournal.h"
#include "core/time/IGameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/saves/Json.h"
#include "data/saves/Prefs.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/platform/PlatformRuntime.h"
#include "menus/ErrorMenus.h"
#include "root/AppLauncher.h"
#include "root/AppScenes.h"
#include "root/MainController.h"
#include "services/analytics/AnalyticsEvent.h"
#include "services/analytics/AnalyticsSuite.h"
#include "services/analytics/GooglePubSubAnalyticsPlatform.h"
#include "support/ScopedTempDir.h"

using namespace brenmoor;

namespace {

// The fixture hands this key to the program through the environment, and the first test expects it
// back unchanged in the x-api-key header.
constexpr const char* kKey = "k3Y0000000000000000000000000000000000040";

// The relay: records every POST (body, key) and answers 200, or 500 while rejecting.
class Relay {
public:
    // One request as it arrived, kept with the status it was answered with, so that a rejected and
    // an accepted attempt at the same event can be told apart afterwards.
    struct Post {
        std::string body;
        std::string apiKey;
        std::string contentType;
        int status = 0;
    };

    // Returns only once the server is running, so Url() can be handed to the program straight away
    // without a first request being refused.
    Relay() {
        server_.Post("/relay", [this](const httplib::Request& request, httplib::Response& response) {
            // The handler runs on the server's threads while the test thread reads through
            // Posts(), so both sides take the lock.
            std::lock_guard lock(mutex_);
            // Read once per request: the recorded status and the answered one stay equal even if
            // the test flips the flag in between.
            const int status = rejecting ? 500 : 200;
            posts_.push_back({request.body, request.get_header_value("x-api-key"),
                              request.get_header_value("Content-Type"), status});
            response.status = status;
            response.set_content("{}", "application/json");
        });
        // The system picks a free port, so parallel runs do not collide. Binding before the thread
        // starts makes the number known at once.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The call blocks until stop(), which is why it needs a thread of its own.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stopping makes the listening call return, and only then can the join finish. Without the
    // join, destroying a running std::thread would end the whole test process.
    ~Relay() {
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/relay"; }
    // Hands out a copy, so callers can go through the posts without holding the lock while new
    // ones arrive.
    std::vector<Post> Posts() const {
        std::lock_guard lock(mutex_);
        return posts_;
    }

    // Written by the test thread while handler threads read it, hence atomic.
    std::atomic<bool> rejecting{false};

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<Post> posts_;
};

// A missing field and one that is not a string both give an empty string, so a comparison with a
// real event name or id simply fails.
std::string Field(const std::string& body, const std::string& key) {
    const JsonValue parsed = Json::Deserialize(body);
    const JsonValue* value = parsed.Find(key);
    return value != nullptr && value->IsString() ? value->AsString() : std::string();
}

// The program started as the engine starts it, on the offline backend, against the relay;
// Restart quits it and starts it again in the same data folder.
class AnalyticsRelay : public ::testing::Test {
protected:
    // The relay member is already listening when this body runs, so its address is known. The
    // settings are reloaded after the variables are set and before a test calls Launch.
    AnalyticsRelay() {
        setenv("BRENMOOR_GOOGLE_PUBSUB_ANALYTICS_END_POINT_URL", relay.Url().c_str(), 1);
        setenv("BRENMOOR_GOOGLE_PUBSUB_ANALYTICS_API_KEY", kKey, 1);
        BuildSettings::Reload();
    }
    // The engine goes down first, while its settings still hold. Then the variables are removed
    // and the settings reloaded, so later tests do not inherit this relay's address.
    ~AnalyticsRelay() override {
        Shutdown();
        unsetenv("BRENMOOR_GOOGLE_PUBSUB_ANALYTICS_END_POINT_URL");
        unsetenv("BRENMOOR_GOOGLE_PUBSUB_ANALYTICS_API_KEY");
        BuildSettings::Reload();
    }

    // Clears the process-wide state an earlier run left and then starts the program. The data
    // folder is deliberately not emptied: a second Launch has to find what the first one stored.
    void Launch() {
        Prefs::CloseStore();
        engine::PlatformRuntime::Reset();
        ManagerJournal::Clear();
        DescriptionDatabase::SetInstance(nullptr);
        SaveDataCorruptionMenu::ResetForTesting();
        BackendStandIn::Set(nullptr);
        engine::EngineSettings settings;
        settings.dataPath = dataDir.path();
        engine_.emplace(settings);
        RegisterApplicationScenes();
        AppLauncher::OnApplicationLoaded();
        engine::SceneManager::Get().LoadScene(GameConstants::APPLICATION_LOADING_SCENE);
    }
    // Raises the quit event while the engine is still alive, so that the program can store its
    // queue, and only then tears everything down. It needs a launched engine, unlike Shutdown.
    void Quit() {
        engine_->RaiseQuit();
        Shutdown();
    }
    void Shutdown() {
        // Lets the destructor call this again after Quit has already emptied the engine.
        if (!engine_) return;
        engine_.reset();
        BackendStandIn::Set(nullptr);
        DescriptionDatabase::SetInstance(nullptr);
        engine::PlatformRuntime::Reset();
        Prefs::CloseStore();
    }
    // A thirtieth of a second of game time per step, whatever the real time: 30 frames are one
    // game second.
    void Frame() { engine_->Step(1.0f / 30.0f); }
    // The relay answers on its own thread: frames run until done, or a few seconds pass.
    bool RunUntil(const std::function<bool()>& done) {
        // The limit is 20 seconds of real time. Each turn adds about 33 ms of game time but may
        // sleep for only 1 ms, so game time can run far ahead of the relay's clock.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One last look, because the final frame may have fulfilled the condition just as the time
        // ran out.
        return done();
    }
    // The cast is unchecked: it relies on the suite's first platform being this type and on the
    // program having been launched.
    static GooglePubSubAnalyticsPlatform& Platform() {
        return static_cast<GooglePubSubAnalyticsPlatform&>(*AppLauncher::analyticsSuite()->GetPlatforms().front());
    }
    // The controller does not exist until its scene has loaded, so the pointer is tested before
    // the user. Being static, the method can also be passed to RunUntil directly.
    static bool UserReady() { return MainController::instance != nullptr && MainController::instance->localUser; }
    std::vector<Relay::Post> Accepted(const std::string& eventName) const {
        std::vector<Relay::Post> found;
        for (const Relay::Post& post : relay.Posts())
            if (post.status == 200 && Field(post.body, "eventName") == eventName) found.push_back(post);
        return found;
    }
    int AcceptedCount(const std::string& id) const {
        int n = 0;
        for (const std::string& accepted : AcceptedIds()) n += accepted == id;
        return n;
    }
    // Lists ids in order of arrival and keeps repeats, so an event accepted twice shows up as two
    // entries.
    std::vector<std::string> AcceptedIds() const {
        std::vector<std::string> ids;
        for (const Relay::Post& post : relay.Posts())
            if (post.status == 200) ids.push_back(Field(post.body, "eventUUID"));
        return ids;
    }

    // Members are destroyed in reverse order, so the relay outlives both the engine that posts to
    // it and the data folder.
    Relay relay;
    brenmoor::testing::ScopedTempDir dataDir{"analytics-relay"};
    std::optional<engine::Engine> engine_;
};

TEST_F(AnalyticsRelay, AnEventReachesTheRelayInItsExactFormWithTheKeyAndThePlayerParameters) {
    Launch();
    ASSERT_TRUE(RunUntil([this] { return UserReady() && Accepted("newPlayer").size() == 1; }));
    // A fresh installation: the device and the new player (sent side by side, so either may
    // arrive first), the new player with neither the client version nor the player's
    // parameters.
    ASSERT_EQ(Accepted("clientDevice").size(), 1u);
    const std::string newPlayer = Accepted("newPlayer").front().body;
    // Searching backwards from position 0 can match only at the very start. The timestamp comes
    // first here because no client version or player parameters stand before it.
    EXPECT_EQ(newPlayer.rfind(R"({"eventTimestamp":)", 0), 0u) << newPlayer;
    EXPECT_EQ(newPlayer.find("serverId"), std::string::npos) << newPlayer;

    BrenmoorLocalUser& user = *MainController::instance->localUser;
    const std::string analyticsId = AppLauncher::analyticsSuite()->analyticsId();
    const std::string session = Platform().sessionId();
    // The body must carry this time to the millisecond, so no frame may run between here and the
    // sending of the event.
    const int64_t now = AppLauncher::gameDateTime()->NowUtc().ToUnixMilliseconds();
    AnalyticsEvent event(AnalyticsEventName::matchEnd);
    event.AddParam(AnalyticsEventParameter::matchType, "EndlessMode");
    event.AddParam(AnalyticsEventParameter::kills, 3);
    event.AddParam(AnalyticsEventParameter::quitGame, true);
    event.Send();
    ASSERT_TRUE(RunUntil([this] { return Accepted("matchEnd").size() == 1; }));

    const Relay::Post sent = Accepted("matchEnd").front();
    std::string stamp;
    // The wire form is in seconds: 1500 ms is written as 1.5. The program's own number writer is
    // used so that the digits agree.
    Json::AppendDouble(stamp, static_cast<double>(now) / 1000.0);
    // The id cannot be known beforehand, so its form is checked by the pattern and its value is
    // then put into the expected body.
    const std::string uuid = Field(sent.body, "eventUUID");
    EXPECT_TRUE(std::regex_match(uuid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    auto count = [&](int id) {
        BaseItem* item = user.FindItem(id);
        return std::to_string(item != nullptr ? item->GetCount() : 0);
    };
    // The whole text is compared, so the order of the keys counts too: the event's own parameters
    // as added, the client version and player values, then the timestamp and the ids. A number
    // stays a number, while the boolean becomes the string "True".
    EXPECT_EQ(sent.body, R"({"matchType":"EndlessMode","kills":3,"quitGame":"True","clientVersion":"0.1.0",)"
                         R"("serverId":")" + user.userId + R"(","xpLevel":)" + std::to_string(user.GetLevel()) +
                             R"(,"coinBalance":)" + count(10031) + R"(,"gemBalancePaid":)" + count(10029) +
                             R"(,"gemBalancePromo":)" + count(10030) + R"(,"eventTimestamp":)" + stamp +
                             R"(,"userID":")" + analyticsId + R"(","sessionID":")" + session +
                             R"(","eventName":"matchEnd","eventUUID":")" + uuid + R"(","operatingSystem":"LINUX"})");
    EXPECT_EQ(sent.apiKey, kKey);
    EXPECT_EQ(sent.contentType, "application/json");
}

// Rejected events are tried twice and then wait; a pause stored the queue while the start's
// events were still on their way, and the quit stores it again: after the next start every
// event has been accepted exactly once and none of those that waited is missing.
TEST_F(AnalyticsRelay, AQuitAndANewStartSendEachEventOnceAndLoseNone) {
    Launch();
    // Stored while the start's events are still unanswered.
    AppLauncher::analyticsSuite()->OnApplicationPause();
    AppLauncher::analyticsSuite()->OnApplicationResume();
    ASSERT_TRUE(RunUntil([this] { return UserReady() && Accepted("newPlayer").size() == 1; }));
    // This event was accepted in the first run although the pause may have stored it, so its id
    // must still occur only once at the end.
    const std::string firstDevice = Field(Accepted("clientDevice").at(0).body, "eventUUID");

    relay.rejecting = true;
    std::vector<std::string> waiting;
    for (int i = 0; i < 3; ++i) {
        AnalyticsEvent purchase(AnalyticsEventName::transaction);
        purchase.AddParam(AnalyticsEventParameter::transactionID, "t" + std::to_string(i));
        purchase.Send();
        // The id is one of the event's own parameters. It is kept to follow this event through the
        // retries and the restart.
        waiting.push_back(Field(Json::Serialize(JsonValue(purchase.eventParams())), "eventUUID"));
    }
    auto attempts = [this](const std::string& id) {
        int n = 0;
        for (const Relay::Post& post : relay.Posts()) n += post.status == 500 && Field(post.body, "eventUUID") == id;
        return n;
    };
    // Leaves out events whose request is still out. A result of 3 therefore means that no round of
    // attempts is half finished when the attempts are counted below.
    auto waitingInQueue = [&] {
        int n = 0;
        for (const auto& queued : Platform().analyticsEventQueue())
            for (const std::string& id : waiting) n += !queued->isSending && queued->eventUUID() == id;
        return n;
    };
    ASSERT_TRUE(RunUntil([&] { return waitingInQueue() == 3; }));
    // Two attempts each time the queue is sent (events the running program sends meanwhile
    // send it again).
    for (const std::string& id : waiting) {
        EXPECT_GE(attempts(id), GooglePubSubAnalyticsPlatform::MAX_RETRY_COUNT);
        // With two attempts to a round, 2 or 4 posts pass, while 3 would mean that a round was
        // broken off.
        EXPECT_EQ(attempts(id) % GooglePubSubAnalyticsPlatform::MAX_RETRY_COUNT, 0);
    }

    // The relay still rejects during the quit, so nothing sent on the way out can be accepted; the
    // events have to come back from the stored queue.
    Quit();
    relay.rejecting = false;
    Launch();
    // The second device event shows that the new start has sent its own events too, beside the
    // three that waited.
    ASSERT_TRUE(RunUntil([&] {
        if (!UserReady() || Accepted("clientDevice").size() < 2) return false;
        for (const std::string& id : waiting)
            if (AcceptedCount(id) == 0) return false;
        return true;
    }));
    // A few more frames give a late duplicate the chance to arrive before the ids are counted.
    for (int i = 0; i < 10; ++i) Frame();
    std::map<std::string, int> accepted;
    for (const std::string& id : AcceptedIds()) ++accepted[id];
    for (const auto& [id, times] : accepted) EXPECT_EQ(times, 1) << id;
    for (const std::string& id : waiting) EXPECT_EQ(accepted.count(id), 1u) << id;
    EXPECT_EQ(accepted.count(firstDevice), 1u);
    EXPECT_EQ(Accepted("newPlayer").size(), 1u) << "neither sent again nor sent by the second start";
}

TEST_F(AnalyticsRelay, WithoutARelayAddressEventsQueueAndArePrunedAndNothingIsSent) {
    // The constructor has already set the address, so it is taken out again and the settings
    // reloaded before the launch.
    unsetenv("BRENMOOR_GOOGLE_PUBSUB_ANALYTICS_END_POINT_URL");
    BuildSettings::Reload();
    Launch();
    ASSERT_TRUE(RunUntil(UserReady));
    EXPECT_FALSE(Platform().sendsEvents());
    for (int i = 0; i < 5; ++i) AnalyticsEvent(AnalyticsEventName::uiInteraction).Send();
    AnalyticsEvent(AnalyticsEventName::matchEnd).Send();
    for (int i = 0; i < 30; ++i) Frame();
    // Of plain events only the oldest and the newest are kept.
    const auto& queue = Platform().analyticsEventQueue();
    // At least seven events went in: the device event, five interactions and the match end.
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue.front()->eventName(), "clientDevice");
    // The relay is still listening, so a post sent by mistake would have been recorded.
    EXPECT_TRUE(relay.Posts().empty());
}

}  // namespace
