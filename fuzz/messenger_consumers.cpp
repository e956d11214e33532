// Arbitrary bytes as a messenger message: a message id line, a sender line and a JSON payload,
// handed to the presence, guild-notice and guild-gift consumers (in a guild, subscribed, with
// a gift kind known) and, every fourth input, withdrawn again, one frame each, with no crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/items/BrenmoorLocalUser.h"
#include "net/protocol/MessengerPayloads.h"
#include "social/ChatManager.h"
#include "social/GuildChatManager.h"
#include "social/GuildGiftManager.h"
#include "social/GuildManager.h"
#include "social/PresenceManager.h"
#include "tests/social/guilds/GuildFakes.h"
#include "tests/support/EngineTestSupport.h"

namespace {

using namespace brenmoor;

struct Harness {
    Harness() : frames(engine::testing::QuietSettings()) {
        user.userId = "me";
        gift.id = 1;
        gift.expirationTime = 60000;
        chat = std::make_unique<ChatManager>(&messenger);
        guilds = std::make_unique<GuildManager>(mainController, &services, &services, &messenger, chat.get(), nullptr);
        presence = std::make_unique<PresenceManager>(mainController, nullptr, guilds.get(), &messenger, nullptr, nullptr);
        notices = std::make_unique<GuildChatManager>(chat.get(), guilds.get(), &messenger);
        gifts = std::make_unique<GuildGiftManager>(mainController, nullptr, &messenger, nullptr,
                                                   std::vector<const GuildGiftDescription*>{&gift});
        mainController.UserReadyEvent.Invoke(&user);
        OwnGuildSummaryResultNode result;
        result.guild = test::OwnGuildNode("g", "me", {"m"}, {"x"}, JoinPolicy::Apply);
        services.ownGuilds.back()(&result);
        messenger.Connect();
    }
    // The routines (query retries, gift expiry) run on its frames.
    engine::Engine frames;
    IMainController mainController;
    test::FakeGuildServices services;
    test::FakeMessenger messenger;
    BrenmoorLocalUser user;
    GuildGiftDescription gift;
    std::unique_ptr<ChatManager> chat;
    std::unique_ptr<GuildManager> guilds;
    std::unique_ptr<PresenceManager> presence;
    std::unique_ptr<GuildChatManager> notices;
    std::unique_ptr<GuildGiftManager> gifts;
    int sequence = 0;
};

std::string_view Line(std::string_view& text) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view id = Line(text);
    const std::string_view sender = Line(text);
    std::unique_ptr<JsonNode> payload = MessengerPayloads::Create(text);
    if (!payload) return 0;
    AddMessengerMessageReliableMessage message;
    message.messageId = id;
    message.senderUserId = sender;
    message.expirationDuration = static_cast<uint32_t>(size) * 1000u;
    harness.messenger.payloads.Raise(message, ++harness.sequence, *payload);
    if (harness.sequence % 4 == 0) {
        RemoveMessengerMessageReliableMessage removal;
        removal.messageId = id;
        harness.messenger.removed.Invoke(removal, ++harness.sequence);
    }
    // A guild left and loaded again now and then, so the leave path runs too.
    if (harness.guilds->guild() == nullptr) {
        harness.guilds->GetOwnGuildInfo();
        OwnGuildSummaryResultNode result;
        result.guild = test::OwnGuildNode("g", "me", {"m"}, {"x"}, JoinPolicy::Apply);
        harness.services.ownGuilds.back()(&result);
    }
    harness.frames.Step(0.02f);
    return 0;
}
