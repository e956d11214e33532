// The guild chat manager over a scripted messenger: repeats and reconnections, the trim to the
// newest hundred lines, withdrawals, the word filter, the fixed-size fields of a sent line and
// the update mode.
#include "social/ChatManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/time/TimeUtils.h"
#include "data/descriptions/ProfanityFilterDescription.h"
#include "net/protocol/IReliableMessage.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/realtime/IMessenger.h"

namespace brenmoor {
namespace {

// Plays the messenger: the test raises what it delivers and reads what was sent.
class ScriptedMessenger final : public IMessenger {
public:
    // The test raises these events directly, so a delivery has run through the manager's handlers
    // by the time the raising call returns.
    MessengerTypedEvent<AddMessengerMessageReliableMessage> payloads;
    engine::Event<const RemoveMessengerMessageReliableMessage&, std::int32_t> removals;
    engine::Event<> reconnecting, connected, disconnected;
    std::vector<std::shared_ptr<IOutgoingReliableMessage>> sent;
    // Sends and tick rates share one list because their order relative to each other is checked;
    // two separate lists could not show it.
    std::vector<std::string> log;  // sends and tick rates, in order
    bool isConnectedNow = false;

    MessengerTypedEvent<AddMessengerMessageReliableMessage>& GetPayloadReceivedEvent() override { return payloads; }
    engine::HandlerId AddRemoveMessageReceivedListener(RemoveListener listener) override {
        return removals.Add(std::move(listener));
    }
    void RemoveRemoveMessageReceivedListener(engine::HandlerId id) override { removals.Remove(id); }
    engine::HandlerId AddReconnectingListener(std::function<void()> listener) override {
        return reconnecting.Add(std::move(listener));
    }
    void RemoveReconnectingListener(engine::HandlerId id) override { reconnecting.Remove(id); }
    bool IsMessengerConnected() const override { return isConnectedNow; }
    // Server time is handed back unchanged, so no clock offset enters the results.
    float GetMessengerClientTime(float serverTime) const override { return serverTime; }
    void Send(std::shared_ptr<IOutgoingReliableMessage> message) override {
        // The code is read before the pointer is moved into the list on the next line; after the
        // move the message could no longer be reached through it.
        log.push_back("send " + std::to_string(static_cast<int>(message->GetCode())));
        sent.push_back(std::move(message));
    }
    void SetMessengerTickrate(int rate) override { log.push_back("tickrate " + std::to_string(rate)); }

    engine::HandlerId AddConnectedListener(std::function<void()> listener) override {
        return connected.Add(std::move(listener));
    }
    void RemoveConnectedListener(engine::HandlerId id) override { connected.Remove(id); }
    engine::HandlerId AddDisconnectedListener(std::function<void()> listener) override {
        return disconnected.Add(std::move(listener));
    }
    void RemoveDisconnectedListener(engine::HandlerId id) override { disconnected.Remove(id); }
    // No destroyed event exists here: the listener is dropped, and the id 0 stands for no
    // registration, which the matching removal ignores.
    engine::HandlerId AddDestroyedListener(std::function<void(IRealTimeService*)>) override { return 0; }
    void RemoveDestroyedListener(engine::HandlerId) override {}
    bool keepAliveExtended() const override { return false; }
    void keepAliveExtended(bool) override {}
    std::optional<float> rtt() const override { return std::nullopt; }
    void StartSendKeepAliveMessages() override {}
    void StopSendKeepAliveMessages() override {}
    void Disconnect() override {}
    void Destroy() override {}
    void Suspend() override {}
    void Resume() override {}
};

// A message id created at the given Unix second.
std::string IdAt(std::uint32_t seconds, int serial = 0) {
    // Eight upper-case hex digits for the second, then sixteen decimal digits for the serial:
    // IdAt(1000, 1) gives 000003E8 followed by 0000000000000001. That is 24 characters and a
    // terminator, well within the buffer. The fixed width keeps ids of different seconds or
    // serials distinct.
    char text[40];
    std::snprintf(text, sizeof text, "%08X%016d", seconds, serial);
    return text;
}

class ChatManagerTest : public ::testing::Test {
protected:
    // Also called by hand from a test that wants a new manager for each of its cases. The
    // subscriptions come after construction and write both kinds of event into one list, "+" for a
    // received line and "-" for a removed one, so tests can check their order.
    void SetUp() override {
        chat = std::make_unique<ChatManager>(&messenger);
        received = chat->ChatMessageReceivedEvent.Subscribe(
            [this](const IChatManager::MessagePtr& line) { events.push_back("+" + line->messageId()); });
        removed = chat->ChatMessageRemovedEvent.Subscribe(
            [this](const std::string& id) { events.push_back("-" + id); });
    }
    // Destroy can run twice on the same manager, since some tests destroy it themselves before the
    // framework calls this, so a second call has to be harmless.
    void TearDown() override { chat->Destroy(); }

    // The sequence is the delivery's number on the connection and is separate from the message id.
    // Passing the same sequence again plays a repeated delivery; passing a new one with an old id
    // plays the same line arriving afresh.
    void Deliver(const std::string& id, int sequence, const std::string& text, const std::string& sender = "s1") {
        AddMessengerMessageReliableMessage message;
        message.messageId = id;
        message.senderUserId = sender;
        ChatMessagePayload payload;
        payload.type = 3;
        payload.text = text;
        messenger.payloads.Raise(message, sequence, payload);
    }
    // Withdrawals carry a sequence too, and the tests number them onwards from the deliveries
    // before them.
    void Withdraw(const std::string& id, int sequence) {
        RemoveMessengerMessageReliableMessage message;
        message.messageId = id;
        messenger.removals.Invoke(message, sequence);
    }
    std::vector<std::string> HeldIds() const {
        std::vector<std::string> ids;
        for (const auto& line : chat->chatMessages()) ids.push_back(line->messageId());
        return ids;
    }
    // The hundred lines at seconds 1000 .. 1099, delivered in that order.
    void FillHundred() {
        // Second 1000 gets sequence 1 and second 1099 gets sequence 100, so the next new delivery
        // is number 101. The events are cleared afterwards, leaving a test to see just what its
        // own lines cause.
        for (int i = 0; i < 100; ++i) Deliver(IdAt(1000 + i), i + 1, "line");
        events.clear();
    }

    ScriptedMessenger messenger;
    std::unique_ptr<ChatManager> chat;
    std::vector<std::string> events;
    engine::Subscription received, removed;
};

TEST_F(ChatManagerTest, TheHundredAndFirstLineTrimsTheOldestEvenWhenItIsItself) {
    struct Case {
        const char* name;
        std::uint32_t seconds;     // of the new line
        std::uint32_t goneSecond;  // the line trimmed away
    };
    // The new line is put in its place by time before the oldest is trimmed. At second 2000 or
    // 1050 the line of second 1000 goes; at second 10 the new line is itself the oldest and goes
    // at once.
    const Case cases[] = {
        {"newer than all", 2000, 1000},
        {"older than all", 10, 10},
        {"between the held", 1050, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        FillHundred();
        // Serial 7 keeps the new id apart from the held line of the same second: in the last case
        // 1050 is already taken by a line with serial 0.
        const std::string id = IdAt(c.seconds, 7);
        Deliver(id, 101, "late");
        // Removed first, then the new line is still announced.
        EXPECT_EQ(events, (std::vector<std::string>{"-" + IdAt(c.goneSecond, c.goneSecond == c.seconds ? 7 : 0),
                                                     "+" + id}));
        ASSERT_EQ(chat->chatMessages().size(), 100u);
        const std::vector<std::string> held = HeldIds();
        // The order is the messages' own comparison, not the order of arrival, so a late line must
        // land between its neighbours.
        EXPECT_TRUE(std::is_sorted(chat->chatMessages().begin(), chat->chatMessages().end(),
                                   [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; }));
        // A line older than the hundred held is announced as removed and as received, yet is not
        // in the list afterwards.
        EXPECT_EQ(std::count(held.begin(), held.end(), id), c.seconds == c.goneSecond ? 0 : 1);
        // The last line added sets the time, whether or not it is the newest.
        ASSERT_TRUE(chat->lastReceivedMessageTime());
        // In the second case the time falls back to second 10, although the held lines run up to
        // second 1099.
        EXPECT_EQ(*chat->lastReceivedMessageTime(), *TimeUtils::FromMessageId(id));
        TearDown();
    }
}

TEST_F(ChatManagerTest, RepeatsAreDroppedOnOneConnectionAndAfterAReconnectWhileHeld) {
    const std::string first = IdAt(1000, 1);
    Deliver(first, 1, "hi");
    Deliver(first, 1, "hi");  // the same delivery again
    EXPECT_EQ(events, (std::vector<std::string>{"+" + first}));

    // The new connection numbers from 1 again: registered afresh, but still held, so not added.
    messenger.reconnecting.Invoke();
    Deliver(first, 1, "hi");
    const std::string second = IdAt(1001, 2);
    Deliver(second, 2, "next");
    // The repeat after the reconnection raises no event because its id is still in the list, while
    // the next line on the new connection is added normally.
    EXPECT_EQ(events, (std::vector<std::string>{"+" + first, "+" + second}));
    EXPECT_EQ(HeldIds(), (std::vector<std::string>{first, second}));
}

TEST_F(ChatManagerTest, AWithdrawalRemovesTheLineAndIsAnnouncedEvenWhenNotHeld) {
    const std::string held = IdAt(1000, 1);
    Deliver(held, 1, "hi");
    events.clear();
    Withdraw(held, 2);
    Withdraw(IdAt(999, 9), 3);
    // The first withdrawal of this id was announced although no such line was held. The silence
    // here therefore comes from the repeated sequence 3, not from the line being absent.
    Withdraw(IdAt(999, 9), 3);  // a repeat of the same withdrawal
    EXPECT_EQ(events, (std::vector<std::string>{"-" + held, "-" + IdAt(999, 9)}));
    EXPECT_TRUE(chat->chatMessages().empty());
}

TEST_F(ChatManagerTest, ALineIsMaskedTimedFromItsIdAndADamagedIdIsDropped) {
    ProfanityFilterDescription filter;
    // The mask covers the word letter for letter, so the four letters of "darn" become four mask
    // characters and the text keeps its length.
    filter.words = {"darn"};
    filter.maskChar = '*';
    chat->profanityFilterDescription(&filter);

    // The hex value appears digit for digit at the start of the id, 65000000, which makes the
    // damaged ids below easy to compare with it.
    const std::string id = IdAt(0x65000000, 4);
    Deliver(id, 1, "oh darn it", "sender-7");
    ASSERT_EQ(chat->chatMessages().size(), 1u);
    const auto* line = dynamic_cast<const TextChatMessage*>(chat->chatMessages()[0].get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->content(), "oh **** it");
    EXPECT_EQ(line->senderUserId(), "sender-7");
    EXPECT_EQ(line->type(), ChatMessageType::ChatMessage);
    // The LL suffix makes the product a 64-bit one; seconds times ticks would not fit in 32 bits.
    EXPECT_EQ(line->messageTime(), DateTime(TimeUtils::EPOCH.Ticks() + 0x65000000LL * TimeSpan::TicksPerSecond,
                                            DateTimeKind::Utc));

    // Ids that carry no creation time: the lines are dropped.
    for (const char* damaged : {"", "1234567", "6500000G00000000", "+6500000000000000"}) {
        // The first two ids are shorter than the eight time digits, the third has a G where the
        // eighth hex digit belongs, and the last starts with a plus sign, which a lenient number
        // parser would accept.
        SCOPED_TRACE(damaged);
        Deliver(damaged, 2, "bad");
    }
    EXPECT_EQ(chat->chatMessages().size(), 1u);
}

TEST_F(ChatManagerTest, ResetEmptiesTheChatSilentlyAndALaterLineSetsTheTimeAgain) {
    auto notice = std::make_shared<GuildNotificationChatMessage>(IdAt(1500, 1), *TimeUtils::FromMessageId(IdAt(1500)),
                                                                 "member", ChatMessageType::GuildJoin);
    // Added directly, without the messenger, so no sequence is involved and the second call is
    // dropped by its id alone.
    chat->AddMessage(notice);
    chat->AddMessage(notice);  // the same id again: nothing
    EXPECT_EQ(events.size(), 1u);
    // The list and the last time are both cleared, but no removal is raised for the dropped line:
    // the event count stays at 1. Listeners have to empty their own view when they reset the chat.
    chat->Reset();
    EXPECT_TRUE(chat->chatMessages().empty());
    EXPECT_FALSE(chat->lastReceivedMessageTime());
    EXPECT_EQ(events.size(), 1u);
    Deliver(IdAt(1600), 1, "back");
    ASSERT_TRUE(chat->lastReceivedMessageTime());
    EXPECT_EQ(*chat->lastReceivedMessageTime(), *TimeUtils::FromMessageId(IdAt(1600)));
}

// A line goes out only whole and only as a record one packet can carry: the packet's reliable
// budget (512 bytes for the record's 2 bytes, the topic and the text) comes before the text
// field's own 4093 bytes, and a larger record would wait unsent for ever.
TEST_F(ChatManagerTest, ALineIsSentWholeOrRefusedByTheSizeOfItsFieldsAndOfAPacket) {
    const std::string e = "\xC3\xA9";  // two bytes
    // With the 512-byte budget this is 512 - 2 - 5 = 505 bytes of text. A longer topic leaves
    // less: one of 61 bytes leaves 449.
    const int room = MaxReliableMessagesByteCount - 2 - 5;  // beside the topic "guild"
    struct Case {
        const char* name;
        std::string topic;
        std::string text;
        bool sent;
    };
    // Sizes are counted in bytes, not characters. 503 letters and the two-byte character make 505
    // and fit; 504 letters and the same character make 506 and are refused. The topic's own limit
    // is 61 bytes, so 60 letters and a two-byte character are one too many.
    const Case cases[] = {
        {"both at their limits", std::string(61, 't'), std::string(MaxReliableMessagesByteCount - 2 - 61, 'a'), true},
        {"a topic one byte over", std::string(62, 't'), "hi", false},
        {"a text at the packet's room", "guild", std::string(room, 'a'), true},
        {"a text one byte over the packet's room", "guild", std::string(room + 1, 'a'), false},
        {"a text within its field but far over a packet", "guild", std::string(4093, 'a'), false},
        {"a two-byte character ending at the room", "guild", std::string(room - 2, 'a') + e, true},
        {"a two-byte character across the room", "guild", std::string(room - 1, 'a') + e, false},
        {"a topic's character across its limit", std::string(60, 't') + e, "hi", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messenger.sent.clear();
        // The result and the sent list must agree: a refused line returns false and leaves nothing
        // with the messenger, not even a shortened record.
        EXPECT_EQ(chat->SendMessage(c.topic, c.text), c.sent);
        ASSERT_EQ(messenger.sent.size(), c.sent ? 1u : 0u);
        if (!c.sent) continue;
        const auto* record = messenger.sent[0]->As<SendChatReliableMessage>();
        ASSERT_NE(record, nullptr);
        // Comparing the whole fields shows that nothing was cut off, which the result alone would
        // not tell.
        EXPECT_EQ(record->topic.View(), c.topic);
        EXPECT_EQ(record->text.View(), c.text);
    }
    EXPECT_TRUE(chat->chatMessages().empty()) << "a sent line comes back through the messenger";
}

TEST_F(ChatManagerTest, TheUpdateModeIsAskedForBeforeTheTickRateChanges) {
    chat->SetTickrate(15, ClientUpdateMode::High);
    chat->SetTickrate(1, ClientUpdateMode::Low);
    const std::string code = std::to_string(static_cast<int>(ReliableMessageCode::SetUpdateMode));
    // The server is asked for the mode first and the local rate follows, both when going up to 15
    // and when going down to 1.
    EXPECT_EQ(messenger.log,
              (std::vector<std::string>{"send " + code, "tickrate 15", "send " + code, "tickrate 1"}));
    ASSERT_EQ(messenger.sent.size(), 2u);
    EXPECT_EQ(messenger.sent[0]->As<SetUpdateModeReliableMessage>()->mode, ClientUpdateMode::High);
    EXPECT_EQ(messenger.sent[1]->As<SetUpdateModeReliableMessage>()->mode, ClientUpdateMode::Low);
}

TEST_F(ChatManagerTest, ConnectionEventsPassThroughUntilDestroyed) {
    int connects = 0, disconnects = 0;
    auto a = chat->ConnectedEvent.Subscribe([&] { ++connects; });
    auto b = chat->DisconnectedEvent.Subscribe([&] { ++disconnects; });
    messenger.isConnectedNow = true;
    messenger.connected.Invoke();
    EXPECT_TRUE(chat->isConnected());
    messenger.disconnected.Invoke();
    // The manager object stays alive after this, so a handler still attached to the messenger
    // would show up in the counts or events below. Connections, lines and withdrawals must all
    // have been let go.
    chat->Destroy();
    messenger.connected.Invoke();
    Deliver(IdAt(1000), 1, "after");
    Withdraw(IdAt(1000), 2);
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(disconnects, 1);
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace brenmoor
