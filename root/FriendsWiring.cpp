/*
 * Builds the friends, messenger and leaderboard parts of the main controller and connects the
 * friends screens to it. The presence of the offline fake messenger selects both the client and
 * whether a local server is started, so the two choices agree as long as it does not change
 * between the calls. The client is made first, and the server start then needs the messenger that
 * it serves. The screens hold functions instead of pointers: these look up
 * MainController::instance on each call, so they follow a restart and return null when there is no
 * controller.
 */
#include "root/FriendsWiring.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>
#include <string>
#include <utility>

#include "backend/SocialNodeCache.h"
#include "backend/services/IUserService.h"
#include "core/app/FrameTimer.h"
#include "data/items/BrenmoorLocalUser.h"
#include "core/time/IGameDateTime.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "meta/FriendsLeaderboardController.h"
#include "meta/GlobalLeaderboardController.h"
#include "meta/RegionalLeaderboardController.h"
#include "net/realtime/Messenger.h"
#include "net/realtime/MessengerClient.h"
#include "net/realtime/OfflineMessengerClient.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "menus/friends/FriendsMenu.h"
#include "menus/friends/FriendsServices.h"
#include "menus/friends/JoinFriend.h"
#include "root/MainController.h"
#include "social/Presence.h"
#include "ui/menus/MenuGameActions.h"
#include "social/FriendsManager.h"
#include "social/GuildManager.h"

namespace brenmoor {
namespace {
// The one test behind both CreateMessengerClient and StartOfflineMessengerServer. The fake
// messenger therefore has to exist before either is called, or the network client is chosen and no
// server starts.
bool UsesOfflineMessengerServer(const MainController& mc) { return mc.offlineFakeMessenger != nullptr; }
}  // namespace

// Forwards every call, each one drawing from its own generator.
class SeparateRandomUserService final : public IUserService {
public:
    // Holds a reference only: the wrapped service must live longer than this wrapper.
    explicit SeparateRandomUserService(IUserService& inner) : inner_(inner) {}
    const std::string& registeredName() const override { return inner_.registeredName(); }
    const std::string& baseUrl() const override { return inner_.baseUrl(); }
    std::shared_ptr<IRequest> GetFriends(std::function<void(FriendsResultNode*)> callback) override {
        // The scope puts this wrapper's generator in place until the method returns, which covers
        // the inner call made in the return statement. An answer that arrives later runs outside
        // the scope and draws from whatever source is current then. The other scoped methods work
        // the same way.
        engine::ScopedRandomSource scope(random_);
        return inner_.GetFriends(std::move(callback));
    }
    void GetOrCreateUser(const std::string& analyticsId, UserCallback callback) override {
        engine::ScopedRandomSource scope(random_);
        inner_.GetOrCreateUser(analyticsId, std::move(callback));
    }
    void GetSocials(const std::vector<std::string>& userIds, SocialsCallback callback) override {
        engine::ScopedRandomSource scope(random_);
        inner_.GetSocials(userIds, std::move(callback));
    }
    std::shared_ptr<IRequest> FindSocialByFriendCode(const std::string& friendCode,
                                                     std::function<void(SocialsResultNode*)> callback) override {
        engine::ScopedRandomSource scope(random_);
        return inner_.FindSocialByFriendCode(friendCode, std::move(callback));
    }
    void SendFriendInvite(const std::string& userId) override {
        engine::ScopedRandomSource scope(random_);
        inner_.SendFriendInvite(userId);
    }
    void RejectFriendInvite(const std::string& messageId) override {
        engine::ScopedRandomSource scope(random_);
        inner_.RejectFriendInvite(messageId);
    }
    void AcceptFriendInvite(const std::string& messageId, std::function<void(ServerResultNode*)> callback) override {
        engine::ScopedRandomSource scope(random_);
        inner_.AcceptFriendInvite(messageId, std::move(callback));
    }
    void RemoveFriend(const std::string& userId) override {
        engine::ScopedRandomSource scope(random_);
        inner_.RemoveFriend(userId);
    }
    void AddFriendsWithFacebook(const std::vector<std::string>& facebookIds, const std::string& facebookToken,
                                std::function<void(FacebookFriendsResultNode*)> callback) override {
        engine::ScopedRandomSource scope(random_);
        inner_.AddFriendsWithFacebook(facebookIds, facebookToken, std::move(callback));
    }
    std::shared_ptr<IRequest> GetBasicSocials(const std::vector<std::string>& userIds,
                                              std::function<void(SocialProfilesResultNode*)> callback) override {
        engine::ScopedRandomSource scope(random_);
        return inner_.GetBasicSocials(userIds, std::move(callback));
    }
    void ShowServerErrorReloadMenu(const std::string& endpointName, const ServerResultNode* result) override {
        // Passed straight on without switching generators, like the two getters at the top.
        inner_.ShowServerErrorReloadMenu(endpointName, result);
    }

private:
    IUserService& inner_;
    // One generator serves all the scoped calls, so a draw depends on the friend calls made before
    // it. The fixed seed makes the same sequence of calls draw the same values in each run.
    engine::SeededRandom random_{1u};
};

// Must run after the user services are set up. With no service, or without the offline one, the
// service is returned unwrapped.
IUserService* CreateFriendsUserService(MainController& mc) {
    IUserService* service = mc.GetUserService();
    if (service == nullptr || mc.offlineUserService == nullptr) return service;
    // The main controller owns the wrapper and the caller gets a plain pointer. A second call
    // replaces the wrapper, which leaves pointers from the first call dangling.
    mc.friendsUserService = std::make_unique<SeparateRandomUserService>(*service);
    return mc.friendsUserService.get();
}

std::unique_ptr<IMessengerClient> CreateMessengerClient(MainController& mc) {
    if (UsesOfflineMessengerServer(mc)) return std::make_unique<OfflineMessengerClient>(mc.frameTimer, 0);
    return MessengerClient::Create(mc.frameTimer, false, Messenger::kTickrate, Messenger::kNetcodeKeepAlive, 0);
}

// Does nothing without the offline server or before the messenger exists, so it has to come after
// both are created.
void StartOfflineMessengerServer(MainController& mc, std::string applicationVersion) {
    if (!UsesOfflineMessengerServer(mc) || mc.messenger == nullptr) return;
    OfflineFakeMessengerHost host;
    // The local user and the guild are looked up through the controller each time the server asks,
    // so a later login or guild change is seen. The controller must outlive the server for that
    // reason. The clock and the friends manager, by contrast, are taken as they are at this call.
    host.localUser = [&mc] { return mc.localUser.get(); };
    // The player's guild as the guild manager holds it (its gift messages name it).
    host.guildId = [&mc]() -> std::optional<std::string> {
        const guilds::IGuild* guild = mc.guildManager ? mc.guildManager->guild() : nullptr;
        // No value stands both for having no guild and for a guild whose own id is not set.
        return guild != nullptr ? guild->id() : std::nullopt;
    };
    host.applicationVersion = std::move(applicationVersion);
    host.gameDateTime = mc.gameDateTime;
    // Its presence inventions keep off the shared random stream that seeded runs replay.
    host.presenceSeed = 1u;
    mc.offlineFakeMessenger->Initialize(std::move(host), mc.friendsManager.get(), mc.messenger.get());
}

// Call this once the friends manager, card seasons and challenge service are in place, as their
// pointers are read here. A null friends manager gives the friends leaderboard no friend list
// instead of failing.
void CreateLeaderboardControllers(MainController& mc) {
    IFriendsData* friends = mc.friendsManager ? &mc.friendsManager->friends() : nullptr;
    mc.globalLeaderboardController =
        std::make_unique<GlobalLeaderboardController>(mc, mc.cardSeasonManager.get(), mc.challengeService.get());
    mc.regionalLeaderboardController =
        std::make_unique<RegionalLeaderboardController>(mc, mc.cardSeasonManager.get(), mc.challengeService.get());
    mc.friendsLeaderboardController = std::make_unique<FriendsLeaderboardController>(
        mc, mc.cardSeasonManager.get(), mc.challengeService.get(), friends);
    // All three controllers share one clock, so they agree on the current time. Without a clock,
    // their utcNow stays as constructed.
    if (IGameDateTime* clock = mc.gameDateTime) {
        auto now = [clock] { return clock->NowUtc(); };
        mc.globalLeaderboardController->utcNow = now;
        mc.regionalLeaderboardController->utcNow = now;
        mc.friendsLeaderboardController->utcNow = now;
    }
}

// Templates need a running engine, so they are skipped without one; the hooks below are set either
// way.
void InstallFriendRowWidgets() {
    if (engine::Engine::HasCurrent()) {
        RegisterPresenceTemplate();
        RegisterJoinFriendTemplates();
        RegisterFriendsTemplates();
    }
    auto presenceManager = []() -> PresenceManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->presenceManager.get() : nullptr;
    };
    Presence::presenceManagerSource() = presenceManager;
    JoinFriendServices& join = JoinFriendServices::Get();
    join.presenceManager = presenceManager;
    join.friendsManager = []() -> FriendsManager* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->friendsManager.get() : nullptr;
    };
    FriendsServices& screens = FriendsServices::Get();
    // Copied from the join services, so the assignment to join.friendsManager has to come before
    // this line.
    screens.friendsManager = join.friendsManager;
    screens.socialNodeCache = []() -> SocialNodeCache* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->socialNodeCache.get() : nullptr;
    };
    screens.frameTimer = []() -> FrameTimer* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->frameTimer : nullptr;
    };
    screens.localUser = []() -> BrenmoorLocalUser* {
        MainController* mc = MainController::instance;
        return mc != nullptr ? mc->localUser.get() : nullptr;
    };
    // The friend-code lookups go the way the friends manager's calls go.
    screens.userService = []() -> IUserService* {
        MainController* mc = MainController::instance;
        if (mc == nullptr) return nullptr;
        // Offline this gives the wrapper made by CreateFriendsUserService. Otherwise no wrapper
        // exists and the plain service is used.
        return mc->friendsUserService != nullptr ? mc->friendsUserService.get() : mc->GetUserService();
    };
    ShowJoinFriendConnectionErrorMenuGameAction::SetMenuOpener(
        [](JoinFriendError error, const std::string& friendUserId, MenuBase* prevMenu) -> MenuBase* {
            // The action expects a MenuBase, which is a separate component on the same game
            // object, so it is fetched from there. If the menu could not be created, null is
            // returned.
            JoinFriendConnectionErrorMenu* menu = JoinFriendConnectionErrorMenu::Create(error, friendUserId, prevMenu);
            return menu != nullptr ? menu->gameObject().GetComponent<MenuBase>() : nullptr;
        });
}

}  // namespace brenmoor
