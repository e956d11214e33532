// The messenger service: its connection cycles and back-off, suspension, and the dispatch of
// removals and payloads.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RealTimeServiceFixture.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/realtime/Messenger.h"
#include "net/realtime/MessengerClient.h"
#include "net/realtime/OfflineMessengerClient.h"
#include "net/realtime/RealTimeServiceManager.h"

namespace brenmoor {
namespace {

using Status = NetcodeLink::NetcodeClientStatus;

// Hands out the scripted answers, at once or when told.
class ScriptedTokenSource final : public IMessengerTokenSource {
public:
    // A pending request. Cancelling just sets a flag and keeps the callback, so a test can still
    // deliver an answer that comes too late.
    struct Request final : IMessengerTokenRequest {
        bool Cancel() override {
            cancelled = true;
            return true;
        }
        std::function<void(const TokenResult&)> callback;
        bool cancelled = false;
    };

    // With an answer at hand the callback runs before this returns, and the result is null because
    // there is nothing left to cancel. Otherwise the caller gets the open request. Both kinds are
    // recorded, so requests.size() counts every call.
    std::shared_ptr<IMessengerTokenRequest> GetMessengerToken(
        std::function<void(const TokenResult&)> callback) override {
        auto request = std::make_shared<Request>();
        request->callback = std::move(callback);
        requests.push_back(request);
        requestTimes.push_back(engine::Time::realtimeSinceStartup());
        if (!answers.empty()) {
            // Copied out first, because the erase below would leave a reference to the front
            // dangling.
            TokenResult answer = answers.front();
            // The last answer stays in the list while repeatLast is set: of two answers the first
            // is used once and the second from then on.
            if (answers.size() > 1 || !repeatLast) answers.erase(answers.begin());
            request->callback(answer);
            return nullptr;
        }
        return request;
    }

    std::vector<TokenResult> answers;  // answered at once while there are any
    bool repeatLast = true;
    std::vector<std::shared_ptr<Request>> requests;
    std::vector<float> requestTimes;
};

class MessengerServiceTest : public testing::RealTimeServiceFixture {
protected:
    // Builds a messenger over a loopback client and keeps a plain pointer to that client, which is
    // valid as long as the messenger holds it.
    Messenger& MakeOffline() {
        auto client = std::make_unique<OfflineMessengerClient>(nullptr, 1);
        offline = client.get();
        messenger = std::make_unique<Messenger>(std::move(client), &tokens, &manager, true);
        return *messenger;
    }
    // Runs while the manager and the token source still exist. Some tests have already destroyed
    // the messenger, so a repeated Destroy must be accepted.
    void TearDown() override {
        if (messenger) messenger->Destroy();
    }

    RealTimeServiceManager manager{nullptr, tick};
    ScriptedTokenSource tokens;
    // Declared after the manager and the token source, both of which it points to, so it is
    // destroyed before them.
    std::unique_ptr<Messenger> messenger;
    OfflineMessengerClient* offline = nullptr;
};

TEST_F(MessengerServiceTest, FailedCyclesBackOff5Then15Then35ThenEvery60Seconds) {
    // A single answer that is repeated, so every cycle fails on its token and no connection is
    // tried. That is why the status reported below is None.
    tokens.answers = {TokenResult{"", "", "Cannot connect to destination host"}};
    Messenger& m = MakeOffline();
    std::vector<float> reconnects;
    std::vector<float> delays;
    m.ReconnectingEvent.Add([&] { reconnects.push_back(engine::Time::realtimeSinceStartup()); });
    int failures = 0;
    m.ConnectionFailedEvent.Add([&](Status status, const std::string& error) {
        EXPECT_EQ(status, Status::None);
        EXPECT_EQ(error, "Cannot connect to destination host");
        ++failures;
    });
    EXPECT_TRUE(manager.IsActive(&m)) << "registered at construction";
    m.Resume();
    // Resume raises the notice and asks for a token within the call itself; no step has been made
    // yet.
    ASSERT_EQ(reconnects.size(), 1u);
    ASSERT_EQ(tokens.requests.size(), 1u) << "the first cycle asks at once";
    ASSERT_TRUE(StepUntil([&] { return tokens.requests.size() >= 6; }, 0.25f, 1000));
    EXPECT_EQ(reconnects.size(), 6u) << "each cycle begins with the notice";
    // Each cycle ends in the frame after its token error, then the next waits its delay.
    std::vector<float> waits;
    // Takes off the one 0.25 s frame in which the failed cycle ends, leaving the bare delay. Six
    // requests give five waits.
    for (std::size_t i = 1; i < 6; ++i) waits.push_back(tokens.requestTimes[i] - tokens.requestTimes[i - 1] - 0.25f);
    const float expected[] = {5.0f, 15.0f, 35.0f, 60.0f, 60.0f};
    // The tolerance covers the 0.25 s frames, as a delay can only be seen to end on a frame.
    for (std::size_t i = 0; i < waits.size(); ++i) EXPECT_NEAR(waits[i], expected[i], 0.6f) << i;
    EXPECT_FLOAT_EQ(m.lastDelay(), 60.0f);
    // The loop stopped at the sixth request, whose own failure may not have been reported yet, so
    // five are certain.
    EXPECT_GE(failures, 5) << "a token error ends its cycle after one attempt";
}

TEST_F(MessengerServiceTest, ResumeConnectsOnceAndADisconnectionStartsANewCycleAtOnce) {
    tokens.answers = {TokenResult{"token", "cluster", ""}};
    Messenger& m = MakeOffline();
    int reconnecting = 0, connected = 0, disconnected = 0;
    m.ReconnectingEvent.Add([&] { ++reconnecting; });
    m.ConnectedEvent.Add([&] { ++connected; });
    m.DisconnectedEvent.Add([&] { ++disconnected; });
    m.Resume();
    Step(0.1f);
    EXPECT_TRUE(m.IsConnected());
    EXPECT_EQ(reconnecting, 1);
    EXPECT_EQ(connected, 1);
    // Resuming a connected messenger must not start a cycle, or it would show a reconnecting
    // notice over a working connection.
    m.Resume();
    EXPECT_EQ(reconnecting, 1) << "already connected: nothing";

    // Drops the client underneath the messenger. Both the loss and the notice of the new cycle are
    // raised inside this call, without a step.
    offline->Disconnect();
    EXPECT_EQ(disconnected, 1);
    EXPECT_EQ(reconnecting, 2);
    // A cycle that follows a lost connection begins without a delay; the back-off applies after
    // failed cycles.
    EXPECT_FLOAT_EQ(m.lastDelay(), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return m.IsConnected(); }, 0.1f, 20));
    EXPECT_EQ(connected, 2);
    EXPECT_TRUE(manager.IsActive(&m));
}

TEST_F(MessengerServiceTest, ACycleThatConnectsOnItsSecondAttemptCallsBackConnected) {
    // The first token cannot be read by the transport: that attempt fails, the next one
    // 5 s later connects to the local server.
    tokens.answers = {TokenResult{"not base64!", "local", ""}, TokenResult{ServerToken(), "local", ""}};
    messenger = std::make_unique<Messenger>(&manager, &tokens, nullptr);
    int reconnecting = 0;
    messenger->ReconnectingEvent.Add([&] { ++reconnecting; });
    messenger->Resume();
    const float start = engine::Time::realtimeSinceStartup();
    ASSERT_TRUE(StepUntil([&] { return messenger->IsConnected(); }, 0.1f, 200));
    // The bad token costs one attempt and the 5 s pause after it.
    EXPECT_GE(engine::Time::realtimeSinceStartup() - start, 5.0f);
    // Each attempt asks for a token of its own, yet both belong to one cycle and so raise a single
    // notice.
    EXPECT_EQ(tokens.requests.size(), 2u);
    EXPECT_EQ(reconnecting, 1);
    // The cycle's coroutine needs some frames after the connection to finish. It must be over
    // before the disconnection below can start another.
    for (int i = 0; i < 10; ++i) Step(0.1f);
    EXPECT_FALSE(messenger->isCycleRunning());

    messenger->Disconnect();
    ASSERT_TRUE(StepUntil([&] { return reconnecting == 2; }, 0.1f, 100)) << "a new cycle at once";
    EXPECT_FLOAT_EQ(messenger->lastDelay(), 0.0f);
}

TEST_F(MessengerServiceTest, SuspendCancelsTheTokenRequestAndStopsReconnectingUntilResume) {
    Messenger& m = MakeOffline();  // no scripted answers: requests wait
    int reconnecting = 0;
    m.ReconnectingEvent.Add([&] { ++reconnecting; });
    m.Resume();
    ASSERT_EQ(tokens.requests.size(), 1u);
    EXPECT_TRUE(m.isConnecting());
    m.Suspend();
    // Suspending has to cancel the open request as well as stop the cycle, since the answer could
    // otherwise arrive while suspended.
    EXPECT_TRUE(tokens.requests[0]->cancelled);
    EXPECT_FALSE(m.isCycleRunning());
    tokens.requests[0]->callback(TokenResult{"token", "cluster", ""});  // a late answer
    // 25 s of frames, longer than the first delays of 5 and 15 s, so a cycle still alive would
    // have asked again by now.
    for (int i = 0; i < 100; ++i) Step(0.25f);
    EXPECT_FALSE(m.IsConnected());
    EXPECT_EQ(reconnecting, 1);
    EXPECT_EQ(tokens.requests.size(), 1u);

    tokens.answers = {TokenResult{"token", "cluster", ""}};
    m.Resume();
    Step(0.1f);
    EXPECT_TRUE(m.IsConnected());
    // Resuming starts a fresh cycle with its own notice, and the new request is the one that
    // connects.
    EXPECT_EQ(reconnecting, 2);
}

TEST_F(MessengerServiceTest, RemovalsReachTheirListenersBeforePayloadsAndBadPayloadsAreDroppedAlone) {
    tokens.answers = {TokenResult{"token", "cluster", ""}};
    Messenger& m = MakeOffline();
    m.Resume();
    Step(0.1f);
    ASSERT_TRUE(m.IsConnected());
    std::vector<std::string> seen;
    // The sequence passed on is the message's own, 20 here, and not the record's 3.
    m.RemoveMessageReceivedEvent.Add([&](const RemoveMessengerMessageReliableMessage& message, std::int32_t sequence) {
        seen.push_back("remove " + message.messageId.ToString() + " " + std::to_string(sequence));
    });
    m.PayloadReceivedEvent.AddEventListener<PresenceChangeMessagePayload>(
        [&](const AddMessengerMessageReliableMessage& message, int sequence, const PresenceChangeMessagePayload& p) {
            seen.push_back("presence " + message.messageId.ToString() + " " + std::to_string(sequence) + " " +
                           std::to_string(static_cast<int>(p.state)));
        });

    IncomingMessengerStateMessage record = IncomingMessengerStateMessage::Create(engine::Allocator::Persistent);
    record.rawSequence = 3;
    // An unknown type, text that is not JSON, an object without a type, and a good one. They get
    // sequences 10 to 13, so 13 alone should reach the listener.
    const char* payloads[] = {R"({"_t":"NoSuchPayload"})", "not json at all", R"({"state":1})",
                              R"({"_t":"PresenceChangeMessagePayload","state":2})"};
    std::uint16_t sequence = 10;
    for (const char* text : payloads) {
        AddMessengerMessageReliableMessage add;
        add.rawSequence = sequence++;
        add.messageId = "5f5e1000-" + std::to_string(add.rawSequence);
        add.jsonPayload = text;
        record.reliableMessages.AddMessage(add);
    }
    RemoveMessengerMessageReliableMessage removal;
    removal.rawSequence = 20;
    removal.messageId = "gone";
    // Added last but expected first: removals are handled before payloads, whatever their place in
    // the record.
    record.reliableMessages.AddMessage(removal);
    offline->ReceiveMessage(record);
    record.Dispose();
    // The three bad payloads are skipped one by one and do not stop the good one behind them.
    EXPECT_EQ(seen, (std::vector<std::string>{"remove gone 20", "presence 5f5e1000-13 13 2"}));
}

TEST_F(MessengerServiceTest, SendQueuesOnTheClientAndDoesNothingAfterDestroy) {
    Messenger& m = MakeOffline();
    SubscribeUserToTopicReliableMessage subscribe;
    subscribe.topic = "friend";
    m.Send(std::make_shared<OutgoingReliableMessage<SubscribeUserToTopicReliableMessage>>(subscribe));
    // The message waits in the client's queue, although the messenger has not been resumed or
    // connected.
    EXPECT_EQ(offline->reliableMessages().size(), 1u);
    m.SetTickrate(15);
    EXPECT_FLOAT_EQ(m.tickTime(), 1.0f) << "the periodic update stays at one a second";
    m.Destroy();
    EXPECT_FALSE(manager.IsActive(&m));
    // After Destroy the calls just have to return. The loopback client is not looked at again, as
    // its pointer depends on the messenger still holding it.
    m.Send(std::make_shared<OutgoingReliableMessage<SubscribeUserToTopicReliableMessage>>(subscribe));
    m.Resume();
    m.Destroy();
}

}  // namespace
}  // namespace brenmoor
