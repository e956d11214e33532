// The account offer and deletion menus over a real account manager with scripted platforms.
//
// To redraw the stored picture after a change to the switch menu:
//   BRENMOOR_UPDATE_REFERENCE=1 build/release/tests/menus_tests --gtest_filter='AccountMenus.TheSwitchMenuDraws*'
// and look at tests/menus/account/reference/switch_account_menu.png before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/GameActionQueue.h"
#include "core/app/IMainController.h"
#include "data/saves/Prefs.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"
#include "menus/ErrorMenus.h"
#include "menus/account/AccountMenus.h"
#include "meta/flows/AccountGameActions.h"
#include "social/AccountManager.h"
#include "social/UserManager.h"
#include "support/EngineTestSupport.h"
#include "support/ScopedTempDir.h"
#include "support/ScriptedAccountService.h"
#include "support/ScriptedSocialPlatform.h"
#include "support/TestPaths.h"
#include "ui/localization/Localization.h"

using namespace brenmoor;
using brenmoor::testing::ScriptedAccountService;
using brenmoor::testing::ScriptedSocialPlatform;

namespace {

class CountingLoadingScreen final : public ILoadingScreen {
public:
    std::vector<std::string>* log = nullptr;
    void ShowLoadingScreen() override { log->push_back("show loading"); }
    void HideLoadingScreen() override { log->push_back("hide loading"); }
};

class NoUsers final : public IUserManager {
public:
    void GetOrCreateUser(const std::string&, SuccessCallback onSuccess, ErrorCallback) override {
        auto user = std::make_unique<BrenmoorLocalUser>();
        user->userId = "user-1";
        onSuccess(false, std::move(user));
    }
    float GetProgress() const override { return 0.0f; }
};

class AccountMenus : public engine::testing::EngineTest {
protected:
    AccountMenus() {
        Prefs::Attach(&store);
        RegisterErrorMenuTemplates();
        RegisterAccountMenuTemplates();
        localization.LoadTexts("en", brenmoor::testing::ReadSourceFile("assets/BalanceData/Localization/en.txt"));
        Localization::SetInstance(&localization);
        loading.log = &log;
        AccountMenuServices::Get().accountManager = [this]() -> IAccountManager* { return accounts.get(); };
        AccountMenuServices::Get().loadingScreen = [this]() -> ILoadingScreen* { return &loading; };
        googlePlay.displayName = "Sam";
        service.owners["gp-1"] = "user-2";
        accounts = std::make_unique<AccountManager>(
            &users, std::vector<ISocialPlatformManager*>{&facebook, &googlePlay}, &service, &queue);
        accounts->TryGetAccount(
            "", [this](bool, std::unique_ptr<BrenmoorLocalUser> u) { user = std::move(u); }, nullptr);
    }
    ~AccountMenus() override {
        accounts->Destroy();
        AccountMenuServices::Get() = {};
        Localization::SetInstance(nullptr);
        Prefs::Attach(nullptr);
    }

    std::shared_ptr<SwitchAccountGameAction> SwitchOffer(const std::string& playerName = "Sam") {
        googlePlay.Authenticate(nullptr, nullptr);
        OtherAccountResultNode account;
        account.userId = "user-2";
        account.name = "Robin";
        account.coins = 1200;
        account.cash = 35;
        account.updateTime = DateTime::UtcNow().AddSeconds(-(2 * 86400 + 3 * 3600 + 4 * 60));
        auto action = std::make_shared<SwitchAccountGameAction>(googlePlay.loginNode(), account, playerName, true);
        Watch(*action);
        return action;
    }
    void Watch(IGameAction& action) {
        ends.push_back(action.EndEvent.Subscribe([this](IGameAction*) { log.push_back("ended"); }));
    }
    int Ends() const { return static_cast<int>(std::count(log.begin(), log.end(), std::string("ended"))); }

    static engine::GameObject* Find(engine::GameObject& root, const std::string& name) {
        for (engine::Transform* child : root.transform().children()) {
            if (child->gameObject().name() == name) return &child->gameObject();
            if (engine::GameObject* found = Find(child->gameObject(), name)) return found;
        }
        return nullptr;
    }
    static void Press(engine::Component& menu, const std::string& name) {
        engine::GameObject* object = Find(menu.gameObject(), name);
        ASSERT_NE(object, nullptr) << name;
        engine::PointerEventData data;
        engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
            object, [&](engine::IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    template <class T>
    static T* Top() {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? top->gameObject().GetComponent<T>() : nullptr;
    }
    void Frame() { engine.Step(1.0f / 60.0f); }

    brenmoor::testing::ScopedTempDir dir{"account-menus"};
    engine::Preferences store{dir.path()};
    Localization localization{"en"};
    CountingLoadingScreen loading;
    GameActionQueue queue;
    ScriptedAccountService service;
    NoUsers users;
    ScriptedSocialPlatform facebook{SocialPlatform::Facebook};
    ScriptedSocialPlatform googlePlay{SocialPlatform::GooglePlay};
    std::unique_ptr<AccountManager> accounts;
    std::unique_ptr<BrenmoorLocalUser> user;
    std::vector<engine::Subscription> ends;
};

TEST_F(AccountMenus, TheSwitchMenuShowsTheIdentityAndTheOtherAccountInLocalisedTexts) {
    auto* menu = SwitchAccountMenu::Create(SwitchOffer());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->subTitle->text, "This Google Play Games account is linked to another game. Switch to it?");
    EXPECT_EQ(menu->socialPlatformEntry->playerName->text, "Sam");
    EXPECT_EQ(menu->otherAccountEntry->nameLabel->text, "Robin");
    EXPECT_EQ(menu->otherAccountEntry->coinsLabel->text, "1200");
    EXPECT_EQ(menu->otherAccountEntry->cashLabel->text, "35");
    EXPECT_EQ(menu->otherAccountEntry->updateTimeLabel->text, "Last played 2d 3h 4m ago");
    Frame();
    engine::GameObject* icons = Find(menu->socialPlatformEntry->gameObject(), "IconContainer");
    ASSERT_NE(icons, nullptr);
    ASSERT_EQ(icons->transform().children().size(), 1u);
    auto* icon = icons->transform().children()[0]->gameObject().GetComponent<SocialPlatformIcon>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->socialPlatform, SocialPlatform::GooglePlay);
}

TEST_F(AccountMenus, TheSwitchMenuDrawsAsStored) {
    engine::DisplaySettings settings;
    settings.width = engine::Screen::kReferenceSize.x;
    settings.height = engine::Screen::kReferenceSize.y;
    std::string why;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, settings, &why);
    ASSERT_TRUE(display) << why;
    engine::Subscription ui = engine::UiRenderer::Attach(display->sceneRenderer());
    ASSERT_NE(SwitchAccountMenu::Create(SwitchOffer()), nullptr);
    for (int i = 0; i < 3; ++i) Frame();
    const engine::Bitmap image = display->renderer().ReadPixels();
    ui.Unsubscribe();
    const std::filesystem::path reference =
        brenmoor::testing::SourceDir() / "tests/menus/account/reference/switch_account_menu.png";
    if (std::getenv("BRENMOOR_UPDATE_REFERENCE") != nullptr) {
        std::filesystem::create_directories(reference.parent_path());
        ASSERT_TRUE(image.SavePng(reference, &why)) << why;
        GTEST_SKIP() << "reference written to " << reference;
    }
    std::optional<engine::Bitmap> stored = engine::Bitmap::LoadPng(reference, &why);
    ASSERT_TRUE(stored.has_value()) << why;
    const engine::Bitmap::Difference d = engine::Bitmap::Compare(image, *stored, 8);
    ASSERT_TRUE(d.sameSize);
    if (d.pixelsOver > 0) image.SavePng(std::filesystem::temp_directory_path() / "brenmoor_switch_account_menu.png");
    EXPECT_EQ(d.pixelsOver, 0u) << "the picture drawn is brenmoor_switch_account_menu.png in the temporary folder";
}

TEST_F(AccountMenus, YesSwitchesAtOnceForABackedUpAccountAndAsksFirstOtherwise) {
    // Not backed up: the confirmation takes the offer over.
    auto action = SwitchOffer();
    auto* menu = SwitchAccountMenu::Create(action);
    Press(*menu, "YesButton");
    Frame();
    auto* confirm = Top<SwitchAccountConfirmMenu>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(Ends(), 0);
    EXPECT_EQ(service.Count("SwitchAccountGoogle"), 0);
    EXPECT_FALSE(confirm->confirmButton->interactable) << "the confirmation starts disabled";
    confirm->warningToggle->SetIsOn(true);
    EXPECT_TRUE(confirm->confirmButton->interactable);
    confirm->warningToggle->SetIsOn(false);
    EXPECT_FALSE(confirm->confirmButton->interactable);
    confirm->OnToggleWarningRead(true);
    Press(*confirm, "ConfirmButton");
    EXPECT_EQ(service.Count("SwitchAccountGoogle"), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"show loading", "hide loading", "ended"}));
    Frame();

    // Backed up: straight to the switch.
    log.clear();
    user->facebookId = "fb-9";
    auto second = SwitchOffer();
    Press(*SwitchAccountMenu::Create(second), "YesButton");
    Frame();
    EXPECT_EQ(Top<SwitchAccountConfirmMenu>(), nullptr);
    EXPECT_EQ(service.Count("SwitchAccountGoogle"), 2);
    EXPECT_EQ(Ends(), 1);
}

TEST_F(AccountMenus, AFailedConfirmedSwitchShowsItsErrorAndEndsTheOffer) {
    service.switchAnswer.error = "ServerError";
    auto action = SwitchOffer();
    auto* confirm = SwitchAccountConfirmMenu::Create(action);
    confirm->OnToggleWarningRead(true);
    Press(*confirm, "ConfirmButton");
    Frame();
    auto* error = Top<ConnectionErrorMenu>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->messageText->text, "The account could not be switched. Please try again later.");
    EXPECT_EQ(Ends(), 1);
}

TEST_F(AccountMenus, DecliningKeepsTheAccountAndEndsTheOfferHoweverTheCancelMenuCloses) {
    struct Case {
        const char* name;
        std::function<void(AccountMenus&, SwitchAccountCancelMenu&)> close;
        int stores;
    };
    const Case cases[] = {
        {"its confirm button", [](AccountMenus& t, SwitchAccountCancelMenu& m) { t.Press(m, "ConfirmButton"); }, 1},
        {"closed another way",
         [](AccountMenus&, SwitchAccountCancelMenu& m) {
             engine::Destroy(&m.gameObject().GetComponentInParent<MenuBase>()->gameObject());
         },
         0},
    };
    for (const Case& c : cases) {
        log.clear();
        service.calls.clear();
        facebook.uid = "fb-1";
        facebook.Authenticate(nullptr, nullptr);  // an identity of no other account
        auto action = SwitchOffer();
        Press(*SwitchAccountMenu::Create(action), "CancelButton");
        Frame();
        auto* cancel = Top<SwitchAccountCancelMenu>();
        ASSERT_NE(cancel, nullptr) << c.name;
        EXPECT_EQ(Ends(), 0) << c.name;
        c.close(*this, *cancel);
        Frame();
        EXPECT_EQ(Ends(), 1) << c.name << ": the queue must not stay blocked";
        EXPECT_EQ(service.Count("StoreAccountAuthFacebook"), c.stores) << c.name;
        EXPECT_EQ(service.Count("StoreAccountAuthGoogle"), 0) << c.name;
    }
}

TEST_F(AccountMenus, TheNewGameMenuStartsANewAccountOrSignsOnlyItsPlatformOut) {
    googlePlay.Authenticate(nullptr, nullptr);
    facebook.Authenticate(nullptr, nullptr);
    int newAccounts = 0;
    engine::Subscription counted = accounts->NewAccountEvent.Subscribe([&] { ++newAccounts; });
    OtherAccountResultNode account;
    auto start = std::make_shared<NewGameMenuGameAction>(googlePlay.loginNode(), account, "Sam");
    Watch(*start);
    auto* menu = NewGameMenu::Create(start);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title->text, "New game with Google Play Games?");
    EXPECT_EQ(menu->label->text, "Your game is linked to another Google Play Games account. Start a new game?");
    Press(*menu, "StartNewGameButton");
    EXPECT_EQ(newAccounts, 1);
    EXPECT_EQ(Ends(), 1);
    Frame();

    for (bool canLogout : {false, true}) {
        googlePlay.logoutAllowed = canLogout;
        const int before = googlePlay.logouts;
        auto cancel = std::make_shared<NewGameMenuGameAction>(googlePlay.loginNode(), account, "");
        Watch(*cancel);
        auto* second = NewGameMenu::Create(cancel);
        EXPECT_FALSE(second->socialPlatformEntry->gameObject().activeSelf()) << "no name, no platform entry";
        Press(*second, "CancelButton");
        Frame();
        EXPECT_EQ(googlePlay.logouts - before, canLogout ? 1 : 0);
        EXPECT_TRUE(facebook.authenticated()) << "another platform stays signed in";
    }
    EXPECT_EQ(Ends(), 3);
}

TEST_F(AccountMenus, DeletionTakesTwoConfirmationsEachBehindItsWarning) {
    service.holdAnswers = true;
    auto* begin = DeleteAccountBeginMenu::Create(nullptr);
    ASSERT_NE(begin, nullptr);
    Frame();
    EXPECT_FALSE(begin->confirmButton->interactable);
    begin->warningToggle->SetIsOn(true);
    EXPECT_TRUE(begin->confirmButton->interactable);
    Press(*begin, "ConfirmButton");
    Frame();
    auto* last = Top<DeleteAccountMenu>();
    ASSERT_NE(last, nullptr);
    last->warningToggle->SetIsOn(true);
    Press(*last, "ConfirmButton");
    EXPECT_EQ(service.Count("DeactivateAccount"), 1);
    EXPECT_FALSE(last->confirmButton->interactable) << "disabled while the answer comes, and after a failure";
    service.deactivateSucceeds = false;
    service.AnswerPending();
    Frame();
    EXPECT_EQ(Top<DeleteAccountMenu>(), last) << "a failure leaves the menu up";
}

}  // namespace
