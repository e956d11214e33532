#pragma once
// The generic real-time service over one channel client: it connects the client with a
// connect token, forwards every incoming record to its listeners, starts on the first record
// its kind accepts, sends the channel's periodic update at most once per tick interval from a
// per-frame routine, reports connection failures and disconnections, and tears the client
// down. The derived services run their own connection attempts over tryCount and
// isConnecting and report the end of them through ConnectionFailed.
//
// While the application is in the background a worker thread keeps the connection alive:
// it ticks the client and sends the periodic update every 200 ms under the client's lock and
// disconnects after maxThreadKeepAliveTime. Everything else runs on the main thread.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "core/app/CoroutineManager.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/netcode/Clock.h"
#include "net/protocol/Callback.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/protocol/IncomingLobbyStateMessage.h"
#include "net/protocol/IncomingMessengerStateMessage.h"
#include "net/realtime/GameUtils.h"
#include "net/realtime/IRealTimeService.h"
#include "net/realtime/KeepAliveClock.h"
#include "net/realtime/NetcodeLinkManager.h"
#include "net/realtime/NetworkTime.h"
#include "net/realtime/RealTimeServiceManager.h"
#include "net/realtime/TokenResult.h"

namespace brenmoor {

// The name of a channel's incoming record type, for log prefixes.
template <typename T>
struct RealTimeRecordName {
    static constexpr std::string_view value = "IncomingDataMessage";
};
template <>
struct RealTimeRecordName<IncomingGameStateMessage> {
    static constexpr std::string_view value = "IncomingGameStateMessage";
};
template <>
struct RealTimeRecordName<IncomingLobbyStateMessage> {
    static constexpr std::string_view value = "IncomingLobbyStateMessage";
};
template <>
struct RealTimeRecordName<IncomingMessengerStateMessage> {
    static constexpr std::string_view value = "IncomingMessengerStateMessage";
};

template <typename TNetcodeClient, typename TIncomingDataMessage, typename TOutgoingDataMessage>
class RealTimeService : public virtual IRealTimeService {
public:
    using Status = NetcodeLink::NetcodeClientStatus;
    using ChannelClient = INetcodeClient<TIncomingDataMessage, TOutgoingDataMessage>;

    static constexpr const char* NETCODE_CONNECTION_FAILED_ERROR = "ConnectionFailed";
    static constexpr float kKeepAliveLimitSeconds = 30.0f;
    static constexpr float kExtendedKeepAliveLimitSeconds = 180.0f;
    static constexpr double kKeepAlivePassSeconds = 0.2;

    // The start of a background keep-alive. The frame clock stands still in the background,
    // so it is extrapolated by the time passed on the keep-alive clock (a steady clock).
    struct KeepAlive {
        float time = 0.0f;
        double startSeconds = 0.0;

        float TimeElapsed() const { return static_cast<float>(KeepAliveClock::Current().NowSeconds() - startSeconds); }
        float Time() const { return time + TimeElapsed(); }
    };

    engine::Event<TIncomingDataMessage&> MessageEvent;
    engine::Event<Status, const std::string&> ConnectionFailedEvent;
    engine::Event<> ConnectedEvent;
    engine::Event<> DisconnectedEvent;
    engine::Event<IRealTimeService*> DestroyedEvent;

    RealTimeService(const RealTimeService&) = delete;
    RealTimeService& operator=(const RealTimeService&) = delete;

    ~RealTimeService() override {
        // A service dropped without Destroy must not leave its routine, its worker or its
        // place in the manager's list behind (the manager outlives the services it lists).
        StopWorker();
        CoroutineManager::StopCoroutineAndSetToNull(sendMessageCoroutine_);
        if (client_) {
            UnhookClient();
            client_->Destroy();
        }
        if (!destroyed_ && realTimeServiceManager_) realTimeServiceManager_->Deactivate(this);
    }

    // --- IRealTimeService
    engine::HandlerId AddConnectedListener(std::function<void()> listener) override {
        return ConnectedEvent.Add(std::move(listener));
    }
    void RemoveConnectedListener(engine::HandlerId id) override { ConnectedEvent.Remove(id); }
    engine::HandlerId AddDisconnectedListener(std::function<void()> listener) override {
        return DisconnectedEvent.Add(std::move(listener));
    }
    void RemoveDisconnectedListener(engine::HandlerId id) override { DisconnectedEvent.Remove(id); }
    engine::HandlerId AddDestroyedListener(std::function<void(IRealTimeService*)> listener) override {
        return DestroyedEvent.Add(std::move(listener));
    }
    void RemoveDestroyedListener(engine::HandlerId id) override { DestroyedEvent.Remove(id); }
    bool keepAliveExtended() const override { return keepAliveExtended_; }
    void keepAliveExtended(bool value) override { keepAliveExtended_ = value; }
    std::optional<float> rtt() const override { return client_ ? client_->GetRTT() : std::nullopt; }

    void StartSendKeepAliveMessages() override {
        keepAlive_.store(true);
        // A second background notice while a worker runs changes nothing: the client's
        // paused state saved at the first one must survive.
        if (!client_ || !isReallyOnline() || sendPlayerUpdateMessagesTask_.joinable()) return;
        keepAliveClientPaused_ = client_->isPaused();
        client_->isPaused(true);
        UnsubscribeDisconnected();
        KeepAlive state{engine::Time::time(), KeepAliveClock::Current().NowSeconds()};
        // Read here, on the main thread that writes what it depends on: a later change does
        // not move the limit of a running worker.
        const float limit = maxThreadKeepAliveTime();
        keepAliveSignal_ = std::make_unique<KeepAliveStopSignal>();
        keepAliveError_ = nullptr;
        keepAliveWorkerEnded_.store(false);
        sendPlayerUpdateMessagesTask_ = std::thread([this, state, limit] { SendUpdateMessages(state, limit); });
    }

    void StopSendKeepAliveMessages() override {
        keepAlive_.store(false);
        if (!sendPlayerUpdateMessagesTask_.joinable()) return;
        StopWorker();
        if (keepAliveError_) {
            try {
                std::rethrow_exception(keepAliveError_);
            } catch (const std::exception& error) {
                engine::Log::Error(PrefixLogMessage("StopSendKeepAliveMessages",
                                                    std::string("the keep-alive ended with an error: ") + error.what()),
                                   "net");
            } catch (...) {
                engine::Log::Error(PrefixLogMessage("StopSendKeepAliveMessages", "the keep-alive ended with an error"),
                                   "net");
            }
            keepAliveError_ = nullptr;
        }
        if (!client_) return;
        SubscribeDisconnected();
        client_->isPaused(keepAliveClientPaused_);
        if (client_->status() != Status::Connected) OnDisconnected(client_.get());
    }

    void Disconnect() override {
        if (client_) client_->Disconnect();
    }

    // Stops the keep-alive and the routine, unhooks and destroys the client under its lock,
    // leaves the manager's list and raises DestroyedEvent. A second call does nothing.
    void Destroy() override {
        if (destroyed_) return;
        StopSendKeepAliveMessages();
        StopUpdateClientCoroutine();
        if (client_) {
            std::lock_guard<std::mutex> lock(clientLock_);
            UnhookClient();
            client_->Destroy();
            client_.reset();
        }
        destroyed_ = true;
        if (realTimeServiceManager_) realTimeServiceManager_->Deactivate(this);
        DestroyedEvent.Invoke(this);
    }

    // --- the service's own
    TNetcodeClient* client() const { return client_.get(); }
    NetworkTime* networkTime() const { return client_ ? &client_->networkTime() : nullptr; }
    bool isReallyOnline() const { return client_ && clientIsReallyOnline_; }
    virtual float maxThreadKeepAliveTime() const {
        return keepAliveExtended_ ? kExtendedKeepAliveLimitSeconds : kKeepAliveLimitSeconds;
    }
    bool IsConnected() const { return client_ && client_->IsConnected(); }
    float GetClientTime(float serverTime) const { return client_->networkTime().GetClientTime(serverTime); }
    // The client's transport rate only; the periodic update keeps tickTime.
    void SetTickrate(int rate) {
        if (client_) client_->SetTickrate(rate);
    }
    float GetElapsedTimeSinceLastMessageReceived() const {
        const std::int64_t now = NetcodeLink::NetcodeLinkManager::CurrentClock().NowTicks();
        return static_cast<float>(now - client_->lastReceivedTimeTick()) / 10'000'000.0f;
    }
    static std::string PrefixLogMessage(std::string_view method, std::string_view message) {
        std::string text = "[RealTimeService<";
        text += RealTimeRecordName<TIncomingDataMessage>::value;
        text += ">.";
        text += method;
        text += "] ";
        text += message;
        return text;
    }

    RealTimeServiceManager* realTimeServiceManager() const { return realTimeServiceManager_; }
    float tickTime() const { return tickTime_; }
    float lastMessageSend() const { return lastMessageSend_; }
    bool isConnecting() const { return isConnecting_; }
    std::int32_t tryCount() const { return tryCount_; }
    bool keepAlive() const { return keepAlive_.load(); }
    bool isKeepAliveRunning() const { return sendPlayerUpdateMessagesTask_.joinable(); }
    // The background worker has ended by itself (disconnected, limit passed or an error).
    bool keepAliveWorkerEnded() const { return keepAliveWorkerEnded_.load(); }
    bool isUpdateRoutineRunning() const {
        return static_cast<bool>(sendMessageCoroutine_) && sendMessageCoroutine_.IsRunning();
    }
    bool destroyed() const { return destroyed_; }

protected:
    // The service owns the client. tickrate: periodic updates per second (0 gives one a
    // second); autoUpdate: start the update routine now (its first step runs at once).
    RealTimeService(std::unique_ptr<TNetcodeClient> client, RealTimeServiceManager* realTimeServiceManager,
                    std::int32_t tickrate, bool autoUpdate)
        : realTimeServiceManager_(realTimeServiceManager),
          client_(std::move(client)),
          clientIsReallyOnline_(GameUtils::IsReallyOnline(client_.get())),
          tickTime_(TickTimeOf(tickrate)) {
        onMessageReceived_ = Callback<TIncomingDataMessage&>::Bind(this, &RealTimeService::OnMessageReceived);
        tryStartService_ = Callback<TIncomingDataMessage&>::Bind(this, &RealTimeService::TryStartService);
        if (client_) connectedId_ = client_->AddConnectedListener([this](ChannelClient* c) { OnConnected(c); });
        if (autoUpdate) sendMessageCoroutine_ = CoroutineManager::StartCoroutine(UpdateClientRoutine());
    }

    static float TickTimeOf(std::int32_t tickrate) {
        if (tickrate == 0) return 1.0f;
        return std::clamp(1.0f / static_cast<float>(tickrate), 0.0001f, 1.0f);
    }

    virtual void OnGetToken(const TokenResult& result) {
        if (!result.error.empty() || result.token.empty()) {
            ConnectionFailed(Status::None, result.error);
            return;
        }
        ConnectClient(result);
    }
    void ConnectClient(const TokenResult& result) { ConnectClient(result.token, result.clusterName); }
    void ConnectClient(const std::string& connectionToken, const std::string& serverName) {
        if (realTimeServiceManager_) realTimeServiceManager_->Activate(this);
        ConnectWithoutRegistering(connectionToken, serverName);
    }
    // The connection alone, for a service outside the manager (the load-testing bots).
    void ConnectWithoutRegistering(const std::string& connectionToken, const std::string& serverName) {
        if (!client_) return;
        try {
            client_->Connect(connectionToken, serverName, [this] { OnConnectionFailed(); });
        } catch (const std::exception& error) {
            // A token the transport cannot read is a failed attempt, not a crash.
            engine::Log::Error(PrefixLogMessage("ConnectClient", error.what()), "net");
            OnConnectionFailed();
        }
    }

    void ConnectionFailed(Status status, const std::string& error) {
        isConnecting_ = false;
        tryCount_ = 4;
        if (client_) client_->Disconnect();
        ConnectionFailedEvent.Invoke(status, error);
    }
    void OnConnectionFailed() { isConnecting_ = false; }

    void RemoveMessageEventListeners() {
        if (!client_) return;
        client_->PrioritizedMessageEvent().RemoveEventListener(onMessageReceived_);
        client_->PrioritizedMessageEvent().RemoveEventListener(tryStartService_);
    }

    virtual bool TryStartServiceImpl(TIncomingDataMessage& record) = 0;
    // time: frame-clock seconds (extrapolated through the background by the keep-alive).
    virtual void TryUpdateClientImpl(TNetcodeClient& client, float time) = 0;

    void StopUpdateClientCoroutine() { CoroutineManager::StopCoroutineAndSetToNull(sendMessageCoroutine_); }

    // The client's disconnection (also called by the keep-alive's stop at the return).
    void OnDisconnected(ChannelClient*) {
        RemoveMessageEventListeners();
        UnsubscribeDisconnected();
        isConnecting_ = false;
        if (realTimeServiceManager_) realTimeServiceManager_->Deactivate(this);
        DisconnectedEvent.Invoke();
    }

    void isConnecting(bool value) { isConnecting_ = value; }
    void tryCount(std::int32_t value) { tryCount_ = value; }

private:
    engine::Routine UpdateClientRoutine() {
        if (client_) client_->Update();
        co_await engine::NextFrame{};
        while (true) {
            if (client_ && client_->IsConnected()) TryUpdateClient(*client_, engine::Time::time());
            if (client_) client_->Update();
            co_await engine::NextFrame{};
        }
    }

    void TryUpdateClient(TNetcodeClient& client, float t) {
        if (t - lastMessageSend_ < tickTime_) return;
        TryUpdateClientImpl(client, t);
        lastMessageSend_ = t;
    }

    void OnConnected(ChannelClient*) {
        isConnecting_ = false;
        SubscribeDisconnected();
        client_->PrioritizedMessageEvent().AddEventListener(onMessageReceived_, 4);
        client_->PrioritizedMessageEvent().AddEventListener(tryStartService_, 3);
        ConnectedEvent.Invoke();
    }

    void OnMessageReceived(TIncomingDataMessage& record) {
        TIncomingDataMessage copy = record;
        MessageEvent.Invoke(copy);
    }

    void TryStartService(TIncomingDataMessage& record) {
        if (TryStartServiceImpl(record) && client_) client_->RemoveMessageListener(tryStartService_);
    }

    void SubscribeDisconnected() {
        if (!client_ || disconnectedId_ != 0) return;
        disconnectedId_ = client_->AddDisconnectedListener([this](ChannelClient* c) { OnDisconnected(c); });
    }
    void UnsubscribeDisconnected() {
        if (client_ && disconnectedId_ != 0) client_->RemoveDisconnectedListener(disconnectedId_);
        disconnectedId_ = 0;
    }
    void UnhookClient() {
        if (connectedId_ != 0) client_->RemoveConnectedListener(connectedId_);
        connectedId_ = 0;
        UnsubscribeDisconnected();
        RemoveMessageEventListeners();
    }

    // Worker thread. Each pass: tick, sleep without the lock, then under the lock end on a
    // stop, disconnect when the connection is gone or the limit has passed, or send.
    void SendUpdateMessages(KeepAlive state, float limit) {
        struct Ended {
            std::atomic<bool>& flag;
            ~Ended() { flag.store(true); }
        } ended{keepAliveWorkerEnded_};
        try {
            while (keepAlive_.load()) {
                {
                    std::lock_guard<std::mutex> lock(clientLock_);
                    client_->Tick();
                }
                KeepAliveClock::Current().Sleep(kKeepAlivePassSeconds, *keepAliveSignal_);
                std::lock_guard<std::mutex> lock(clientLock_);
                if (!keepAlive_.load()) return;
                if (!client_->IsConnected() || state.TimeElapsed() > limit) {
                    client_->Disconnect();
                    return;
                }
                TryUpdateClientImpl(*client_, state.Time());
            }
        } catch (...) {
            keepAliveError_ = std::current_exception();
        }
    }

    void StopWorker() {
        keepAlive_.store(false);
        if (keepAliveSignal_) keepAliveSignal_->Stop();
        if (sendPlayerUpdateMessagesTask_.joinable()) sendPlayerUpdateMessagesTask_.join();
        keepAliveSignal_.reset();
    }

    RealTimeServiceManager* realTimeServiceManager_;
    std::unique_ptr<TNetcodeClient> client_;
    // The client is never replaced, only dropped: whether it talks to a real server is asked
    // once (the HUD asks every frame).
    const bool clientIsReallyOnline_;
    // The channel client's lock: taken by the keep-alive worker and by Destroy, always before
    // the netcode.io client's own lock.
    std::mutex clientLock_;
    bool keepAliveExtended_ = false;
    bool isConnecting_ = false;
    std::int32_t tryCount_ = 0;
    engine::RoutineHandle sendMessageCoroutine_;
    std::atomic<bool> keepAlive_{false};
    float lastMessageSend_ = 0.0f;
    std::thread sendPlayerUpdateMessagesTask_;
    std::unique_ptr<KeepAliveStopSignal> keepAliveSignal_;
    std::exception_ptr keepAliveError_;
    std::atomic<bool> keepAliveWorkerEnded_{false};
    bool keepAliveClientPaused_ = false;
    float tickTime_;
    Callback<TIncomingDataMessage&> onMessageReceived_;
    Callback<TIncomingDataMessage&> tryStartService_;
    engine::HandlerId connectedId_ = 0;
    engine::HandlerId disconnectedId_ = 0;
    bool destroyed_ = false;
};

}  // namespace brenmoor
