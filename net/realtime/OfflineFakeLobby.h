#pragma once
// The least fake lobby: a persistent scene object that answers an offline lobby client as the
// lobby server would. At connection it announces every guest (AddGuest) and the lobby
// (JoinLobby); an outgoing record carrying ReadyLobby is answered with ConnectGame. It hands
// the client at most one record per frame.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "net/protocol/IncomingLobbyStateMessage.h"
#include "net/protocol/LobbyReliableMessages.h"
#include "net/protocol/OutgoingLobbyStateMessage.h"
#include "net/realtime/IOfflineFakeLobby.h"

namespace brenmoor {

class OfflineLobbyClient;

class OfflineFakeLobby final : public engine::Component, public IOfflineFakeLobby {
public:
    static constexpr const char* kObjectName = "OfflineFakeLobby";
    static constexpr int kFakeGuestCount = 2;

    // Creates the persistent object carrying the fake lobby, attached to the client (which
    // must outlive it or be detached with Detach).
    static OfflineFakeLobby* Create(OfflineLobbyClient& client);

    void Initialize(bool isNew, GameMode gameMode) override;
    void Update() override;
    void OnDestroy() override;
    void Detach();

    // The local user's id as the guests list shows it.
    std::string localUserId = "LocalUser";
    const std::vector<std::string>& guestUserIds() const { return guestUserIds_; }
    const std::string& leaderUserId() const { return leaderUserId_; }
    GameMode gameMode() const { return gameMode_; }

private:
    void OnConnected();
    void OnMessageSent(OutgoingLobbyStateMessage& record);
    template <typename T>
    void Push(T message);

    OfflineLobbyClient* client_ = nullptr;
    engine::HandlerId connectedId_ = 0;
    engine::HandlerId sentId_ = 0;
    std::vector<std::string> guestUserIds_;
    std::string leaderUserId_;
    GameMode gameMode_ = GameMode::EndlessMode;
    // Records waiting for the next frame's incoming record, in order.
    std::vector<AddGuestReliableMessage> addGuests_;
    std::vector<JoinLobbyReliableMessage> joinLobbies_;
    std::vector<ConnectGameReliableMessage> connectGames_;
    std::uint16_t reliableSequence_ = 0;
    std::uint16_t rawSequence_ = 0;
};

}  // namespace brenmoor
