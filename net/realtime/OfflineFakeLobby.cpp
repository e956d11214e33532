/*
 * Plays the lobby server for one OfflineLobbyClient by listening to its events and queueing the
 * answers. Initialize must run before the client connects, because the connection handler
 * announces the guest list built there. The handlers only queue; Update, once per frame, moves
 * everything queued into one record and passes it to the client. Detach ends the link from either
 * side's teardown.
 */
#include "net/realtime/OfflineFakeLobby.h"

#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "net/realtime/OfflineLobbyClient.h"

namespace brenmoor {

OfflineFakeLobby* OfflineFakeLobby::Create(OfflineLobbyClient& client) {
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(object);
    auto* lobby = object->AddComponent<OfflineFakeLobby>();
    lobby->client_ = &client;
    // Both handlers hold a bare pointer to this component, so their ids are kept for Detach to
    // remove them before the component goes.
    lobby->connectedId_ = client.ConnectedEvent.Add([lobby](auto*) { lobby->OnConnected(); });
    lobby->sentId_ = client.MessageSentEvent.Add(
        [lobby](std::int32_t, OutgoingLobbyStateMessage& record) { lobby->OnMessageSent(record); });
    return lobby;
}

void OfflineFakeLobby::Initialize(bool isNew, GameMode gameMode) {
    gameMode_ = gameMode;
    guestUserIds_.clear();
    // A new lobby holds just the local user, who leads it. A joined one lists FakeLeader,
    // FakeGuest1, FakeGuest2 and then the local user.
    if (isNew) {
        leaderUserId_ = localUserId;
    } else {
        leaderUserId_ = "FakeLeader";
        guestUserIds_.push_back(leaderUserId_);
        for (int i = 1; i <= kFakeGuestCount; ++i) guestUserIds_.push_back("FakeGuest" + std::to_string(i));
    }
    guestUserIds_.push_back(localUserId);
}

void OfflineFakeLobby::OnConnected() {
    for (const std::string& id : guestUserIds_) {
        AddGuestReliableMessage guest;
        guest.guestUserId = id;
        // Compares with localUserId as it is now: changing it after Initialize would mark the
        // local user's entry as fake too.
        guest.isFake(id != localUserId);
        Push(guest);
    }
    JoinLobbyReliableMessage join;
    join.gameMode = gameMode_;
    join.leaderUserId = leaderUserId_;
    Push(join);
}

void OfflineFakeLobby::OnMessageSent(OutgoingLobbyStateMessage& record) {
    // IsCreated is tested before Length is read. However many ready messages the record carries,
    // it gets one ConnectGame, delivered by Update and not inside the send.
    if (record.reliableMessages().readyLobbyReliableMessages.IsCreated() &&
        record.reliableMessages().readyLobbyReliableMessages.Length() > 0)
        Push(ConnectGameReliableMessage{});
}

template <typename T>
void OfflineFakeLobby::Push(T message) {
    // One counter numbers all three kinds. On a first connection to a joined lobby the four guests
    // get 1 to 4 and JoinLobby 5; after 65535 it wraps to 0.
    message.rawSequence = ++reliableSequence_;
    if constexpr (std::is_same_v<T, AddGuestReliableMessage>)
        addGuests_.push_back(message);
    else if constexpr (std::is_same_v<T, JoinLobbyReliableMessage>)
        joinLobbies_.push_back(message);
    else
        connectGames_.push_back(message);
}

void OfflineFakeLobby::Update() {
    // While the client is not connected the queues are kept; once connected, a record goes out
    // each frame even when they are empty.
    if (client_ == nullptr || !client_->IsConnected()) return;
    IncomingLobbyStateMessage record = IncomingLobbyStateMessage::Create(engine::Allocator::Temp);
    record.rawSequence = ++rawSequence_;
    record.time = engine::Time::time();
    for (const auto& m : addGuests_) record.reliableMessages.AddMessage(m);
    for (const auto& m : joinLobbies_) record.reliableMessages.AddMessage(m);
    for (const auto& m : connectGames_) record.reliableMessages.AddMessage(m);
    // Cleared before the record is delivered: a listener may send a ready message inside
    // ReceiveMessage, and clearing afterwards would lose the answer it queues.
    addGuests_.clear();
    joinLobbies_.clear();
    connectGames_.clear();
    // Disposes the record on every way out, including an exception from a listener, so listeners
    // must not hold on to its contents.
    struct Release {
        IncomingLobbyStateMessage& record;
        ~Release() { record.Dispose(); }
    } release{record};
    client_->ReceiveMessage(record);
}

void OfflineFakeLobby::OnDestroy() { Detach(); }

void OfflineFakeLobby::Detach() {
    // The null test makes a second call harmless, as when OnDestroy follows an explicit Detach.
    if (client_ == nullptr) return;
    client_->ConnectedEvent.Remove(connectedId_);
    client_->MessageSentEvent.Remove(sentId_);
    client_ = nullptr;
}

}  // namespace brenmoor
