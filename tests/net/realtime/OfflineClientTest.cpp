// The loopback clients, with no network at all.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "net/realtime/GameClientUtils.h"
#include "net/realtime/IOfflineNetcodeClient.h"
#include "net/realtime/OfflineGameClient.h"
#include "net/realtime/OfflineLobbyClient.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

class OfflineClientTest : public ::testing::Test {
protected:
    // The engine is built before every test body and torn down after it, so the clients below live
    // entirely inside its lifetime.
    OfflineClientTest() : engine(engine::testing::QuietSettings()) {}
    engine::Engine engine;
};

TEST_F(OfflineClientTest, TheFactoryGivesALoopbackClientOffline) {
    auto offline = GameClientUtils::Create(false, nullptr, true, 30, 4);
    EXPECT_NE(dynamic_cast<IOfflineNetcodeClient*>(offline.get()), nullptr);
    EXPECT_EQ(offline->connectionId(), 4);
    EXPECT_EQ(offline->status(), NetcodeLink::NetcodeClientStatus::None);
    // The last status other than a disconnected one has its own text: it already reads
    // "Initialized" while status() is still None.
    EXPECT_EQ(offline->lastNotDisconnectedStatus(), "Initialized");
    EXPECT_EQ(offline->serverName(), "OfflineServer");
    EXPECT_EQ(offline->GetRTT(), std::optional<float>(0.0f));
    bool connectedInside = false;
    // The listener must see the connected state from inside the notification, so the client has to
    // change its status before raising it. The flag is read straight after Connect, which makes
    // the whole connection synchronous.
    offline->AddConnectedListener([&](auto* client) { connectedInside = client->IsConnected(); });
    offline->Connect("", "x", [] { FAIL() << "never called"; });
    EXPECT_TRUE(connectedInside);
    EXPECT_EQ(offline->status(), NetcodeLink::NetcodeClientStatus::Connected);
    offline->Disconnect();
    EXPECT_EQ(offline->status(), NetcodeLink::NetcodeClientStatus::Disconnected);
    // Disconnecting changes status() but leaves this text at the state held just before, so the
    // reason for a loss can still be told afterwards.
    EXPECT_EQ(offline->lastNotDisconnectedStatus(), "Connected");
}

TEST_F(OfflineClientTest, QueuedReliableMessagesRideWithTheFirstRecordSentUnpaused) {
    OfflineGameClient client(nullptr, 1);
    std::vector<std::vector<std::uint32_t>> received;  // the ReadyPlayer records' sequences per send
    std::vector<float> times;
    // The handler copies what it needs out of the record, because the record is passed by
    // reference and belongs to the sender.
    client.MessageSentEvent.Add([&](std::int32_t id, OutgoingGameStateMessage& record) {
        EXPECT_EQ(id, 1);
        times.push_back(record.time);
        std::vector<std::uint32_t> sequences;
        const auto& list = record.reliableMessages().readyPlayerReliableMessages;
        for (int i = 0; i < list.Length(); ++i) sequences.push_back(list[i].rawSequence);
        received.push_back(sequences);
    });
    std::vector<int> pauses;
    client.AddPauseListener([&](bool paused) { pauses.push_back(paused); });
    for (std::uint16_t s : {7, 8}) {
        ReadyPlayerReliableMessage message;
        message.rawSequence = s;
        client.QueueReliableMessage(std::make_shared<OutgoingReliableMessage<ReadyPlayerReliableMessage>>(message));
    }
    // Setting the same value twice notifies twice. The listener reports each assignment, not each
    // change, which gives 1, 1, 0 below.
    client.isPaused(true);
    client.isPaused(true);
    // A send while paused raises no event and leaves the queue alone: time 1.0 is missing from
    // times, and 7 and 8 are still there for the send at 2.0.
    client.SendPlayerMoves({}, 1.0f);
    client.isPaused(false);
    client.SendPlayerMoves({}, 2.0f);
    client.SendPlayerMoves({}, 3.0f);
    EXPECT_EQ(pauses, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(times, (std::vector<float>{2.0f, 3.0f}));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (std::vector<std::uint32_t>{7, 8}));
    // The loopback hands a queued message over once. With no acknowledgement to wait for, the
    // second record carries none.
    EXPECT_TRUE(received[1].empty());
}

TEST_F(OfflineClientTest, ProcessMessagesWalksACopyAndTakesAMissingListForEmpty) {
    OfflineGameClient client(nullptr, 1);
    IncomingGameStateMessage bare;  // lists never created
    EXPECT_FALSE(client.ProcessMessages<AddSnakeReliableMessage>(bare, [](const AddSnakeReliableMessage&) { FAIL(); }));

    IncomingGameStateMessage record = IncomingGameStateMessage::Create(engine::Allocator::Persistent);
    record.reliableMessages.AddMessage(AddSnakeReliableMessage{});
    int calls = 0;
    EXPECT_TRUE(client.ProcessMessages<AddSnakeReliableMessage>(record, [&](const AddSnakeReliableMessage&) {
        ++calls;
        // Adding to the list being walked would give an endless or invalid walk if the handler ran
        // on the live list. The copy holds one message, so calls stays at 1.
        record.reliableMessages.AddMessage(AddSnakeReliableMessage{});
    }));
    EXPECT_EQ(calls, 1);
    // The lists use the persistent allocator and have no automatic owner, so the test frees them
    // once the last walk is over.
    record.Dispose();
}

}  // namespace
}  // namespace brenmoor
