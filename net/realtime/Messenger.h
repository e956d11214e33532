#pragma once
// The messenger channel's service, alive for the whole run. Once resumed it keeps itself
// connected: a token from the exchange service, up to 3 attempts 5 s apart per cycle, and
// after a failed cycle a wait of 5, 15, 35 and then 60 s before the next. A disconnection of
// an established connection starts a new cycle at once. Every added message's JSON payload
// goes to the listeners of its payload class; removals go to the removal listeners. Suspend
// disconnects and stops reconnecting until the next Resume. Main thread only.
#include <cstdint>
#include <memory>

#include "core/app/ManagerJournal.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "net/protocol/IncomingMessengerStateMessage.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/protocol/MessengerTypedEvent.h"
#include "net/protocol/OutgoingMessengerStateMessage.h"
#include "net/realtime/IMessenger.h"
#include "net/realtime/IMessengerClient.h"
#include "net/realtime/IMessengerTokenSource.h"
#include "net/realtime/RealTimeService.h"

namespace brenmoor {

class FrameTimer;

class Messenger final
    : public RealTimeService<IMessengerClient, IncomingMessengerStateMessage, OutgoingMessengerStateMessage>,
      public IMessenger {
public:
    using Base = RealTimeService<IMessengerClient, IncomingMessengerStateMessage, OutgoingMessengerStateMessage>;

    static constexpr int kTickrate = 1;
    static constexpr double kNetcodeKeepAlive = 1.0;
    static constexpr float kAttemptDelaySeconds = 5.0f;
    static constexpr float kMaxReconnectDelaySeconds = 60.0f;
    static constexpr int kMaxAttempts = 3;
    // The token error when there is no token source to ask.
    static constexpr const char* kNoTokenSourceError = "Cannot connect to destination host";

    // Registers with the manager at once. tokenSource may be null: every token request then
    // fails as an unreachable backend does.
    Messenger(std::unique_ptr<IMessengerClient> messengerClient, IMessengerTokenSource* tokenSource,
              RealTimeServiceManager* realTimeServiceManager, bool autoUpdate);
    // The network client (1 tick a second, 1 s netcode.io keep-alive) and the update routine.
    Messenger(RealTimeServiceManager* realTimeServiceManager, IMessengerTokenSource* tokenSource,
              const FrameTimer* frameTimer);
    ~Messenger() override;

    MessengerTypedEvent<AddMessengerMessageReliableMessage> PayloadReceivedEvent;
    engine::Event<const RemoveMessengerMessageReliableMessage&, std::int32_t> RemoveMessageReceivedEvent;
    engine::Event<> ReconnectingEvent;

    // --- IMessenger
    MessengerTypedEvent<AddMessengerMessageReliableMessage>& GetPayloadReceivedEvent() override {
        return PayloadReceivedEvent;
    }
    engine::HandlerId AddRemoveMessageReceivedListener(RemoveListener listener) override {
        return RemoveMessageReceivedEvent.Add(std::move(listener));
    }
    void RemoveRemoveMessageReceivedListener(engine::HandlerId id) override { RemoveMessageReceivedEvent.Remove(id); }
    engine::HandlerId AddReconnectingListener(std::function<void()> listener) override {
        return ReconnectingEvent.Add(std::move(listener));
    }
    void RemoveReconnectingListener(engine::HandlerId id) override { ReconnectingEvent.Remove(id); }
    bool IsMessengerConnected() const override { return IsConnected(); }
    float GetMessengerClientTime(float serverTime) const override { return GetClientTime(serverTime); }
    // Queued on the client; leaves with a later periodic update. Nothing without a client.
    void Send(std::shared_ptr<IOutgoingReliableMessage> reliableMessage) override;
    void SetMessengerTickrate(int rate) override { SetTickrate(rate); }

    // --- IPersistentRealTimeService
    void Suspend() override;
    // Starts a cycle at once unless connected.
    void Resume() override;
    void Destroy() override;

    float lastDelay() const { return lastDelay_; }
    bool isCycleRunning() const { return static_cast<bool>(connectingCoroutine_) && connectingCoroutine_.IsRunning(); }
    bool hasExchangeRequest() const { return static_cast<bool>(exchangeRequest_); }

protected:
    bool TryStartServiceImpl(IncomingMessengerStateMessage& record) override;
    void TryUpdateClientImpl(IMessengerClient& client, float time) override;

private:
    void Reconnect(float delay);
    engine::Routine TryConnect(float delay, std::uint64_t cycle);
    void GetMessengerToken();
    void CancelExchangeRequest();
    void StopCycle();
    void OnCycleEnded(bool connected);
    void OnClientDisconnected();
    void UnsubscribeClientDisconnected();
    void OnMessage(IncomingMessengerStateMessage& record);

    IMessengerTokenSource* exchangeService_;
    std::shared_ptr<IMessengerTokenRequest> exchangeRequest_;
    engine::RoutineHandle connectingCoroutine_;
    float lastDelay_ = 0.0f;
    std::uint64_t cycle_ = 0;
    std::uint64_t tokenRequest_ = 0;
    engine::HandlerId clientDisconnectedId_ = 0;
    // Tells token answers that arrive after destruction to do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    ManagerJournal::Entry journal_{"Messenger"};
};

}  // namespace brenmoor
