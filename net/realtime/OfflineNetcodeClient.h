#pragma once
// A channel client that exchanges the channel's records with a local fake server in the same
// process: no bytes, no sequencing, no loss. What it sends reaches the fake server (through
// MessageSentEvent) within the send; what the fake server hands to ReceiveMessage reaches
// the listeners within that call. Main thread only.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/netcode/Clock.h"
#include "net/realtime/INetcodeClient.h"
#include "net/realtime/IOfflineNetcodeClient.h"
#include "net/realtime/NetworkTime.h"
#include "net/realtime/ServerSequenceTime.h"

namespace brenmoor {

template <typename TIncomingDataMessage, typename TOutgoingDataMessage>
class OfflineNetcodeClient : public virtual INetcodeClient<TIncomingDataMessage, TOutgoingDataMessage>,
                             public IOfflineNetcodeClient {
public:
    using Interface = INetcodeClient<TIncomingDataMessage, TOutgoingDataMessage>;
    using typename Interface::ClientListener;
    using typename Interface::MessageListener;

    OfflineNetcodeClient(const FrameTimer* frameTimer, std::int32_t connectionId)
        : connectionId_(connectionId), networkTime_(frameTimer, false, false) {}

    typename Interface::ClientEvent ConnectedEvent;
    typename Interface::ClientEvent DisconnectedEvent;
    // (connection id, the record sent): the fake server handles it inside the send.
    engine::Event<std::int32_t, TOutgoingDataMessage&> MessageSentEvent;
    engine::Event<bool> PauseEvent;

    engine::HandlerId AddPauseListener(std::function<void(bool)> listener) override {
        return PauseEvent.Add(std::move(listener));
    }
    void RemovePauseListener(engine::HandlerId id) override { PauseEvent.Remove(id); }
    std::int32_t connectionId() const override { return connectionId_; }
    std::int64_t bytesSent() const override { return 0; }
    std::int64_t bytesReceived() const override { return 0; }
    std::int32_t lastPacketSequence() const override { return 0; }
    std::int32_t packetLostCount() const override { return 0; }
    bool isPaused() const override { return paused_; }
    // Raises PauseEvent at once, also when the value does not change.
    void isPaused(bool value) override {
        paused_ = value;
        PauseEvent.Invoke(value);
    }
    std::string serverName() const override { return "OfflineServer"; }
    std::string lastNotDisconnectedStatus() const override { return lastNotDisconnectedStatus_; }
    // Now: a local server is never late.
    std::int64_t lastReceivedTimeTick() const override { return engine::netcode::SystemClock::Instance().NowTicks(); }
    std::optional<engine::netcode::Address> endPoint() const override {
        return engine::netcode::Address::Parse("127.0.0.1", 0);
    }
    NetcodeLink::NetcodeClientStatus status() const override { return status_; }
    NetworkTime& networkTime() override { return networkTime_; }

    void Connect(std::string_view, const std::string&, std::function<void()>) override {
        lastNotDisconnectedStatus_ = "Connected";
        isConnected_ = true;
        status_ = NetcodeLink::NetcodeClientStatus::Connected;
        ConnectedEvent.Invoke(this);
    }
    void Disconnect() override { Disconnected(); }
    void DisconnectWithoutNotifyingServer() override { Disconnected(); }
    bool IsConnected() const override { return isConnected_; }
    void SetTickrate(int) override {}
    void Update() override {}
    void Tick() override {}
    std::optional<float> GetRTT() const override { return 0.0f; }
    void QueueReliableMessage(std::shared_ptr<IOutgoingReliableMessage> reliableMessage) override {
        reliableMessages_.push_back(std::move(reliableMessage));
    }
    void Destroy() override {}
    std::int32_t GetSequence(std::uint16_t rawSequence) const override {
        return serverSequenceTime_.GetSequence(rawSequence);
    }
    float GetMessageTime(std::uint16_t rawSequence) const override { return serverSequenceTime_.GetTime(rawSequence); }

    engine::HandlerId AddConnectedListener(ClientListener listener) override {
        return ConnectedEvent.Add(std::move(listener));
    }
    void RemoveConnectedListener(engine::HandlerId id) override { ConnectedEvent.Remove(id); }
    engine::HandlerId AddDisconnectedListener(ClientListener listener) override {
        return DisconnectedEvent.Add(std::move(listener));
    }
    void RemoveDisconnectedListener(engine::HandlerId id) override { DisconnectedEvent.Remove(id); }
    void AddMessageListener(MessageListener listener) override {
        prioritizedMessageEvent_.AddEventListener(std::move(listener), 0);
    }
    void RemoveMessageListener(const MessageListener& listener) override {
        prioritizedMessageEvent_.RemoveEventListener(listener);
    }
    IPrioritizedEvent<TIncomingDataMessage>& PrioritizedMessageEvent() override { return prioritizedMessageEvent_; }

    // While paused nothing goes out and the queued reliable messages wait for the next record;
    // otherwise they ride with this record, in queueing order, exactly once.
    void SendMessage(TOutgoingDataMessage& record) override {
        if (paused_) return;
        for (const auto& message : reliableMessages_) record.AddMessage(message.get());
        reliableMessages_.clear();
        MessageSentEvent.Invoke(connectionId_, record);
    }

    // The fake server's record of this frame; every listener has run when this returns.
    void ReceiveMessage(const TIncomingDataMessage& record) {
        serverSequenceTime_.TryAddSequenceTime(record.rawSequence, record.time);
        prioritizedMessageEvent_.Fire(record);
    }

    const std::vector<std::shared_ptr<IOutgoingReliableMessage>>& reliableMessages() const { return reliableMessages_; }
    ServerSequenceTime& serverSequenceTime() { return serverSequenceTime_; }

protected:
    bool WalksCopies() const override { return true; }

private:
    void Disconnected() {
        isConnected_ = false;
        status_ = NetcodeLink::NetcodeClientStatus::Disconnected;
        DisconnectedEvent.Invoke(this);
    }

    std::int32_t connectionId_;
    PrioritizedEvent<TIncomingDataMessage> prioritizedMessageEvent_;
    NetcodeLink::NetcodeClientStatus status_ = NetcodeLink::NetcodeClientStatus::None;
    bool isConnected_ = false;
    std::vector<std::shared_ptr<IOutgoingReliableMessage>> reliableMessages_;
    ServerSequenceTime serverSequenceTime_;
    bool paused_ = false;
    std::string lastNotDisconnectedStatus_ = "Initialized";
    NetworkTime networkTime_;
};

}  // namespace brenmoor
