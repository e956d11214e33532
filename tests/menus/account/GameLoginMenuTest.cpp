// The sign-in status of one platform over a scripted platform and account: which buttons, the
// loading animation, the status text and the badge each state shows, which events refresh it,
// and signing out turning off the profile's Facebook information.
#include "menus/account/GameLoginMenu.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/localization/ILocalization.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/IItemValidationService.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "menus/account/AccountMenus.h"
#include "social/AccountManager.h"
#include "support/EngineTestSupport.h"
#include "support/ScriptedSocialPlatform.h"

namespace brenmoor {
namespace game_login_menu_test {

// Answers verification and ownership as the test sets them; records links.
class ScriptedAccountManager final : public IAccountManager {
public:
    bool verified = false;
    bool linkedToOther = false;
    LocalUser* user = nullptr;
    std::vector<ISocialPlatformManager*> platforms;
    int links = 0;
    Callback pendingLinkSuccess;

    bool IsAuthenticating() const override { return false; }
    bool IsFindingLinkedAccount() const override { return false; }
    LocalUser* localUser() const override { return user; }
    bool isAccountBackedUp() const override { return false; }
    IRemoteAchievements* remoteAchievements() const override { return nullptr; }
    const std::vector<ISocialPlatformManager*>& socialPlatforms() const override { return platforms; }
    void TryGetAccount(const std::string&, SuccessCallback, ErrorCallback) override {}
    void TryLinkAccount(const LoginNodePtr&, Callback onSuccess, ErrorCallback) override {
        ++links;
        pendingLinkSuccess = std::move(onSuccess);
    }
    void TryStoreAccountAuthAndLogout() override {}
    void ReAuthenticate() override {}
    void CreateNewUser() override {}
    void SwitchToOtherAccount(const LoginNodePtr&, Callback, ErrorCallback) override {}
    bool IsLinkedToOtherAccount(const ILoginNode*) const override { return linkedToOther; }
    ISocialPlatformManager* FindSocialPlatform(SocialPlatform) const override { return nullptr; }
    void Destroy() override {}
    const OtherAccountResultNode* GetOtherAcccount(const ILoginNode*) const override { return nullptr; }
    bool IsVerified(const ILoginNode*) const override { return verified; }
    void DeactivateAccount() override {}
    void Deactivate() override {}
};

class CountingLoadingScreen final : public ILoadingScreen {
public:
    int shown = 0;
    int hidden = 0;
    void ShowLoadingScreen() override { ++shown; }
    void HideLoadingScreen() override { ++hidden; }
};

class GameLoginStatusTest : public engine::testing::EngineTest {
protected:
    GameLoginStatusTest() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(
            R"({"version": 1, "balanceDataType": 1,
                "links": [{"id": 10006, "path": "Items/PlayerProfile", "typeName": "PlayerProfileItemDescription"}],
                "descriptions": {"Items/PlayerProfile": {"id": 10006}}})"));
        IItemValidationService::SetCurrent(nullptr);
        user.AddItem(*DescriptionDatabase::instance().FindDescription<PlayerProfileItemDescription>(10006), 1);
        account.user = &user;
        object = engine::GameObject::Create("Status");
        auto child = [this](const char* name) { return engine::GameObject::Create(name, &object->transform()); };
        status = object->AddComponent<GameLoginMenuSocialPlatformEntryStatus>();
        status->signInButton = child("SignIn");
        status->smallSignOutButton = child("SmallSignOut");
        status->largeSignOutButton = child("LargeSignOut");
        status->syncButton = child("Sync");
        status->loadingAnimation = child("Loading");
        status->platformIconContainer = child("Icon");
        status->statusText = child("Status")->AddComponent<engine::Text>();
        status->userBadge = child("Badge")->AddComponent<UserBadge>();
        status->userBadge->nameLabel = status->userBadge->gameObject().AddComponent<engine::Text>();
    }
    ~GameLoginStatusTest() override {
        engine::DestroyImmediate(object);
        DescriptionDatabase::SetInstance(nullptr);
    }
    std::string Shown() const {
        std::string shown;
        for (engine::GameObject* o : {status->signInButton, status->smallSignOutButton, status->largeSignOutButton,
                                      status->syncButton, status->loadingAnimation, status->platformIconContainer,
                                      &status->userBadge->gameObject()})
            if (o->activeSelf()) shown += (shown.empty() ? "" : " ") + o->name();
        return shown;
    }

    BrenmoorLocalUser user;
    testing::ScriptedSocialPlatform platform{SocialPlatform::GooglePlay};
    ScriptedAccountManager account;
    CountingLoadingScreen loading;
    engine::GameObject* object = nullptr;
    GameLoginMenuSocialPlatformEntryStatus* status = nullptr;
};

TEST_F(GameLoginStatusTest, EachStateShowsItsButtonsAnimationStatusAndBadge) {
    struct Case {
        const char* name;
        bool signedIn, verified, linkedLocally, linkedToOther, useBadge;
        std::string playerName;
        std::string shown;
        std::string status;
    };
    const Case cases[] = {
        {"signed out", false, false, false, false, true, "", "SignIn Icon", "GameLoginMenuNotBackedUpStatus"},
        {"signed out, the user still holds an id", false, true, true, false, true, "", "SignIn Icon",
         "GameLoginMenuNotBackedUpStatus"},
        {"signed in, being verified", true, false, true, false, true, "", "Loading Icon",
         "GameLoginMenuNotBackedUpStatus"},
        {"signed in, not linked", true, true, false, false, true, "", "SmallSignOut Sync Icon",
         "GameLoginMenuSignedInNotLinkedStatus"},
        {"signed in, owned by another account", true, true, true, true, true, "", "SmallSignOut Sync Icon",
         "GameLoginMenuSignedInNotLinkedStatus"},
        {"backed up with the badge", true, true, true, false, true, "Player One", "LargeSignOut Badge",
         "GameLoginMenuBackedUpStatus"},
        {"backed up with the icon", true, true, true, false, false, "Player One", "LargeSignOut Icon",
         "GameLoginMenuBackedUpStatus"},
        {"backed up, no name", true, true, true, false, true, "", "LargeSignOut Badge",
         "GameLoginMenuBackedUpStatusNoName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.signedIn && !platform.authenticated()) platform.Authenticate(nullptr, nullptr);
        if (!c.signedIn && platform.authenticated()) platform.Logout();
        platform.user().name = c.playerName;
        user.googleId = c.linkedLocally ? "gp-1" : "";
        account.verified = c.verified;
        account.linkedToOther = c.linkedToOther;
        status->Initialize(&user, &platform, &account, &loading, c.useBadge);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(status->statusText->text, c.status);
        if (c.shown.find("Badge") != std::string::npos) {
            EXPECT_EQ(status->userBadge->nameLabel->text, c.playerName);
        }
    }
}

TEST_F(GameLoginStatusTest, RefreshesOnItsPlatformsEventsOnly) {
    status->Initialize(&user, &platform, &account, &loading, true);
    EXPECT_EQ(Shown(), "SignIn Icon");
    // A failed sign-in and another platform's verification or sign-out change nothing.
    platform.succeed = false;
    platform.Authenticate(nullptr, nullptr);
    account.verified = true;
    auto facebookNode = std::make_shared<FacebookLoginNode>();
    account.AccountVerifiedEvent.Invoke(facebookNode);
    platform.LogoutEvent.Invoke(SocialPlatform::Facebook);
    EXPECT_EQ(Shown(), "SignIn Icon");
    // Its own successful sign-in does.
    platform.succeed = true;
    account.verified = false;
    platform.Authenticate(nullptr, nullptr);
    EXPECT_EQ(Shown(), "Loading Icon");
    // Then its own verification.
    account.verified = true;
    account.AccountVerifiedEvent.Invoke(platform.loginNode());
    EXPECT_EQ(Shown(), "SmallSignOut Sync Icon");
    // Disabled, it follows nothing.
    status->SetEnabled(false);
    user.googleId = "gp-1";
    account.AccountVerifiedEvent.Invoke(platform.loginNode());
    EXPECT_EQ(Shown(), "SmallSignOut Sync Icon");
    status->SetEnabled(true);
    EXPECT_EQ(Shown(), "LargeSignOut Badge");
}

TEST_F(GameLoginStatusTest, ButtonsSignInLinkAndSignOutBehindTheLoadingScreen) {
    status->Initialize(&user, &platform, &account, &loading, true);
    status->OnSignInButtonClicked();
    EXPECT_EQ(loading.shown, 1);
    EXPECT_EQ(loading.hidden, 1);
    EXPECT_TRUE(platform.authenticated());

    account.verified = true;
    status->OnSyncButtonClicked();
    EXPECT_EQ(account.links, 1);
    EXPECT_EQ(loading.shown, 2);
    EXPECT_EQ(loading.hidden, 1) << "hidden when the link answers";
    account.pendingLinkSuccess();
    EXPECT_EQ(loading.hidden, 2);

    // Signing out of Google Play Games also turns off the Facebook avatar and name.
    PlayerProfileItem* profile = user.playerProfileItem();
    profile->useFacebookAvatar = profile->useFacebookName = true;
    status->OnSignOutButtonClicked();
    EXPECT_FALSE(platform.authenticated());
    EXPECT_FALSE(profile->useFacebookName);
    EXPECT_FALSE(profile->useFacebookAvatar);
    EXPECT_EQ(Shown(), "SignIn Icon");
}

// Texts as "identifier[token=value]", so a test reads which tokens went in.
class TokenLocalization final : public ILocalization {
public:
    std::string languageCode() const override { return "en"; }
    std::string Get(std::string_view key) const override { return std::string(key); }
    std::string GetWithReplacementTokens(std::string_view identifier) override {
        std::string text(identifier);
        for (const auto& [token, value] : tokens_) text += "[" + token + "=" + value + "]";
        tokens_.clear();
        return text;
    }
    void SetReplacementToken(std::string_view token, std::string_view value) override {
        tokens_[std::string(token)] = std::string(value);
    }
    std::string GetLanguageName(std::string_view code) const override { return std::string(code); }

private:
    std::map<std::string, std::string> tokens_;
};

// The menu over the shipped templates: one row per platform in the factory's order, the
// backed-up containers and the label naming the linked platforms.
TEST_F(GameLoginStatusTest, TheMenuListsARowPerPlatformAndNamesTheLinkedOnes) {
    TokenLocalization localization;
    ILocalization::SetInstance(&localization);
    testing::ScriptedSocialPlatform facebook{SocialPlatform::Facebook};
    account.platforms = {&platform, &facebook};
    AccountMenuServices& services = AccountMenuServices::Get();
    const AccountMenuServices saved = services;
    services.accountManager = [this]() -> IAccountManager* { return &account; };
    services.loadingScreen = [this]() -> ILoadingScreen* { return &loading; };
    RegisterGameLoginMenuTemplates();
    struct Case {
        const char* name;
        std::string googleId;
        std::string facebookId;
        const char* label;
    } const cases[] = {
        {"none linked", "", "", "GameLoginMenuBackedUpLabel[socialPlatform=]"},
        {"one linked", "", "fb-1", "GameLoginMenuBackedUpLabel[socialPlatform=Facebook]"},
        {"two linked", "gp-1", "fb-1", "GameLoginMenuBackedUpLabel[socialPlatform=GooglePlay, Facebook]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.googleId = c.googleId;
        user.facebookId = c.facebookId;
        GameLoginMenu* menu = GameLoginMenu::Create(nullptr);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->backedUpText->text, c.label);
        EXPECT_FALSE(menu->backedUpMessageContainer->activeSelf()) << "the account reports no backup";
        EXPECT_TRUE(menu->notBackedUpMessageContainer->activeSelf());
        std::vector<GameLoginMenuSocialPlatformEntry*> rows;
        for (engine::Transform* child : menu->socialPlatformEntriesContainer->transform().children())
            rows.push_back(child->gameObject().GetComponent<GameLoginMenuSocialPlatformEntry>());
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0]->socialPlatformName->text, "GooglePlay");
        EXPECT_EQ(rows[1]->socialPlatformName->text, "Facebook");
        EXPECT_EQ(rows[1]->status->socialPlatformManager, &facebook);
        EXPECT_TRUE(rows[1]->status->useUserBadge) << "the Facebook row shows the player's badge";
        ASSERT_EQ(rows[0]->platformIconContainer->transform().children().size(), 0u)
            << "no icon template registered here";
        engine::DestroyImmediate(&menu->gameObject());
    }
    services = saved;
    ILocalization::SetInstance(nullptr);
}

}  // namespace game_login_menu_test
}  // namespace brenmoor
