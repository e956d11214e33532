// The account service over the request manager and a loopback server: what each call sends,
// what its callback gets, and the session a switch leaves for the next start.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "BackendLoopback.h"
#include "backend/services/OnlineAccountService.h"
#include "backend/standins/StandInServices.h"
#include "data/saves/prefs/AccountPrefs.h"

namespace brenmoor {
namespace {

using testing::BackendLoopbackTest;
using testing::ScriptedBackendServer;

// One account service on the base fixture's manager and a loopback server, with a filled login
// node for each platform. The tests pass these nodes as arguments, so the values set in SetUp come
// back in the expected keys.
class OnlineAccountServiceTest : public BackendLoopbackTest {
protected:
    void SetUp() override {
        BackendLoopbackTest::SetUp();
        // install-1 is the installation id; of the calls tested here, the four SwitchAccount ones
        // send it.
        account =
            std::make_unique<OnlineAccountService>(server.Url("AccountService"), "key", "install-1", manager, nullptr);
        manager->RegisterWebService(account.get());
        google.authCode = "code-g";
        google.googleId = "g-1";
        gameCenter.gameCenterId = "gc-1";
        gameCenter.publicKeyUrl = "https://keys.example/k";
        gameCenter.salt = "salt";
        gameCenter.signature = "sig";
        gameCenter.timestamp = 1700000000123;
        facebook.user_id = "fb-1";
        facebook.access_token = "tok-f";
        facebook.expiration_timestamp = "99";
        facebook.permissions = "email";
        apple.appleSignInId = "a-1";
        apple.idToken = "id-a";
    }
    bool Idle() { return manager->requests().empty() && !manager->isRequestInProgress(); }
    // The call's own keys and values, in the order sent.
    static std::string Keys(const testing::RecordedCall& call) {
        std::string keys;
        const JsonValue parsed = call.Parameters();
        for (const auto& [key, value] : parsed.AsObject()) {
            // requestId is not among the skipped keys: a call that carried one would show it here
            // and fail the comparison.
            if (key == "now" || key == "balanceVersionFull" || key == "clientVersion" || key == "sendTime" ||
                key == "platform")
                continue;
            keys += (keys.empty() ? "" : ",") + key + "=" + Json::Serialize(value);
        }
        return keys;
    }

    ScriptedBackendServer server;
    std::unique_ptr<OnlineAccountService> account;
    GooglePlayLoginNode google;
    GameCenterLoginNode gameCenter;
    FacebookLoginNode facebook;
    AppleSignInLoginNode apple;
};

TEST_F(OnlineAccountServiceTest, EveryCallSendsItsFunctionAndTheLoginParametersInOrder) {
    // Keys are compared as text, so their order counts as well as their values; strings keep their
    // JSON quotes, while the timestamp is a bare number.
    const std::string googleKeys = R"(authCode="code-g",googleId="g-1")";
    const std::string gameCenterKeys =
        R"(gameCenterId="gc-1",publicKeyUrl="https://keys.example/k",salt="salt",signature="sig",)"
        R"(timestamp=1700000000123)";
    // The node's fields go out under other names, user_id as facebookId and access_token as
    // accessToken, and its permissions are not sent.
    const std::string facebookKeys = R"(accessToken="tok-f",expirationDate="0",facebookId="fb-1")";
    const std::string appleKeys = R"(appleSignInId="a-1",idToken="id-a")";
    // Starts with a comma because it is appended to a platform's login keys.
    const std::string install = R"(,installationId="install-1")";
    struct Case {
        const char* function;
        std::function<void()> call;
        std::string keys;
    };
    OnlineAccountService& a = *account;
    // The lambdas only run further down. They capture by reference, which holds because the
    // service and the nodes outlive this list.
    const std::vector<Case> cases = {
        {"FindGameCenterLinkedAccount", [&] { a.FindGameCenterLinkedAccount(gameCenter, nullptr); }, gameCenterKeys},
        {"FindGoogleLinkedAccount", [&] { a.FindGoogleLinkedAccount(google, nullptr); }, googleKeys},
        {"FindFacebookLinkedAccount", [&] { a.FindFacebookLinkedAccount(facebook, nullptr); }, facebookKeys},
        {"FindAppleSignInLinkedAccount", [&] { a.FindAppleSignInLinkedAccount(apple, nullptr); }, appleKeys},
        {"LinkAccountGoogle", [&] { a.LinkAccountGoogle(google, nullptr); }, googleKeys},
        {"LinkAccountGameCenter", [&] { a.LinkAccountGameCenter(gameCenter, nullptr); }, gameCenterKeys},
        {"LinkAccountFacebook", [&] { a.LinkAccountFacebook(facebook, nullptr); }, facebookKeys},
        {"LinkAccountAppleSignIn", [&] { a.LinkAccountAppleSignIn(apple, nullptr); }, appleKeys},
        {"SwitchAccountGoogle", [&] { a.SwitchAccountGoogle(google, nullptr); }, googleKeys + install},
        {"SwitchAccountGameCenter", [&] { a.SwitchAccountGameCenter(gameCenter, nullptr); }, gameCenterKeys + install},
        {"SwitchAccountFacebook", [&] { a.SwitchAccountFacebook(facebook, nullptr); }, facebookKeys + install},
        {"SwitchAccountAppleSignIn", [&] { a.SwitchAccountAppleSignIn(apple, nullptr); }, appleKeys + install},
        {"StoreAccountAuthGoogle", [&] { a.StoreAccountAuthGoogle(google); }, googleKeys},
        {"StoreAccountAuthGameCenter", [&] { a.StoreAccountAuthGameCenter(gameCenter); }, gameCenterKeys},
        {"StoreAccountAuthFacebook", [&] { a.StoreAccountAuthFacebook(facebook); }, facebookKeys},
        {"StoreAccountAuthAppleSignIn", [&] { a.StoreAccountAuthAppleSignIn(apple); }, appleKeys},
        {"DeactivateAccount", [&] { a.DeactivateAccount(nullptr); }, ""},
    };
    // All seventeen calls are made before the engine steps, so they wait together and calls[i]
    // must match cases[i]. The thirteen that take a callback get null, and their answers must
    // still be worked through without a dialog.
    for (const auto& c : cases) c.call();
    // ASSERT, as the loop below indexes calls up to cases.size() and a shorter list would be read
    // past its end.
    ASSERT_TRUE(StepUntil([&] { return Idle() && server.CallCount() == cases.size(); }));
    const auto calls = server.Calls();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].function);
        EXPECT_EQ(calls[i].folder, "AccountService");
        EXPECT_EQ(calls[i].function, cases[i].function);
        // No account call survives a restart, so none is numbered.
        EXPECT_EQ(Keys(calls[i]), cases[i].keys);
    }
    // The calls were queued together, yet the server never held two at once: the manager sends one
    // after the other.
    EXPECT_LE(server.MaxInFlight(), 1);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(OnlineAccountServiceTest, CallbacksGetTheTypedAnswerOrSuccessAndErrorText) {
    // Three forms of no error: an empty text, no error key at all and a null. Each must reach the
    // callback as true with an empty text.
    server.Answer("LinkAccountGoogle", R"({"_t":"ServerResultNode","error":""})");
    server.Answer("LinkAccountFacebook", R"({})");
    server.Answer("DeactivateAccount", R"({"error":null})");
    server.Answer("FindGoogleLinkedAccount",
                  R"({"_t":"OtherAccountResultNode","other":true,"userId":"u-9","name":"Nine","coins":12,"cash":3})");
    server.Answer("SwitchAccountAppleSignIn", R"({"_t":"SwitchAccountResultNode","sessionToken":"s-new"})");
    std::vector<std::pair<bool, std::string>> links;
    auto link = [&](bool success, const std::string& error) { links.emplace_back(success, error); };
    std::optional<std::string> otherUser;
    bool otherFlag = false;
    std::optional<std::string> switchedToken;
    account->LinkAccountGoogle(google, link);
    account->LinkAccountFacebook(facebook, link);
    account->DeactivateAccount(link);
    account->FindGoogleLinkedAccount(google, [&](OtherAccountResultNode* node) {
        ASSERT_NE(node, nullptr);
        // The node is handed over as a raw pointer, so the test copies what it needs while inside
        // the callback.
        otherUser = node->userId;
        otherFlag = node->other;
    });
    account->SwitchAccountAppleSignIn(apple, [&](SwitchAccountResultNode* node) {
        ASSERT_NE(node, nullptr);
        switchedToken = node->sessionToken;
    });
    // The switch is the last call made. Calls go out one at a time, so the others have been
    // answered once its token is there.
    ASSERT_TRUE(StepUntil([&] { return Idle() && switchedToken.has_value(); }));
    EXPECT_EQ(links, (std::vector<std::pair<bool, std::string>>{{true, ""}, {true, ""}, {true, ""}}));
    EXPECT_EQ(otherUser, "u-9");
    EXPECT_TRUE(otherFlag);
    EXPECT_EQ(switchedToken, "s-new");
}

TEST_F(OnlineAccountServiceTest, AnErrorAnswerOpensTheDialogInsteadOfTheCallback) {
    server.Answer("LinkAccountGameCenter", R"({"error":"AccountAlreadyLinked"})");
    int called = 0;
    account->LinkAccountGameCenter(gameCenter, [&](bool, const std::string&) { ++called; });
    ASSERT_TRUE(StepUntil([&] { return !dialogs.empty(); }));
    // The dialog is named by service and function, not by the server's error text
    // AccountAlreadyLinked.
    EXPECT_EQ(dialogs.front(), "errorReload:Account.LinkAccountGameCenter");
    EXPECT_EQ(called, 0);
}

// A call made while the queue is stopped is dropped: never sent, never called back.
TEST_F(OnlineAccountServiceTest, ACallWhileTheQueueIsStoppedIsNeverSentNorCalledBack) {
    manager->Stop();
    int called = 0;
    account->LinkAccountAppleSignIn(apple, [&](bool, const std::string&) { ++called; });
    account->FindFacebookLinkedAccount(facebook, [&](OtherAccountResultNode*) { ++called; });
    // Nothing can be waited for when nothing should happen, so five steps give a stray call the
    // chance to go out before the counts are read.
    for (int i = 0; i < 5; ++i) engine.Step(0.02f);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(server.CallCount(), 0u);
    EXPECT_TRUE(manager->requests().empty());
}

TEST_F(OnlineAccountServiceTest, SwitchAccountLeavesTheNewSessionForTheNextStart) {
    // A known token to start from, so that the two outcomes can be told apart: s-old kept, then
    // s-new written.
    AccountPrefs::SetSessionToken("s-old");
    SwitchAccountResultNode empty;
    empty.sessionToken = "";
    account->SwitchAccount(empty);  // no session in the answer: the current one stays
    EXPECT_EQ(AccountPrefs::GetSessionToken().value_or(""), "s-old");
    SwitchAccountResultNode switched;
    switched.sessionToken = "s-new";
    account->SwitchAccount(switched);
    // Read back from the stored preferences, where the next start finds it, not from the service.
    EXPECT_EQ(AccountPrefs::GetSessionToken().value_or(""), "s-new");
    // One step, so a request queued by SwitchAccount would have had its chance to be sent.
    engine.Step(0.02f);
    EXPECT_EQ(server.CallCount(), 0u);  // sends nothing
}

TEST(AccountStandInTest, CallsWithoutABackendAnswerNotSupportedAtOnce) {
    StandInService<IAccountService> standIn("Account");
    std::vector<std::pair<bool, std::string>> links;
    standIn.LinkAccountGoogle({}, [&](bool success, const std::string& error) { links.emplace_back(success, error); });
    standIn.DeactivateAccount([&](bool success, const std::string& error) { links.emplace_back(success, error); });
    // An unset optional is unequal to the expected text, so a callback that never ran fails the
    // checks too.
    std::optional<std::string> other, switched;
    standIn.FindAppleSignInLinkedAccount({}, [&](OtherAccountResultNode* node) { other = node->error; });
    standIn.SwitchAccountFacebook({}, [&](SwitchAccountResultNode* node) { switched = node->error; });
    EXPECT_EQ(links, (std::vector<std::pair<bool, std::string>>{{false, IAccountService::NotSupportedError},
                                                                {false, IAccountService::NotSupportedError}}));
    EXPECT_EQ(other, IAccountService::NotSupportedError);
    EXPECT_EQ(switched, IAccountService::NotSupportedError);
}

TEST(LoginNodesTest, EachNodeNamesItsPlatformAndIdAndWritesItsFields) {
    GooglePlayLoginNode google;
    google.googleId = "g";
    GameCenterLoginNode gameCenter;
    gameCenter.gameCenterId = "gc";
    // Negative, so the round trip below shows that the sign survives writing and reading.
    gameCenter.timestamp = -5;
    FacebookLoginNode facebook;
    facebook.user_id = "fb";
    AppleSignInLoginNode apple;
    apple.appleSignInId = "a";
    // Goes through ILoginNode, so one loop covers the four platforms; the pointers refer to the
    // nodes above, which outlive the list.
    const std::vector<std::tuple<const ILoginNode*, SocialPlatform, std::string>> cases = {
        {&google, SocialPlatform::GooglePlay, "g"},
        {&gameCenter, SocialPlatform::GameCenter, "gc"},
        {&facebook, SocialPlatform::Facebook, "fb"},
        {&apple, SocialPlatform::AppleSignIn, "a"},
    };
    for (const auto& [node, platform, id] : cases) {
        EXPECT_EQ(node->socialPlatform(), platform);
        EXPECT_EQ(node->platformId(), id);
    }
    // Fields never set are written as empty texts and not left out, with the type tag first and
    // the rest in fixed order.
    EXPECT_EQ(facebook.ToJSONString(),
              R"({"_t":"FacebookLoginNode","user_id":"fb","access_token":"","expiration_timestamp":"",)"
              R"("permissions":""})");
    auto read = JsonNode::Create<GameCenterLoginNode>(gameCenter.ToJSONString());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->gameCenterId, "gc");
    EXPECT_EQ(read->timestamp, -5);
}

}  // namespace
}  // namespace brenmoor
