// The device's messenger server: message ids from the clock, what each operation sends, the
// chat echo, withdrawals, gifts, made-up presence and payloads too long for their field.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/CoroutineManager.h"
#include "core/time/IGameDateTime.h"
#include "core/time/TimeUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemDescription.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/realtime/Messenger.h"
#include "net/realtime/OfflineMessengerClient.h"
#include "net/realtime/RealTimeServiceManager.h"
#include "offline/messenger/OfflineFakeMessenger.h"
#include "social/FriendsManager.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

// A whole second, so its millisecond part is zero and the first id made at this time ends in 000.
// The seconds, 1'700'000'000, are 6553F100 in hexadecimal, the prefix of the ids expected below.
constexpr std::int64_t kNowMilliseconds = 1'700'000'000'000;  // 2023-11-14 22:13:20 UTC

// Time here moves when a test assigns now, not when the engine steps, so ids stay predictable
// across any number of frames. The wait is an empty coroutine that finishes without waiting.
class FixedClock final : public IGameDateTime {
public:
    DateTime now = DateTime::FromUnixMilliseconds(kNowMilliseconds);
    DateTime Now() override { return now; }
    DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
    void SetServerDateTime(DateTime) override {}
    engine::Routine WaitUntilDateTimeUtc(DateTime) override { co_return; }
};

class OfflineFakeMessengerTest : public ::testing::Test {
protected:
    // The scripted source is installed for the fixture's whole life, so each random draw from the
    // shared source has to be scripted by the test before the code that makes it runs.
    OfflineFakeMessengerTest() : engine(engine::testing::QuietSettings()), scope(random) {
        CoroutineManager::ClearDestroyed();
        auto owned = std::make_unique<OfflineMessengerClient>(nullptr, 1);
        // The raw pointer is taken before the move empties owned. The messenger owns the client
        // from then on, so this pointer must not be used after messenger->Destroy().
        client = owned.get();
        messenger = std::make_unique<Messenger>(std::move(owned), nullptr, &manager, false);
        // Flattens the records into text in the order add, then remove, within one state message.
        // A message without such records leaves no line, so an empty received does not mean that
        // no state message came.
        client->AddMessageListener([this](IncomingMessengerStateMessage& message) {
            for (const auto& m : message.reliableMessages.addMessengerMessageReliableMessages)
                received.push_back("Add " + m.messageId.ToString() + " " + m.senderUserId.ToString() + " " +
                                   std::to_string(m.expirationDuration) + " " + m.jsonPayload.ToString());
            for (const auto& m : message.reliableMessages.removeMessengerMessageReliableMessages)
                received.push_back("Remove " + m.messageId.ToString());
        });
        user.userId = "me";
        // Hands out the fixture's own user, so items a test adds to it later are seen by the next
        // gift draw.
        host.localUser = [this] { return &user; };
        host.applicationVersion = "1.2.3";
        host.gameDateTime = &clock;
    }
    // The fake goes first, while the messenger it was given still exists. Tests may have destroyed
    // either one already, so both Destroy calls must bear being repeated. Clearing the database
    // keeps one test's descriptions out of the next.
    ~OfflineFakeMessengerTest() override {
        fake.Destroy();
        messenger->Destroy();
        DescriptionDatabase::SetInstance(nullptr);
    }

    // The presence routine draws its first wait at once.
    void Start(std::int32_t firstPresenceWait = 9) {
        // Pushed before Initialize because the draw happens inside it. Tests that keep the default
        // of 9 step a few short frames, far less than 9 s, so the routine does not wake to ask for
        // draws they have not scripted.
        random.PushInt(firstPresenceWait);
        fake.Initialize(host, &friends, messenger.get());
    }
    void Frame(float dt = 1.0f / 60.0f) { engine.Step(dt); }

    // Members are destroyed in reverse order, so the engine outlives all that runs on it, the
    // scope is lifted before its random source goes, and the manager outlives the messenger that
    // points to it.
    engine::Engine engine;
    engine::ScriptedRandomSource random;
    engine::ScopedRandomSource scope;
    RealTimeServiceManager manager{nullptr, nullptr};
    OfflineMessengerClient* client = nullptr;
    std::unique_ptr<Messenger> messenger;
    FriendsManager friends{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    BrenmoorLocalUser user;
    FixedClock clock;
    // Declared after the user and the clock it refers to and before the fake that is initialized
    // with it, so that what it points to is still there when the fake is destroyed.
    OfflineFakeMessengerHost host;
    OfflineFakeMessenger fake;
    std::vector<std::string> received;
};

// Covers the four ways an id can follow another: a first id, the same millisecond, a later one and
// an earlier one.
TEST_F(OfflineFakeMessengerTest, IdsBeginWithTheClocksSecondInHexadecimalAndStayUniqueWithinAMillisecond) {
    Start();
    const OfflineMessage* first = fake.MarkFanVip(2);
    const OfflineMessage* second = fake.RemoveFanVip();
    // Both pointers are read after the second message was made, so the test relies on stored
    // messages staying in place when more are added.
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->messageId, "6553F100000");
    EXPECT_EQ(TimeUtils::FromMessageId(first->messageId), DateTime::FromUnixSeconds(1'700'000'000))
        << "read back as the creation second, as a backend id is";
    EXPECT_EQ(second->messageId, "6553F100001") << "the same millisecond";
    // Five milliseconds on, the suffix jumps from 001 to 005: the clock wins as long as it is
    // ahead of the last id.
    clock.now = DateTime::FromUnixMilliseconds(kNowMilliseconds + 5);
    EXPECT_EQ(fake.RemoveFanVip()->messageId, "6553F100005");
    // The clock would give 000 again, which is taken. The id continues from the last one instead,
    // 005 + 1 = 006, so ids stay unique and rising.
    clock.now = DateTime::FromUnixMilliseconds(kNowMilliseconds);  // a clock set back
    EXPECT_EQ(fake.RemoveFanVip()->messageId, "6553F100006");
    EXPECT_EQ(fake.FindMessage("6553F100001"), &fake.GetMessages()[1]);
    // 002 lies in the gap between 001 and 005, so no message has it and the lookup gives null.
    EXPECT_EQ(fake.FindMessage("6553F100002"), nullptr);
    auto* vip = dynamic_cast<SendMarkFanVipMessagePayload*>(fake.GetMessages()[0].payload.get());
    ASSERT_NE(vip, nullptr) << "the stored message holds its payload read back";
    EXPECT_EQ(vip->tier, 2);

    // All four messages were made before this frame and are delivered in it. The two spaces in the
    // expected line enclose an empty sender, followed by a lifetime of 0.
    Frame();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0], R"(Add 6553F100000  0 {"_t":"SendMarkFanVipMessagePayload","tier":2})");
}

TEST_F(OfflineFakeMessengerTest, EachOperationSendsItsPayloadSenderAndLifetime) {
    GuildGiftDescription gift;
    gift.id = 777;
    gift.expirationTime = 86'400'000;
    // Empty at first and captured by reference, so a case further down the table can join a guild
    // while the loop runs. The cases therefore depend on their order.
    std::optional<std::string> guild;
    host.guildId = [&] { return guild; };
    Start();

    struct Case {
        std::function<const OfflineMessage*()> make;
        std::string type;  // empty: nothing is made
        std::string sender;
        std::uint32_t expiration;
    };
    // Each message is made when the loop calls its case, not while the table is built, so the
    // draws pushed inside a case are used by that case alone.
    const std::vector<Case> cases = {
        {[&] { return fake.CreateAddFriendMessage("friend"); }, "AddFriendMessagePayload", "friend", 30},
        {[&] { return fake.CreateFriendInviteMessage("friend"); }, "FriendInviteMessagePayload", "friend", 0},
        {[&] { return fake.CreateSendGuildApplicationNotificationMessage("u"); },
         "SendGuildApplicationNotificationMessagePayload", "u", 60},
        {[&] { return fake.CreateAcceptGuildApplicationMessage("s", "a"); }, "AcceptGuildApplicationMessagePayload",
         "s", 60},
        {[&] { return fake.CreateAcceptGuildApplicationNotificationMessagePayload("s", "g"); },
         "AcceptGuildApplicationNotificationMessagePayload", "s", 60},
        {[&] { return fake.CreateSendGuildInviteNotificationMessage("s"); },
         "SendGuildInviteNotificationMessagePayload", "s", 60},
        {[&] { return fake.CreateGuildGiftMessage("u", gift, "hi"); }, "", "", 0},  // no guild
        {[&] {
             // Joins the guild just before the call. The same call one case earlier returned null
             // for want of a guild.
             guild = "G1";
             return fake.CreateGuildGiftMessage("u", gift, "hi");
         },
         "GuildGiftMessagePayload", "u", 86'400'000},
        {[&] {
             // Code length 3 from [3, 9), its characters, a mode of three, 59 s from [10, 60).
             random.PushInts({3, 0, 26, 35, 1, 59});
             return fake.CreateInvite("u");
         },
         "LobbyInviteMessagePayload", "u", 59'000},
        {[&] { return fake.CreateTapJoyRewardMessage("t1", 40); }, "TapJoyRewardMessagePayload", "", 0},
        {[&] { return fake.CreateGuildChatMessage(static_cast<ChatMessageType>(6)); }, "", "", 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const OfflineMessage* message = cases[i].make();
        // Null is the expected answer both for a gift without a guild and for a chat type the fake
        // has no message for.
        if (cases[i].type.empty()) {
            EXPECT_EQ(message, nullptr);
            continue;
        }
        ASSERT_NE(message, nullptr);
        ASSERT_NE(message->payload, nullptr);
        EXPECT_EQ(message->payload->GetClassInfo().Name(), cases[i].type);
        EXPECT_EQ(message->senderUserId, cases[i].sender);
        EXPECT_EQ(message->expirationDuration, cases[i].expiration);
    }
    // Message indexes lag behind case indexes because the case without a guild stored nothing:
    // case 7 is message 6, and the invite, case 8, is message 7.
    const auto* giftPayload = dynamic_cast<GuildGiftMessagePayload*>(fake.GetMessages()[6].payload.get());
    ASSERT_NE(giftPayload, nullptr);
    EXPECT_EQ(giftPayload->giftId, 777);
    EXPECT_EQ(giftPayload->guildId, "G1");
    EXPECT_EQ(giftPayload->text, "hi");
    const auto* invite = dynamic_cast<LobbyInviteMessagePayload*>(fake.GetMessages()[7].payload.get());
    ASSERT_NE(invite, nullptr);
    // The character draws index the letters followed by the digits: 0 gives A, 26 gives 0 and 35
    // gives 9. The mode draw of 1 gives DeathMatch, and the draw of 59 s became the lifetime of
    // 59'000 ms.
    EXPECT_EQ(invite->lobbyCode, "A09");
    EXPECT_EQ(invite->gameMode, GameMode::DeathMatch);

    // Guild notices come from made-up members (new identifiers) with their roles.
    for (int i = 0; i < 32; ++i) random.PushInt(1);
    // An identifier takes 32 draws, one for each hexadecimal digit, while its hyphens take none.
    // The promoted member is drawn first and the sender second, hence ones in the payload and twos
    // in the sender.
    for (int i = 0; i < 32; ++i) random.PushInt(2);
    const OfflineMessage* promoted = fake.CreateGuildChatMessage(ChatMessageType::GuildMemberPromoted);
    ASSERT_NE(promoted, nullptr);
    const auto* promote = dynamic_cast<PromoteGuildUserMessagePayload*>(promoted->payload.get());
    ASSERT_NE(promote, nullptr);
    EXPECT_EQ(promote->role, Role::Manager);
    EXPECT_EQ(promote->userId, "11111111-1111-1111-1111-111111111111");
    EXPECT_EQ(promoted->senderUserId, "22222222-2222-2222-2222-222222222222");
}

TEST_F(OfflineFakeMessengerTest, ChatLinesComeBackAsChatMessagesOfTheLocalUserInTheNextStateMessage) {
    Start();
    // Lets a state message without records go by first, so the chat lines below have to wait for a
    // new one.
    Frame();
    client->QueueReliableMessage(std::make_shared<OutgoingReliableMessage<SendChatReliableMessage>>(
        SendChatReliableMessage("guild:G1", "hello")));
    // The quotation marks check that the text is escaped in the JSON that is sent and comes back
    // unescaped in the stored payload.
    client->QueueReliableMessage(std::make_shared<OutgoingReliableMessage<SendChatReliableMessage>>(
        SendChatReliableMessage("guild:G1", "second \"line\"")));
    // Sending hands both lines to the fake at once, but the echo is queued. Nothing is received
    // until the next frame's state message, which carries both.
    client->SendMessage(0.0f);
    EXPECT_TRUE(received.empty());
    Frame();
    EXPECT_EQ(received, (std::vector<std::string>{
                            R"(Add 6553F100000 me 0 {"_t":"ChatMessagePayload","type":0,"text":"hello"})",
                            R"(Add 6553F100001 me 0 {"_t":"ChatMessagePayload","type":0,"text":"second \"line\""})",
                        }));
    const auto* chat = dynamic_cast<ChatMessagePayload*>(fake.GetMessages()[1].payload.get());
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->text, "second \"line\"");
}

TEST_F(OfflineFakeMessengerTest, RemovingWithdrawsTheMatchesLastCreatedFirst) {
    Start();
    // The ids are copied as strings because the messages that hold them are removed further down.
    const std::string a = fake.CreateAddFriendMessage("x")->messageId;
    const std::string b = fake.CreateFriendInviteMessage("y")->messageId;
    const std::string c = fake.CreateAddFriendMessage("z")->messageId;
    // Delivers the three add records, so that after the clear only the removals are left to
    // compare.
    Frame();
    received.clear();
    // The predicate picks what to remove: x and z match and y stays. The removals are announced
    // from the back, so c comes before a.
    fake.RemoveMessages([](const OfflineMessage& m) { return m.senderUserId != "y"; });
    ASSERT_EQ(fake.GetMessages().size(), 1u);
    EXPECT_EQ(fake.GetMessages()[0].messageId, b);
    Frame();
    EXPECT_EQ(received, (std::vector<std::string>{"Remove " + c, "Remove " + a}));
    // When nothing matches, no record is queued, and the count stays at the two removals from
    // before.
    fake.RemoveMessages([](const OfflineMessage&) { return false; });
    Frame();
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(OfflineFakeMessengerTest, GiftsAreTwoCurrenciesThenCosmeticsTheUserLacksUpToFive) {
    // One visible and one hidden skin, then one description for each of the seven other cosmetic
    // types. Ids 30003 to 30009 take the indexes 0 to 6 in the draws below.
    DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(R"({"links": [
        {"id": 30001, "path": "A/Skin", "typeName": "SnakeSkinItemDescription"},
        {"id": 30002, "path": "A/HiddenSkin", "typeName": "SnakeSkinItemDescription", "hidden": true},
        {"id": 30003, "path": "A/Segment", "typeName": "SnakeSegmentDescription"},
        {"id": 30004, "path": "A/Color", "typeName": "SnakeSkinColorDescription"},
        {"id": 30005, "path": "A/Avatar", "typeName": "AvatarDescription"},
        {"id": 30006, "path": "A/DeathEffect", "typeName": "SnakeDeathEffectDescription"},
        {"id": 30007, "path": "A/DeathPellet", "typeName": "DeathPelletSkinDescription"},
        {"id": 30008, "path": "A/Emote", "typeName": "KillEmoteBubbleDescription"},
        {"id": 30009, "path": "A/SpeedUp", "typeName": "SnakeSpeedUpEffectDescription"}],
      "descriptions": {"A/Skin": {"id": 30001}, "A/HiddenSkin": {"id": 30002}, "A/Segment": {"id": 30003},
        "A/Color": {"id": 30004}, "A/Avatar": {"id": 30005}, "A/DeathEffect": {"id": 30006},
        "A/DeathPellet": {"id": 30007}, "A/Emote": {"id": 30008}, "A/SpeedUp": {"id": 30009}}})"));
    Start();
    // Gives an empty list when the payload is of another type or holds no gifts, so a wrong
    // message fails the comparison instead of crashing the test.
    const auto gifts = [&](const OfflineMessage* message) {
        std::vector<std::pair<int, int>> list;
        const auto* payload = dynamic_cast<SendGiftMessagePayload*>(message->payload.get());
        if (payload == nullptr || !payload->gifts) return list;
        for (const auto& gift : *payload->gifts) list.emplace_back(gift->id, gift->count);
        return list;
    };
    // Owning nothing: the skin, then two of the seven cosmetics, each drawn once.
    random.PushInts({10, 999, 0, 6, 0});
    // The first two draws are the currency counts, 10 and 999. Draw 0 takes the one visible skin,
    // 6 takes 30009 from the seven cosmetics, and 0 takes 30003 from the six that are left.
    EXPECT_EQ(gifts(fake.AddGiftMessage("for you")),
              (std::vector<std::pair<int, int>>{{10031, 10}, {10030, 999}, {30001, 1}, {30009, 1}, {30003, 1}}));
    // Grants each visible item and leaves out 30002, the hidden skin, which the user still lacks
    // when the next gifts are chosen.
    for (int id : {30001, 30003, 30004, 30005, 30006, 30007, 30008, 30009}) {
        const auto* description = DescriptionDatabase::instance().FindDescription<ItemDescription>(id);
        ASSERT_NE(description, nullptr) << id;
        user.AddItem(*description, 1);
    }
    // Two draws are enough now: with no candidates left, neither the skin nor the cosmetics ask
    // for a random number.
    random.PushInts({500, 20});
    EXPECT_EQ(gifts(fake.AddGiftMessage("again")), (std::vector<std::pair<int, int>>{{10031, 500}, {10030, 20}}))
        << "everything visible is owned; the hidden skin is no gift";
    EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(OfflineFakeMessengerTest, APayloadTooLongForItsFieldIsRefusedAndLogged) {
    Start();
    ChatMessagePayload empty;
    empty.text = "";
    // The length of the JSON around an empty text. What remains of the capacity is the longest
    // text without escapes that still fits.
    const std::size_t overhead = empty.ToJSONString().size();
    const std::size_t capacity = engine::FixedString512Bytes::Capacity;
    struct Case {
        std::string text;
        bool fits;
    };
    // The first text fills the field to its last character and the second is one over. In the
    // third, each quotation mark takes two characters once escaped: with 100 left, 51 marks would
    // need 102.
    const std::vector<Case> cases = {
        {std::string(capacity - overhead, 'a'), true},
        {std::string(capacity - overhead + 1, 'a'), false},
        // Short enough as text, too long once escaped.
        {std::string((capacity - overhead) / 2 + 1, '"'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        ChatMessagePayload payload;
        payload.text = c.text;
        std::vector<std::string> errors;
        // The sink captures errors, which lives for one pass of the loop, so it is taken off right
        // after the call and before any assertion can leave the test.
        engine::Log::SetSink([&](const engine::LogRecord& r) {
            if (r.level >= engine::LogLevel::Error) errors.push_back(r.message);
        });
        const std::size_t before = fake.GetMessages().size();
        const OfflineMessage* message = fake.CreateMessage(payload, std::string("me"));
        engine::Log::SetSink(nullptr);
        EXPECT_EQ(message != nullptr, c.fits);
        // A refused payload must leave nothing behind: null is returned, the list keeps its size
        // and one error is logged.
        EXPECT_EQ(fake.GetMessages().size(), before + (c.fits ? 1 : 0));
        EXPECT_EQ(errors.size(), c.fits ? 0u : 1u);
        if (message != nullptr) {
            const auto* chat = dynamic_cast<ChatMessagePayload*>(message->payload.get());
            ASSERT_NE(chat, nullptr) << "the whole text went into the field";
            EXPECT_EQ(chat->text, c.text);
        }
    }
    Frame();
    EXPECT_EQ(received.size(), 1u) << "only the message that fits is delivered";
}

TEST_F(OfflineFakeMessengerTest, EveryFewRealSecondsAFriendsPresenceIsMadeUp) {
    friends.friendsModel().InitializeFriends(100, {"f1", "f2"});
    Start(5);
    // Just short of the 5 s wait drawn at the start, so no presence may have been made yet.
    Frame(4.9f);
    EXPECT_TRUE(fake.GetMessages().empty());
    // The friend, a state of four (in the enumeration's value order: Offline, Online, InGame,
    // Unknown), the game-server context, a mode of three, the next wait.
    random.PushInts({1, 2}).PushValue(0.5f).PushInts({2, 9});
    // Brings the total to 5.1 s and wakes the routine. Friend index 1 is f2, state index 2 is
    // InGame, 0.5 still grants the context, 2 is the mode and 9 the next wait.
    Frame(0.2f);
    ASSERT_EQ(fake.GetMessages().size(), 1u);
    const OfflineMessage& message = fake.GetMessages()[0];
    EXPECT_EQ(message.senderUserId, "f2");
    const auto* presence = dynamic_cast<PresenceChangeMessagePayload*>(message.payload.get());
    ASSERT_NE(presence, nullptr);
    EXPECT_EQ(presence->state, PresenceState::InGame);
    ASSERT_TRUE(presence->context.has_value());
    ASSERT_EQ(presence->context->count("gameServer"), 1u);
    const JsonValue& server = presence->context->at("gameServer");
    ASSERT_NE(server.Find("gameMode"), nullptr);
    EXPECT_EQ(server.Find("gameMode")->AsInt(), 2);
    ASSERT_NE(server.Find("gameVersion"), nullptr);
    EXPECT_EQ(server.Find("gameVersion")->AsString(), "1.2.3");

    // Without the context, and with no friend at all: nothing that turn.
    random.PushInts({0, 1}).PushValue(0.6f).PushInt(5);
    // Passes the 9 s wait. The draw of 0.6 leaves the context out, so no mode is drawn and the 5
    // is already the next wait. The context field is still set, but empty.
    Frame(9.5f);
    ASSERT_EQ(fake.GetMessages().size(), 2u);
    EXPECT_TRUE(dynamic_cast<PresenceChangeMessagePayload*>(fake.GetMessages()[1].payload.get())->context->empty());
    friends.friendsModel().ReceiveRemoveFriendMessage("f1");
    friends.friendsModel().ReceiveRemoveFriendMessage("f2");
    // With the friends gone, the turn draws its next wait and nothing else. The routine keeps
    // running, and the check for no remaining draws confirms that this one was used.
    random.PushInt(5);
    Frame(5.5f);
    EXPECT_EQ(fake.GetMessages().size(), 2u);
    EXPECT_EQ(random.Remaining(), 0u);
}

TEST_F(OfflineFakeMessengerTest, WithAPresenceSeedTheMadeUpPresenceLeavesTheSharedSourceAlone) {
    friends.friendsModel().InitializeFriends(100, {"f1", "f2", "f3"});
    // Must be set before Initialize, which starts the presence routine and would otherwise draw
    // the first wait from the shared source.
    host.presenceSeed = 7u;
    // Nothing is scripted: a draw from the shared source would throw.
    fake.Initialize(host, &friends, messenger.get());
    for (int i = 0; i < 30; ++i) Frame(1.0f);
    EXPECT_TRUE(random.Draws().empty());
    // Three messages are needed because the comparison at the end cuts both runs to their first
    // three.
    ASSERT_GE(fake.GetMessages().size(), 3u);

    // The same seed makes the same friends change, in the same order.
    std::vector<std::string> first;
    for (const OfflineMessage& message : fake.GetMessages()) first.push_back(message.senderUserId);
    // Initializing again starts the seeded sequence over but keeps the messages already stored, so
    // the second run is read from index first.size() onwards.
    fake.Initialize(host, &friends, messenger.get());
    std::vector<std::string> second;
    for (int i = 0; i < 30; ++i) Frame(1.0f);
    for (std::size_t i = first.size(); i < fake.GetMessages().size(); ++i)
        second.push_back(fake.GetMessages()[i].senderUserId);
    ASSERT_GE(second.size(), 3u);
    // The number of messages in 30 s depends on the waits drawn, so equal lengths are compared
    // rather than whole runs.
    first.resize(3);
    second.resize(3);
    EXPECT_EQ(first, second);
}

TEST_F(OfflineFakeMessengerTest, ItLetsGoOfTheClientWhenTheMessengerGoesAndStopsWhenDestroyed) {
    Start();
    Frame();
    const std::int32_t sequence = fake.sequence();
    EXPECT_EQ(sequence, 2) << "one at Initialize, one in the frame";
    // Destroying the messenger makes the fake drop its client pointer. Its frame work goes on
    // without one, as the sequence rising by one in the next frame shows.
    messenger->Destroy();
    EXPECT_EQ(fake.client(), nullptr);
    Frame();
    EXPECT_EQ(fake.sequence(), sequence + 1) << "still counting, delivering to no one";
    // After this the fake no longer takes part in frames: the sequence stands still and isRunning
    // turns false.
    fake.Destroy();
    Frame();
    EXPECT_EQ(fake.sequence(), sequence + 1);
    EXPECT_FALSE(fake.isRunning());
}

}  // namespace
}  // namespace brenmoor
