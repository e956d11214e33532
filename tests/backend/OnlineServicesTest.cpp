// The online services over the request manager and a loopback server: what each operation
// sends, batching, tokens and the user service's installation id and session token.
#include <gtest/gtest.h>

#include "BackendLoopback.h"
#include "backend/requests/WebServiceRequests.h"
#include "backend/services/OnlineExchangeService.h"
#include "backend/services/OnlineMatchmakerService.h"
#include "backend/services/OnlinePresenceService.h"
#include "backend/services/OnlineUserService.h"
#include "backend/services/OnlineValidationService.h"
#include "data/descriptions/Description.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/items/AccountItems.h"
#include "data/items/TutorialItems.h"
#include "data/items/TypedMessageBases.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "core/time/IGameDateTime.h"
#include "root/ExchangeTokenSource.h"

namespace brenmoor {
namespace {

using testing::BackendLoopbackTest;
using testing::ScriptedBackendServer;

// Gives a description nothing but an id, which is what the calls below send for it.
class TestDescription final : public Description {
public:
    explicit TestDescription(int32_t descriptionId) { id = descriptionId; }
};

// Progress is set by hand in the tests, so the two overrides support no message and compute
// nothing.
class TestAchievement final : public Achievement {
public:
    using Achievement::Achievement;
    bool Supports(const IGameEventMessage&) const override { return false; }
    float CalculateProgression(const IGameEventMessage&) const override { return 0.0f; }
};

// Holds the server only. Each test makes its own services, with the URLs and keys it needs, and
// registers them with the manager as raw pointers, so they must outlive the steps the test takes.
class OnlineServicesTest : public BackendLoopbackTest {
protected:
    bool Idle() { return manager->requests().empty() && !manager->isRequestInProgress(); }
    // Joins a call's own keys in the order sent. requestId is skipped here, so tests that care
    // about it read it from the call.
    std::string Keys(const testing::RecordedCall& call) {
        std::string keys;
        const JsonValue parsed = call.Parameters();
        for (const auto& [key, value] : parsed.AsObject()) {
            if (key == "now" || key == "balanceVersionFull" || key == "requestId" || key == "clientVersion" ||
                key == "sendTime" || key == "platform")
                continue;
            keys += (keys.empty() ? "" : ",") + key + "=" + Json::Serialize(value);
        }
        return keys;
    }

    ScriptedBackendServer server;
};

TEST_F(OnlineServicesTest, ValidationCallsSendTheirFunctionsAndKeys) {
    OnlineValidationService validation(server.Url("ValidationService"), "key", manager);
    manager->RegisterWebService(&validation);
    const TestDescription mode(3), bucket(40), voucher(50), item(51);
    // The method is spelled SpeedUp, but the function on the wire is EquipSpeedupEffect, and the
    // wire name is what the test holds fixed.
    validation.EquipSpeedUpEffect(7);
    // With no powerup the key is still sent, as powerupId=-1, and the callback may be null.
    validation.EquipGameItems(nullptr, mode, nullptr);
    // The second argument does not reach the server: the expected call has the message id alone.
    validation.MarkFanVip("m-1", 3);
    validation.StartTask(2, bucket, 9);
    validation.RedeemVoucher(voucher, item);
    validation.SetViewedItems({4, 5});
    // Of the eight calls made, this one and RegisterGameScore send nothing, so the server sees
    // six.
    validation.StartGame();
    const EndlessModeDescription endless;
    validation.RegisterGameScore("m-1", endless, nullptr, GameScore(), 1, {});
    // Idle and exactly six: with a seventh call the count would be past six once the queue is
    // empty, and the wait would fail.
    ASSERT_TRUE(StepUntil([&] { return Idle() && server.CallCount() == 6; }));
    // The request ids checked at the end run from 0 to 5 over these calls, so the two that send
    // nothing use up no number.
    const auto calls = server.Calls();
    std::vector<std::string> got;
    for (const auto& call : calls) got.push_back(call.folder + "/" + call.function + " " + Keys(call));
    EXPECT_EQ(got, (std::vector<std::string>{
                       "ValidationService/EquipSpeedupEffect speedupEffectId=7",
                       "ValidationService/EquipGameItems powerupId=-1,modeId=3",
                       "ValidationService/MarkFanVip messageId=\"m-1\"",
                       "ValidationService/StartTask slotId=2,bucketId=40,taskId=9",
                       "ValidationService/RedeemVoucher voucherId=50,itemId=51",
                       "ValidationService/SetViewedItems itemIds=[4,5]",
                   }));
    // Every validation request is storable: each carries its id.
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].Get("requestId").AsInt(), static_cast<int64_t>(i));
}

TEST_F(OnlineServicesTest, ProgressTutorialAndSettingsCallsSendTheirNodes) {
    OnlineValidationService validation(server.Url("ValidationService"), "key", manager);
    manager->RegisterWebService(&validation);
    AchievementDescription first, second;
    first.id = 31;
    first.completeValue = 10;
    second.id = 32;
    TestAchievement a(first), b(second);
    a.progressValue(4);
    b.progressValue(1);
    // The null in the middle is skipped and does not cut the list short: ids 31 and 32 are both
    // sent.
    validation.ReportAchievementsProgress({&a, nullptr, &b});

    TutorialDescription tutorial;
    tutorial.id = 5;
    UserSettingsItemDescription settingsDescription;
    settingsDescription.id = 77;
    // Kept in a variable, because the sent node must carry this item's own uid and not just the
    // description's id.
    std::shared_ptr<BaseItem> rewarded = settingsDescription.CreateItem();
    // The null reward is dropped, which leaves one entry in rewardItems.
    validation.CompleteTutorial(tutorial, {rewarded, nullptr});

    // CreateItem gives back the base type, while the fields set below need the derived item.
    // ASSERT stops the test before a failed cast is dereferenced.
    auto settings = std::dynamic_pointer_cast<UserSettingsItem>(settingsDescription.CreateItem());
    ASSERT_NE(settings, nullptr);
    settings->notification = 6;
    settings->disableGuildInvites = true;
    validation.UpdateUserSettings(*settings);
    ASSERT_TRUE(StepUntil([&] { return Idle() && server.CallCount() == 3; }));

    const auto calls = server.Calls();
    EXPECT_EQ(calls[0].function, "ReportAchievementsProgress");
    EXPECT_EQ(Keys(calls[0]), R"(progresses=[{"_t":"AchievementProgressNode","id":31,"progress":4},)"
                              R"({"_t":"AchievementProgressNode","id":32,"progress":1}])");
    EXPECT_EQ(calls[1].function, "CompleteTutorial");
    EXPECT_EQ(calls[1].Get("tutorialId").AsInt(), 5);
    const JsonValue items = calls[1].Get("rewardItems");
    ASSERT_TRUE(items.IsArray());
    ASSERT_EQ(items.AsArray().size(), 1u);
    EXPECT_EQ(items.AsArray()[0].Find("_t")->AsString(), "UserSettingsItemNode");
    EXPECT_EQ(items.AsArray()[0].Find("id")->AsInt(), 77);
    EXPECT_EQ(items.AsArray()[0].Find("uid")->AsInt(), rewarded->uid());
    EXPECT_EQ(calls[2].function, "UpdateUserSettings");
    const JsonValue node = calls[2].Get("userSettings");
    ASSERT_TRUE(node.IsObject());
    EXPECT_EQ(node.Find("_t")->AsString(), "UserSettingsItemNode");
    EXPECT_EQ(node.Find("id")->AsInt(), 77);
    EXPECT_EQ(node.Find("notification")->AsInt(), 6);
    EXPECT_TRUE(node.Find("disableGuildInvites")->AsBool());
    // Nothing above sets components, and they are sent all the same; only their presence is
    // checked.
    EXPECT_NE(node.Find("components"), nullptr);
    // Storable, like every validation call.
    for (const auto& call : calls) EXPECT_TRUE(call.Get("requestId").IsInt());
}

// The folded callbacks never run: the batch's answer carries nothing for them, and an empty
// level-up or grant answer would be applied as one without rewards.
TEST_F(OnlineServicesTest, ABatchIsOneRequestAndItsFoldedCallbacksNeverRun) {
    OnlineValidationService validation(server.Url("ValidationService"), "key", manager);
    manager->RegisterWebService(&validation);
    const TestDescription mode(3);
    int equipped = 0;
    bool levelUpCalled = false;
    validation.StartBatch();
    validation.EndBatch();  // empty: nothing queued
    // Between StartBatch and EndBatch a validation call becomes an entry of one ProcessBatch
    // request instead of a request of its own. Here five calls make two requests, one with four
    // entries and one with a single entry.
    validation.StartBatch();
    validation.EquipSkin(1);
    validation.EquipGameItems(nullptr, mode, [&] { ++equipped; });
    validation.LevelUpPlayer([&](LevelUpValidationResultNode*) { levelUpCalled = true; });
    bool granted = false;
    validation.GrantGameRewards([&](GrantGameRewardsValidationResultNode*) { granted = true; });
    validation.StartBatch();  // ends the first batch, opens another
    validation.EquipFlag(2);
    validation.EndBatch();
    // Ending a batch clears it at once, although the engine has not stepped since the calls were
    // made.
    EXPECT_EQ(validation.batchRequest(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return Idle() && server.CallCount() == 2; }));
    const auto calls = server.Calls();
    EXPECT_EQ(calls[0].function, "ProcessBatch");
    const JsonValue batch = calls[0].Get("batch");
    ASSERT_TRUE(batch.IsArray());
    ASSERT_EQ(batch.AsArray().size(), 4u);
    const char* methods[] = {"EquipSkin", "EquipGameItems", "LevelUpPlayer", "GrantGameRewards"};
    for (size_t i = 0; i < 4; ++i) {
        const JsonValue& entry = batch.AsArray()[i];
        EXPECT_EQ(entry.Find("_t")->AsString(), "BatchRequestNode");
        EXPECT_EQ(entry.Find("method")->AsString(), methods[i]);
        // Each entry keeps a now of its own but has no requestId, as it is not a request by
        // itself.
        EXPECT_TRUE(entry.Find("parameters")->Find("now")->IsInt());
        EXPECT_EQ(entry.Find("parameters")->Find("requestId"), nullptr);
    }
    EXPECT_EQ(calls[1].Get("batch").AsArray().size(), 1u);
    // The batch's answer calls none of them back.
    EXPECT_EQ(equipped, 0);
    EXPECT_FALSE(levelUpCalled);
    EXPECT_FALSE(granted);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(OnlineServicesTest, MatchmakerAndExchangeTokensReachTheirCallers) {
    // Two services on one manager: their calls share a queue, so the six arrive in the order made
    // although they go to different folders.
    OnlineMatchmakerService matchmaker(server.Url("MatchmakerService"), "mm-key", nullptr, manager);
    OnlineExchangeService exchange(server.Url("UserService"), "key", manager);
    manager->RegisterWebService(&matchmaker);
    manager->RegisterWebService(&exchange);
    // Answers are scripted per function. JoinLobby and GetTokenByCode have none and take the
    // server's default answer, which opens no dialog.
    server.Answer("CreateLobby", R"({"token":"dG9r","clusterName":"eu","leader":"u1","gameMode":2})");
    // clusterName eu differs from gameClusterName us, which makes isSameCluster() false and the
    // callback record "other".
    server.Answer("JoinFriend", R"({"token":"t","clusterName":"eu","gameClusterName":"us"})");
    server.Answer("GetMessengerToken", R"({"token":"bXNn","clusterName":"msg-eu"})");
    server.Answer("GetToken", R"({"error":"NoServers"})");

    std::string lobbyLeader, friendCluster, matchError;
    TokenResult messenger;
    matchmaker.CreateLobby("ABCD", 2, [&](LobbyTokenResponse* node) { lobbyLeader = node->leader.value_or(""); });
    matchmaker.JoinLobby("ABCD", nullptr);
    matchmaker.GetTokenByCode("ABCD", nullptr);
    matchmaker.JoinFriend("f-1", [&](const TokenResultNode& node) {
        // A cast to a reference throws std::bad_cast if the node is of another type, so an answer
        // read as a plain token node cannot pass unnoticed.
        friendCluster = dynamic_cast<const FriendTokenResponse&>(node).isSameCluster() ? "same" : "other";
    });
    matchmaker.GetToken(4, [&](const TokenResultNode& node) { matchError = node.error.value_or(""); });
    ExchangeTokenSource source(&exchange);
    source.GetMessengerToken([&](const TokenResult& result) { messenger = result; });
    ASSERT_TRUE(StepUntil([&] { return Idle() && server.CallCount() == 6; }));

    const auto calls = server.Calls();
    std::vector<std::string> got;
    for (const auto& call : calls) got.push_back(call.folder + "/" + call.function + " " + Keys(call));
    EXPECT_EQ(got,
              (std::vector<std::string>{
                  "MatchmakerService/CreateLobby code=\"ABCD\",gameMode=2", "MatchmakerService/JoinLobby code=\"ABCD\"",
                  "MatchmakerService/GetTokenByCode code=\"ABCD\"", "MatchmakerService/JoinFriend friendId=\"f-1\"",
                  "MatchmakerService/GetToken gameMode=4", "UserService/GetMessengerToken "}));
    EXPECT_EQ(lobbyLeader, "u1");
    EXPECT_EQ(friendCluster, "other");
    EXPECT_EQ(matchError, "NoServers");  // an error of its own reaches the caller, no dialog
    EXPECT_TRUE(dialogs.empty());
    // The token text is handed on unchanged, and success shows as an empty error.
    EXPECT_EQ(messenger.token, "bXNn");
    EXPECT_EQ(messenger.clusterName, "msg-eu");
    EXPECT_EQ(messenger.error, "");
}

TEST_F(OnlineServicesTest, TheMessengerTokenSeesAFailedConnectionAtOnce) {
    // Nothing listens on this port, so the connection itself fails; the fixture's server takes no
    // part.
    OnlineExchangeService exchange(
        "http://127.0.0.1:" + std::to_string(testing::ClosedLoopbackPort()) + "/v1/UserService/", "key", manager);
    manager->RegisterWebService(&exchange);
    std::optional<TokenResult> messenger;
    ExchangeTokenSource source(&exchange);
    source.GetMessengerToken([&](const TokenResult& result) { messenger = result; });
    ASSERT_TRUE(StepUntil([&] { return messenger.has_value(); }));
    EXPECT_EQ(messenger->error, ServerResultNode::CannotConnectError);
    // The failure neither disables the manager nor puts it into automatic retry. The request has
    // ended with its error, so what comes next is up to the caller.
    EXPECT_TRUE(manager->enabled());
    EXPECT_FALSE(manager->isRequestAutoRetried());
}

TEST_F(OnlineServicesTest, GetOrCreateUserKeepsTheInstallationIdAndTheSessionToken) {
    OnlineUserService user(server.Url("UserService"), "key", nullptr, manager);
    manager->RegisterWebService(&user);
    // Made by the constructor and stored at once: the preferences hold the same id before any call
    // is sent.
    const std::string installationId = user.installationId();
    EXPECT_EQ(installationId.size(), 36u);
    EXPECT_EQ(AccountPrefs::GetInstallationId().value_or(""), installationId);

    // Four answers to the same function are used up in the order given, one per call: a token, an
    // empty token, then two errors that are treated differently.
    server.Answer("GetOrCreateUser", R"({"_t":"UserResultNode","sessionToken":"s-1","serverTime":5})");
    server.Answer("GetOrCreateUser", R"({"_t":"UserResultNode","sessionToken":"","serverTime":6})");
    server.Answer("GetOrCreateUser", R"({"_t":"UserResultNode","error":"UserMissing"})");
    server.Answer("GetOrCreateUser", R"({"_t":"UserResultNode","error":"Broken"})");
    std::vector<std::string> answers;
    auto record = [&](const UserResultNode& node) { answers.push_back(node.error.value_or("ok")); };
    user.GetOrCreateUser("analytics-1", record);
    // Each call waits for the answer before it, because what a call sends depends on the session
    // token the last answer left.
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 1; }));
    EXPECT_EQ(user.sessionToken(), "s-1");
    EXPECT_EQ(AccountPrefs::GetSessionToken().value_or(""), "s-1");
    user.GetOrCreateUser("analytics-1", record);  // with a token: no parameters of its own
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(user.sessionToken(), "s-1");  // an empty token keeps the old one
    // UserMissing is handed to the caller, unlike Broken in the next call, which opens the dialog
    // and leaves answers at three entries.
    user.GetOrCreateUser("analytics-1", record);
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 3; }));
    user.GetOrCreateUser("analytics-1", record);
    ASSERT_TRUE(StepUntil([&] { return !dialogs.empty(); }));
    EXPECT_EQ(dialogs.front(), "errorReload:User.GetOrCreateUser");
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "ok", "UserMissing"}));

    const auto calls = server.Calls();
    ASSERT_EQ(calls.size(), 4u);
    // With no session yet, the call names the user by installation id and analytics id; the second
    // call, made with a token, sends neither.
    EXPECT_EQ(Keys(calls[0]), "installationId=\"" + installationId + "\",analyticsId=\"analytics-1\"");
    EXPECT_EQ(Keys(calls[1]), "");
    // A later start reads the stored id instead of making one.
    OnlineUserService again(server.Url("UserService"), "key", nullptr, nullptr);
    // Built without a manager: the constructor alone reads both values from the preferences, so a
    // new service carries on the stored session with no call.
    EXPECT_EQ(again.installationId(), installationId);
    EXPECT_EQ(again.sessionToken(), "s-1");
}

// A user answer sets the game clock only when it carries a server time: "{}" or an empty body
// leaves the clock as it is.
TEST_F(OnlineServicesTest, AUserAnswerWithoutAServerTimeLeavesTheClockAlone) {
    // Of this clock only SetServerDateTime matters. It keeps each time it is given, so a reset to
    // some default time would show as a surplus entry.
    struct RecordingClock final : IGameDateTime {
        DateTime Now() override { return DateTime::Now(); }
        DateTime NowUtc() override { return DateTime::UtcNow(); }
        void timeOffset(float) override {}
        void Invalidate() override {}
        void SetServerDateTime(DateTime serverDateTime) override { set.push_back(serverDateTime.ToUnixMilliseconds()); }
        engine::Routine WaitUntilDateTimeUtc(DateTime) override { co_return; }
        std::vector<int64_t> set;
    } clock;
    // Is given a raw pointer to clock, which is declared first and so destroyed after the service.
    OnlineUserService user(server.Url("UserService"), "key", &clock, manager);
    manager->RegisterWebService(&user);
    server.Answer("GetOrCreateUser", "{}");
    server.Answer("GetOrCreateUser", "");
    server.Answer("GetOrCreateUser", R"({"serverTime":1766000000000})");
    int answers = 0;
    // Three calls in a row take the three answers in order. The two without a time are still
    // answers and must reach the callback, or the wait for three would fail.
    for (int i = 0; i < 3; ++i) user.GetOrCreateUser("a", [&](const UserResultNode&) { ++answers; });
    ASSERT_TRUE(StepUntil([&] { return answers == 3; }));
    // One entry from three answers: the missing times were not read as zero and set.
    EXPECT_EQ(clock.set, (std::vector<int64_t>{1766000000000}));
}

TEST_F(OnlineServicesTest, PresencesAndProfilesUseTheirServiceNames) {
    // Presences have a service class of their own, though both services are built on the
    // UserService address and share one queue.
    OnlinePresenceService presence(server.Url("UserService"), "key", manager, nullptr);
    OnlineUserService user(server.Url("UserService"), "key", nullptr, manager);
    manager->RegisterWebService(&presence);
    manager->RegisterWebService(&user);
    server.Answer("GetFriendPresences", R"({"presences":[{"userId":"a"}]})");
    size_t presences = 0;
    // An answer without a list would leave 0, the same as no answer at all; the 1 expected below
    // proves that the list arrived.
    presence.GetFriendPresences(
        [&](PresencesResultNode* node) { presences = node->presences ? node->presences->size() : 0; });
    user.GetBasicSocials({"a", "b"}, nullptr);
    user.SendFriendInvite("c");
    ASSERT_TRUE(StepUntil([&] { return Idle() && server.CallCount() == 3; }));
    EXPECT_EQ(presences, 1u);
    const auto calls = server.Calls();
    EXPECT_EQ(Keys(calls[1]), "userIds=[\"a\",\"b\"]");
    EXPECT_EQ(calls[2].function, "SendFriendInvite");
}

}  // namespace
}  // namespace brenmoor
