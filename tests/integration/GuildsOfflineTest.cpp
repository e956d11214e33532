// Guilds through the root on the offline backend: the guild manager creates, leaves and joins
// a guild on the device's guild service, keeps the device's messenger subscribed to the own
// guild's channel, applies a member change that the device's messenger server pushes, and the
// offline save holds what the manager holds.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "StartupFixture.h"
#include "backend/requests/ConnectionValidator.h"
#include "backend/requests/WebService.h"
#include "data/items/AccountItems.h"
#include "engine/http/HttpClient.h"
#include "offline/backend/OfflineGuildService.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "root/FriendsWiring.h"
#include "social/GuildManager.h"

namespace brenmoor::testing {
namespace guilds_offline_test {

class OfflineOnlyHttpClient final : public engine::IHttpClient {
public:
    std::uint64_t Send(engine::HttpRequest, engine::HttpCompletion) override { return ++sent; }
    void Cancel(std::uint64_t) override {}
    std::uint64_t sent = 0;
};

struct OfflineGuilds : Startup {
    OfflineGuilds() {
        BackendStandIn::Set(nullptr);
        WebService::SetHttpClient(http);
        ConnectionValidator::SetHttpClient(http);
    }
    ~OfflineGuilds() override {
        WebService::SetHttpClient(nullptr);
        ConnectionValidator::SetHttpClient(nullptr);
    }
    std::string SaveText() const {
        std::ifstream in(dataDir / "json_save");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::shared_ptr<OfflineOnlyHttpClient> http = std::make_shared<OfflineOnlyHttpClient>();
};

TEST_F(OfflineGuilds, CreateLeaveAndJoinRunOnTheDeviceAndTheSaveAgrees) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    GuildManager& guilds = *mc->guildManager;
    auto* device = dynamic_cast<OfflineGuildService*>(mc->guildService.get());
    ASSERT_NE(device, nullptr);
    ASSERT_EQ(guilds.localUser(), mc->localUser.get());
    ASSERT_TRUE(RunUntil([&] { return mc->messenger->IsConnected(); }, 300));

    // Create: the user owns the new guild, the channel is subscribed, the save holds it.
    guilds::Guild settings;
    settings.name("Night Owls");
    settings.joinPolicy(JoinPolicy::Public);
    int answered = 0;
    bool created = false;
    guilds.CreateGuild(settings, [&](const IOwnDetailGuildResultNode* result) {
        ++answered;
        created = IsGuildSuccess(result);
    });
    ASSERT_TRUE(RunUntil([&] { return answered == 1; }, 100));
    ASSERT_TRUE(created);
    ASSERT_NE(guilds.guild(), nullptr);
    const std::string guildId = guilds.guild()->id().value_or("");
    EXPECT_EQ(guilds.localUserRole(), Role::Owner);
    EXPECT_EQ(guilds.guild()->channel(), BaseOfflineGuildService::OWN_GUILD_CHANNEL);
    EXPECT_TRUE(guilds.ownGuildSubscriptionTime().has_value());
    ASSERT_NE(guilds.guildItem(), nullptr);
    EXPECT_TRUE(guilds.guildItem()->createdGuild);
    ASSERT_NE(device->ownGuildNode(), nullptr);
    EXPECT_EQ(device->ownGuildNode()->id, guildId);
    EXPECT_EQ(device->ownGuildNode()->ownerUserId, mc->localUser->userId);
    EXPECT_NE(SaveText().find(guildId), std::string::npos);

    // The device's messenger server pushes an accepted application: a new member arrives.
    ASSERT_NE(mc->offlineFakeMessenger->CreateAcceptGuildApplicationMessage(mc->localUser->userId, "NewMember"),
              nullptr);
    ASSERT_TRUE(RunUntil([&] { return guilds.guild()->GetRole("NewMember").has_value(); }, 100));

    // Leave: the guild is gone here and in the save, and the channel is left.
    bool left = false;
    guilds.LeaveGuild([&](const IBaseGuildResultNode* result) { left = IsGuildSuccess(result); });
    ASSERT_TRUE(RunUntil([&] { return left; }, 100));
    EXPECT_EQ(guilds.guild(), nullptr);
    EXPECT_FALSE(guilds.ownGuildSubscriptionTime().has_value());
    EXPECT_EQ(device->ownGuildNode(), nullptr);
    EXPECT_EQ(SaveText().find(guildId), std::string::npos);

    // Join another: a member of it, subscribed again, and the save holds the new guild.
    int joinedClub = 0;
    auto club = guilds.JoinClubEvent.Subscribe([&] { ++joinedClub; });
    bool joined = false;
    guilds.JoinGuild("GuildFromSearch", false,
                     [&](const IOwnDetailGuildResultNode* result) { joined = IsGuildSuccess(result); });
    ASSERT_TRUE(RunUntil([&] { return joined; }, 100));
    EXPECT_EQ(guilds.guild()->id(), "GuildFromSearch");
    EXPECT_EQ(guilds.localUserRole(), Role::Member);
    EXPECT_EQ(joinedClub, 1);
    EXPECT_TRUE(guilds.ownGuildSubscriptionTime().has_value());
    ASSERT_NE(device->ownGuildNode(), nullptr);
    EXPECT_EQ(device->ownGuildNode()->id, "GuildFromSearch");
    EXPECT_NE(SaveText().find("GuildFromSearch"), std::string::npos);
    EXPECT_EQ(http->sent, 0u) << "nothing left the device";
}

}  // namespace guilds_offline_test
}  // namespace brenmoor::testing
