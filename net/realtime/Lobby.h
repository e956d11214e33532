#pragma once
// The party lobby's real-time service. It connects with the token the matchmaker returned
// for the lobby (up to 3 attempts, 5 s apart), sends the lobby's periodic update five times a
// second, reads the server's join and start messages and sends the player's invitations and
// the leader's ready signal. The match itself starts only on the server's ConnectGame.
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/events/GameMode.h"
#include "core/time/DateTime.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "net/protocol/IncomingLobbyStateMessage.h"
#include "net/protocol/LobbyReliableMessages.h"
#include "net/protocol/OutgoingLobbyStateMessage.h"
#include "net/realtime/ILobbyClient.h"
#include "net/realtime/IOfflineFakeLobby.h"
#include "net/realtime/RealTimeService.h"

namespace brenmoor {

class FrameTimer;

// What the lobby needs of the matchmaker's answer for a lobby.
struct LobbyTokenResult {
    std::string token;
    std::string clusterName;
    GameMode gameMode = GameMode::EndlessMode;
};

// Any answer with `token` and `clusterName` text fields and a `gameMode` (enumeration or number).
template <typename TResponse>
LobbyTokenResult ToLobbyTokenResult(const TResponse& response) {
    if constexpr (std::is_same_v<TResponse, LobbyTokenResult>) {
        return response;
    } else {
        return LobbyTokenResult{detail::TokenText(response.token), detail::TokenText(response.clusterName),
                                static_cast<GameMode>(response.gameMode)};
    }
}

class Lobby final : public RealTimeService<ILobbyClient, IncomingLobbyStateMessage, OutgoingLobbyStateMessage> {
public:
    using Base = RealTimeService<ILobbyClient, IncomingLobbyStateMessage, OutgoingLobbyStateMessage>;

    static constexpr int kTickrate = 5;
    static constexpr int kMaxAttempts = 3;
    static constexpr float kAttemptDelaySeconds = 5.0f;

    // The network lobby client (5 ticks a second) and the update routine.
    Lobby(RealTimeServiceManager* realTimeServiceManager, const FrameTimer* frameTimer);
    // Any lobby client, the loopback one included.
    Lobby(std::unique_ptr<ILobbyClient> client, RealTimeServiceManager* realTimeServiceManager);
    ~Lobby() override;

    // How a lobby over an offline client gets its fake lobby (none installed: no fake lobby).
    static void SetFakeLobbyMaker(OfflineFakeLobbyMaker maker);

    // (game mode, leader's user id, automatic start time in UTC)
    engine::Event<GameMode, const std::string&, DateTime> UpdatedEvent;
    engine::Event<const std::string&> StartGameEvent;

    // Stores the code and, for a loopback client, sets up the fake lobby through the installed
    // maker (TryCreateFakeLobby); the returned
    // routine, run by the caller across frames, makes the attempts. successCallback runs
    // once when connected.
    engine::Routine Connect(std::string gameCode, bool isCreate, const LobbyTokenResult& matchmakerResponse,
                            std::function<void()> successCallback);
    template <typename TResponse>
    engine::Routine Connect(std::string gameCode, bool isCreate, const TResponse& matchmakerResponse,
                            std::function<void()> successCallback) {
        return Connect(std::move(gameCode), isCreate, ToLobbyTokenResult(matchmakerResponse),
                       std::move(successCallback));
    }
    // Queued as reliable messages; they leave with the next periodic updates.
    void Invite(const std::string& userId);
    void ReadyLobby();
    void Destroy() override;

    // 180 s while the lobby is being shared; otherwise the base limit.
    float maxThreadKeepAliveTime() const override;

    const std::string& gameCode() const { return gameCode_; }
    GameMode gameMode() const { return gameMode_; }
    const std::optional<DateTime>& startTime() const { return startTime_; }
    bool isSharing() const { return isSharing_; }
    void isSharing(bool value) { isSharing_ = value; }
    bool isUpdated() const { return isUpdated_; }
    // Null once its scene object is gone.
    IOfflineFakeLobby* offlineFakeLobby() const { return offlineFakeLobby_.Get(); }

protected:
    bool TryStartServiceImpl(IncomingLobbyStateMessage& record) override;
    void TryUpdateClientImpl(ILobbyClient& client, float time) override;

private:
    engine::Routine TryConnect(std::string token, std::string serverName, std::function<void()> successCallback);
    void OnMessage(IncomingLobbyStateMessage& record);
    void TryConnectToGame(const ConnectGameReliableMessage& message);
    void TryJoinLobby(const JoinLobbyReliableMessage& message);
    void TryCreateFakeLobby(bool isCreate, GameMode gameMode);
    void DetachFakeLobby();

    std::string gameCode_;
    GameMode gameMode_ = GameMode::EndlessMode;
    std::optional<DateTime> startTime_;
    bool isSharing_ = false;
    bool isUpdated_ = false;
    engine::WeakRef<IOfflineFakeLobby> offlineFakeLobby_;
    Callback<IncomingLobbyStateMessage&> onMessage_;
    bool onMessageSubscribed_ = false;
};

}  // namespace brenmoor
