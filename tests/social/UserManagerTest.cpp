/*
 * Checks how the user manager turns a service answer into a local user: error answers, preloading
 * of item descriptions, building through a factory and the switch to a reset user when offline.
 * The fake service answers inside the call, so any delay that remains comes from the preload,
 * which finishes on a later engine frame. Most tests call Ask, which writes the outcome into the
 * fixture, and then step frames where the record holds items. A user built from a damaged or
 * incomplete record must not come out as a success, because it could later be saved over the good
 * one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "backend/nodes/UserResultNode.h"
#include "backend/services/IUserService.h"
#include "core/app/CoroutineManager.h"
#include "data/saves/Prefs.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "social/AccountManager.h"
#include "social/UserManager.h"
#include "support/ItemTestDatabase.h"

namespace brenmoor {
namespace {

// Answers every request with the answer the test set, at once.
class FakeUserService final : public IUserService {
public:
    UserResultNode answer;
    std::string askedWith;
    int asked = 0;
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    // The callback runs before this function returns, so a test sees the manager's reaction as
    // soon as Ask is back.
    void GetOrCreateUser(const std::string& analyticsId, UserCallback callback) override {
        ++asked;
        askedWith = analyticsId;
        callback(answer);
    }

private:
    std::string name_ = "User";
};

class ThrowingFactory final : public ILocalUserFactory {
public:
    int calls = 0;
    int failures = 1;
    // Throws something that is not a standard exception.
    bool throwsNonStandard = false;
    std::unique_ptr<LocalUser> CreateUser(const LocalUserNode& node) override {
        // The counter is compared before it is increased. With the default of one failure the
        // first call throws and the second builds a real user, which lets the offline tests
        // recover on the reset record.
        if (calls++ < failures) {
            // An int does not derive from std::exception, so a handler for that type alone would
            // let it through.
            if (throwsNonStandard) throw 42;
            throw std::runtime_error("broken record");
        }
        return LocalUserFactory().CreateUser(node);
    }
};

// The items are placed between the brackets as they are. An empty argument therefore gives an
// empty array, which is a valid user, unlike a record that has no items field.
std::unique_ptr<LocalUserNode> Record(const std::string& itemsJson) {
    return JsonNode::Create<LocalUserNode>(R"({"_t":"LocalUserNode","userId":"u-1","items":[)" + itemsJson + "]}");
}

// Builds one array entry: Item(7, 1) gives {"_t":"ItemNode","id":7,"uid":1}. The id names the
// description and the uid the single item, so two items may share an id.
std::string Item(int id, int uid) {
    return R"({"_t":"ItemNode","id":)" + std::to_string(id) + R"(,"uid":)" + std::to_string(uid) + "}";
}

class UserManagerTest : public ::testing::Test {
protected:
    // The folder is named after the running test, so tests run side by side do not share
    // preferences. The comma expression wipes the folder, creates it again and then passes its
    // path to store. This relies on folder being declared before store.
    UserManagerTest()
        : engine(Settings()),
          folder(std::filesystem::temp_directory_path() /
                 ("items-usermanager-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))),
          store((std::filesystem::remove_all(folder), std::filesystem::create_directories(folder), folder)) {
        CoroutineManager::ClearDestroyed();
        Prefs::Attach(&store);
    }
    ~UserManagerTest() override {
        Prefs::Attach(nullptr);
        std::error_code ignored;
        // The overload with an error code reports failure through its argument instead of
        // throwing, which matters inside a destructor.
        std::filesystem::remove_all(folder, ignored);
    }
    static engine::EngineSettings Settings() {
        engine::EngineSettings s;
        s.createDataPath = false;
        return s;
    }
    void Frame() { engine.Step(1.0f / 30.0f); }

    // The callbacks write into the fixture and not into locals, because they may run on a later
    // frame, after Ask has returned. The success count adds up over several calls, while user and
    // error keep the latest result.
    void Ask(UserManager& manager) {
        manager.GetOrCreateUser(
            "analytics-1",
            [this](bool sandbox, std::unique_ptr<BrenmoorLocalUser> made) {
                isSandbox = sandbox;
                user = std::move(made);
                ++successes;
            },
            [this](const std::string& message) { error = message; });
    }

    engine::Engine engine;
    test::ItemTestDatabase db;
    std::filesystem::path folder;
    engine::Preferences store;
    FakeUserService service;
    std::unique_ptr<BrenmoorLocalUser> user;
    std::optional<std::string> error;
    bool isSandbox = false;
    int successes = 0;
};

// With no descriptions to load, the user is delivered inside Ask and no frame is needed.
// Afterwards the manager has no preloader and reports a progress of 0.
TEST_F(UserManagerTest, AUserWithoutItemsIsBuiltOnTheFirstStep) {
    service.answer.userNode = Record("");
    service.answer.isSandbox = true;
    UserManager manager(std::make_unique<LocalUserFactory>(), &service);
    Ask(manager);
    EXPECT_EQ(service.asked, 1);
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(isSandbox);
    EXPECT_EQ(user->userId, "u-1");
    EXPECT_EQ(manager.localUserPreloader(), nullptr);
    EXPECT_FLOAT_EQ(manager.GetProgress(), 0.0f);
}

TEST_F(UserManagerTest, TheManagerMayBeDroppedByTheSuccessCallback) {
    service.answer.userNode = Record("");
    auto manager = std::make_unique<UserManager>(std::make_unique<LocalUserFactory>(), &service);
    manager->GetOrCreateUser(
        "analytics-1",
        [&](bool, std::unique_ptr<BrenmoorLocalUser> made) {
            user = std::move(made);
            // The manager is destroyed while its own call is still running, so it must not touch
            // its members after invoking the callback. The frame stepped at the end would bring
            // out any work left behind that still refers to it.
            manager.reset();  // a restart from inside the callback
        },
        [](const std::string&) {});
    EXPECT_NE(user, nullptr);
    EXPECT_EQ(manager, nullptr);
    Frame();
}

TEST_F(UserManagerTest, DescriptionsArePreloadedOnceEachAndTheUserComesOnTheNextFrame) {
    service.answer.userNode = Record(Item(test::kHat, 1) + "," + Item(test::kHat, 2) + "," + Item(test::kCoins, 3) +
                                     "," + Item(test::kFreeHat, 4));
    service.answer.countryCode = "DE";
    UserManager manager(std::make_unique<LocalUserFactory>(), &service);
    Ask(manager);
    EXPECT_EQ(successes, 0);
    ASSERT_NE(manager.localUserPreloader(), nullptr);
    // Four items share three descriptions, because kHat occurs twice and is counted once.
    EXPECT_EQ(manager.localUserPreloader()->initialDescriptionCount, 3);
    EXPECT_EQ(manager.localUserPreloader()->remainingCount(), 0u);
    // Loading is complete here, with nothing remaining and a progress of 1, yet the user has not
    // been handed over. A full progress value is therefore not a sign that the callback has run.
    EXPECT_FLOAT_EQ(manager.GetProgress(), 1.0f);
    Frame();
    EXPECT_EQ(successes, 1);
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->ItemCount(), 4u);
    // The service sent "DE"; the country code is stored in lower case.
    EXPECT_EQ(AccountPrefs::GetCountryCode(), "de");
    // A further frame must not deliver the user a second time.
    Frame();
    EXPECT_EQ(successes, 1);
}

// An item whose description is unknown is a failed profile load: a user without it would
// be written back without it.
TEST_F(UserManagerTest, AnUnknownItemIsAFailedProfileLoad) {
    engine::LogCapture capture;
    // One item is known and one is not. The known one does not rescue the load: the whole record
    // is refused.
    service.answer.userNode = Record(Item(test::kHat, 1) + "," + Item(987654, 2));
    UserManager manager(std::make_unique<LocalUserFactory>(), &service);
    Ask(manager);
    Frame();
    EXPECT_EQ(user, nullptr);
    EXPECT_TRUE(error.has_value());
}

TEST_F(UserManagerTest, ErrorAnswers) {
    struct Case {
        std::string error;
        bool withRecord;
        bool tokenKept;
    };
    // The two missing cases clear the session token, while the other errors keep it so that the
    // same session can be tried again. SessionMissing carries a usable record as well, which shows
    // that an error text takes precedence over the record.
    const Case cases[] = {
        {"UserMissing", false, false},
        {"SessionMissing", true, false},
        {"Maintenance", false, true},
        {"", false, true},  // no usable record: the empty text reaches the error callback
    };
    for (const Case& c : cases) {
        // The token, the answer and the error are all set anew for each case; otherwise a token
        // cleared by one case or a record left in the answer would decide the next.
        AccountPrefs::SetSessionToken("token");
        service.answer = UserResultNode();
        service.answer.error = c.error;
        if (c.withRecord) service.answer.userNode = Record("");
        error.reset();
        UserManager manager(std::make_unique<LocalUserFactory>(), &service);
        Ask(manager);
        ASSERT_TRUE(error.has_value()) << c.error;
        EXPECT_EQ(*error, c.error);
        EXPECT_EQ(AccountPrefs::GetSessionToken().has_value(), c.tokenKept) << c.error;
        EXPECT_EQ(successes, 0);
    }
}

TEST_F(UserManagerTest, ADeactivatedUserDeactivatesTheAccountHandedOver) {
    // A deactivated account is dropped: the account manager asks for a new one.
    AccountManager accounts(nullptr, {}, nullptr, nullptr);
    int deactivations = 0;
    // The handler counts how often the account manager asks for a new account, which is the
    // visible effect of a deactivation.
    engine::Subscription dropped = accounts.NewAccountEvent.Subscribe([&] { ++deactivations; });
    service.answer.error = "UserDeactivated";
    UserManager manager(std::make_unique<LocalUserFactory>(), &service);
    // The same error comes back twice, but this first time no account manager has been handed
    // over. The expected count of 1 therefore belongs to the second call.
    Ask(manager);  // before the account manager exists: nothing to tell
    manager.SetAccountManager(&accounts);
    Ask(manager);
    EXPECT_EQ(deactivations, 1);
    service.answer.error = "Maintenance";
    Ask(manager);
    EXPECT_EQ(deactivations, 1) << "only a deactivated user deactivates";
}

TEST_F(UserManagerTest, ARecordWithoutItemArrayIsNotAUser) {
    // The items field is absent here, not empty. An empty array makes a user without items; a
    // missing one is refused with an empty error text.
    service.answer.userNode = JsonNode::Create<LocalUserNode>(R"({"_t":"LocalUserNode","userId":"u"})");
    UserManager manager(std::make_unique<LocalUserFactory>(), &service);
    Ask(manager);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "");
}

TEST_F(UserManagerTest, AFailedBuildIsAFailedProfileLoadOnline) {
    engine::LogCapture capture;
    service.answer.userNode = Record("");
    auto factory = std::make_unique<ThrowingFactory>();
    // No reset function is passed, which makes the manager an online one. The factory would
    // succeed on a second call, but there is no fallback record to try it with, so the failure is
    // reported.
    UserManager manager(std::move(factory), &service);
    Ask(manager);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "Error while loading the user profile.");
    EXPECT_EQ(user, nullptr);
}

TEST_F(UserManagerTest, AnyThrownValueIsAFailedProfileLoad) {
    engine::LogCapture capture;
    service.answer.userNode = Record("");
    auto online = std::make_unique<ThrowingFactory>();
    online->throwsNonStandard = true;
    UserManager manager(std::move(online), &service);
    Ask(manager);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "Error while loading the user profile.");

    // Offline, the reset user is built instead.
    error.reset();
    auto offline = std::make_unique<ThrowingFactory>();
    offline->throwsNonStandard = true;
    // The third argument supplies a reset record and puts the manager offline. The first build
    // throws, and the second, from the reset record, succeeds because the factory fails once.
    UserManager offlineManager(std::move(offline), &service, [] { return Record(""); });
    Ask(offlineManager);
    EXPECT_FALSE(error.has_value());
    EXPECT_NE(user, nullptr);
}

TEST_F(UserManagerTest, OfflineTheResetUserIsBuiltInstead) {
    engine::LogCapture capture;
    // The stored record holds a hat and the reset record coins, so the items of the finished user
    // tell which of the two it was built from.
    service.answer.userNode = Record(Item(test::kHat, 1));
    int resets = 0;
    UserManager manager(std::make_unique<ThrowingFactory>(), &service, [&] {
        ++resets;
        return Record(Item(test::kCoins, 9));
    });
    EXPECT_FALSE(manager.isOnline());
    Ask(manager);
    // The stored record has an item to preload, so the failing build and the fallback both wait
    // for this frame.
    Frame();
    EXPECT_EQ(resets, 1);
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->HasItem(test::kCoins));
    EXPECT_FALSE(user->HasItem(test::kHat));
}

TEST_F(UserManagerTest, DestroyStopsARunningPreload) {
    service.answer.userNode = Record(Item(test::kHat, 1));
    UserManager manager(std::make_unique<LocalUserFactory>(), &service);
    Ask(manager);
    // At this point the description has loaded but the user would be handed over on the next
    // frame. Destroy falls into that gap, and after it neither callback may run; two frames are
    // stepped to leave room for a late one.
    manager.Destroy();
    Frame();
    Frame();
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(error.has_value());
}

// Uses the preloader without a manager. Two items with one id make one description, so progress
// goes from 0 of 1 before Start to 1 of 1 after it, while the done callback still waits for a
// frame.
TEST_F(UserManagerTest, PreloaderProgressCountsDistinctIds) {
    auto record = Record(Item(test::kHat, 1) + "," + Item(test::kHat, 2));
    bool done = false;
    LocalUserPreloader preloader(*record, [&] { done = true; });
    EXPECT_EQ(preloader.initialDescriptionCount, 1);
    EXPECT_FLOAT_EQ(preloader.GetProgress(), 0.0f);
    preloader.Start();
    EXPECT_FLOAT_EQ(preloader.GetProgress(), 1.0f);
    EXPECT_FALSE(done);
    Frame();
    EXPECT_TRUE(done);

    auto empty = Record("");
    // With nothing to load the progress is defined as 1, since 0 of 0 has no value. The callback
    // may be null because this preloader is not started.
    LocalUserPreloader nothing(*empty, nullptr);
    EXPECT_FLOAT_EQ(nothing.GetProgress(), 1.0f);
}

}  // namespace
}  // namespace brenmoor

namespace brenmoor {
namespace {

TEST(UserManagerWithoutDatabase, AnUnreadableDatabaseIsAFailedProfileLoadNotAWaitForEver) {
    // This test has no fixture to name its folder, so the process id keeps parallel runs apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("items-usermanager-no-database-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::EngineSettings settings;
    settings.assetsRoot = folder;  // no description database asset
    settings.createDataPath = false;
    engine::Engine engine(settings);
    CoroutineManager::ClearDestroyed();
    // Another test in the same process may have left a database installed. Clearing it forces the
    // manager to look for the asset, which the empty assets folder does not have.
    DescriptionDatabase::SetInstance(nullptr);
    engine::LogCapture capture;

    FakeUserService service;
    service.answer.userNode = Record(Item(test::kHat, 1));
    UserManager manager(std::make_unique<LocalUserFactory>(), &service);
    std::optional<std::string> error;
    manager.GetOrCreateUser(
        "a", [](bool, std::unique_ptr<BrenmoorLocalUser>) {}, [&](const std::string& message) { error = message; });
    // A single frame must be enough to bring the error. A preload that kept waiting for the
    // database would leave error empty here and fail the next check.
    engine.Step(1.0f / 30.0f);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "Error while loading the user profile.");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace brenmoor
