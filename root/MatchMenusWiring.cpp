#include "root/MatchMenusWiring.h"

#include <memory>

#include "data/items/BrenmoorLocalUser.h"
#include "data/items/BrenmoorRequirementContext.h"
#include "engine/reflection/EnumInfo.h"
#include "match/GameManager.h"
#include "menus/ErrorMenus.h"
#include "menus/lobby/LobbyInviteMenu.h"
#include "menus/lobby/LobbyMenu.h"
#include "menus/lobby/StartLobbyMenu.h"
#include "net/realtime/Lobby.h"
#include "social/GuestManager.h"
#include "backend/services/IUserService.h"
#include "menus/match/MatchMenuServices.h"
#include "menus/match/MatchMenus.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "meta/AchievementNotificationManager.h"
#include "meta/matchend/MatchRewardsService.h"
#include "root/AppLauncher.h"
#include "root/MainController.h"
#include "services/analytics/AnalyticsUtils.h"
#include "social/FriendsManager.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace {
// The party lobby's guest profiles through the user service.
class UserServiceGuestProfiles final : public IGuestProfileService {
public:
    explicit UserServiceGuestProfiles(MainController& mc) : mc_(&mc) {}
    void GetSocials(const std::vector<std::string>& userIds, std::function<void(const Socials&)> callback) override {
        IUserService* service = mc_->GetUserService();
        if (service == nullptr) {
            if (callback) callback({});
            return;
        }
        service->GetSocials(userIds, [callback](SocialsResultNode& result) {
            Socials socials;
            if (!result.HasError() && result.socials) {
                for (auto& social : *result.socials)
                    if (social) socials.push_back(std::shared_ptr<SocialNode>(std::move(social)));
            }
            if (callback) callback(socials);
        });
    }

private:
    MainController* mc_;
};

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
    services.showConnectionErrorMenu = [&mc](const std::string& message, AnalyticsErrorMessage reason, Game*) {
        AnalyticsUtils::SendConnectionErrorAnalyticsEvent(std::string(engine::EnumName(reason)));
        if (mc.gameManager) mc.gameManager->TryDestroyGame();
        mc.GoToMainMenu([message] { ConnectionErrorMenu::Create(message, MenuBase::topMenu(), std::string()); });
    };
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
        return mc.friendsManager ? mc.friendsManager->friends().userIds : std::vector<std::string>();
    };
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

    RegisterStartLobbyMenus();
    static std::unique_ptr<UserServiceGuestProfiles> profileSource;
    profileSource = std::make_unique<UserServiceGuestProfiles>(mc);
    UserServiceGuestProfiles* profiles = profileSource.get();
    StartLobbyServices& start = StartLobbyServices::Get();
    start = {};
    start.matchmaker = mc.matchmakerService.get();
    start.loadingScreen = &mc;
    start.makeLobby = [&mc, profiles] {
        auto made = std::make_unique<Lobby>(mc.realTimeServiceManager.get(), mc.frameTimer);
        std::unique_ptr<GuestManager> guests;
        if (mc.localUser) guests = std::make_unique<GuestManager>(made.get(), profiles, nullptr, *mc.localUser);
        return std::make_pair(std::move(made), std::move(guests));
    };
    start.equip = [&mc](GameMode mode, const PowerUpDescription* powerUp,
                        std::function<void()> done) -> std::shared_ptr<IRequest> {
        if (!mc.gameManager) {
            if (done) done();
            return nullptr;
        }
        // The game manager's equip call hands back no cancellable request.
        (void)mc.gameManager->EquipGameItems(mode, powerUp, std::move(done));
        return nullptr;
    };
    start.selectPowerUp = [](GameMode mode,
                             std::function<void(const PowerUpDescription*)> chosen) -> engine::Component* {
        PowerupSelectionMenu* menu = PowerupSelectionMenu::TryCreate(mode);
        if (menu == nullptr) {
            chosen(nullptr);
            return nullptr;
        }
        menu->callback = std::move(chosen);
        return menu;
    };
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

void AttachMatchMenus(GameController& controller) { MatchMenus::AttachToController(controller); }

void UninstallMatchMenus() {
    MatchMenuServices::Get() = {};
    LobbyMenuServices::Get() = {};
    StartLobbyServices::Get() = {};
    LobbyInviteServices::Get() = {};
}

}  // namespace brenmoor
