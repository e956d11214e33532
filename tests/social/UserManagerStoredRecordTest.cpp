#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "backend/BackendStandIn.h"
#include "backend/offline/StoredUserRecordStandIn.h"
#include "backend/services/IUserService.h"
#include "core/app/CoroutineManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "social/UserManager.h"
#include "support/ItemTestDatabase.h"
#include "support/TestPaths.h"

namespace brenmoor {
namespace {

// A user service that answers from the installed backend stand-in, as the start-up's does.
class StandInUserService final : public IUserService {
public:
    // Both getters return a reference, so the text has to be a member that outlives the call.
    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return name_; }
    void GetOrCreateUser(const std::string& analyticsId, UserCallback callback) override {
        callback(BackendStandIn::Current().GetOrCreateUser(analyticsId));
    }

private:
    std::string name_ = "User";
};

// Both members start empty, so a callback that did not run can be told apart from one that
// delivered an empty text.
struct StoredRecordRun {
    std::unique_ptr<BrenmoorLocalUser> user;
    std::optional<std::string> error;
};

class UserManagerStoredRecordTest : public ::testing::Test {
protected:
    UserManagerStoredRecordTest() : engine(Settings()) { CoroutineManager::ClearDestroyed(); }
    ~UserManagerStoredRecordTest() override { BackendStandIn::Set(nullptr); }
    // Static because it is called to initialise the first member, before the rest of the fixture
    // exists.
    static engine::EngineSettings Settings() {
        engine::EngineSettings s;
        s.createDataPath = false;
        return s;
    }
    StoredRecordRun Run(const std::string& record) {
        BackendStandIn::Set(std::make_unique<StoredUserRecordStandIn>(record));
        StoredRecordRun run;
        // The manager is local to Run and ends with it, so each record is loaded by a fresh
        // manager and the result must be moved out into run.
        UserManager manager(std::make_unique<LocalUserFactory>(), &service);
        manager.GetOrCreateUser(
            "abcdef123456", [&](bool, std::unique_ptr<BrenmoorLocalUser> u) { run.user = std::move(u); },
            [&](const std::string& e) { run.error = e; });
        // A record with items is handed over on the frame after its descriptions have loaded, so
        // without this step such a run would return neither user nor error.
        engine.Step(1.0f / 30.0f);
        return run;
    }

    engine::Engine engine;
    test::ItemTestDatabase db;
    StandInUserService service;
};

TEST_F(UserManagerStoredRecordTest, TheStoredRecordBecomesTheUser) {
    // Name and count come from different parts of the record: the profile item supplies "Player",
    // and the stackable component of the second item supplies the 100.
    StoredRecordRun run = Run(
        R"({"_t":"LocalUserNode","userId":"stored","items":[)"
        R"({"_t":"PlayerProfileItemNode","id":20009,"uid":1,"name":"Player"},)"
        R"({"_t":"ItemNode","id":10030,"uid":2,"components":[{"_t":"StackableComponentNode","id":1,"count":100}]}]})");
    ASSERT_NE(run.user, nullptr);
    EXPECT_EQ(run.user->userId, "stored");
    EXPECT_EQ(run.user->GetName(), "Player");
    EXPECT_EQ(run.user->GetItemCount(db.Item(test::kPromoGems), false), 100);
}

TEST_F(UserManagerStoredRecordTest, AMissingRecordGivesAnEmptyUserAndABrokenOneAnError) {
    engine::LogCapture capture;
    StoredRecordRun empty = Run("");
    ASSERT_NE(empty.user, nullptr);
    // The id of a new user is "local-" followed by the first eight characters of the analytics id,
    // so "abcdef123456" gives "local-abcdef12".
    EXPECT_EQ(empty.user->userId, "local-abcdef12");
    EXPECT_EQ(empty.user->ItemCount(), 0u);

    // This text is valid JSON, but items holds a string where an array belongs. It must count as
    // broken and not as a record without items.
    StoredRecordRun broken = Run(R"({"_t":"LocalUserNode","items":"not an array"})");
    EXPECT_EQ(broken.user, nullptr);
    ASSERT_TRUE(broken.error.has_value());
    EXPECT_EQ(*broken.error, "Error while loading the user profile.");
}

// A stored record cut short is a failed profile load, never a fresh account with no items.
TEST_F(UserManagerStoredRecordTest, ATruncatedRecordIsAFailedLoadNotAnEmptyAccount) {
    const std::string whole =
        R"({"_t":"LocalUserNode","userId":"stored","items":[)"
        R"({"_t":"ItemNode","id":10030,"uid":2,"components":[{"_t":"StackableComponentNode","id":1,"count":100}]}]})";
    engine::LogCapture capture;
    // The three cuts lose just the closing brace, lose half of the record, or leave nothing but
    // the opening brace. The last is closest to an empty text, which is treated as a missing
    // record, so it shows that a single character is enough to count as damaged.
    for (size_t cut : {whole.size() - 1, whole.size() / 2, size_t{1}}) {
        StoredRecordRun run = Run(whole.substr(0, cut));
        EXPECT_EQ(run.user, nullptr) << cut;
        ASSERT_TRUE(run.error.has_value()) << cut;
        EXPECT_EQ(*run.error, "Error while loading the user profile.");
    }
}

}  // namespace
}  // namespace brenmoor

namespace brenmoor {
namespace {

TEST(StoredUserRecordAsset, ReadsAsAUserRecord) {
    std::ifstream in(brenmoor::testing::SourceDir().string() + "/assets/BalanceData/StoredUserRecord.json");
    std::stringstream text;
    text << in.rdbuf();
    StoredUserRecordStandIn standIn(text.str());
    UserResultNode answer = standIn.GetOrCreateUser("x");
    EXPECT_FALSE(answer.HasError());
    ASSERT_NE(answer.userNode, nullptr);
    // This id stands in the asset itself. A missing record would give an id made from the
    // analytics id instead, so the check also shows that the file was found and read.
    EXPECT_EQ(answer.userNode->userId, "local-user");
    ASSERT_TRUE(answer.userNode->items.has_value());
    EXPECT_EQ(answer.userNode->items->size(), 5u);
}

}  // namespace
}  // namespace brenmoor
