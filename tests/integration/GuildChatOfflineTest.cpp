// The guild chat through the root on the offline backend: a line the player sends comes back
// from the device's messenger server to the chat manager, masked by the shipped word filter,
// and the guild gift and guild presence services answer with no network.
#include <memory>
#include <string>

#include "StartupFixture.h"
#include "backend/requests/ConnectionValidator.h"
#include "backend/requests/WebService.h"
#include "backend/services/IGuildGiftService.h"
#include "backend/services/IGuildPresenceService.h"
#include "engine/http/HttpClient.h"
#include "net/protocol/MessengerPayloads.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "root/FriendsWiring.h"
#include "social/ChatManager.h"

namespace brenmoor::testing {
namespace guild_chat_offline_test {

// Counts what would leave the device; answers nothing.
class OfflineOnlyHttpClient final : public engine::IHttpClient {
public:
    // The returned id is the running count, so the first request gets 1. The completion is dropped
    // uncalled, so code waiting on a reply through this client would wait forever.
    std::uint64_t Send(engine::HttpRequest, engine::HttpCompletion) override { return ++sent; }
    void Cancel(std::uint64_t) override {}
    std::uint64_t sent = 0;
};

// Both tests start from this fixture, which routes the two static HTTP users through one counting
// client, so a single count covers both.
struct OfflineGuildChat : Startup {
    OfflineGuildChat() {
        BackendStandIn::Set(nullptr);
        WebService::SetHttpClient(http);
        ConnectionValidator::SetHttpClient(http);
    }
    ~OfflineGuildChat() override {
        // The client setters are static, so they are cleared to keep this fixture's client from
        // carrying over into the next test.
        WebService::SetHttpClient(nullptr);
        ConnectionValidator::SetHttpClient(nullptr);
    }
    std::shared_ptr<OfflineOnlyHttpClient> http = std::make_shared<OfflineOnlyHttpClient>();
};

TEST_F(OfflineGuildChat, ASentLineComesBackMaskedThroughTheDevicesMessenger) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    ChatManager& chat = *mc->chatManager;
    ASSERT_NE(chat.profanityFilterDescription(), nullptr) << "the shipped word filter";
    ASSERT_TRUE(RunUntil([&] { return chat.isConnected(); }, 300));

    std::vector<std::string> received;
    // The handler writes to received by reference, and the cast skips chat entries that are not
    // text lines.
    auto subscription = chat.ChatMessageReceivedEvent.Subscribe([&](const IChatManager::MessagePtr& line) {
        if (const auto* text = dynamic_cast<const TextChatMessage*>(line.get())) received.push_back(text->content());
    });
    EXPECT_TRUE(chat.SendMessage("guild:G1", "well shit happens"));
    // A topic of 62 characters is refused at the call, so the single stored line expected below is
    // the first one.
    EXPECT_FALSE(chat.SendMessage(std::string(62, 'g'), "too long a topic"));
    ASSERT_TRUE(RunUntil([&] { return !received.empty(); }, 300));
    EXPECT_EQ(received, (std::vector<std::string>{"well **** happens"}));
    // A fatal check, because the next line indexes the first element.
    ASSERT_EQ(chat.chatMessages().size(), 1u);
    EXPECT_EQ(chat.chatMessages()[0]->senderUserId(), mc->localUser->userId);
    EXPECT_TRUE(chat.lastReceivedMessageTime().has_value());
    EXPECT_EQ(http->sent, 0u) << "nothing left the device";
}

TEST_F(OfflineGuildChat, TheGiftAndPresenceServicesAnswerWithNoNetwork) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController* mc = MainController::instance;
    IGuildGiftService* gifts = mc->GetGuildGiftService();
    IGuildPresenceService* presences = mc->GetGuildPresenceService();
    ASSERT_NE(gifts, nullptr);
    ASSERT_NE(presences, nullptr);

    GuildGiftMessagePayload gift;
    gift.giftId = 1;
    const OfflineMessage* message = mc->offlineFakeMessenger->CreateMessage(gift, std::string("friend"));
    ASSERT_NE(message, nullptr);
    gifts->CreateGuildIapGift("t-1", "thanks");
    // "none" means the callback has not run, "null" a missing result, and an empty string a result
    // without an error.
    std::string claim = "none";
    gifts->ClaimGuildGift(message->messageId, [&](ServerResultNode* result) {
        claim = result != nullptr ? result->error.value_or("") : "null";
    });
    std::string presence = "none";
    presences->GetGuildPresences([&](PresencesResultNode* result) {
        // Joins error and list size: no error and an empty list give "/0", while a missing list
        // gives "/99", so the two cannot be confused.
        presence = result == nullptr ? "null"
                                     : result->error.value_or("") + "/" +
                                           std::to_string(result->presences ? result->presences->size() : 99);
    });
    // Waits for both answers, in whichever order they come.
    ASSERT_TRUE(RunUntil([&] { return claim != "none" && presence != "none"; }, 300));
    EXPECT_EQ(claim, "");
    EXPECT_EQ(presence, "/0");
    EXPECT_EQ(http->sent, 0u) << "nothing left the device";
}

}  // namespace guild_chat_offline_test
}  // namespace brenmoor::testing
