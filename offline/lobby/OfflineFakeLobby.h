#pragma once
// The party lobby's server played on the device for an offline lobby client. It keeps a guest
// list with made-up guests, announces them, sends the lobby (mode, leader, automatic start)
// when the client connects, lets made-up guests come and go at random, hands the leader role
// on when the leader leaves and answers the client's ready message with the order to join the
// match. Once per frame, from its creation on, it hands the client one state message carrying
// every record queued since the previous one. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/collections/IdPool.h"
#include "data/descriptions/LobbyDescription.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "net/protocol/IncomingLobbyReliableMessageCollection.h"
#include "net/protocol/LobbyMessagePools.h"
#include "net/protocol/LobbyReliableMessages.h"
#include "net/protocol/OutgoingLobbyStateMessage.h"
#include "net/realtime/IOfflineFakeLobby.h"
#include "offline/FakeReliableMessageQueue.h"
#include "social/GuestModel.h"

namespace brenmoor {

class OfflineLobbyClient;

class OfflineFakeLobby final : public IOfflineFakeLobby {
public:
    static constexpr const char* kObjectName = "OfflineFakeLobby";
    // Made-up guests that join in one go stay below this.
    static constexpr int32_t kMaxGuestsAddedAtOnce = 5;
    static constexpr float kMinGuestChangeDelay = 0.5f;
    static constexpr float kMaxGuestChangeDelay = 5.0f;
    static constexpr float kGuestJoinChance = 0.25f;

    // The local user's id as the lobby lists it.
    using LocalUserIdSource = std::function<std::string()>;

    // A scene object named "OfflineFakeLobby" that survives scene loads, carrying the fake
    // lobby initialised with the client (which must outlive it or be detached).
    static OfflineFakeLobby* Create(OfflineLobbyClient& client, LocalUserIdSource localUserId);
    // The maker the lobby service is given.
    static OfflineFakeLobbyMaker Maker(LocalUserIdSource localUserId);

    void Initialize(OfflineLobbyClient& client, LocalUserIdSource localUserId);
    void Initialize(bool isNew, GameMode gameMode) override;
    GameMode gameMode() const override { return gameMode_; }
    void Detach() override;

    void AddGuest(const std::string& userId, bool isLeader, bool isMadeUp);
    void AddRandomGuests();
    void RemoveRandomGuest();
    void RemoveGuest(const GuestModel& guest);

    void Update() override;
    void OnDestroy() override;

    const std::vector<GuestModel>& guests() const { return guests_; }
    const LobbyDescription& lobbyDescription() const { return lobbyDescription_; }
    std::int32_t sequence() const { return sequence_.value(); }
    OfflineLobbyClient* client() const { return client_; }

private:
    template <typename T>
    void AddReliableMessage(T message) {
        message.rawSequence = sequence_.raw();
        reliableMessages_.Add(message);
    }
    std::string NextMadeUpUserId();
    void OnConnected();
    void OnDisconnected();
    void OnMessageSent(OutgoingLobbyStateMessage& message);
    engine::Routine GuestRoutine();
    void SendStateMessage();
    void Unsubscribe();

    OfflineLobbyClient* client_ = nullptr;
    FakeServerSequence sequence_;
    FakeReliableMessageQueue<IncomingLobbyReliableMessageCollection> reliableMessages_;
    IdPoolUInt16 userIdPool_;
    GameMode gameMode_ = GameMode::EndlessMode;
    std::vector<GuestModel> guests_;
    LobbyDescription lobbyDescription_;
    IncomingLobbyStateMessagePool incomingLobbyStateMessagePool_;
    LocalUserIdSource localUserId_;
    engine::HandlerId connectedId_ = 0;
    engine::HandlerId disconnectedId_ = 0;
    engine::HandlerId sentId_ = 0;
    engine::RoutineHandle guestRoutine_;
};

}  // namespace brenmoor
