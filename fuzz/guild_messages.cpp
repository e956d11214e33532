// Arbitrary bytes as a guild message from the messenger: a message id line, a sender line and
// a JSON payload, handed to the game's guild manager (in a guild, subscribed) through its
// repeat and freshness filters, with no crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/items/BrenmoorLocalUser.h"
#include "net/protocol/MessengerPayloads.h"
#include "social/GuildManager.h"
#include "tests/social/guilds/GuildFakes.h"

namespace {

using namespace brenmoor;

struct Harness {
    Harness() {
        user.userId = "me";
        manager = std::make_unique<GuildManager>(mainController, &services, &services, &messenger, nullptr, nullptr);
        mainController.UserReadyEvent.Invoke(&user);
        messenger.Connect();
    }
    // A fresh own guild for every input, so that one input's changes do not pile up.
    void LoadGuild() {
        OwnGuildSummaryResultNode result;
        result.guild = test::OwnGuildNode("g", "me", {"m"}, {"x"}, JoinPolicy::Apply);
        manager->GetOwnGuildInfo();
        services.ownGuilds.back()(&result);
        services.ownGuilds.clear();
        services.applications.clear();
        services.invites.clear();
        services.calls.clear();
        services.handles.clear();
        messenger.sent.clear();
    }
    IMainController mainController;
    test::FakeGuildServices services;
    test::FakeMessenger messenger;
    BrenmoorLocalUser user;
    std::unique_ptr<GuildManager> manager;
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
    harness.LoadGuild();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view id = Line(text);
    const std::string_view sender = Line(text);
    std::unique_ptr<JsonNode> payload = MessengerPayloads::Create(text);
    if (!payload) return 0;
    AddMessengerMessageReliableMessage message;
    message.messageId = id;
    message.senderUserId = sender;
    harness.messenger.payloads.Raise(message, ++harness.sequence, *payload);
    return 0;
}
