// The messenger's presence, guild-notice and guild-gift consumers through the root on the
// offline backend, fed by the device's messenger server: a friend and a guild member are
// followed and counted online, an accepted application becomes a join notice in the guild chat,
// and a shared gift arrives and is claimed for its coins.
#include <memory>
#include <string>

#include "StartupFixture.h"
#include "backend/requests/ConnectionValidator.h"
#include "backend/requests/WebService.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "engine/http/HttpClient.h"
#include "net/protocol/MessengerPayloads.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "root/FriendsWiring.h"
#include "social/ChatManager.h"
#include "social/FriendsManager.h"
#include "social/GuildGiftManager.h"
#include "social/GuildManager.h"
#include "social/PresenceManager.h"

namespace brenmoor::testing {
namespace guild_messenger_consumers_offline_test {

// Runs the messenger's presence, chat-notice and gift consumers on the launched game, with
// messages created on the device's fake messenger and no real network. The fixture installs an
// HTTP client that only counts, and StartInAGuild brings the game to a connected messenger and an
// owned guild, which each test calls first. The tests then create a message, run frames until a
// manager shows its effect, and check the manager's state. Effects are polled for because creating
// a message does not promise that it has been consumed yet.
class OfflineOnlyHttpClient final : public engine::IHttpClient {
public:
    // The completion is dropped, so a request sent here gets no answer; the count is what the
    // tests compare with zero.
    std::uint64_t Send(engine::HttpRequest, engine::HttpCompletion) override { return ++sent; }
    void Cancel(std::uint64_t) override {}
    std::uint64_t sent = 0;
};

struct OfflineGuildMessengerConsumers : Startup {
    OfflineGuildMessengerConsumers() {
        BackendStandIn::Set(nullptr);
        WebService::SetHttpClient(http);
        ConnectionValidator::SetHttpClient(http);
    }
    ~OfflineGuildMessengerConsumers() override {
        // The client was set through static setters that reach beyond this fixture, so both are
        // set back to null.
        WebService::SetHttpClient(nullptr);
        ConnectionValidator::SetHttpClient(nullptr);
    }
    // Launched, at the main menu, connected and owning a new guild.
    void StartInAGuild() {
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
        mc = MainController::instance;
        // The messenger is connected before the guild is created, since every test goes on to feed
        // it guild or friend messages.
        ASSERT_TRUE(RunUntil([&] { return mc->messenger->IsConnected(); }, 300));
        guilds::Guild settings;
        settings.name("Night Owls");
        settings.joinPolicy(JoinPolicy::Public);
        bool created = false;
        // A refused creation leaves the flag false, so the wait below fails just as it does when
        // no answer comes.
        mc->guildManager->CreateGuild(settings,
                                      [&](const IOwnDetailGuildResultNode* result) { created = IsGuildSuccess(result); });
        ASSERT_TRUE(RunUntil([&] { return created; }, 100));
        ASSERT_NE(mc->guildManager->guild(), nullptr);
    }
    // Sends the presence change as if from the given user. It checks only that the message was
    // made; callers wait for IsOnline.
    void Online(const std::string& userId) {
        PresenceChangeMessagePayload online;
        online.state = PresenceState::Online;
        ASSERT_NE(mc->offlineFakeMessenger->CreateMessage(online, userId), nullptr);
    }
    // Default member initialisers run before the constructor's body, so the client already exists
    // when the body hands it over.
    std::shared_ptr<OfflineOnlyHttpClient> http = std::make_shared<OfflineOnlyHttpClient>();
    // Null until StartInAGuild has reached the main menu; the fixture does not own it.
    MainController* mc = nullptr;
};

TEST_F(OfflineGuildMessengerConsumers, AFriendAndAMemberAreFollowedAndCountedOnline) {
    StartInAGuild();
    PresenceManager& presence = *mc->presenceManager;
    int updates = 0;
    auto updated = presence.UpdatedEvent.Subscribe([&] { ++updates; });

    ASSERT_NE(mc->offlineFakeMessenger->CreateAddFriendMessage("Pal"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return mc->friendsManager->friends().IsFriend("Pal"); }, 100));
    ASSERT_NE(mc->offlineFakeMessenger->CreateAcceptGuildApplicationMessage(mc->localUser->userId, "NewMember"),
              nullptr);
    ASSERT_TRUE(RunUntil([&] { return mc->guildManager->guild()->GetRole("NewMember").has_value(); }, 100));
    EXPECT_EQ(presence.presences().count("Pal"), 1u) << "followed as a friend";
    EXPECT_EQ(presence.presences().count("NewMember"), 1u) << "followed as a member";
    EXPECT_EQ(presence.presences().count(mc->localUser->userId), 0u) << "never the player";

    Online("Pal");
    Online("NewMember");
    ASSERT_TRUE(RunUntil([&] { return presence.IsOnline("Pal") && presence.IsOnline("NewMember"); }, 100));
    EXPECT_GE(updates, 2);
    // The expected 3 is not one for each id put online: only Pal and NewMember were, and Stranger
    // sent nothing.
    EXPECT_EQ(presence.GetOnlineCount({"Pal", "NewMember", "Stranger"}), 3);
    EXPECT_EQ(http->sent, 0u) << "nothing left the device";
}

TEST_F(OfflineGuildMessengerConsumers, AnAcceptedApplicationBecomesAJoinNotice) {
    StartInAGuild();
    ChatManager& chat = *mc->chatManager;
    ASSERT_NE(mc->offlineFakeMessenger->CreateAcceptGuildApplicationMessage(mc->localUser->userId, "NewMember"),
              nullptr);
    // Points into the chat's own list, so it is read before LeaveGuild, which empties that list.
    const IGuildNotificationChatMessage* notice = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Each try scans the whole chat and skips lines of other kinds; with several notices
            // the last one is kept.
            for (const auto& line : chat.chatMessages())
                if (auto* n = dynamic_cast<const IGuildNotificationChatMessage*>(line.get())) notice = n;
            return notice != nullptr;
        },
        100));
    EXPECT_EQ(notice->type(), ChatMessageType::GuildJoin);
    EXPECT_EQ(notice->senderUserId(), "NewMember") << "the new member, not the one who accepted";

    bool left = false;
    mc->guildManager->LeaveGuild([&](const IBaseGuildResultNode* result) { left = IsGuildSuccess(result); });
    ASSERT_TRUE(RunUntil([&] { return left; }, 100));
    EXPECT_TRUE(chat.chatMessages().empty()) << "leaving empties the guild chat";
}

TEST_F(OfflineGuildMessengerConsumers, ASharedGiftArrivesAndIsClaimedForItsCoins) {
    StartInAGuild();
    GuildGiftManager& gifts = *mc->guildGiftManager;
    // Takes a gift description that is not of the purchasable subclass, which the base type alone
    // would also match.
    const auto* gift = DescriptionDatabase::instance().FindDescription<GuildGiftDescription>(
        [](const GuildGiftDescription& candidate) { return dynamic_cast<const GuildPurchasableGiftDescription*>(&candidate) == nullptr; });
    ASSERT_NE(gift, nullptr) << "the shipped gift";
    const OfflineMessage* message = mc->offlineFakeMessenger->CreateGuildGiftMessage("Pal", *gift, "for you");
    ASSERT_NE(message, nullptr);
    // The id is copied because it keys the received gifts through all the later frames.
    const std::string id = message->messageId;
    ASSERT_TRUE(RunUntil([&] { return gifts.receivedGifts().count(id) == 1; }, 100));
    EXPECT_EQ(gifts.receivedGifts().at(id)->message(), "for you");
    EXPECT_EQ(gifts.receivedGifts().at(id)->senderUserId(), "Pal");

    const ItemDescription* coins = DescriptionDatabase::instance().FindDescription<ItemDescription>(10031);
    ASSERT_NE(coins, nullptr);
    const int before = mc->localUser->GetItemCount(*coins, false);
    // -1 means no answer yet. An answer with no rewards gives 0, which ends the wait and fails the
    // count check instead of timing out.
    int claimed = -1;
    gifts.TryClaimGift(*mc->guildManager->guild(), id,
                       [&](const IGuildGiftManager::Rewards& rewards) { claimed = static_cast<int>(rewards.size()); });
    ASSERT_TRUE(RunUntil([&] { return claimed >= 0; }, 100));
    EXPECT_EQ(claimed, 1);
    // A claimed gift stays in the map, marked as claimed; at() would throw if it had been removed.
    EXPECT_TRUE(gifts.receivedGifts().at(id)->claimed());
    // Compared with the count taken before the claim, so the starting balance does not matter: 200
    // coins before must become 250.
    EXPECT_EQ(mc->localUser->GetItemCount(*coins, false), before + 50);
    EXPECT_EQ(http->sent, 0u) << "nothing left the device";
}

}  // namespace guild_messenger_consumers_offline_test
}  // namespace brenmoor::testing
