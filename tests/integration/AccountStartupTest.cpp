// The account on the start-up road, through the root: the offline record is got, its
// credentials kept, a platform that signed in before the account was known is processed after
// the user-ready event, and a switch restarts through the loading scene with the new session.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "engine/platform/CredentialVault.h"
#include "offline/backend/OfflineUserService.h"
#include "social/AccountManager.h"
#include "support/ScriptedSocialPlatform.h"

namespace brenmoor::testing {
namespace {

// The platform the factory adds: it starts its silent sign-in when made, and its credential
// comes when the test delivers it.
ScriptedSocialPlatform* StandInPlatform() {
    // Both checks matter because the cases poll this from the first frame, before the root or its
    // account manager exists. The root is looked up again on each call, so after a restart the
    // answer comes from the new root.
    MainController* mc = MainController::instance;
    if (mc == nullptr || !mc->accountManager) return nullptr;
    return dynamic_cast<ScriptedSocialPlatform*>(mc->accountManager->FindSocialPlatform(SocialPlatform::GooglePlay));
}

struct AccountStartup : Startup {
    AccountStartup() {
        SocialPlatformFactory::SetStandInManagers([](IAdPrivacyManager*, IGameActionQueue*) {
            SocialPlatformFactory::ManagerList list;
            auto platform = std::make_unique<ScriptedSocialPlatform>(SocialPlatform::GooglePlay);
            // Set before Authenticate, so that the sign-in begun on the next line stays open until
            // a case calls Deliver.
            platform->holdToken = true;
            platform->Authenticate(nullptr, nullptr);
            list.push_back(std::move(platform));
            return list;
        });
    }
    ~AccountStartup() override { SocialPlatformFactory::SetStandInManagers(nullptr); }

    // Reads the raw stored text rather than going through AccountPrefs, so a case can check how a
    // value looks at rest.
    static std::string StoredForm(PrefName pref) { return Prefs::Store()->GetString(Prefs::KeyOf(pref), ""); }
};

// The base has already installed the platform factory when this clears the backend. Start-up then
// takes the account from the offline service.
struct OfflineAccountStartup : AccountStartup {
    OfflineAccountStartup() { BackendStandIn::Set(nullptr); }
};

// Delivers the platform's credential while the account is still unknown, then checks the order of
// events and what was stored.
TEST_F(OfflineAccountStartup, TheUserIsReadyBeforeTheWaitingSignInIsLinkedAndItsCredentialsAreProtected) {
    Launch();
    // Stops at the first frame with a platform. The user must still be missing then, or the case
    // would not test a waiting sign-in.
    ASSERT_TRUE(RunUntil([] { return StandInPlatform() != nullptr; }));
    MainController* mc = MainController::instance;
    ASSERT_EQ(mc->localUser, nullptr) << "the account is still being got";
    std::vector<std::string> order;
    engine::Subscription ready =
        mc->UserReadyEvent.Subscribe([&](BrenmoorLocalUser*) { order.push_back("user ready"); });
    engine::Subscription signedIn = mc->accountManager->AuthenticatedWithSocialPlatformEvent.Subscribe(
        [&](LocalUser*, const LoginNodePtr&) { order.push_back("sign-in processed"); });
    engine::Subscription linked = mc->accountManager->LinkedWithSocialPlatformEvent.Subscribe(
        [&](const LoginNodePtr&) { order.push_back("linked"); });
    StandInPlatform()->Deliver();
    EXPECT_TRUE(order.empty()) << "a sign-in before the account waits";

    ASSERT_TRUE(RunUntil(AtMainMenu));
    // Comparing the whole list also catches an event that is missing or comes twice.
    EXPECT_EQ(order, (std::vector<std::string>{"user ready", "sign-in processed", "linked"}));
    ASSERT_NE(mc->localUser, nullptr);
    EXPECT_EQ(mc->localUser->userId, "OfflineUserId");
    EXPECT_EQ(mc->localUser->googleId, "gp-1") << "an identity of no account is linked to this one";
    // The link has to reach the offline service's own record as well as the live user.
    EXPECT_EQ(mc->offlineUserService->localUserNode()->googleId.value_or(""), "gp-1");
    EXPECT_EQ(AccountPrefs::GetLastUserId().value_or(""), "OfflineUserId");
    // The marker text keeps a secret that was not stored from matching an empty one.
    EXPECT_EQ(AccountPrefs::GetSecret().value_or("<none>"), mc->localUser->secret);
    EXPECT_TRUE(engine::CredentialVault::IsProtected(StoredForm(PrefName::Secret)))
        << "the secret is kept encrypted at rest";
    EXPECT_TRUE(mc->accountManager->isAccountBackedUp());
    EXPECT_FALSE(mc->accountManager->IsAuthenticating());
}

// The stand-in backend scripts the account a switch leads to.
class SwitchingBackend final : public IBackendStandIn {
public:
    // One entry for each request for a user, in order, so its size tells how many start-ups have
    // asked.
    std::vector<std::string> askedWith;
    UserResultNode GetOrCreateUser(const std::string& analyticsId) override {
        askedWith.push_back(analyticsId);
        UserResultNode result;
        result.serverTime = DateTime::UtcNow().ToUnixMilliseconds();
        result.userNode = std::make_unique<LocalUserNode>();
        // Only the id handed out by SwitchAccount leads to user-2. The first launch asks with some
        // other id and gets user-1.
        result.userNode->userId = analyticsId == "analytics-2" ? "user-2" : "user-1";
        result.userNode->items.emplace();
        return result;
    }
    // Accepts any login and leads to the same account, so each switch succeeds.
    std::optional<SwitchAccountResultNode> SwitchAccount(const ILoginNode&) override {
        SwitchAccountResultNode result;
        result.analyticsId = "analytics-2";
        result.sessionToken = "token-2";
        return result;
    }
};

TEST_F(AccountStartup, ASwitchRestartsThroughTheLoadingSceneWithTheNewSessionFromTheVault) {
    auto scripted = std::make_unique<SwitchingBackend>();
    // Ownership moves to BackendStandIn on the next line. This plain pointer stays for reading
    // askedWith, so the backend must remain installed until the last check.
    SwitchingBackend* switching = scripted.get();
    BackendStandIn::Set(std::move(scripted));
    Launch();
    ASSERT_TRUE(RunUntil([] { return StandInPlatform() != nullptr; }));
    StandInPlatform()->Deliver();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* first = MainController::instance;
    ASSERT_EQ(first->localUser->userId, "user-1");

    int loadingScenes = 0;
    // Subscribed once the first main menu is reached, so the launch's own loading scene is not
    // counted and the expected count is 1.
    engine::Subscription loads =
        engine::SceneManager::Get().SceneLoadedEvent.Subscribe([&](engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.name() == GameConstants::APPLICATION_LOADING_SCENE) ++loadingScenes;
        });
    std::vector<std::string> order;
    engine::Subscription switched = first->accountManager->SwitchAccountEvent.Subscribe(
        [&](const LoginNodePtr&, const SwitchAccountResultNode&, bool backedUp) {
            order.push_back(backedUp ? "switch (backed up)" : "switch");
        });
    engine::Subscription selected =
        first->accountManager->AccountSelectedEvent.Subscribe([&](const SwitchAccountResultNode&) {
            // The token is read inside the handler, which shows that it was stored before the
            // event was raised and not merely by the end of the switch.
            order.push_back(AccountPrefs::GetSessionToken().value_or("") == "token-2" ? "selected, token stored"
                                                                                      : "selected");
        });
    first->accountManager->SwitchToOtherAccount(
        StandInPlatform()->loginNode(), [&] { order.push_back("success"); }, nullptr);
    // No frame runs between the call and this check, so all three steps must happen inside
    // SwitchToOtherAccount.
    EXPECT_EQ(order, (std::vector<std::string>{"switch (backed up)", "success", "selected, token stored"}));
    EXPECT_TRUE(engine::CredentialVault::IsProtected(StoredForm(PrefName::SessionToken)));

    // AtMainMenu alone could still hold for the old session. The second request proves that the
    // restarted root has asked for its user.
    ASSERT_TRUE(RunUntil([&] { return switching->askedWith.size() == 2 && AtMainMenu(); }, 600));
    EXPECT_EQ(loadingScenes, 1);
    ASSERT_EQ(switching->askedWith.size(), 2u);
    EXPECT_EQ(switching->askedWith[1], "analytics-2") << "the restart asks for the selected account";
    // Goes through MainController::instance again, since first points to the root from before the
    // restart.
    EXPECT_EQ(MainController::instance->localUser->userId, "user-2");
    EXPECT_EQ(AccountPrefs::GetSessionToken().value_or(""), "token-2") << "read back from protected storage";
}

}  // namespace
}  // namespace brenmoor::testing
