// The start menus' token, equip and connect steps over a recording matchmaker and the
// loopback lobby client.
#include "menus/lobby/StartLobbyMenu.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/ServerResultNode.h"
#include "backend/requests/WebServiceRequest.h"
#include "backend/services/IMatchmakerService.h"
#include "core/app/CoroutineManager.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "menus/lobby/LobbyMenu.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "engine/Templates.h"
#include "net/realtime/OfflineLobbyClient.h"
#include "social/GuestManager.h"
#include "services/analytics/AnalyticsUtils.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace {

// Records how a caller let go of a request: Cancel gives up the request, RemoveCallback gives up
// only the answer. Tests share ownership, so the flags can be read after the menu has dropped it.
class Handle final : public IRequest {
public:
    bool Cancel() override {
        cancelled = true;
        return true;
    }
    void RemoveCallback() override { callbackRemoved = true; }
    bool cancelled = false;
    bool callbackRemoved = false;
};

// Writes each call down as one line of text, such as "create abcd 1" or "join CODE1", and answers
// nothing by itself: the callback waits in pending until a test calls Answer. It holds one
// callback and one handle, so a new request replaces an unanswered one.
class RecordingMatchmaker final : public IMatchmakerService {
public:
    const std::string& registeredName() const override { return name; }
    const std::string& baseUrl() const override { return name; }
    std::shared_ptr<IRequest> CreateLobby(const std::string& code, int32_t mode, LobbyCallback callback) override {
        calls.push_back("create " + code + " " + std::to_string(mode));
        pending = std::move(callback);
        handle = std::make_shared<Handle>();
        return handle;
    }
    std::shared_ptr<IRequest> JoinLobby(const std::string& code, LobbyCallback callback) override {
        calls.push_back("join " + code);
        pending = std::move(callback);
        handle = std::make_shared<Handle>();
        return handle;
    }
    // Plays the server's reply. A null error or token leaves that field as the response was
    // constructed. The response lives on this stack frame, so a callback may use the pointer only
    // until it returns.
    void Answer(const char* error, const char* token) {
        LobbyTokenResponse response;
        if (error) response.error = error;
        if (token) response.token = token;
        response.clusterName = "cluster";
        response.gameMode = 1;
        // Moved out before the call so that a callback which sends a new request can fill pending
        // without overwriting the function that is still running. Each answer uses the callback
        // up, so a test has to start another request before it answers again.
        auto callback = std::move(pending);
        callback(&response);
    }
    std::string name = "Matchmaker";
    std::vector<std::string> calls;
    LobbyCallback pending;
    std::shared_ptr<Handle> handle;
};

class StartLobbyMenuTest : public engine::testing::EngineTest {
protected:
    StartLobbyMenuTest() {
        CoroutineManager::ClearDestroyed();
        RegisterStartLobbyMenus();
        RegisterLobbyMenus();
        user.userId = "me";
        StartLobbyServices& services = StartLobbyServices::Get();
        services = {};
        services.matchmaker = &matchmaker;
        // The raw client pointer is taken before the client moves into the lobby, which owns it
        // from then on, so client is usable only while that lobby lives. The guest manager
        // likewise gets the lobby's address first; moving the unique_ptr does not change it.
        services.makeLobby = [this] {
            auto owned = std::make_unique<OfflineLobbyClient>(nullptr, 1);
            client = owned.get();
            auto lobby = std::make_unique<Lobby>(std::move(owned), nullptr);
            auto guests = std::make_unique<GuestManager>(lobby.get(), nullptr, nullptr, user);
            return std::make_pair(std::move(lobby), std::move(guests));
        };
        // Equipping stops here until a test calls equipDone, so the state between the token answer
        // and the connection can be examined. Mode 1 from Answer is logged as "equip 1".
        services.equip = [this](GameMode mode, const PowerUpDescription*, std::function<void()> done) {
            log.push_back("equip " + std::to_string(static_cast<int>(mode)));
            equipDone = std::move(done);
            equipHandle = std::make_shared<Handle>();
            return equipHandle;
        };
        // Logged as "error ", the template, a bar and the message, so the expected texts show
        // which dialog was asked for and what it says. The closed callback is kept for the test to
        // call as the player's dismissal.
        services.showServerError = [this](std::string_view templateName, const std::string& message,
                                          std::function<void()> closed) {
            log.push_back("error " + std::string(templateName) + "|" + message);
            errorClosed = std::move(closed);
        };
    }
    // The hooks capture this fixture and the matchmaker is one of its members, so the shared
    // services are emptied while both still exist.
    ~StartLobbyMenuTest() override { StartLobbyServices::Get() = {}; }

    // The limits are set by hand to 4 and 6 characters, and the codes in the tests are picked
    // around them: "abc" is one short, "ABCDEFGH" two over.
    ManualJoinLobbyMenu* OpenManual() {
        auto* menu = MenuBase::Create<ManualJoinLobbyMenu>(ManualJoinLobbyMenu::PREFAB, nullptr, false);
        menu->lobbyDescription.gameCodeMinLength = 4;
        menu->lobbyDescription.gameCodeMaxLength = 6;
        return menu;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.1f);
    }

    BrenmoorLocalUser user;
    RecordingMatchmaker matchmaker;
    OfflineLobbyClient* client = nullptr;
    std::vector<std::string> log;
    std::function<void()> equipDone;
    std::shared_ptr<Handle> equipHandle;
    std::function<void()> errorClosed;
};

TEST_F(StartLobbyMenuTest, ATypedCodeIsOnlyCutToTheLongestCodeAndBoundedBeforeAnyRequest) {
    // The accented cases tell characters from bytes. The one with three characters takes 5 bytes
    // (2+1+2), so a minimum of 4 counted in bytes would let it through. The longer one has 7
    // characters and keeps 6 of them in 9 bytes; a cut after 6 bytes would keep only 4.
    struct Case {
        const char* typed;
        const char* request;  // none: nothing sent
    };
    // Joining tests the length alone: no alphabet and no profanity filter.
    const std::vector<Case> cases = {
        {"ab12", "join ab12"},
        {"ab-1 2", "join ab-1 2"},
        {"abc", nullptr},
        {"ABCDEFGH", "join ABCDEF"},
        {"\xC3\xA9t\xC3\xA9", nullptr},
        {"\xC3\xA9t\xC3\xA9t\xC3\xA9t!", "join \xC3\xA9t\xC3\xA9t\xC3\xA9t"},  // cut by characters
        {"xbadx", "join xbadx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        matchmaker.calls.clear();
        ManualJoinLobbyMenu* menu = OpenManual();
        menu->SetInput(c.typed);
        menu->TryJoinLobby();
        if (c.request) {
            EXPECT_EQ(matchmaker.calls, (std::vector<std::string>{c.request}));
        } else {
            EXPECT_TRUE(matchmaker.calls.empty());
        }
        engine::DestroyImmediate(&menu->gameObject());
    }
}

TEST_F(StartLobbyMenuTest, FailedTokenAnswersOpenTheirDialogs) {
    struct Case {
        const char* error;
        const char* token;
        std::string dialog;
        // A version mismatch leaves the menu open after its dialog is dismissed; an unknown lobby
        // or an answer without a usable token closes it.
        bool closesOnDismiss;
    };
    const std::vector<Case> cases = {
        {"LobbyVersionAhead", nullptr, "error Prefabs/Error/LobbyOldVersionErrorMenu|DifferentVersionInviteError_Invited_OldVersion", false},
        {"LobbyVersionBehind", nullptr, "error |DifferentVersionInviteError_Invited_NewVersion", false},
        {"LobbyNotFound", nullptr, "error |LobbyNotFound", true},
        {nullptr, "", "error |ServerDisconnectionErrorMessage", true},
        {nullptr, nullptr, "error |ServerDisconnectionErrorMessage", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        log.clear();
        ManualJoinLobbyMenu* menu = OpenManual();
        // Dismissing the dialog may take the menu with it, so once a frame has run after
        // errorClosed, the menu is reached only through this reference.
        engine::WeakRef<ManualJoinLobbyMenu> weak(menu);
        menu->SetInput("CODE1");
        menu->TryJoinLobby();
        EXPECT_FALSE(menu->interactable);
        ASSERT_NE(menu->joinLobbyButton, nullptr);
        EXPECT_FALSE(menu->joinLobbyButton->interactable || menu->gameCodeField->interactable)
            << "the template's code entry and join button wait for the answer";
        matchmaker.Answer(c.error, c.token);
        EXPECT_EQ(log, (std::vector<std::string>{c.dialog}));
        ASSERT_TRUE(errorClosed);
        errorClosed();
        EXPECT_TRUE(menu->interactable);
        EXPECT_TRUE(menu->joinLobbyButton->interactable && menu->gameCodeField->interactable);
        EXPECT_TRUE(menu->destroyLobby);
        Frames(1);
        EXPECT_EQ(weak.Get() == nullptr, c.closesOnDismiss);
        if (weak.Get()) engine::DestroyImmediate(&weak.Get()->gameObject());
    }
}

TEST_F(StartLobbyMenuTest, ALobbyConnectionFailureOpensTheServerError) {
    ManualJoinLobbyMenu* menu = OpenManual();
    menu->SetInput("CODE1");
    menu->TryJoinLobby();
    matchmaker.Answer(nullptr, "dG9rZW4=");
    // The steps run token, equip, connect: the token answer starts the equip, and the lobby is
    // read from the menu only once equipDone has run.
    ASSERT_TRUE(equipDone);
    equipDone();
    menu->lobby()->ConnectionFailedEvent.Invoke(Lobby::Status{}, "LobbyFull");
    EXPECT_EQ(log, (std::vector<std::string>{"equip 1", "error |LobbyFull"}));
    EXPECT_TRUE(menu->destroyLobby);
}

TEST_F(StartLobbyMenuTest, LeavingCancelsTheTokenButTheEquipOnlyLosesItsCallback) {
    ManualJoinLobbyMenu* menu = OpenManual();
    menu->SetInput("CODE1");
    menu->TryJoinLobby();
    auto token = matchmaker.handle;
    menu->gameObject().SetActive(false);
    EXPECT_TRUE(token->cancelled);
    EXPECT_FALSE(menu->hasTokenRequest());

    menu->gameObject().SetActive(true);
    // The same menu joins again after being shown, without a new SetInput: the code typed earlier
    // is still in place, and the cancelled request does not block the next one.
    menu->TryJoinLobby();
    matchmaker.Answer(nullptr, "dG9rZW4=");
    ASSERT_TRUE(menu->hasEquipRequest());
    // An equip that was sent is left to finish, but without its callback it can no longer carry on
    // connecting from a hidden menu.
    menu->gameObject().SetActive(false);
    EXPECT_FALSE(equipHandle->cancelled);
    EXPECT_TRUE(equipHandle->callbackRemoved);
}

TEST_F(StartLobbyMenuTest, AConnectedLobbyBecomesTheLobbyMenu) {
    ManualJoinLobbyMenu* menu = OpenManual();
    engine::WeakRef<ManualJoinLobbyMenu> weak(menu);
    menu->SetInput("CODE1");
    menu->TryJoinLobby();
    matchmaker.Answer(nullptr, "dG9rZW4=");
    equipDone();
    // Taken now because the join menu is destroyed further down, while the lobby lives on in the
    // lobby menu.
    Lobby* lobby = menu->lobby();
    Frames(3);
    ASSERT_TRUE(lobby->IsConnected());
    // Raised by hand in place of an update from the lobby, after which the join menu hands the
    // lobby over and is gone one frame later.
    lobby->UpdatedEvent.Invoke(GameMode::DeathMatch, "me", DateTime());
    Frames(1);
    EXPECT_EQ(weak.Get(), nullptr);
    ASSERT_NE(MenuBase::topMenu(), nullptr);
    auto* lobbyMenu = MenuBase::topMenu()->gameObject().GetComponent<LobbyMenu>();
    ASSERT_NE(lobbyMenu, nullptr);
    EXPECT_EQ(lobbyMenu->lobby(), lobby) << "the lobby menu owns the lobby now";
    EXPECT_EQ(lobby->gameCode(), "CODE1");
    ASSERT_FALSE(AnalyticsUtils::sentEvents().empty());
    EXPECT_EQ(AnalyticsUtils::sentEvents().back().name, "joinLobby");
    EXPECT_EQ(AnalyticsUtils::sentEvents().back().parameters,
              (std::map<std::string, std::string>{{"lobbyCode", "CODE1"}}));
}

TEST_F(StartLobbyMenuTest, ACreatedLobbyIsReportedWithItsModeCodeAndWhetherTheCodeWasTyped) {
    for (bool typed : {false, true}) {
        SCOPED_TRACE(typed);
        // Cleared on each pass, since the check below expects exactly one event and the first pass
        // would otherwise still be in the list.
        AnalyticsUtils::ClearSentEvents();
        auto* menu = MenuBase::Create<CreateLobbyStep2Menu>(CreateLobbyStep2Menu::PREFAB, nullptr, false);
        menu->lobbyDescription.gameCodeMinLength = 4;
        menu->lobbyDescription.gameCodeMaxLength = 6;
        menu->Show(GameMode::DeathMatch, nullptr);
        if (typed) menu->OnGameCodeChanged("mine1");
        // The drawn code is not known in advance, so the expected value is read from the menu, and
        // copied before the later steps replace that menu.
        const std::string code = menu->gameCodeInput;
        menu->TryCreateLobby();
        matchmaker.Answer(nullptr, "dG9rZW4=");
        equipDone();
        Lobby* lobby = menu->lobby();
        Frames(3);
        lobby->UpdatedEvent.Invoke(GameMode::DeathMatch, "me", DateTime());
        ASSERT_EQ(AnalyticsUtils::sentEvents().size(), 1u);
        EXPECT_EQ(AnalyticsUtils::sentEvents()[0].name, "createLobby");
        EXPECT_EQ(AnalyticsUtils::sentEvents()[0].parameters,
                  (std::map<std::string, std::string>{
                      {"matchType", "DeathMatch"}, {"lobbyCode", code}, {"customCode", typed ? "True" : "False"}}));
        Frames(1);
        if (MenuBase* top = MenuBase::topMenu()) engine::DestroyImmediate(&top->gameObject());
    }
}

TEST_F(StartLobbyMenuTest, BackingOutOfTheInvitesPowerUpChoiceClosesTheJoinMenu) {
    engine::GameObject* powerUps = nullptr;
    std::function<void(const PowerUpDescription*)> chosen;
    // Builds a bare object in place of the choice and returns its component, which the join menu
    // can watch. chosen is kept but not called here: the object disappears with no choice made,
    // which is how backing out looks to the menu.
    StartLobbyServices::Get().selectPowerUp = [&](GameMode, std::function<void(const PowerUpDescription*)> callback) {
        powerUps = engine::GameObject::Create("PowerUps");
        chosen = std::move(callback);
        return static_cast<engine::Component*>(powerUps->AddComponent<engine::testing::Recorder>(&log));
    };
    AutoJoinLobbyMenu* menu = AutoJoinLobbyMenu::Create("inv1te");
    ASSERT_NE(menu, nullptr);
    engine::WeakRef<AutoJoinLobbyMenu> weak(menu);
    EXPECT_EQ(matchmaker.calls, (std::vector<std::string>{"join inv1te"})) << "an invite's code is taken as it is";
    matchmaker.Answer(nullptr, "dG9rZW4=");
    ASSERT_NE(powerUps, nullptr);
    Frames(2);
    EXPECT_NE(weak.Get(), nullptr);
    engine::Destroy(powerUps);
    Frames(2);
    EXPECT_EQ(weak.Get(), nullptr);
}

TEST_F(StartLobbyMenuTest, TheJoinMenusOpenThePowerUpChoiceFromTheirOwnTemplate) {
    engine::Templates::Get().Register("Test/PowerUps", [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        root.AddComponent<PowerupSelectionMenu>();
    });
    struct Case {
        const char* what;
        bool invite;
        bool joinMenuStaysShown;
    };
    for (const Case c : {Case{"by code: over the join menu", false, true}, Case{"by invite: hiding it", true, false}}) {
        SCOPED_TRACE(c.what);
        log.clear();
        StartLobbyMenu* menu = nullptr;
        if (c.invite) {
            auto* autoJoin = MenuBase::Create<AutoJoinLobbyMenu>(AutoJoinLobbyMenu::PREFAB, nullptr, false);
            autoJoin->powerupSelectionMenuPrefab = "Test/PowerUps";
            // Show sends the join at once, so the template has to be set between Create and Show;
            // AutoJoinLobbyMenu::Create would leave no room for that.
            autoJoin->Show("inv1te");
            menu = autoJoin;
        } else {
            auto* manual = OpenManual();
            manual->powerupSelectionMenuPrefab = "Test/PowerUps";
            manual->SetInput("CODE1");
            manual->TryJoinLobby();
            menu = manual;
        }
        matchmaker.Answer(nullptr, "dG9rZW4=");
        ASSERT_NE(MenuBase::topMenu(), nullptr);
        auto* powerUps = MenuBase::topMenu()->gameObject().GetComponent<PowerupSelectionMenu>();
        ASSERT_NE(powerUps, nullptr) << "the choice opens from the menu's template";
        EXPECT_EQ(MenuBase::topMenu()->prevMenu(), menu->gameObject().GetComponent<MenuBase>());
        EXPECT_EQ(menu->gameObject().activeSelf(), c.joinMenuStaysShown);
        EXPECT_TRUE(log.empty()) << "nothing equipped before the choice";
        // Going on without picking a power-up still counts as a choice and leads to the equip
        // step, with the mode from the answer.
        powerUps->OnNextClick();
        EXPECT_EQ(log, (std::vector<std::string>{"equip 1"}));
        Frames(1);
        engine::DestroyImmediate(&menu->gameObject());
        Frames(1);
    }
}

TEST_F(StartLobbyMenuTest, TheCreateMenuDrawsAValidCodeThatIsNotCustomised) {
    auto* menu = MenuBase::Create<CreateLobbyStep2Menu>(CreateLobbyStep2Menu::PREFAB, nullptr, false);
    menu->lobbyDescription.gameCodeMinLength = 4;
    menu->lobbyDescription.gameCodeMaxLength = 6;
    menu->Show(GameMode::DeathMatch, nullptr);
    EXPECT_FALSE(menu->customized);
    EXPECT_TRUE(menu->createInteractable);
    EXPECT_GE(menu->gameCodeInput.size(), 4u);
    ASSERT_NE(menu->createLobbyButton, nullptr);
    EXPECT_TRUE(menu->createLobbyButton->interactable);
    EXPECT_FALSE(menu->invalidGameCodePanel->activeSelf());
    EXPECT_EQ(menu->gameCodeField->text(), menu->gameCodeInput) << "the drawn code shows in the entry";
    // An edit marks the code as customised even when the new text is too short, so customized says
    // who wrote the code and not whether it is valid.
    menu->OnGameCodeChanged("ab");
    EXPECT_TRUE(menu->customized);
    EXPECT_TRUE(menu->invalidPanelShown);
    EXPECT_FALSE(menu->createInteractable);
    EXPECT_FALSE(menu->createLobbyButton->interactable);
    EXPECT_TRUE(menu->invalidGameCodePanel->activeSelf());
    // TryCreateLobby tests the code itself and does not lean on the disabled button, so a direct
    // call with the 2-character code sends nothing.
    menu->TryCreateLobby();
    EXPECT_TRUE(matchmaker.calls.empty());
    menu->OnGameCodeChanged("abcd");
    menu->TryCreateLobby();
    EXPECT_EQ(matchmaker.calls, (std::vector<std::string>{"create abcd 1"}));
}

}  // namespace
}  // namespace brenmoor
