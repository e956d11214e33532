// Friends and leaderboards through the root on the offline backend: the friend list loads
// after start-up with no network, a friend who accepts an invite arrives as the device's own
// messenger server's add-friend payload (that server asked to answer the messenger), and a
// leaderboard board comes through the root.
#include <memory>
#include <string>

#include "StartupFixture.h"
#include "backend/requests/ConnectionValidator.h"
#include "backend/requests/WebService.h"
#include "engine/http/HttpClient.h"
#include "meta/FriendsLeaderboardController.h"
#include "meta/GlobalLeaderboardController.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "root/FriendsWiring.h"

namespace brenmoor::testing {
namespace friends_startup_test {

// Counts what would leave the device; answers nothing.
class OfflineOnlyHttpClient final : public engine::IHttpClient {
public:
    std::uint64_t Send(engine::HttpRequest, engine::HttpCompletion) override { return ++sent; }
    void Cancel(std::uint64_t) override {}
    std::uint64_t sent = 0;
};

struct OfflineFriends : Startup {
    OfflineFriends() {
        BackendStandIn::Set(nullptr);
        WebService::SetHttpClient(http);
        ConnectionValidator::SetHttpClient(http);
    }
    ~OfflineFriends() override {
        WebService::SetHttpClient(nullptr);
        ConnectionValidator::SetHttpClient(nullptr);
    }
    std::shared_ptr<OfflineOnlyHttpClient> http = std::make_shared<OfflineOnlyHttpClient>();
};

TEST_F(OfflineFriends, TheListLoadsWithNoNetworkAndAnAcceptedInviteArrivesFromTheLocalMessengerServer) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    FriendsManager& friends = *mc->friendsManager;
    ASSERT_TRUE(RunUntil([&] { return friends.friendsLoaded(); }, 300));
    EXPECT_EQ(friends.friendsModel().localUserId, mc->localUser->userId);
    EXPECT_TRUE(mc->offlineFakeMessenger->isRunning());
    ASSERT_TRUE(RunUntil([&] { return mc->messenger->IsConnected(); }, 300));

    int added = 0;
    auto subscription = friends.FriendAddedEvent().Subscribe([&](const std::string&) { ++added; });
    friends.SendFriendInvite("24680", InviteFriendSource::Code);
    // The made-up player accepts within seconds; the acceptance comes as a messenger payload.
    ASSERT_TRUE(RunUntil([&] { return friends.friends().IsFriend("24680"); }, 30 * 20));
    EXPECT_EQ(added, 1);
    EXPECT_EQ(http->sent, 0u) << "nothing left the device";
}

TEST_F(OfflineFriends, ALeaderboardBoardComesThroughTheRoot) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    ASSERT_NE(mc->friendsLeaderboardController, nullptr);
    bool answered = false;
    size_t entries = 0;
    bool hasPlayer = false;
    mc->globalLeaderboardController->GetSeasonLeaderboard([&](const SocialLeaderboardResultNode* board) {
        if (board == nullptr) return;
        answered = true;
        entries = board->scores ? board->scores->size() : 0;
        if (board->scores)
            for (const auto& entry : *board->scores) hasPlayer |= entry->GetUserId() == mc->localUser->userId;
    });
    ASSERT_TRUE(RunUntil([&] { return answered; }, 300));
    EXPECT_GT(entries, 1u);
    EXPECT_TRUE(hasPlayer);
    EXPECT_EQ(mc->globalLeaderboardController->localUser(), mc->localUser.get());
    EXPECT_EQ(http->sent, 0u);
}

}  // namespace friends_startup_test
}  // namespace brenmoor::testing
