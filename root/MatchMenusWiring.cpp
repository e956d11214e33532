/*
 * Connects the match, lobby, invite and start menus to the managers of one main controller by
 * filling their service tables with hooks. InstallMatchMenus does this in one pass and returns the
 * MatchMenus object, which stays owned here and is reused between installs. Many hooks hold the
 * controller by reference, so a new controller needs a new install, and the hooks must not be
 * called once the old one is gone. Equipping from a start menu goes through
 * EquipForStartLobbyMenu, whose handle lets the menu drop the answer, and lobby guests get their
 * profiles through UserServiceGuestProfiles.
 */
#include "root/MatchMenusWiring.h"

#include <memory>

#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "engine/reflection/EnumInfo.h"
#include "match/Game.h"
#include "match/GameManager.h"
#include "core/app/GameConstants.h"
#include "engine/SceneManager.h"
#include "services/performance/IPerformanceTunerManager.h"
#include "menus/BrenmoorMenuUtils.h"
#include "presentation/assets/IAssetManager.h"
#include "menus/ErrorMenus.h"
#include "menus/lobby/InboxLobbyInviteEntry.h"
#include "menus/lobby/LobbyInviteConfirmMenu.h"
#include "menus/lobby/LobbyInviteMenu.h"
#include "menus/lobby/LobbyMenu.h"
#include "menus/lobby/PlayWithFriendsMenu.h"
#include "menus/lobby/StartLobbyMenu.h"
#include "net/realtime/Lobby.h"
#include "net/realtime/OfflineLobbyClient.h"
#include "social/GuestManager.h"
#include "backend/services/IUserService.h"
#include "menus/match/MatchMenuServices.h"
#include "menus/match/MatchMenus.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "meta/AchievementNotificationManager.h"
#include "core/app/GameActionQueue.h"
#include "offline/tutorial/TutorialGameAction.h"
#include "offline/tutorial/TutorialManager.h"
#include "meta/matchend/MatchRewardsService.h"
#include "root/AppLauncher.h"
#include "root/MainController.h"
#include "services/analytics/AnalyticsUtils.h"
#include "social/FriendsManager.h"
#include "social/PresenceManager.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace {
// A start menu's hold on its equip call (see EquipForStartLobbyMenu).
class EquipGameItemsHandle final : public IRequest {
public:
    explicit EquipGameItemsHandle(std::function<void()> done) : done_(std::move(done)) {}
    // Drops the callback before cancelling, so an answer arriving during or after the cancel is
    // not passed on. With no request stored there is nothing to stop, and that counts as
    // cancelled.
    bool Cancel() override {
        done_ = nullptr;
        return request == nullptr || request->Cancel();
    }
    void RemoveCallback() override { done_ = nullptr; }
    void Complete() {
        // Moved out before the call, so a second Complete does nothing, even one made from inside
        // done.
        std::function<void()> done = std::move(done_);
        done_ = nullptr;
        if (done) done();
    }
    // Null until EquipGameItems has returned.
    std::shared_ptr<ValidationRequest> request;

private:
    std::function<void()> done_;
};

// The party lobby's guest profiles through the user service.
class UserServiceGuestProfiles final : public IGuestProfileService {
public:
    explicit UserServiceGuestProfiles(MainController& mc) : mc_(&mc) {}
    void GetSocials(const std::vector<std::string>& userIds, std::function<void(const Socials&)> callback) override {
        // Looked up at each call; with no service the callback gets an empty list before this
        // method returns.
        IUserService* service = mc_->GetUserService();
        if (service == nullptr) {
            if (callback) callback({});
            return;
        }
        service->GetSocials(userIds, [callback](SocialsResultNode& result) {
            Socials socials;
            if (!result.HasError() && result.socials) {
                // Each profile moves out of the result into shared ownership. Null entries are
                // left out, so three entries with one null give two; a failed answer gives an
                // empty list.
                for (auto& social : *result.socials)
                    if (social) socials.push_back(std::shared_ptr<SocialNode>(std::move(social)));
            }
            if (callback) callback(socials);
        });
    }

private:
    MainController* mc_;
};

// Made once and kept until the process ends, so the pointer given to the game manager stays valid
// after an uninstall.
std::unique_ptr<MatchMenus>& Menus() {
    static std::unique_ptr<MatchMenus> menus;
    return menus;
}
}  // namespace

IGameControllerMenus* InstallMatchMenus(MainController& mc) {
    if (!Menus()) Menus() = std::make_unique<MatchMenus>();
    MatchMenus* menus = Menus().get();
    if (mc.gameManager) mc.gameManager->matchServices.menus = menus;
    MatchMenuServices& services = MatchMenuServices::Get();
    services = {};
    // These pointers are copied now, so a manager created or replaced later is not seen and the
    // managers should exist before the install. The lambdas below read the controller's current
    // manager at each call.
    services.gameManager = mc.gameManager.get();
    services.loadingScreen = &mc;
    services.rewardsService = mc.matchRewardsService.get();
    services.localUser = [&mc] { return mc.localUser.get(); };
    services.requirementContext = [&mc]() -> const IRequirementContext* { return mc.requirementContext.get(); };
    services.friends = [&mc]() -> const IFriendsData* {
        return mc.friendsManager ? &mc.friendsManager->friends() : nullptr;
    };
    services.returnToMainMenu = [&mc](std::optional<GameMode> mode) {
        // The match goes first, so the way back does not ask its controller to quit again.
        if (mc.gameManager) mc.gameManager->TryDestroyGame();
        // The main menu opens the power-up selection of the mode when it starts.
        MainMenuSelection::selectedGameMode = mode;
        // With the game already gone, GoToMainMenu takes its scene path instead of handing the
        // trip to the game manager.
        mc.GoToMainMenu(nullptr);
    };
    services.quitApplication = [] {
        if (AppLauncher* launcher = AppLauncher::instance()) launcher->Quit();
    };
    services.freeMemory = [] {
        if (AppLauncher* launcher = AppLauncher::instance()) launcher->TryFreeMemory();
    };
    services.startLevelLoadStopwatch = [&mc] { mc.StartLoadLevelStopwatch(); };
    services.stopLevelLoadStopwatch = [&mc] { mc.StopLoadLevelStopwatch(); };
    BrenmoorMenuServices& flows = BrenmoorMenuServices::Get();
    flows.gameActionQueue = mc.gameActionQueue.get();
    // Loads the scene even when the main menu is already active, unlike GoToMainMenu, which then
    // only goes back to the root menu.
    flows.loadMainMenu = [&mc] {
        if (mc.gameManager) mc.gameManager->TryDestroyGame();
        if (mc.performanceTunerManager) mc.performanceTunerManager->SetAnnotation(true, std::string());
        AppLauncher* launcher = AppLauncher::instance();
        if (launcher != nullptr && launcher->assetManager)
            launcher->assetManager->LoadSceneAsync(GameConstants::MAIN_MENU_SCENE, engine::LoadSceneMode::Single);
        else
            engine::SceneManager::Get().LoadScene(GameConstants::MAIN_MENU_SCENE, engine::LoadSceneMode::Single);
    };
    services.showConnectionErrorMenu = [](const std::string& message, AnalyticsErrorMessage reason, Game* game) {
        BrenmoorMenuUtils::ShowConnectionErrorMenu(message, game, game != nullptr ? game->client() : nullptr, reason);
    };
    services.tryShowFailedToJoinFriend = &BrenmoorMenuUtils::TryShowFailedToJoinFriend;
    services.achievementNotificationManager = [&mc] { return mc.achievementNotificationManager.get(); };
    services.taskBoard = [&mc]() -> TaskBoardItem* { return mc.localUser ? mc.localUser->taskBoardItem() : nullptr; };

    RegisterLobbyMenus();
    LobbyMenuServices& lobby = LobbyMenuServices::Get();
    lobby = {};
    lobby.createGame = [&mc](const std::string& gameCode) {
        if (mc.gameManager) mc.gameManager->CreateGame(gameCode);
    };
    lobby.showServerError = [](const std::string& message, std::function<void()> closed) {
        ServerErrorMenu::Create(message, std::move(closed));
    };

    LobbyInviteServices& invites = LobbyInviteServices::Get();
    invites = {};
    invites.friendIds = [&mc] {
        return mc.friendsManager ? mc.friendsManager->friends().GetFriends() : std::vector<std::string>();
    };
    // Unlike in UserServiceGuestProfiles, the callback is called without a test, so it has to be
    // set.
    invites.getSocials = [&mc](const std::vector<std::string>& ids,
                               std::function<void(std::vector<std::shared_ptr<SocialNode>>)> callback) {
        IUserService* service = mc.GetUserService();
        if (service == nullptr) {
            callback({});
            return;
        }
        service->GetSocials(ids, [callback](SocialsResultNode& result) {
            std::vector<std::shared_ptr<SocialNode>> socials;
            if (!result.HasError() && result.socials) {
                for (auto& social : *result.socials)
                    if (social) socials.push_back(std::shared_ptr<SocialNode>(std::move(social)));
            }
            callback(std::move(socials));
        });
    };

    LobbyInviteConfirmServices& confirm = LobbyInviteConfirmServices::Get();
    confirm = {};
    confirm.gameActionQueue = [&mc] { return mc.gameActionQueue.get(); };
    confirm.tutorialsAllow = [](IGameActionQueue* queue, TutorialManager* tutorials) {
        // The running tutorial's id becomes an empty optional when none runs. A queued tutorial is
        // reported separately from the running one, and a null queue counts as nothing queued.
        const TutorialDescription* running = tutorials != nullptr ? tutorials->currentTutorial() : nullptr;
        return TutorialsAllowLobbyInvite(queue != nullptr && queue->HasQueuedGameAction<TutorialGameAction>(),
                                         running != nullptr ? std::optional<int32_t>(running->id) : std::nullopt);
    };
    confirm.goToMainMenu = [&mc](std::function<void()> done) { mc.GoToMainMenu(std::move(done)); };
    InboxLobbyInviteServices::Get().inboxManager = [&mc] { return mc.inboxManager.get(); };
    PlayWithFriendsServices::Get().triggerTutorial = [&mc](MenuName menu) {
        if (mc.tutorialManager) mc.tutorialManager->TryTriggerTutorial(std::optional<MenuName>(menu), false);
    };
    PlayWithFriendsServices::Get().presenceManager = [&mc] { return mc.presenceManager.get(); };

    RegisterStartLobbyMenus();
    // Static because makeLobby captures the raw pointer below and passes it to guest managers.
    // Each install replaces the object, so guest managers from an earlier install must be gone by
    // then.
    static std::unique_ptr<UserServiceGuestProfiles> profileSource;
    profileSource = std::make_unique<UserServiceGuestProfiles>(mc);
    UserServiceGuestProfiles* profiles = profileSource.get();
    StartLobbyServices& start = StartLobbyServices::Get();
    start = {};
    start.matchmaker = mc.matchmakerService.get();
    start.loadingScreen = &mc;
    // Returns the lobby with its guest manager, which is null without a local user. The guest
    // manager is given a raw pointer to the lobby, and moving the unique_ptr keeps that address.
    // In the pair the guests are the second member and so are destroyed before the lobby.
    start.makeLobby = [&mc, profiles] {
        // Without a backend the lobby plays against the device's fake lobby.
        auto made = mc.offlineUserService != nullptr
                        ? std::make_unique<Lobby>(std::make_unique<OfflineLobbyClient>(mc.frameTimer, 1),
                                                  mc.realTimeServiceManager.get())
                        : std::make_unique<Lobby>(mc.realTimeServiceManager.get(), mc.frameTimer);
        std::unique_ptr<GuestManager> guests;
        if (mc.localUser) guests = std::make_unique<GuestManager>(made.get(), profiles, nullptr, *mc.localUser);
        return std::make_pair(std::move(made), std::move(guests));
    };
    start.equip = [&mc](GameMode mode, const PowerUpDescription* powerUp,
                        std::function<void()> done) -> std::shared_ptr<IRequest> {
        // Without a game manager nothing can be equipped: done runs at once and the caller gets no
        // handle, so it has to accept null.
        if (!mc.gameManager) {
            if (done) done();
            return nullptr;
        }
        return EquipForStartLobbyMenu(*mc.gameManager, mode, powerUp, std::move(done));
    };
    // The join menus open the power-up choice from their own templates.
    start.showServerError = [](std::string_view templateName, const std::string& message,
                               std::function<void()> closed) {
        if (templateName.empty()) {
            ServerErrorMenu::Create(message, std::move(closed));
        } else {
            ServerErrorMenu::Create(templateName, message, std::move(closed));
        }
    };
    return menus;
}

// Wraps the equip request so that the menu can cancel it or drop its callback. The caller keeps
// the handle alive: if it lets go before the answer comes, done does not run.
std::shared_ptr<IRequest> EquipForStartLobbyMenu(GameManager& gameManager, GameMode mode,
                                                 const PowerUpDescription* powerUp, std::function<void()> done) {
    auto handle = std::make_shared<EquipGameItemsHandle>(std::move(done));
    std::weak_ptr<EquipGameItemsHandle> weak = handle;
    // The callback holds the handle weakly, since the handle owns the request and a strong hold
    // could keep both alive in a circle. An answer given inside EquipGameItems still finds the
    // handle through the local variable above, so done then runs before this function returns.
    handle->request = gameManager.EquipGameItems(mode, powerUp, [weak] {
        if (auto living = weak.lock()) living->Complete();
    });
    return handle;
}

void AttachMatchMenus(GameController& controller) { MatchMenus::AttachToController(controller); }

// Empties these tables so that their hooks no longer lead to the controller. The MatchMenus object
// itself stays.
void UninstallMatchMenus() {
    MatchMenuServices::Get() = {};
    LobbyMenuServices::Get() = {};
    StartLobbyServices::Get() = {};
    LobbyInviteServices::Get() = {};
    LobbyInviteConfirmServices::Get() = {};
    InboxLobbyInviteServices::Get() = {};
    PlayWithFriendsServices::Get() = {};
}

}  // namespace brenmoor
