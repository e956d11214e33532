/*
 * Opens each error dialog from its registered template, presses its buttons through the event
 * system and checks the shown text and the effects. Effects that would leave the menus, such as
 * restarting, mailing or resuming requests, are replaced by entries in one log, so both their
 * number and their order can be compared. Closing takes effect over a frame, so the tests step the
 * engine before they look at the open menus. Fixed dialogs stay outside the menu chain, while
 * chained ones hide the menu beneath them and are gone after a scene load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/nodes/ServerResultNode.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Text.h"
#include "menus/ErrorMenus.h"
#include "support/EngineTestSupport.h"
#include "ui/localization/Localization.h"
#include "ui/menus/StandardMenus.h"

using namespace brenmoor;

namespace {

class ErrorMenus : public engine::testing::EngineTest {
protected:
    // Resetting the platform runtime drops links opened by an earlier test, and the templates have
    // to be registered before a Create() call can build a dialog. Only three texts are set, so
    // other keys have no translation here.
    ErrorMenus() {
        engine::PlatformRuntime::Reset();
        RegisterErrorMenuTemplates();
        localization.SetText("en", "LostConnection", "Connection lost");
        localization.SetText("en", "ServerMaintenanceMenuDefaultText", "Back soon");
        localization.SetText("en", "CCSEmailSaveCorrupted", "My save is broken");
        Localization::SetInstance(&localization);
        auto& s = ErrorMenuServices::Get();
        s.restartApp = [this] { log.push_back("restart"); };
        s.openSupportMail = [this](const std::string& subject, const std::string& body) {
            log.push_back("mail:" + subject + "|" + body);
        };
        s.sendErrorAnalyticsEvent = [this](const std::string& m) { log.push_back("analytics:" + m); };
        s.tryResumeRequests = [this] { log.push_back("resume"); };
        // Passes the menu's handler on to the fixture's own event, so a test can announce a
        // completed request by invoking requestCompleted.
        s.subscribeRequestCompleted = [this](std::function<void()> handler) {
            return requestCompleted.Subscribe(std::move(handler));
        };
    }
    // The service callbacks capture this fixture and the localization instance is one of its
    // members, so both globals are cleared before the object goes away.
    ~ErrorMenus() override {
        ErrorMenuServices::Get() = {};
        Localization::SetInstance(nullptr);
    }

    // Presses the named button of the menu through the event system.
    static bool Press(engine::Component* dialog, const std::string& name) {
        // Only direct children are searched. The result is false when no child has the name, and
        // also when no click handler ran, which is how the offline test sees that its button is
        // hidden.
        for (engine::Transform* child : dialog->gameObject().transform().children()) {
            engine::GameObject& object = child->gameObject();
            if (object.name() != name) continue;
            engine::PointerEventData data;
            return engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
                &object, [&](engine::IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        return false;
    }
    void Frame(float seconds = 1.0f / 60.0f) { engine.Step(seconds); }
    // The marker keeps a missing text component apart from one whose text is empty.
    static std::string TextOf(engine::Text* text) { return text ? text->text : "<none>"; }

    Localization localization{"en"};
    std::vector<std::string> log;
    engine::Event<> requestCompleted;
};

}  // namespace

TEST_F(ErrorMenus, OkDialogsRunTheCallbackAndClose) {
    int calls = 0;
    auto* ad = AdErrorMenu::Create("SomeError", [&] { ++calls; });
    auto* generic = GenericErrorMenu::Create("Screenshot failed", [&] { ++calls; });
    // This dialog gets no callback, so three presses below lead to only two calls.
    auto* server = ServerErrorMenu::Create("LostConnection", nullptr);
    ASSERT_TRUE(ad && generic && server);
    EXPECT_EQ(TextOf(generic->text), "Screenshot failed");
    EXPECT_EQ(TextOf(server->errorText), "Connection lost");
    EXPECT_EQ(MenuBase::topMenu(), nullptr) << "fixed dialogs stay outside the chain";
    EXPECT_TRUE(Press(ad, "OkButton"));
    EXPECT_TRUE(Press(generic, "OkButton"));
    EXPECT_TRUE(Press(server, "OkButton"));  // a callback of none is skipped
    // The closed dialogs leave the list of open menus only once a frame has passed.
    Frame();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(MenuBase::OpenMenus().empty());
}

TEST_F(ErrorMenus, ReloadTextLinesAndRestart) {
    struct Case {
        const char* error;
        const char* detail;
        const char* expected;
    };
    // The lines are joined by line breaks and empty parts are left out, so a detail without an
    // error gives "User.Get\nWhy" with no blank line between.
    for (const Case& c : {Case{"", "", "User.Get"}, Case{"Boom", "", "User.Get\nBoom"},
                          Case{"Boom", "Why", "User.Get\nBoom\nWhy"}, Case{"", "Why", "User.Get\nWhy"}}) {
        ServerResultNode result;
        result.error = c.error;
        result.errorDetail = c.detail;
        auto* menu = ServerErrorReloadMenu::Create("User", "Get", &result);
        EXPECT_EQ(TextOf(menu->errorText), c.expected);
    }
    // A null result is accepted and leaves just the service and method name; Create() without
    // arguments leaves the text empty.
    EXPECT_EQ(TextOf(ServerErrorReloadMenu::Create("User", "Get", nullptr)->errorText), "User.Get");
    auto* reload = ServerErrorReloadMenu::Create();
    EXPECT_EQ(TextOf(reload->errorText), "");
    EXPECT_TRUE(Press(reload, "ReloadButton"));
    auto* session = SessionInvalidMenu::Create();
    EXPECT_TRUE(Press(session, "ReloadButton"));
    EXPECT_EQ(log, (std::vector<std::string>{"restart", "restart"}));
}

TEST_F(ErrorMenus, MaintenanceStoreAndSupport) {
    ServerResultNode empty;
    EXPECT_EQ(TextOf(ServerMaintenanceMenu::Create(empty)->messageText), "Back soon");
    ServerResultNode detailed;
    detailed.errorDetail = "Until 10:00";
    auto* maintenance = ServerMaintenanceMenu::Create(detailed);
    EXPECT_EQ(TextOf(maintenance->messageText), "Until 10:00");
    // Going into the background must do nothing; coming back restarts the app, which retries the
    // connection after maintenance.
    maintenance->OnApplicationPause(true);
    EXPECT_TRUE(log.empty());
    maintenance->OnApplicationPause(false);
    EXPECT_EQ(log, std::vector<std::string>{"restart"});
    log.clear();

    auto* update = UpdateGameMenu::Create();
    EXPECT_TRUE(Press(update, "OpenStoreButton"));
    ASSERT_EQ(engine::PlatformRuntime::Get().openedLinks().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the link begins with this prefix.
    EXPECT_EQ(engine::PlatformRuntime::Get().openedLinks()[0].rfind("market://details?id=", 0), 0u);

    auto* save = SaveDataCorruptionMenu::Create("BadSave");
    EXPECT_TRUE(Press(save, "ContactSupportButton"));
    // The analytics event has to come before the mail. The mail body is the localized text, while
    // the analytics event carries the raw error passed to Create().
    EXPECT_EQ(log,
              (std::vector<std::string>{"analytics:BadSave", "mail:Issue (Save Data Corrupted)|My save is broken"}));
    Frame();
    EXPECT_FALSE(update->gameObject().IsPendingDestroy()) << "the store and support dialogs stay open";
    EXPECT_FALSE(save->gameObject().IsPendingDestroy());
}

TEST_F(ErrorMenus, OfflineReloadOpensOnceBacksOffAndClosesOnACompletedRequest) {
    // A scale other than 1 shows that closing the menu restores the earlier value and does not
    // simply set normal speed.
    engine::Time::SetTimeScale(0.5f);
    OfflineReloadMenu* menu = OfflineReloadMenu::TryCreate();
    ASSERT_NE(menu, nullptr);
    // While the menu is open, further calls return the same one. That also protects the saved time
    // scale, since a second menu would find it already at 0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(OfflineReloadMenu::TryCreate(), menu);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);

    std::vector<float> waits;
    // Each pass presses the button, checks that it is hidden, notes the wait and then runs frames
    // until the button is back. The game clock stands still meanwhile, so the wait has to run on
    // real time.
    for (int press = 0; press < 7; ++press) {
        ASSERT_TRUE(Press(menu, "TryAgainButton"));
        EXPECT_FALSE(Press(menu, "TryAgainButton")) << "hidden while waiting";
        waits.push_back(menu->waitDuration());
        Frame(0.5f);
        EXPECT_FALSE(TextOf(menu->waitDurationText).empty());
        // At most 130 frames of 0.5 s, or 65 s, which is enough for the longest wait of 60 s and
        // still ends the loop if the button never returns.
        for (int i = 0; i < 130 && !menu->enabledTryButton->activeSelf(); ++i) Frame(0.5f);
    }
    // The wait doubles from 2 s with each press. The sixth would be 64 s and is capped at 60, and
    // the seventh shows that the cap holds.
    EXPECT_EQ(waits, (std::vector<float>{2, 4, 8, 16, 32, 60, 60}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "resume"), 7);

    // The second call comes before the frame that finishes the closing, so a repeated completion
    // must neither fail nor disturb the restored time scale.
    requestCompleted.Invoke();
    requestCompleted.Invoke();
    Frame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(MenuBase::OpenMenus().empty());
}

TEST_F(ErrorMenus, FixedMenuSurvivesASceneLoadChainedMenusDoNot) {
    auto* fixed = SessionInvalidMenu::Create();
    MenuBase* loading = LoadingMenu::Create(nullptr);
    // The loading menu is passed as the one beneath, so it hides while the error is open and shows
    // again after the back button closes it.
    MenuBase* connection =
        ConnectionErrorMenu::Create(ConnectionErrorMenu::FAIL_TO_CONNECT_ERROR_MESSAGE, loading, "LostConnection");
    auto* dialog = connection->gameObject().GetComponent<ConnectionErrorMenu>();
    EXPECT_EQ(TextOf(dialog->titleText), "Connection lost");
    // No text is set for this message, so the key itself is shown, while the title above finds its
    // translation.
    EXPECT_EQ(TextOf(dialog->messageText), "FailToConnectErrorMessage");
    EXPECT_TRUE(loading->hidden());
    EXPECT_TRUE(Press(dialog, "BackButton"));
    Frame();
    EXPECT_FALSE(loading->hidden());

    engine::SceneManager::Get().RegisterScene("Other", [](engine::Scene&) {});
    engine::SceneManager::Get().LoadScene("Other");
    Frame();
    Frame();
    EXPECT_EQ(MenuBase::topMenu(), nullptr);
    ASSERT_EQ(MenuBase::OpenMenus().size(), 1u);
    // The fixed dialog was opened before the load and must be the only one left, as the same
    // object and not a new copy.
    EXPECT_EQ(MenuBase::OpenMenus()[0], fixed->gameObject().GetComponent<MenuBase>());
}

TEST_F(ErrorMenus, CancelAdShowsItsButtonAfterTheDelayInRealTime) {
    int cancelled = 0;
    // With the game clock stopped, the button can appear only if the delay is counted in real
    // time.
    engine::Time::SetTimeScale(0.0f);
    MenuBase* menu = CancelAdMenu::Create(nullptr, [&] { ++cancelled; });
    auto* dialog = menu->gameObject().GetComponent<CancelAdMenu>();
    EXPECT_FALSE(dialog->container->activeSelf());
    // Six frames of one second carry the menu past its delay.
    for (int i = 0; i < 6; ++i) Frame(1.0f);
    ASSERT_TRUE(dialog->container->activeSelf());
    // Each child of the container must have a Button, since the result is used without a check.
    // One cancel in the end means that pressing them all ran the callback once.
    for (engine::Transform* child : dialog->container->transform().children())
        child->gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(cancelled, 1);
    // The time scale is global, so it is put back to normal speed for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
}
