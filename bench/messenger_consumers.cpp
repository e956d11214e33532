// 1,000 messenger messages (chat lines, presence changes, guild gifts, lobby invites and guild
// notices) delivered in one frame the way the messenger delivers them (payload read from its
// JSON text, then raised to the listeners of its class), through every consumer of the game's
// (chat, guild manager, presence, guild notices, guild gifts, fan VIP marks, messenger gifts and
// the inbox), against the same dispatch with
// no consumer, in the same run. Reported as messages per second and the share of a 16.7 ms
// frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "core/time/TimeUtils.h"
#include "data/items/BrenmoorLocalUser.h"
#include "net/protocol/MessengerPayloads.h"
#include "social/ChatManager.h"
#include "social/FanVipManager.h"
#include "social/GiftManager.h"
#include "social/GuildChatManager.h"
#include "social/GuildGiftManager.h"
#include "social/GuildManager.h"
#include "social/InboxManager.h"
#include "social/PresenceManager.h"
#include "tests/social/guilds/GuildFakes.h"

namespace {

using namespace brenmoor;

constexpr int kMessages = 1000;

// Keeps each message with the sequence number that Raise takes beside it.
struct Incoming {
    AddMessengerMessageReliableMessage message;
    int sequence;
};

// One frame's messages; ids carry the current second and stay unique across frames.
std::vector<Incoming> Frame(int frame) {
    char second[16];
    // Pads to at least eight hex digits: second 1,700,000,000 becomes "6553F100". The second alone
    // does not make an id unique, since many frames can be built within it; the sequence appended
    // below does.
    std::snprintf(second, sizeof second, "%08llX",
                  static_cast<unsigned long long>(TimeUtils::GetMillisecondsSinceEpoch(DateTime::UtcNow()) / 1000));
    std::vector<Incoming> frameMessages;
    frameMessages.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i) {
        Incoming in;
        // Frame 0 gets 1 to 1,000, frame 1 gets 1,001 to 2,000, so numbers keep rising without
        // overlap as long as the caller passes a new frame number each time.
        in.sequence = frame * kMessages + i + 1;
        in.message.messageId = std::string(second) + "-" + std::to_string(in.sequence);
        in.message.expirationDuration = 60000;
        // The same 40 user ids that Consumers puts in the guild, so every sender is a member. Each
        // sends 25 messages, and as 40 is a multiple of 10, a given sender's messages are of one
        // kind.
        const int member = i % 40;
        in.message.senderUserId = "user" + std::to_string(member);
        std::string json;
        // Per 1,000 messages: 400 chat lines, 200 presence changes, 50 guild gifts, 50 messenger
        // gifts, 100 lobby invites, 100 joins and 100 promotions.
        switch (i % 10) {
            case 0: case 1: case 2: case 3:
                json = R"({"_t":"ChatMessagePayload","type":0,"text":"see you in the arena, bring snacks"})";
                break;
            case 4: case 5:
                json = R"({"_t":"PresenceChangeMessagePayload","state":2,"context":{"gameServer":{"modeType":"1","version":"1.2.3"}}})";
                break;
            case 6:
                // Message 6 is a guild gift, 16 a messenger gift, 26 a guild gift again. The gift
                // id 1 and guild "g" match the description and the guild set up in Consumers;
                // change them together.
                json = i % 20 == 6
                           ? R"({"_t":"GuildGiftMessagePayload","giftId":1,"guildId":"g","text":"for the guild"})"
                           : R"({"_t":"SendGiftMessagePayload","gifts":[{"id":10031,"count":5}],"text":"thanks"})";
                break;
            case 7: json = R"({"_t":"LobbyInviteMessagePayload","gameMode":1,"lobbyCode":"ABC123"})"; break;
            case 8: json = R"({"_t":"JoinGuildMessagePayload"})"; break;
            default: json = R"({"_t":"PromoteGuildUserMessagePayload","userId":"user3","role":100})"; break;
        }
        in.message.jsonPayload = json;
        frameMessages.push_back(std::move(in));
    }
    return frameMessages;
}

// What the messenger does with each added message of a state record.
void Dispatch(test::FakeMessenger& messenger, const std::vector<Incoming>& frameMessages) {
    for (const Incoming& in : frameMessages) {
        // Parsing happens with and without consumers, so the difference between the two benchmarks
        // is the consumers' own work. A null payload is skipped, and a payload lives only until
        // its Raise returns.
        std::unique_ptr<JsonNode> payload = MessengerPayloads::Create(in.message.jsonPayload.View());
        if (payload) messenger.payloads.Raise(in.message, in.sequence, *payload);
    }
}

// The game's consumers over one messenger, in a guild and connected.
struct Consumers {
    // The order follows the pointers: the guild manager takes the chat, presence takes the guild
    // manager, and the notices take both.
    Consumers() {
        user.userId = "me";
        gift.id = 1;
        gift.expirationTime = 60000;
        chat = std::make_unique<ChatManager>(&messenger);
        guilds = std::make_unique<GuildManager>(mainController, &services, &services, &messenger, chat.get(), nullptr);
        presence = std::make_unique<PresenceManager>(mainController, nullptr, guilds.get(), &messenger, nullptr, nullptr);
        notices = std::make_unique<GuildChatManager>(chat.get(), guilds.get(), &messenger);
        gifts = std::make_unique<GuildGiftManager>(mainController, nullptr, &messenger, nullptr,
                                                   std::vector<const GuildGiftDescription*>{&gift});
        fanVip = std::make_unique<FanVipManager>(mainController, &messenger, nullptr);
        messengerGifts = std::make_unique<GiftManager>(mainController, &messenger, nullptr, nullptr);
        inbox = std::make_unique<InboxManager>(&messenger, nullptr);
        // Raised once all managers exist, so none that listens for the user can miss it.
        mainController.UserReadyEvent.Invoke(&user);
        std::vector<std::string> members;
        for (int i = 0; i < 40; ++i) members.push_back("user" + std::to_string(i));
        OwnGuildSummaryResultNode result;
        result.guild = test::OwnGuildNode("g", "me", {}, members);
        // Answers the latest recorded request for the player's own guild. The managers must have
        // made one by now, as back() needs a non-empty list. Connecting comes last, when user and
        // guild are in place.
        services.ownGuilds.back()(&result);
        messenger.Connect();
    }
    // Destroys the managers in the reverse of their construction, so each goes before those it was
    // given pointers to.
    ~Consumers() {
        inbox->Destroy();
        messengerGifts->Destroy();
        fanVip->Destroy();
        gifts->Destroy();
        notices->Destroy();
        presence->Destroy();
        guilds->Destroy();
        chat->Destroy();
    }
    // The fakes, user and gift are declared before the managers, which hold their addresses, so
    // they are destroyed after them. Keep them first.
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
    std::unique_ptr<FanVipManager> fanVip;
    std::unique_ptr<GiftManager> messengerGifts;
    std::unique_ptr<InboxManager> inbox;
};

void Run(benchmark::State& state, bool withConsumers) {
    engine::Engine engine(bench::QuietEngineSettings());
    double totalMs = 0.0;
    int frame = 0;
    for (auto _ : state) {
        // Building the messages and consumers is kept out of the library's timing, and so is the
        // teardown below.
        state.PauseTiming();
        const std::vector<Incoming> frameMessages = Frame(frame++);
        // New consumers for every frame, so none carries chat, gifts or inbox entries over from
        // the previous iteration and each frame costs alike.
        auto consumers = withConsumers ? std::make_unique<Consumers>() : nullptr;
        test::FakeMessenger bare;
        // Without consumers the messages go to a messenger that nothing here has subscribed to.
        test::FakeMessenger& messenger = consumers ? consumers->messenger : bare;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        Dispatch(messenger, frameMessages);
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        consumers.reset();
        state.ResumeTiming();
    }
    // Gives the rate in messages: a frame dispatched in 2 ms counts as 500,000 a second. It uses
    // the library's timing, while totalMs is the sum of this loop's own clock over all frames.
    state.SetItemsProcessed(state.iterations() * kMessages);
    bench::ReportFrameShare(state, totalMs, "frame_ms");
}

void BM_MessengerDispatchToEveryConsumer(benchmark::State& state) { Run(state, true); }
void BM_MessengerDispatchToNoConsumer(benchmark::State& state) { Run(state, false); }

BENCHMARK(BM_MessengerDispatchToEveryConsumer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessengerDispatchToNoConsumer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
