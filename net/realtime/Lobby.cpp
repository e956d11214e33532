/*
 * Runs a party lobby over a network or loopback client, from connecting to the start of the match.
 * Connect prepares the fake lobby where one applies, then returns a routine that retries across
 * frames. The first record that starts the service also subscribes OnMessage, which turns server
 * messages into StartGameEvent and UpdatedEvent. The client can disappear while the routine is
 * suspended, so it is tested again after waits. Destroy unsubscribes and detaches the fake lobby
 * before the base tears down.
 */
#include "net/realtime/Lobby.h"

#include "core/time/GameDateTime.h"
#include "engine/Time.h"
#include "net/realtime/LobbyClient.h"
#include "net/realtime/OfflineLobbyClient.h"

namespace brenmoor {
namespace {

// One maker shared by all lobbies; it is empty, and so skipped, until installed.
OfflineFakeLobbyMaker& InstalledFakeLobbyMaker() {
    static OfflineFakeLobbyMaker maker;
    return maker;
}

}  // namespace

void Lobby::SetFakeLobbyMaker(OfflineFakeLobbyMaker maker) { InstalledFakeLobbyMaker() = std::move(maker); }

Lobby::Lobby(RealTimeServiceManager* realTimeServiceManager, const FrameTimer* frameTimer)
    : Lobby(LobbyClient::Create(frameTimer, false, kTickrate, 0), realTimeServiceManager) {}

Lobby::Lobby(std::unique_ptr<ILobbyClient> client, RealTimeServiceManager* realTimeServiceManager)
    : Base(std::move(client), realTimeServiceManager, kTickrate, true) {
    // Kept as a member so that removal passes the same callback that was added.
    onMessage_ = Callback<IncomingLobbyStateMessage&>::Bind(this, &Lobby::OnMessage);
}

Lobby::~Lobby() {
    if (onMessageSubscribed_ && client() != nullptr) client()->RemoveMessageListener(onMessage_);
    DetachFakeLobby();
}

void Lobby::DetachFakeLobby() {
    // The fake lobby must not keep a client that is about to go; it ends with it.
    if (IOfflineFakeLobby* fakeLobby = offlineFakeLobby_.Get(); fakeLobby != nullptr && client() != nullptr)
        fakeLobby->Detach();
}

void Lobby::TryCreateFakeLobby(bool isCreate, GameMode gameMode) {
    if (client() == nullptr || isReallyOnline()) return;
    auto* offline = dynamic_cast<OfflineLobbyClient*>(client());
    const OfflineFakeLobbyMaker& maker = InstalledFakeLobbyMaker();
    if (offline == nullptr || !maker) return;
    // A lobby connected again replaces the fake lobby of its previous connection.
    DetachFakeLobby();
    IOfflineFakeLobby* fakeLobby = maker(*offline);
    // Held weakly because the scene owns the component and may destroy it first. Storing it before
    // Initialize lets offlineFakeLobby() find it during that call.
    offlineFakeLobby_ = engine::WeakRef<IOfflineFakeLobby>(fakeLobby);
    if (fakeLobby != nullptr) fakeLobby->Initialize(isCreate, gameMode);
}

// This is a plain function, not a coroutine, so the response is read before it returns and need
// not outlive the call; TryConnect takes its strings by value, which keeps them in its frame
// across waits.
engine::Routine Lobby::Connect(std::string gameCode, bool isCreate, const LobbyTokenResult& matchmakerResponse,
                               std::function<void()> successCallback) {
    gameCode_ = std::move(gameCode);
    TryCreateFakeLobby(isCreate, matchmakerResponse.gameMode);
    return TryConnect(matchmakerResponse.token, matchmakerResponse.clusterName, std::move(successCallback));
}

// Failed attempts 1 and 2 are each followed by a 5 s wait. A failed third skips the wait, raises
// the count to 4, leaves the loop and reports the failure. Success on attempt 1 raises the count
// to 2, and the next pass leaves at the IsConnected test.
engine::Routine Lobby::TryConnect(std::string token, std::string serverName, std::function<void()> successCallback) {
    tryCount(1);
    while (client() != nullptr) {
        if (IsConnected()) break;
        client()->Disconnect();
        isConnecting(true);
        ConnectClient(token, serverName);
        // A lost client, an ended attempt or a connection each end the wait, so the lines below
        // must tell them apart.
        co_await engine::WaitUntil{[this] { return client() == nullptr || !isConnecting() || IsConnected(); }};
        if (client() == nullptr) co_return;
        if (tryCount() < kMaxAttempts && !IsConnected()) {
            co_await engine::WaitSeconds{kAttemptDelaySeconds};
        } else if (tryCount() > kMaxAttempts) {
            // A failure was reported meanwhile: it raised ConnectionFailedEvent already.
            co_return;
        }
        tryCount(tryCount() + 1);
        if (tryCount() > kMaxAttempts) break;
    }
    if (client() == nullptr) co_return;
    if (IsConnected()) {
        if (successCallback) successCallback();
    } else {
        ConnectionFailed(client()->status(), NETCODE_CONNECTION_FAILED_ERROR);
    }
}

void Lobby::Invite(const std::string& userId) {
    if (client() == nullptr) return;
    InviteLobbyReliableMessage message;
    message.userId = userId;
    client()->QueueReliableMessage(std::make_shared<OutgoingReliableMessage<InviteLobbyReliableMessage>>(message));
}

void Lobby::ReadyLobby() {
    if (client() == nullptr) return;
    client()->QueueReliableMessage(std::make_shared<OutgoingReliableMessage<ReadyLobbyReliableMessage>>());
}

void Lobby::Destroy() {
    // Must precede Base::Destroy, while the client can still be reached; clearing the flag keeps
    // the destructor from removing the listener again.
    if (client() != nullptr && onMessageSubscribed_) client()->RemoveMessageListener(onMessage_);
    onMessageSubscribed_ = false;
    DetachFakeLobby();
    Base::Destroy();
}

float Lobby::maxThreadKeepAliveTime() const {
    return isSharing_ ? kExtendedKeepAliveLimitSeconds : Base::maxThreadKeepAliveTime();
}

bool Lobby::TryStartServiceImpl(IncomingLobbyStateMessage& record) {
    // The flag keeps a repeated start from subscribing twice, which would handle each later record
    // twice.
    if (!onMessageSubscribed_) {
        client()->AddMessageListener(onMessage_);
        onMessageSubscribed_ = true;
    }
    OnMessage(record);
    return true;
}

void Lobby::TryUpdateClientImpl(ILobbyClient& client, float time) { client.SendMessage(time); }

// Start messages are handled before join messages whatever their order in the packet, so a record
// holding both raises StartGameEvent before UpdatedEvent.
void Lobby::OnMessage(IncomingLobbyStateMessage& record) {
    ILobbyClient* lobbyClient = client();
    if (lobbyClient == nullptr) return;
    lobbyClient->ProcessMessages<ConnectGameReliableMessage>(
        record, [this](const ConnectGameReliableMessage& message) { TryConnectToGame(message); });
    lobbyClient->ProcessMessages<JoinLobbyReliableMessage>(
        record, [this](const JoinLobbyReliableMessage& message) { TryJoinLobby(message); });
}

// The message's content is unused; the event carries the code stored by the latest Connect.
void Lobby::TryConnectToGame(const ConnectGameReliableMessage&) { StartGameEvent.Invoke(gameCode_); }

void Lobby::TryJoinLobby(const JoinLobbyReliableMessage& message) {
    gameMode_ = message.gameMode;
    const std::string leaderUserId = message.leaderUserId.ToString();
    const float serverTime = client()->GetMessageTime(message.rawSequence);
    const float clientTime = GetClientTime(serverTime);
    // Counts from when the server sent the message, not from its arrival: with clientTime 100, a
    // duration of 15000 ms and a frame time of 102, 13 s remain. A negative result puts the start
    // time in the past.
    const double untilStart = static_cast<double>(clientTime) +
                              static_cast<double>(message.autoStartDuration) / 1000.0 -
                              static_cast<double>(engine::Time::time());
    const DateTime now = GameDateTime::instance != nullptr ? GameDateTime::instance->NowUtc() : DateTime::UtcNow();
    startTime_ = now.AddSeconds(untilStart);
    isUpdated_ = true;
    // Raised last, so listeners that read the lobby's getters see the new mode and start time.
    UpdatedEvent.Invoke(gameMode_, leaderUserId, *startTime_);
}

}  // namespace brenmoor
