// The inbox as the lobby invites use it: an invite from the messenger becomes a message
// whose sender is looked up once; a lookup that misses leaves the sender unknown.
#include "social/InboxManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/services/IUserService.h"
#include "data/nodes/SocialNode.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/realtime/Messenger.h"
#include "net/realtime/OfflineMessengerClient.h"
#include "net/realtime/RealTimeServiceManager.h"
#include "social/InboxMessage.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

class Profiles final : public IUserService {
public:
    const std::string& registeredName() const override { return name; }
    const std::string& baseUrl() const override { return name; }
    void GetOrCreateUser(const std::string&, UserCallback) override {}
    void GetSocials(const std::vector<std::string>& ids, SocialsCallback callback) override {
        asked.push_back(ids);
        SocialsResultNode result;
        if (error) {
            result.error = "ServerError";
        } else {
            result.socials.emplace();
            for (const auto& known : knownIds) {
                auto social = std::make_unique<SocialNode>();
                social->userId = known;
                result.socials->push_back(std::move(social));
            }
        }
        callback(result);
    }
    std::string name = "User";
    std::vector<std::string> knownIds;
    bool error = false;
    std::vector<std::vector<std::string>> asked;
};

class InboxManagerTest : public engine::testing::EngineTest {
protected:
    void Deliver(const char* messageId, const char* sender, std::optional<std::string> code) {
        AddMessengerMessageReliableMessage message;
        message.messageId = messageId;
        message.senderUserId = sender;
        LobbyInviteMessagePayload payload;
        payload.gameMode = GameMode::DeathMatch;
        payload.lobbyCode = std::move(code);
        messenger.PayloadReceivedEvent.Raise(message, 1, payload);
    }
    ~InboxManagerTest() override { messenger.Destroy(); }
    RealTimeServiceManager manager{nullptr, nullptr};
    Messenger messenger{std::make_unique<OfflineMessengerClient>(nullptr, 1), nullptr, &manager, false};
    Profiles profiles;
};

TEST_F(InboxManagerTest, AMessengerInviteBecomesAnInboxMessageWithItsSenderLookedUp) {
    struct Case {
        const char* name;
        std::vector<std::string> known;
        bool error;
        bool senderKnown;
    };
    const std::vector<Case> cases = {
        {"found", {"ann"}, false, true},
        {"left out of the answer", {"bob"}, false, false},
        {"failed lookup", {"ann"}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        profiles.knownIds = c.known;
        profiles.error = c.error;
        profiles.asked.clear();
        InboxManager inbox(&messenger, &profiles);
        int updates = 0;
        auto updated = inbox.UpdatedEvent.Subscribe([&updates] { ++updates; });
        Deliver("m1", "ann", "AB12");
        Deliver("m2", "ann", std::nullopt);  // no code: nothing to join
        ASSERT_EQ(inbox.messages().size(), 1u);
        auto* invite = dynamic_cast<LobbyInviteInboxMessage*>(inbox.messages()[0].get());
        ASSERT_NE(invite, nullptr);
        EXPECT_EQ(invite->lobbyCode, "AB12");
        EXPECT_EQ(invite->gameMode, GameMode::DeathMatch);
        EXPECT_EQ(profiles.asked, (std::vector<std::vector<std::string>>{{"ann"}}));
        EXPECT_EQ(invite->originSocialEntry != nullptr, c.senderKnown);
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(inbox.unseenCount(), 1);
        inbox.Destroy();
        Deliver("m3", "ann", "CD34");
        EXPECT_EQ(inbox.messages().size(), 1u) << "a destroyed inbox no longer listens";
    }
}

}  // namespace
}  // namespace brenmoor
