#include "root/FriendsWiring.h"

#include <optional>
#include <string>
#include <utility>

#include "core/time/IGameDateTime.h"
#include "meta/FriendsLeaderboardController.h"
#include "meta/GlobalLeaderboardController.h"
#include "meta/RegionalLeaderboardController.h"
#include "net/realtime/Messenger.h"
#include "net/realtime/MessengerClient.h"
#include "net/realtime/OfflineMessengerClient.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "root/MainController.h"
#include "social/FriendsManager.h"

namespace brenmoor {
namespace {
bool offlineMessengerServerEnabled = false;

bool UsesOfflineMessengerServer(const MainController& mc) {
    return offlineMessengerServerEnabled && mc.offlineFakeMessenger != nullptr;
}
}  // namespace

void SetOfflineMessengerServerEnabled(bool enabled) { offlineMessengerServerEnabled = enabled; }

bool IsOfflineMessengerServerEnabled() { return offlineMessengerServerEnabled; }

std::unique_ptr<IMessengerClient> CreateMessengerClient(MainController& mc) {
    if (UsesOfflineMessengerServer(mc)) return std::make_unique<OfflineMessengerClient>(mc.frameTimer, 0);
    return MessengerClient::Create(mc.frameTimer, false, Messenger::kTickrate, Messenger::kNetcodeKeepAlive, 0);
}

void StartOfflineMessengerServer(MainController& mc, std::string applicationVersion) {
    if (!UsesOfflineMessengerServer(mc) || mc.messenger == nullptr) return;
    OfflineFakeMessengerHost host;
    host.localUser = [&mc] { return mc.localUser.get(); };
    host.guildId = [] { return std::optional<std::string>(); };
    host.applicationVersion = std::move(applicationVersion);
    host.gameDateTime = mc.gameDateTime;
    mc.offlineFakeMessenger->Initialize(std::move(host), mc.friendsManager.get(), mc.messenger.get());
}

void CreateLeaderboardControllers(MainController& mc) {
    IFriendsData* friends = mc.friendsManager ? &mc.friendsManager->friends() : nullptr;
    mc.globalLeaderboardController =
        std::make_unique<GlobalLeaderboardController>(mc, mc.cardSeasonManager.get(), mc.challengeService.get());
    mc.regionalLeaderboardController =
        std::make_unique<RegionalLeaderboardController>(mc, mc.cardSeasonManager.get(), mc.challengeService.get());
    mc.friendsLeaderboardController = std::make_unique<FriendsLeaderboardController>(
        mc, mc.cardSeasonManager.get(), mc.challengeService.get(), friends);
    if (IGameDateTime* clock = mc.gameDateTime) {
        auto now = [clock] { return clock->NowUtc(); };
        mc.globalLeaderboardController->utcNow = now;
        mc.regionalLeaderboardController->utcNow = now;
        mc.friendsLeaderboardController->utcNow = now;
    }
}

}  // namespace brenmoor
