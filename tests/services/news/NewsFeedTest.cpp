// The news feed against a storage bucket and a content host on loopback, and the news manager's
// choice and order of items, read state and automatic opening.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/app/CoroutineManager.h"
#include "core/app/GameActionQueue.h"
#include "core/app/IMainController.h"
#include "core/localization/ILocalization.h"
#include "core/time/IGameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemDescription.h"
#include "data/saves/Prefs.h"
#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "engine/http/CurlHttpClient.h"
#include "services/AnalyticsTestSupport.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/news/NewsManager.h"
#include "services/news/NewsService.h"
#include "support/EngineTestSupport.h"
#include "support/LoopbackHttpServers.h"
#include "support/ScopedTempDir.h"

using namespace brenmoor;

namespace news_feed_test {
namespace {

// One item with an English text; `extra` is spliced into the object.
std::string Item(int id, const std::string& extra = "") {
    // The text in `extra` lands right after the id's digits, so it has to begin with its own
    // comma, as in `,"type":3`. Left empty, Item(1) gives an object with id 1 and one English
    // title.
    return R"({"id":)" + std::to_string(id) + extra +
           R"(,"localization":[{"language":10,"values":[{"name":"title","value":"Hello"}]}]})";
}
// Takes items already joined by commas. The result starts and ends with a brace and has no blank
// around it, because ReadNewsText refuses text with a space on either side.
std::string File(const std::string& items) { return R"({"nodes":[)" + items + "]}"; }

// Runs the service and its HTTP client against two local servers that share one handler. Both
// therefore serve the same files and write to one list of paths, which shows the order of the
// requests but not which server got them.
class NewsFeed : public ::testing::Test {
protected:
    NewsFeed() : engine(engine::testing::QuietSettings()), dir("brenmoor-news") {
        CoroutineManager::ClearDestroyed();
        // Runs on the servers' threads, so the lock covers both the list and the lookup. The path
        // is recorded before the lookup, which means that requests answered with 404 show up in
        // Paths() too.
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(mutex);
            paths.push_back(request.path);
            auto found = files.find(request.path);
            if (found == files.end()) {
                response.status = 404;
                return;
            }
            response.set_content(found->second, "application/json");
        };
        bucket.server.Get(".*", handler);
        host.server.Get(".*", handler);
        bucket.Start();
        host.Start();
        engine::HttpClientSettings settings;
        settings.allowPlainHttp = true;
        // Shorter than the ten seconds that Load waits, so one stalled request can fail and be
        // handled before Load gives up.
        settings.defaultTimeoutSeconds = 5;
        // Callbacks go to the main thread's queue instead of running on the spot, which is why
        // Load has to step frames while it waits.
        settings.dispatcher = [](std::function<void()> call) { engine::MainThreadQueue::Get().Enqueue(std::move(call)); };
        client = std::make_shared<engine::CurlHttpClient>(settings);
    }
    // The body runs before the members are destroyed, so a load still under way, for example after
    // Load ran out of time, is cancelled while the client, the folder and the engine exist.
    ~NewsFeed() override { service.TryCancel(); }

    // Takes the lock because the servers are already running. A second call for the same path
    // replaces the body, which lets a loop of cases reuse "/news/news.hash".
    void Serve(const std::string& path, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex);
        files[path] = body;
    }
    std::vector<std::string> Paths() {
        std::lock_guard<std::mutex> lock(mutex);
        return paths;
    }
    // Binary mode keeps the bytes on disk equal to the text that the tests hash; a translated line
    // break would change the hash. The temporary stream closes at the end of the statement, so the
    // file is complete before a load starts.
    void WriteCache(const std::string& text) { std::ofstream(dir.path() / "news.json", std::ios::binary) << text; }
    // A missing file reads as an empty string, so a test that cares whether the file exists checks
    // the path itself.
    std::string Cache() {
        std::ifstream file(dir.path() / "news.json", std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Loads once and steps frames until the load completes.
    bool Load(const std::string& bucketUrl, const std::string& hostUrl) {
        service.Configure(dir.path(), bucketUrl, hostUrl, client);
        bool completed = false;
        // Subscribed before Start, so that a load finishing inside Start is not missed. The
        // subscription is declared after the flag it writes to and is therefore destroyed before
        // it.
        engine::Subscription done = service.LoadCompletedEvent.Subscribe([&completed] { completed = true; });
        service.Start();
        // The limit turns a hung load into a false result. Callers assert on that result, since
        // checks made after an unfinished load would say nothing.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!completed && std::chrono::steady_clock::now() < until) {
            engine.Step(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return completed;
    }
    // No list and an empty list both count as 0. The first-run test looks at the pointer passed by
    // NewsReadyEvent to tell them apart.
    size_t Count() const { return service.news ? service.news->size() : 0; }

    // Declared first and so destroyed last: the service and the client go while the engine still
    // exists.
    engine::Engine engine;
    brenmoor::testing::ScopedTempDir dir;
    std::shared_ptr<engine::CurlHttpClient> client;
    NewsService service;
    std::mutex mutex;
    std::map<std::string, std::string> files;
    std::vector<std::string> paths;
    // Last, so that they stop before what their handlers touch goes.
    brenmoor::testing::LoopbackHttpServer bucket;
    brenmoor::testing::LoopbackHttpServer host;
};

TEST_F(NewsFeed, AnEqualHashCostsOneReadAndOneRequest) {
    const std::string cached = File(Item(1));
    WriteCache(cached);
    // The added line break checks that whitespace after the digits does not spoil the comparison
    // with the cached file's hash.
    Serve("/news/news.hash", NewsHash::Compute(cached).ToString() + "\n");
    ASSERT_TRUE(Load(bucket.Url("/"), host.Url("/")));
    // A download would add a second path here, the news file with the hash in its name.
    EXPECT_EQ(Paths(), std::vector<std::string>{"/news/news.hash"});
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(service.hash, service.remoteHash);
    EXPECT_EQ(Cache(), cached);
}

// A served file has to be readable as news before it replaces the cache. The two broken bodies
// leave the one cached item both in memory and on disk.
TEST_F(NewsFeed, ANewFileIsDownloadedAndCachedAndABrokenOneKeepsTheCache) {
    const std::string cached = File(Item(1));
    const std::string fresh = File(Item(1) + "," + Item(2));
    struct Case {
        const char* name;
        std::string served;
        size_t items;
        std::string cacheAfter;
    };
    const std::vector<Case> cases = {
        {"a new file", fresh, 2, fresh},
        {"not JSON", "{not json at all}", 1, cached},
        {"not enclosed in braces", "[1,2]", 1, cached},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Written again for each case, because the first one replaces the cache with the fresh
        // file.
        WriteCache(cached);
        // Computed from the served text even when that text is broken, so the hash matches and the
        // body is refused for its content alone.
        const NewsHash remote = NewsHash::Compute(test.served);
        Serve("/news/news.hash", remote.ToString());
        Serve("/news/news-" + remote.ToString() + ".json", test.served);
        // Drops the list of the case before, so that the one item counted after a broken download
        // must have come from this load.
        service.news.reset();
        ASSERT_TRUE(Load(bucket.Url("/"), host.Url("/")));
        EXPECT_EQ(Count(), test.items);
        EXPECT_EQ(Cache(), test.cacheAfter);
        // The temporary file must be gone after a successful write and must not be left behind by
        // a refused download.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "news.json.tmp"));
    }
    // The recorded paths add up over the loop: three cases with two requests each give 6.
    EXPECT_EQ(Paths().size(), 2 * cases.size()) << "each load asks the bucket and then the host";
}

TEST_F(NewsFeed, AFirstRunWithoutNetworkEndsWithNoNews) {
    const std::string closed = "http://127.0.0.1:" + std::to_string(brenmoor::testing::ClosedLoopbackPort()) + "/";
    std::vector<std::string> order;
    bool readyWithNone = false;
    // Both subscriptions are made before Load. Load stops stepping once it sees completion, so the
    // ready event has to follow without another frame.
    engine::Subscription a = service.LoadCompletedEvent.Subscribe([&order] { order.push_back("completed"); });
    engine::Subscription b = service.NewsReadyEvent.Subscribe([&](const std::vector<NewsItemNode>* items) {
        order.push_back("ready");
        // A first run without news passes a null pointer, not a pointer to an empty list.
        readyWithNone = items == nullptr;
    });
    ASSERT_TRUE(Load(closed, closed));
    EXPECT_EQ(order, (std::vector<std::string>{"completed", "ready"}));
    EXPECT_TRUE(readyWithNone);
    // The one request is the one for the hash; it is counted although nothing answered it.
    EXPECT_EQ(service.requestCount(), 1) << "both hashes are zero: no news file is asked for";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "news.json"));
}

// The servers are running but their addresses are not passed on, so the cached item has to be
// shown with no remote hash to compare it with.
TEST_F(NewsFeed, WithoutHostsTheCacheIsShownAndNothingIsFetched) {
    WriteCache(File(Item(4)));
    ASSERT_TRUE(Load("", ""));
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_TRUE(Paths().empty());
}

// ---------------------------------------------------------------- the manager

class FixedClock final : public IGameDateTime {
public:
    // Local time and UTC give the same fixed noon, so the machine's time zone and the real date
    // have no influence on which items are listed.
    DateTime now = DateTime(2026, 6, 1, 12, 0, 0, DateTimeKind::Utc);
    DateTime Now() override { return now; }
    DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
    void SetServerDateTime(DateTime) override {}
    // The co_return makes this a coroutine that finishes without waiting.
    engine::Routine WaitUntilDateTimeUtc(DateTime) override { co_return; }
};

class FrenchLocalization final : public ILocalization {
public:
    // Tests change this to switch the language, then raise languageLoaded so that the manager
    // computes its list again.
    std::string code = "fr";
    std::string languageCode() const override { return code; }
    std::string Get(std::string_view key) const override { return std::string(key); }
    std::string GetWithReplacementTokens(std::string_view key) override { return std::string(key); }
    void SetReplacementToken(std::string_view, std::string_view) override {}
    std::string GetLanguageName(std::string_view c) const override { return std::string(c); }
};

// Language 14 is the one that matches the code "fr", so a node made with the defaults is visible
// in these tests. The localization values stay empty because the choice of items depends on the
// language number, not on the texts.
NewsItemNode Node(int32_t id, std::optional<DateTime> published = std::nullopt,
                  std::optional<DateTime> expiry = std::nullopt, std::vector<int32_t> languages = {14}) {
    NewsItemNode node;
    node.id = id;
    node.publishedDate = NullableDateTime(published);
    node.expiryDate = NullableDateTime(expiry);
    for (int32_t language : languages) node.localization.push_back({language, {}});
    return node;
}

class NewsManagerTest : public ::testing::Test {
protected:
    NewsManagerTest() {
        // The database has to be in place before the user is made. Its one item is what the
        // automatic opening test looks up through FINAL_TUTORIAL_ID and gives to the user.
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(
            R"({"links":[{"id":12005,"path":"FinalTutorial","typeName":"ItemDescription"}],)"
            R"("descriptions":{"FinalTutorial":{"id":12005}}})"));
        user = std::make_unique<BrenmoorLocalUser>();
    }
    ~NewsManagerTest() override {
        // The reverse of the constructor's order, so that the user does not outlive the database.
        user.reset();
        DescriptionDatabase::SetInstance(nullptr);
    }
    // The news are set before the manager is built, and the user is announced after it, because
    // the manager can hear that event only once it exists. The manager keeps working with members
    // of this fixture, so a test has to let it go before the fixture does.
    std::unique_ptr<NewsManager> Make(std::vector<NewsItemNode> items) {
        service.news = std::make_shared<const std::vector<NewsItemNode>>(std::move(items));
        auto manager = std::make_unique<NewsManager>(mainController, &service, &localization, &queue, &languageLoaded,
                                                     &clock);
        mainController.UserReadyEvent.Invoke(user.get());
        return manager;
    }
    // Null gives an empty list, so a comparison with no ids also passes when there is no news at
    // all.
    static std::vector<int32_t> Ids(const std::vector<NewsItemNode>* items) {
        std::vector<int32_t> ids;
        if (items != nullptr)
            for (const NewsItemNode& item : *items) ids.push_back(item.id);
        return ids;
    }

    brenmoor::testing::ScopedPrefs prefs;
    IMainController mainController;
    NewsService service;
    FrenchLocalization localization;
    GameActionQueue queue;
    engine::Event<> languageLoaded;
    FixedClock clock;
    std::unique_ptr<BrenmoorLocalUser> user;
};

TEST_F(NewsManagerTest, OnlyItemsInsideTheirDatesWithTheLanguageAreListedInOrder) {
    const DateTime now = clock.now;
    auto manager = Make({
        Node(1, now.AddDays(-3)),                    // dated, older
        Node(2, now.AddDays(1)),                     // published tomorrow: hidden
        Node(3, std::nullopt, now.AddDays(-1)),      // expired: hidden
        Node(4),                                     // undated
        Node(5, now.AddDays(-1)),                    // dated, newer
        Node(6, std::nullopt, std::nullopt, {10}),   // English only: hidden in French
        Node(7, std::nullopt, now),                  // expires now: still shown
        Node(8, now),                                // published now: shown
    });
    // Undated items come first, then the dated ones from newest to oldest: 8 is from now, 5 from
    // yesterday and 1 from three days ago. Of the undated pair, 7 comes before 4 although it was
    // passed in later. Both date limits are inclusive, which 7 and 8 show.
    EXPECT_EQ(Ids(manager->news()), (std::vector<int32_t>{7, 4, 8, 5, 1}));
    EXPECT_EQ(manager->newNewsCount(), 5);

    // A language change recomputes the list; read ids stay read.
    manager->Read((*manager->news())[0]);
    // The code is changed before the event is raised, because the list is computed from the
    // current code. Item 6 is then the one item with English.
    localization.code = "en";
    languageLoaded.Invoke();
    EXPECT_EQ(Ids(manager->news()), (std::vector<int32_t>{6}));
    localization.code = "xx";  // not in the table: English
    languageLoaded.Invoke();
    EXPECT_EQ(Ids(manager->news()), (std::vector<int32_t>{6}));
    localization.code = "fr";
    languageLoaded.Invoke();
    // Back in French five items are listed again, and item 7 was read above, which leaves 4 new
    // ones.
    EXPECT_EQ(manager->newNewsCount(), 4);
}

TEST_F(NewsManagerTest, ReadingTwiceStoresSendsAndRaisesOnce) {
    // The list of sent events is static and may hold events of earlier tests.
    AnalyticsUtils::ClearSentEvents();
    auto manager = Make({Node(7), Node(12)});
    int raised = 0;
    engine::Subscription read = manager->ReadEvent.Subscribe([&raised] { ++raised; });
    // Index 1 is item 7 and index 0 is item 12, as the higher id is listed first. The calls read
    // 7, 7 again and then 12, so two of the three have an effect.
    manager->Read((*manager->news())[1]);
    manager->Read((*manager->news())[1]);
    manager->Read((*manager->news())[0]);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Prefs::GetString(PrefName::NewsState).value_or(""), R"({"read":[7,12]})");
    ASSERT_EQ(AnalyticsUtils::sentEvents().size(), 2u);
    EXPECT_EQ(AnalyticsUtils::sentEvents()[0].parameters,
              (std::map<std::string, std::string>{
                  {"UIName", "7"}, {"UIAction", "NewsletterReadFirstTime"}, {"UIType", "Newsstand"}}));
    // A new manager reads the stored state.
    NewsManager again(mainController, &service, &localization, &queue, &languageLoaded, &clock);
    EXPECT_TRUE(again.IsRead(7));
    EXPECT_TRUE(again.IsRead(12));
}

// The news report names the item, then the action, then the screen type, in that order.
TEST_F(NewsManagerTest, TheNewsReportListsNameActionAndTypeInThatOrder) {
    AnalyticsSuite suite(std::vector<std::unique_ptr<IAnalyticsPlatform>>(), "1.0");
    std::vector<std::string> keys;
    engine::Subscription sending = AnalyticsSuite::AnalyticsEventSendingEvent.Subscribe([&](AnalyticsEvent& e) {
        // Other events may be sent while the suite is in use; their parameters would mix with the
        // expected ones.
        if (e.eventName != AnalyticsEventName::uiInteraction) return;
        for (const auto& [key, value] : e.parameters())
            keys.push_back(std::string(engine::EnumName(key)) + "=" + AnalyticsEvent::DefaultText(value).value_or("-"));
    });
    auto manager = Make({Node(7)});
    manager->Read((*manager->news())[0]);
    // Compared as a vector, because the map in the test above cannot show a wrong order. The last
    // entry carries the version passed to the suite.
    EXPECT_EQ(keys, (std::vector<std::string>{"UIName=7", "UIAction=NewsletterReadFirstTime", "UIType=Newsstand",
                                              "clientVersion=1.0"}));
}

TEST_F(NewsManagerTest, TheMenuOpensByItselfOnlyAfterTheFinalTutorialForAnUnreadAutoShowItem) {
    NewsItemNode automatic = Node(3);
    automatic.autoShow = true;
    auto manager = Make({automatic, Node(4)});
    manager->TryShowNews();
    EXPECT_EQ(queue.QueuedCount(), 0u) << "before the final tutorial nothing is queued";
    // Owning this item is what marks the final tutorial as done; the same call before it queued
    // nothing.
    user->AddItem(*DescriptionDatabase::instance().FindDescription<ItemDescription>(NewsManager::FINAL_TUTORIAL_ID), 1);
    manager->TryShowNews();
    EXPECT_EQ(queue.QueuedCount(), 1u);
    // The argument is the test's own copy and not the manager's element, so an item is known as
    // read by its id. Item 4 is still unread, but without autoShow it opens nothing.
    manager->Read(automatic);
    manager->TryShowNews();
    EXPECT_EQ(queue.QueuedCount(), 1u) << "a read item opens nothing";
}

TEST_F(NewsManagerTest, WithoutNewsThereIsNothingToShowOrCount) {
    IMainController controller;
    NewsService empty;
    NewsManager manager(controller, &empty, &localization, &queue, &languageLoaded, &clock);
    controller.UserReadyEvent.Invoke(user.get());
    EXPECT_EQ(manager.news(), nullptr);
    EXPECT_FALSE(manager.hasNews());
    EXPECT_EQ(manager.newNewsCount(), 0);
    // The service's later news reach the manager.
    empty.news = std::make_shared<const std::vector<NewsItemNode>>(std::vector<NewsItemNode>{Node(9)});
    empty.NewsReadyEvent.Invoke(empty.news.get());
    EXPECT_EQ(manager.newNewsCount(), 1);
}

TEST(NewsText, ReadsFieldsAndDefaultsAndRefusesWhatIsNotNews) {
    std::optional<std::vector<NewsItemNode>> read = ReadNewsText(
        R"({"nodes":[{"id":5,"type":3,"autoShow":true,"publishedDate":{"HasValue":true,"Ticks":638000000000000000},)"
        R"("content":{"captions":[{"key":"t"}],"buttons":[{"key":"b","link":{"url":"https://x.test/"}}]}}]})");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    const NewsItemNode& item = read->front();
    EXPECT_EQ(item.id, 5);
    EXPECT_EQ(item.type, NewsType::ImageAndText);
    EXPECT_TRUE(item.autoShow);
    EXPECT_TRUE(item.publishedDate.HasValue);
    EXPECT_EQ(item.publishedDate.Ticks, 638000000000000000);
    EXPECT_FALSE(item.expiryDate.HasValue);
    ASSERT_EQ(item.content.buttons.size(), 1u);
    EXPECT_EQ(item.content.buttons[0].link.url, "https://x.test/");
    // A missing placement stays an empty optional, so it can be told apart from one that is given
    // with default values.
    EXPECT_FALSE(item.content.captions[0].placement.has_value());
    const NewsButtonPlacement placement;
    EXPECT_EQ(placement.size.x, 120.0f);
    EXPECT_EQ(placement.size.y, 50.0f);
    // Refused are empty text, a blank before or after the braces, an array at the top, a cut-off
    // object, and nodes that are not an array.
    for (const char* text : {"", " {\"nodes\":[]}", "{\"nodes\":[]} ", "[]", "{\"nodes\":", "{\"nodes\":\"x\"}"})
        EXPECT_FALSE(ReadNewsText(text).has_value()) << text;
}

TEST(NewsHashText, RoundTripsAndRefusesOtherText) {
    const NewsHash hash = NewsHash::Compute("abc");
    // The well-known MD5 digest of "abc", written as 32 lower-case hex digits.
    EXPECT_EQ(hash.ToString(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(NewsHash::Parse(" 900150983CD24FB0D6963F7D28E17F72\n"), hash);
    // Parse accepts upper case and surrounding whitespace, but not empty text, 31 digits, or 32
    // characters that end in a letter outside the hex digits.
    for (const char* text : {"", "900150983cd24fb0d6963f7d28e17f7", "900150983cd24fb0d6963f7d28e17f7g"})
        EXPECT_FALSE(NewsHash::Parse(text).has_value()) << text;
}

}  // namespace
}  // namespace news_feed_test
