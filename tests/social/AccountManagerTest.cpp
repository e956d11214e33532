/*
 * Drives an AccountManager through sign-ins, links, switches and logouts against scripted doubles,
 * with no real backend or platform. The doubles answer inside the call unless a test holds them,
 * so a test acts and checks the result on the next line. Results show in three places: the event
 * log, which fixes the order of callbacks, the paused action queue, where offers stay visible, and
 * the service's record of calls. A test scripts the doubles first, then builds the manager and
 * asks for the account, and usually signs a platform in after that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/GameActionQueue.h"
#include "data/saves/Prefs.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "engine/Preferences.h"
#include "social/AccountManager.h"
#include "social/UserManager.h"
#include "support/ScopedTempDir.h"
#include "support/ScriptedAccountService.h"
#include "support/ScriptedSocialPlatform.h"

using namespace brenmoor;
using brenmoor::testing::ScriptedAccountService;
using brenmoor::testing::ScriptedSocialPlatform;

namespace {

// Gets the user at once, or when the test says.
class ScriptedUserManager final : public IUserManager {
public:
    // While true, GetOrCreateUser only keeps the callback, and the account stays unknown until the
    // test calls Answer.
    bool hold = false;
    // Copied into the user when Answer runs, so it must be set before Start unless the answer is
    // held. Empty stands for an account with no Google identity.
    std::string googleId;
    // The error callback is dropped, so this double can't fail a request. A second request made
    // before the answer replaces the first one's callback.
    void GetOrCreateUser(const std::string&, SuccessCallback onSuccess, ErrorCallback) override {
        pending_ = std::move(onSuccess);
        if (!hold) Answer();
    }
    void Answer() {
        auto user = std::make_unique<BrenmoorLocalUser>();
        user->userId = "user-1";
        user->secret = "s3cret";
        user->googleId = googleId;
        // The callback is taken out of pending_ before it runs, so a second Answer does nothing,
        // and a request made from inside the callback is not wiped out.
        if (pending_) std::exchange(pending_, nullptr)(false, std::move(user));
    }
    float GetProgress() const override { return 0.0f; }

private:
    SuccessCallback pending_;
};

struct AccountManagerTest : ::testing::Test {
    brenmoor::testing::ScopedTempDir dir{"account-manager"};
    // Built from the path of dir, so it has to be declared after it; it is also destroyed before
    // the directory object.
    engine::Preferences store{dir.path()};
    GameActionQueue queue;
    ScriptedAccountService service;
    ScriptedUserManager users;
    ScriptedSocialPlatform facebook{SocialPlatform::Facebook};
    ScriptedSocialPlatform googlePlay{SocialPlatform::GooglePlay};
    // Holds pointers to the queue, service, users and platforms above, so it is declared after
    // them and destroyed before them.
    std::unique_ptr<AccountManager> accounts;
    std::unique_ptr<BrenmoorLocalUser> user;
    std::vector<std::string> events;
    std::vector<engine::Subscription> watches;

    AccountManagerTest() {
        Prefs::Attach(&store);
        // Queued() reads offers that are still waiting, so the queue must not run them as they
        // arrive.
        queue.paused = true;
        facebook.uid = "fb-1";
    }
    ~AccountManagerTest() override {
        // Null when a test never built a manager. Destroy runs here while all the doubles are
        // still alive.
        if (accounts) accounts->Destroy();
        // Detaches the preferences before the store member they point to is destroyed.
        Prefs::Attach(nullptr);
    }
    // Only creates the manager and its listeners. The account is asked for separately, so a test
    // can place a sign-in between the two.
    void Build() {
        accounts = std::make_unique<AccountManager>(
            &users, std::vector<ISocialPlatformManager*>{&facebook, &googlePlay}, &service, &queue);
        watches.push_back(
            accounts->AccountVerifiedEvent.Subscribe([this](const LoginNodePtr&) { events.push_back("verified"); }));
        watches.push_back(accounts->LinkedWithSocialPlatformEvent.Subscribe(
            [this](const LoginNodePtr&) { events.push_back("linked"); }));
        watches.push_back(accounts->SwitchAccountEvent.Subscribe(
            [this](const LoginNodePtr&, const SwitchAccountResultNode&, bool backedUp) {
                events.push_back(backedUp ? "switch:backedUp" : "switch:notBackedUp");
            }));
        watches.push_back(accounts->AccountSelectedEvent.Subscribe(
            [this](const SwitchAccountResultNode&) { events.push_back("selected"); }));
        watches.push_back(accounts->NewAccountEvent.Subscribe([this] { events.push_back("newAccount"); }));
    }
    void GetAccount() {
        accounts->TryGetAccount(
            "analytics",
            [this](bool, std::unique_ptr<BrenmoorLocalUser> u) {
                events.push_back("ready");
                // The fixture owns the user from here on. The linking test later reads googleId
                // through this pointer, so a link has to show up in this same object.
                user = std::move(u);
            },
            [this](const std::string& e) { events.push_back("error:" + e); });
    }
    // Ready with the two platforms.
    void Start() {
        Build();
        GetAccount();
    }
    // The predicate accepts whatever action is waiting, and an unexpected kind gives "other", so
    // it can't pass for an empty queue or for one of the two offers.
    std::string Queued() const {
        auto* front = queue.FindQueuedGameAction([](IGameAction*) { return true; }).get();
        if (front == nullptr) return "none";
        if (dynamic_cast<SwitchAccountGameAction*>(front) != nullptr) return "switch";
        if (dynamic_cast<NewGameMenuGameAction*>(front) != nullptr) return "newGame";
        return "other";
    }
    // Counts link requests sent, whether or not they succeeded, since the service's call list was
    // last cleared.
    int Links() const { return service.Count("LinkAccountGoogle") + service.Count("LinkAccountFacebook"); }
};

TEST_F(AccountManagerTest, TheAccountIsStoredAndReadyBeforeAWaitingSignInIsProcessed) {
    users.hold = true;
    Build();
    GetAccount();
    // Arrives while the account is still held back, so it is parked as a pending login instead of
    // being looked up.
    googlePlay.Authenticate(nullptr, nullptr);
    EXPECT_EQ(accounts->pendingLoginCount(), 1u);
    EXPECT_TRUE(service.calls.empty()) << "nothing is asked before the account is known";
    users.Answer();
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "verified", "linked"}));
    EXPECT_EQ(AccountPrefs::GetLastUserId().value_or(""), "user-1");
    EXPECT_EQ(AccountPrefs::GetSecret().value_or(""), "s3cret");
    // Reads the raw stored value by its key, bypassing AccountPrefs, which gives the secret back
    // in readable form.
    const std::string stored = store.GetString(Prefs::KeyOf(PrefName::Secret), "");
    EXPECT_EQ(stored.find("s3cret"), std::string::npos) << "the secret is never stored in the clear";
    EXPECT_EQ(service.Count("FindGoogleLinkedAccount"), 1);
}

TEST_F(AccountManagerTest, WithNoWaitingSignInTheStartUpValidationFindsNothingToDo) {
    Start();
    EXPECT_EQ(events, (std::vector<std::string>{"ready"}));
    EXPECT_EQ(Queued(), "none");
    EXPECT_TRUE(service.calls.empty());
}

TEST_F(AccountManagerTest, AFailedSignInOrAReturningLinkedPlayerAsksNothing) {
    // The same identity that googlePlay signs in with, so the match is found on the user itself,
    // and even the look-up is skipped.
    users.googleId = "gp-1";
    Start();
    googlePlay.succeed = false;
    googlePlay.Authenticate(nullptr, nullptr);
    EXPECT_TRUE(service.calls.empty());
    googlePlay.succeed = true;
    googlePlay.Authenticate(nullptr, nullptr);
    EXPECT_TRUE(service.calls.empty()) << "signed in with the identity already linked";
    EXPECT_TRUE(accounts->IsVerified(googlePlay.loginNode().get()));
    EXPECT_EQ(Queued(), "none");
}

// The decision for a sign-in, step by step: what is queued and whether a link is asked.
TEST_F(AccountManagerTest, EachSignInIsOfferedASwitchANewGameALinkOrNothing) {
    struct Step {
        const char* what;
        std::function<void(AccountManagerTest&)> run;
        const char* queued;
        // A running total for the scenario, not a count for the step: a second sign-in that links
        // nothing still expects 1 after an automatic link.
        int links;
    };
    struct Scenario {
        const char* name;
        std::string googleIdOnAccount;
        bool googleOwnedElsewhere;
        std::vector<Step> steps;
    };
    auto signIn = [](AccountManagerTest& t) { t.googlePlay.Authenticate(nullptr, nullptr); };
    // Drops the waiting offer without running it. The identity stays marked as processed, which is
    // why the next sign-in queues nothing.
    auto decline = [](AccountManagerTest& t) { t.queue.Reset(); };
    // The player's own request ignores the processed mark, so an offer already declined is queued
    // again.
    auto link = [](AccountManagerTest& t) { t.accounts->TryLinkAccount(t.googlePlay.loginNode(), nullptr, nullptr); };
    const Scenario scenarios[] = {
        {"identity owned by another account",
         "",
         true,
         {{"first sign-in: switch offer", signIn, "switch", 0},
          {"declined, signed in again: processed, no new game, nothing linked",
           [=](AccountManagerTest& t) {
               decline(t);
               signIn(t);
           },
           "none", 0},
          {"asked by the player: the switch again", link, "switch", 0}}},
        {"identity of no account, account without one",
         "",
         false,
         {{"automatic link, once", signIn, "none", 1}, {"signed in again: linked, nothing asked", signIn, "none", 1}}},
        {"account tied to another identity",
         "gp-old",
         false,
         {{"new game offer", signIn, "newGame", 0},
          {"declined, signed in again: processed, and the link is not tried",
           [=](AccountManagerTest& t) {
               decline(t);
               signIn(t);
           },
           "none", 0},
          {"asked by the player: the new game again", link, "newGame", 0}}},
    };
    for (const Scenario& s : scenarios) {
        AccountManagerTest& t = *this;
        t.queue.Reset();
        t.service.calls.clear();
        // The old manager goes before the owners and the sign-in are changed, so it can't react to
        // the set-up of the next scenario.
        if (t.accounts) t.accounts->Destroy();
        t.accounts.reset();
        t.users.googleId = s.googleIdOnAccount;
        t.service.owners.clear();
        // The fixture's account is "user-1", so an owner of "user-2" makes the look-up report
        // another account.
        if (s.googleOwnedElsewhere) t.service.owners["gp-1"] = "user-2";
        t.googlePlay.Logout();
        t.Start();
        for (const Step& step : s.steps) {
            step.run(t);
            EXPECT_EQ(t.Queued(), step.queued) << s.name << ": " << step.what;
            EXPECT_EQ(t.Links(), step.links) << s.name << ": " << step.what;
        }
    }
}

// Offers for the platforms' current sign-ins (no sign-in named): the switch offer of the first
// platform, else the new-game offer, each once.
TEST_F(AccountManagerTest, WithoutASignInTheFirstPlatformsOffersAreTakenInTurn) {
    // Sets up two conflicts at once: Google differs from the account's "gp-old", which calls for a
    // new game, and "fb-1" belongs to "user-2", which calls for a switch.
    users.googleId = "gp-old";
    service.owners["fb-1"] = "user-2";
    Start();
    facebook.Authenticate(nullptr, nullptr);
    ASSERT_EQ(Queued(), "switch");
    // The queued offer holds back the other platform's decision.
    googlePlay.Authenticate(nullptr, nullptr);
    EXPECT_EQ(queue.QueuedCount(), 1u);
    queue.Reset();
    accounts->ValidateAccount(nullptr, false);
    EXPECT_EQ(Queued(), "newGame") << "switch node processed, the new-game node not yet";
    queue.Reset();
    accounts->ValidateAccount(nullptr, false);
    EXPECT_EQ(Queued(), "none") << "both processed: an automatic link, which finds them processed";
    EXPECT_EQ(Links(), 0);
}

TEST_F(AccountManagerTest, LinkingOnRequestAnswersWhyItCannotLink) {
    struct Case {
        const char* name;
        // Signs in, as the case needs.
        std::function<void(AccountManagerTest&)> prepare;
        std::string expected;
    };
    auto signIn = [](AccountManagerTest& t) { t.googlePlay.Authenticate(nullptr, nullptr); };
    const Case cases[] = {
        {"look-up not answered",
         [=](AccountManagerTest& t) {
             t.service.holdAnswers = true;
             signIn(t);
         },
         "NotVerified"},
        {"the automatic link in flight",
         [=](AccountManagerTest& t) {
             t.service.holdAnswers = true;
             signIn(t);
             // Releases only the look-up. The automatic link that follows from it is held in turn,
             // so the request below meets a link still in flight.
             t.service.AnswerPending();
         },
         "CurrentlyLinking"},
        {"an offer is waiting",
         [=](AccountManagerTest& t) {
             t.service.owners["gp-1"] = "user-2";
             signIn(t);
         },
         "UserActionRequired"},
        {"already linked to this account",
         [=](AccountManagerTest& t) {
             // This error counts as success: the request answers "success", the user carries
             // "gp-1" and the linked event fires.
             t.service.linkError = "AlreadyLinked";
             signIn(t);
         },
         "success"},
        {"backend error",
         [=](AccountManagerTest& t) {
             t.service.linkError = "ServerError";
             signIn(t);
         },
         "ServerError"},
    };
    for (const Case& c : cases) {
        // The case with a waiting offer leaves it in the queue, where it would hold back the
        // decisions of the next case.
        queue.Reset();
        if (accounts) accounts->Destroy();
        accounts.reset();
        // A fresh double drops the owners, errors and held answers of the previous case together.
        service = ScriptedAccountService();
        googlePlay.Logout();
        Start();
        c.prepare(*this);
        // Discards the events of the sign-in itself, so the check below sees only what the request
        // raised.
        events.clear();
        std::string answer;
        accounts->TryLinkAccount(
            googlePlay.loginNode(), [&] { answer = "success"; }, [&](const std::string& e) { answer = e; });
        EXPECT_EQ(answer, c.expected) << c.name;
        if (c.expected == "success") {
            EXPECT_EQ(user->googleId, "gp-1") << c.name;
            EXPECT_EQ(events, (std::vector<std::string>{"linked"})) << c.name;
        }
    }
}

TEST_F(AccountManagerTest, AFailedLookUpSignsThePlatformOut) {
    // Without a look-up answer the identity can't be verified, so the platform is signed out and
    // the search must not stay marked as running.
    service.findError = "ServerError";
    Start();
    googlePlay.Authenticate(nullptr, nullptr);
    EXPECT_FALSE(googlePlay.authenticated());
    EXPECT_FALSE(accounts->IsFindingLinkedAccount());
    EXPECT_FALSE(accounts->IsVerified(googlePlay.loginNode().get()));
}

TEST_F(AccountManagerTest, ASwitchStoresTheNewSessionBeforeItsSuccessAndTheSelectedEvent) {
    service.owners["gp-1"] = "user-2";
    service.switchAnswer.analyticsId = "analytics-2";
    service.switchAnswer.sessionToken = "token-2";
    // Runs during the switch and writes the token, so its place in the log shows that the session
    // is stored before the success callback.
    service.onSwitchAccount = [this](const SwitchAccountResultNode& r) {
        events.push_back("token stored");
        AccountPrefs::SetSessionToken(*r.sessionToken);
    };
    users.googleId = "";
    Start();
    facebook.Authenticate(nullptr, nullptr);  // linked automatically: the account is backed up
    googlePlay.Authenticate(nullptr, nullptr);
    events.clear();
    accounts->SwitchToOtherAccount(
        googlePlay.loginNode(), [this] { events.push_back("success"); }, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"switch:backedUp", "token stored", "success", "selected"}));
    EXPECT_EQ(AccountPrefs::GetSessionToken().value_or(""), "token-2");

    events.clear();
    service.switchAnswer.error = "ServerError";
    std::string error;
    accounts->SwitchToOtherAccount(googlePlay.loginNode(), nullptr, [&](const std::string& e) { error = e; });
    EXPECT_EQ(error, "ServerError");
    // A failed switch raises neither the switch event nor the selected event.
    EXPECT_TRUE(events.empty());
}

TEST_F(AccountManagerTest, DecliningAStoresAndSignsOutOnlyTheIdentitiesOfNoOtherAccount) {
    // "fb-1" has no owner, so Facebook is stored and signed out, while Google, owned by "user-2",
    // is left signed in and unstored.
    service.owners["gp-1"] = "user-2";
    Start();
    facebook.Authenticate(nullptr, nullptr);
    googlePlay.Authenticate(nullptr, nullptr);
    accounts->TryStoreAccountAuthAndLogout();
    EXPECT_EQ(service.Count("StoreAccountAuthFacebook"), 1);
    EXPECT_EQ(service.Count("StoreAccountAuthGoogle"), 0);
    EXPECT_FALSE(facebook.authenticated());
    EXPECT_TRUE(googlePlay.authenticated());
}

TEST_F(AccountManagerTest, ANewAccountOrADeactivationDropsTheSession) {
    Start();
    accounts->CreateNewUser();
    EXPECT_EQ(events.back(), "newAccount") << "even with no stored session token";

    // Gives the session something to lose. The failed attempt comes first, so the same token and
    // sign-in then serve the successful one.
    AccountPrefs::SetSessionToken("token-1");
    googlePlay.Authenticate(nullptr, nullptr);
    service.deactivateSucceeds = false;
    events.clear();
    accounts->DeactivateAccount();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(googlePlay.authenticated()) << "a failed deactivation signs nothing out";
    EXPECT_TRUE(AccountPrefs::GetSessionToken().has_value());

    service.deactivateSucceeds = true;
    accounts->DeactivateAccount();
    EXPECT_EQ(events, (std::vector<std::string>{"newAccount"}));
    EXPECT_FALSE(googlePlay.authenticated());
    EXPECT_FALSE(AccountPrefs::GetSessionToken().has_value());
}

TEST_F(AccountManagerTest, ALogoutClearsTheMarkSoTheIdentityIsOfferedAfresh) {
    service.owners["gp-1"] = "user-2";
    Start();
    googlePlay.Authenticate(nullptr, nullptr);
    ASSERT_EQ(Queued(), "switch");
    queue.Reset();
    googlePlay.Logout();
    // The other account found for this sign-in is forgotten at logout, not just the processed
    // mark.
    EXPECT_EQ(accounts->GetOtherAcccount(googlePlay.loginNode().get()), nullptr);
    googlePlay.Authenticate(nullptr, nullptr);
    // Had the mark survived, this would be "none", as for an offer declined without a logout.
    EXPECT_EQ(Queued(), "switch");
}

}  // namespace
