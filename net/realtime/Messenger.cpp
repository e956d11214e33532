/*
 * Runs the messenger connection as a loop of cycles. Resume or a lost connection calls Reconnect,
 * which starts the TryConnect routine; each attempt requests a token and waits for the outcome.
 * OnCycleEnded then either listens for a disconnection or schedules another cycle after a longer
 * delay. Two counters, cycle_ and tokenRequest_, mark superseded routines and token answers as
 * stale. Incoming records take a separate path through OnMessage to the listeners.
 */
#include "net/realtime/Messenger.h"

#include <algorithm>
#include <string>

#include "core/app/CoroutineManager.h"
#include "engine/Log.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/realtime/MessengerClient.h"

namespace brenmoor {

// The token source is held as a plain pointer and must stay valid while the messenger can request
// tokens.
Messenger::Messenger(std::unique_ptr<IMessengerClient> messengerClient, IMessengerTokenSource* tokenSource,
                     RealTimeServiceManager* realTimeServiceManager, bool autoUpdate)
    : Base(std::move(messengerClient), realTimeServiceManager, kTickrate, autoUpdate), exchangeService_(tokenSource) {
    if (realTimeServiceManager) realTimeServiceManager->Activate(this);
    MessageEvent.Add(this, &Messenger::OnMessage);
}

Messenger::Messenger(RealTimeServiceManager* realTimeServiceManager, IMessengerTokenSource* tokenSource,
                     const FrameTimer* frameTimer)
    : Messenger(MessengerClient::Create(frameTimer, false, kTickrate, kNetcodeKeepAlive, 0), tokenSource,
                realTimeServiceManager, true) {}

Messenger::~Messenger() {
    *alive_ = false;
    CancelExchangeRequest();
    StopCycle();
}

void Messenger::Send(std::shared_ptr<IOutgoingReliableMessage> reliableMessage) {
    if (client() != nullptr) client()->QueueReliableMessage(std::move(reliableMessage));
}

// A cycle still waiting out its delay is replaced by one that tries immediately.
void Messenger::Resume() {
    if (client() == nullptr) return;
    if (client()->status() != NetcodeLink::NetcodeClientStatus::Connected) Reconnect(0.0f);
}

void Messenger::Suspend() {
    CancelExchangeRequest();
    StopCycle();
    if (client() == nullptr) return;
    RemoveMessageEventListeners();
    // Unsubscribing before Disconnect keeps this deliberate disconnection from starting a new
    // cycle.
    UnsubscribeClientDisconnected();
    client()->Disconnect();
}

void Messenger::Destroy() {
    if (!destroyed()) journal_.Destroyed();
    CancelExchangeRequest();
    StopCycle();
    // Comes before the base teardown, so a disconnection raised there cannot trigger a reconnect.
    UnsubscribeClientDisconnected();
    Base::Destroy();
}

bool Messenger::TryStartServiceImpl(IncomingMessengerStateMessage&) { return true; }

void Messenger::TryUpdateClientImpl(IMessengerClient& client, float time) { client.SendMessage(time); }

void Messenger::Reconnect(float delay) {
    ReconnectingEvent.Invoke();
    lastDelay_ = delay;
    StopCycle();
    const std::uint64_t cycle = ++cycle_;
    engine::RoutineHandle handle = CoroutineManager::StartCoroutine(TryConnect(delay, cycle));
    // A cycle that ended inside its first step may already have begun the next one.
    if (cycle_ == cycle) connectingCoroutine_ = handle;
}

// Attempts are numbered from 1. After a failed first or second attempt the routine waits 5 s;
// after a failed third the count becomes 4 and the loop ends without a wait.
engine::Routine Messenger::TryConnect(float delay, std::uint64_t cycle) {
    if (delay != 0.0f) co_await engine::WaitRealSeconds{delay};
    tryCount(1);
    while (true) {
        if (IsConnected()) break;
        client()->Disconnect();
        // Must precede the token request: without a token source the answer is handled inside that
        // call, and setting the flag afterwards would overwrite its result.
        isConnecting(true);
        GetMessengerToken();
        co_await engine::WaitUntil{[this] { return !isConnecting() || IsConnected(); }};
        if (tryCount() < kMaxAttempts && !IsConnected()) co_await engine::WaitRealSeconds{kAttemptDelaySeconds};
        tryCount(tryCount() + 1);
        if (tryCount() > kMaxAttempts) break;
    }
    // Clears the handle before OnCycleEnded, whose Reconnect would otherwise stop the very routine
    // it is called from. If a newer cycle has begun, the handle is that cycle's and stays.
    if (cycle_ == cycle) connectingCoroutine_ = {};
    OnCycleEnded(IsConnected());
}

void Messenger::GetMessengerToken() {
    CancelExchangeRequest();
    const std::uint64_t request = ++tokenRequest_;
    if (exchangeService_ == nullptr) {
        OnGetToken(TokenResult{{}, {}, kNoTokenSourceError});
        return;
    }
    // The callback may outlive the messenger, so it checks this weak pointer before touching any
    // member.
    std::weak_ptr<bool> alive = alive_;
    exchangeRequest_ = exchangeService_->GetMessengerToken([this, alive, request](const TokenResult& result) {
        // Only the answer to the latest request that was not cancelled is handled.
        auto living = alive.lock();
        if (!living || !*living || request != tokenRequest_) return;
        // Released before the answer is handled, so a request started during handling would not be
        // dropped here.
        exchangeRequest_.reset();
        OnGetToken(result);
    });
}

void Messenger::CancelExchangeRequest() {
    // Advanced before Cancel, so an answer delivered from within the cancellation is already
    // stale.
    ++tokenRequest_;
    if (exchangeRequest_) exchangeRequest_->Cancel();
    exchangeRequest_.reset();
}

void Messenger::StopCycle() {
    ++cycle_;
    CoroutineManager::StopCoroutineAndSetToNull(connectingCoroutine_);
}

void Messenger::OnCycleEnded(bool connected) {
    if (connected) {
        // A non-zero id means the listener is already in place; adding another would start two
        // reconnects for one disconnection.
        if (client() != nullptr && clientDisconnectedId_ == 0)
            clientDisconnectedId_ =
                client()->AddDisconnectedListener([this](Base::ChannelClient*) { OnClientDisconnected(); });
        return;
    }
    // Doubles the last delay and adds 5 s: 15 gives 35, then 35 gives 75, which is cut to 60.
    // Reconnect(0) stores 0, so after a disconnection or Resume the series starts again at 5.
    lastDelay_ = std::clamp(2.0f * lastDelay_ + kAttemptDelaySeconds, kAttemptDelaySeconds, kMaxReconnectDelaySeconds);
    Reconnect(lastDelay_);
}

void Messenger::OnClientDisconnected() {
    UnsubscribeClientDisconnected();
    Reconnect(0.0f);
}

void Messenger::UnsubscribeClientDisconnected() {
    if (client() != nullptr && clientDisconnectedId_ != 0) client()->RemoveDisconnectedListener(clientDisconnectedId_);
    clientDisconnectedId_ = 0;
}

void Messenger::OnMessage(IncomingMessengerStateMessage& record) {
    IMessengerClient* messengerClient = client();
    if (messengerClient == nullptr) return;
    // Removals are delivered before the additions of the same record, and that pass is skipped
    // when nobody listens for them.
    if (!RemoveMessageReceivedEvent.Empty()) {
        messengerClient->ProcessMessages<RemoveMessengerMessageReliableMessage>(
            record, [&](const RemoveMessengerMessageReliableMessage& message) {
                RemoveMessageReceivedEvent.Invoke(message, messengerClient->GetSequence(message.rawSequence));
            });
    }
    messengerClient->ProcessMessages<AddMessengerMessageReliableMessage>(
        record, [&](const AddMessengerMessageReliableMessage& message) {
            // Unknown payload classes and text that is not a payload object are dropped alone.
            std::string error;
            std::unique_ptr<JsonNode> payload = MessengerPayloads::Create(message.jsonPayload.View(), &error);
            if (!payload) {
                if (!error.empty())
                    engine::Log::Warning(PrefixLogMessage("OnMessage", "a payload was dropped: " + error), "net");
                return;
            }
            // The payload is destroyed when this lambda returns, so a listener must copy whatever
            // it wants to keep.
            PayloadReceivedEvent.Raise(message, messengerClient->GetSequence(message.rawSequence), *payload);
        });
}

}  // namespace brenmoor
