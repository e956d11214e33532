/*
 * Drives an offline lobby from client events and one coroutine, with every change going through a
 * queue of records. Initialize with the client comes first, then Initialize with the mode, which
 * fills the guest list from the description and id pool set up by the first. Each change to the
 * list also queues its record, and Update hands the queue to SendFakeStateMessage once a frame.
 * The guest routine starts on the first connect, and a disconnect or Detach unsubscribes and
 * destroys the scene object.
 */
#include "offline/lobby/OfflineFakeLobby.h"

#include <algorithm>
#include <limits>

#include "core/utils/DebugUtils.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "engine/GameObject.h"
#include "net/realtime/OfflineLobbyClient.h"
#include "offline/FakeStateMessage.h"
#include "offline/server/OfflineNumbers.h"

namespace brenmoor {

OfflineFakeLobby* OfflineFakeLobby::Create(OfflineLobbyClient& client, LocalUserIdSource localUserId) {
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(object);
    auto* lobby = object->AddComponent<OfflineFakeLobby>();
    lobby->Initialize(client, std::move(localUserId));
    return lobby;
}

OfflineFakeLobbyMaker OfflineFakeLobby::Maker(LocalUserIdSource localUserId) {
    // The lambda keeps its own id source and copies it into each lobby, so one maker can serve
    // several clients in turn.
    return [localUserId = std::move(localUserId)](OfflineLobbyClient& client) -> IOfflineFakeLobby* {
        return Create(client, localUserId);
    };
}

void OfflineFakeLobby::Initialize(OfflineLobbyClient& client, LocalUserIdSource localUserId) {
    client_ = &client;
    localUserId_ = std::move(localUserId);
    userIdPool_ = IdPoolUInt16();
    if (DescriptionDatabase::HasInstance()) {
        if (const auto* description = DescriptionDatabase::instance().FindDescription<LobbyDescription>())
            lobbyDescription_ = *description;
    }
    // The limit only holds back the random guests: AddGuest does not check it, so the leader and
    // the local user are listed regardless.
    if (lobbyDescription_.maxGuests <= 0)
        DebugUtils::LogWarning("OfflineFakeLobby: no lobby description with room for guests; the lobby stays empty.");
    connectedId_ = client.ConnectedEvent.Add([this](auto*) { OnConnected(); });
    sentId_ = client.MessageSentEvent.Add(
        [this](std::int32_t, OutgoingLobbyStateMessage& message) { OnMessageSent(message); });
}

// Joining an existing lobby puts a made-up leader first and the local user last. With maxGuests 4,
// one leader leaves room for 3, the draw adds 1 or 2, and the local user still fits.
void OfflineFakeLobby::Initialize(bool isNew, GameMode gameMode) {
    gameMode_ = gameMode;
    if (!isNew) {
        AddGuest(NextMadeUpUserId(), true, true);
        AddRandomGuests();
    }
    AddGuest(localUserId_ ? localUserId_() : std::string(), isNew, false);
}

std::string OfflineFakeLobby::NextMadeUpUserId() { return std::to_string(userIdPool_.BorrowId()); }

void OfflineFakeLobby::AddGuest(const std::string& userId, bool isLeader, bool isMadeUp) {
    GuestModel guest(isMadeUp);
    guest.Update(userId, isLeader);
    guests_.push_back(guest);
    AddGuestReliableMessage message;
    message.guestUserId = userId;
    message.isFake(isMadeUp);
    AddReliableMessage(message);
}

void OfflineFakeLobby::AddRandomGuests() {
    const std::int32_t room = lobbyDescription_.maxGuests - static_cast<std::int32_t>(guests_.size());
    const std::int32_t bound = std::min(kMaxGuestsAddedAtOnce, room);
    // A full lobby takes no one (the range would be empty).
    if (bound < 1) return;
    // The upper bound is exclusive. With maxGuests 8 and 2 guests, room is 6 and bound is 5, so 1
    // to 4 guests join.
    const std::int32_t count = RandomUtils::RangeInt(1, bound);
    for (std::int32_t i = 0; i < count; ++i) {
        std::string userId;
        try {
            userId = NextMadeUpUserId();
        } catch (const IdPoolExhaustedError& error) {
            DebugUtils::LogError(std::string("OfflineFakeLobby: no made-up guest id left: ") + error.what());
            return;
        }
        AddGuest(userId, false, true);
    }
}

void OfflineFakeLobby::RemoveRandomGuest() {
    if (guests_.empty()) return;
    // The draw covers the whole list, so hitting a real guest means that nobody leaves this time.
    const std::int32_t index = RandomUtils::RangeInt(0, static_cast<std::int32_t>(guests_.size()));
    // Only made-up guests leave; the local user and real guests stay.
    if (guests_[static_cast<std::size_t>(index)].isFake) RemoveGuest(guests_[static_cast<std::size_t>(index)]);
}

void OfflineFakeLobby::RemoveGuest(const GuestModel& guest) {
    // Guests are told apart by user id: the guest may be a copy, or an element of the list.
    const std::string userId = guest.userId;
    auto found = std::find_if(guests_.begin(), guests_.end(), [&](const GuestModel& g) { return g.userId == userId; });
    if (found == guests_.end()) return;
    RemoveGuestReliableMessage removed;
    removed.userId = userId;
    AddReliableMessage(removed);
    // Read before the erase, which invalidates the iterator. The role then passes to the front of
    // the list, the guest who has been there longest, and that may be the local user.
    const bool wasLeader = found->isLeader;
    guests_.erase(found);
    if (wasLeader && !guests_.empty()) {
        GuestModel& leader = guests_.front();
        leader.isLeader = true;
        SetLeaderReliableMessage message;
        message.leaderUserId = leader.userId;
        AddReliableMessage(message);
    }
}

void OfflineFakeLobby::OnConnected() {
    if (client_ == nullptr) return;
    // Zero means not yet subscribed, so a second connect adds no second handler.
    if (disconnectedId_ == 0) disconnectedId_ = client_->DisconnectedEvent.Add([this](auto*) { OnDisconnected(); });
    // The whole list is queued again ahead of the join record, so the leader id in that record
    // belongs to a guest already queued.
    for (const GuestModel& guest : guests_) {
        AddGuestReliableMessage message;
        message.guestUserId = guest.userId;
        message.isFake(guest.isFake);
        AddReliableMessage(message);
    }
    JoinLobbyReliableMessage join;
    // Seconds become milliseconds: 15 gives 15000.
    join.autoStartDuration = OfflineNumbers::ToUInt32(static_cast<double>(lobbyDescription_.autoStartTime) * 1000.0);
    join.gameMode = gameMode_;
    const auto leader = std::find_if(guests_.begin(), guests_.end(), [](const GuestModel& g) { return g.isLeader; });
    if (leader != guests_.end())
        join.leaderUserId = leader->userId;
    else
        DebugUtils::LogError("OfflineFakeLobby: the lobby has no leader to announce.");
    AddReliableMessage(join);
    // A reconnect must not start a second routine, or guests would come and go twice as often.
    if (!guestRoutine_.IsRunning()) guestRoutine_ = StartCoroutine(GuestRoutine());
}

void OfflineFakeLobby::OnDisconnected() {
    // Unsubscribe needs client_ and returns at once when it is null, so the pointer is cleared
    // after it.
    Unsubscribe();
    client_ = nullptr;
    engine::Destroy(&gameObject());
}

void OfflineFakeLobby::OnMessageSent(OutgoingLobbyStateMessage& message) {
    const auto& ready = message.reliableMessages().readyLobbyReliableMessages;
    // One connect record answers a message, however many ready records it carries.
    if (ready.IsCreated() && ready.Length() > 0) AddReliableMessage(ConnectGameReliableMessage{});
}

engine::Routine OfflineFakeLobby::GuestRoutine() {
    while (true) {
        co_await engine::WaitSeconds{RandomUtils::RangeFloat(kMinGuestChangeDelay, kMaxGuestChangeDelay)};
        // Joins are rarer than departures, one turn in four, but can bring several guests, while a
        // departure takes one at most.
        if (RandomUtils::RandomBool(kGuestJoinChance)) {
            if (static_cast<std::int32_t>(guests_.size()) < lobbyDescription_.maxGuests) AddRandomGuests();
        } else {
            RemoveRandomGuest();
        }
    }
}

void OfflineFakeLobby::Update() { SendStateMessage(); }

void OfflineFakeLobby::SendStateMessage() {
    SendFakeStateMessage(incomingLobbyStateMessagePool_, sequence_, reliableMessages_, client_);
}

void OfflineFakeLobby::Detach() {
    Unsubscribe();
    client_ = nullptr;
    // OnDisconnected or the engine may have scheduled the destruction already.
    if (!gameObject().IsPendingDestroy()) engine::Destroy(&gameObject());
}

void OfflineFakeLobby::Unsubscribe() {
    if (client_ == nullptr) return;
    client_->ConnectedEvent.Remove(connectedId_);
    client_->MessageSentEvent.Remove(sentId_);
    if (disconnectedId_ != 0) client_->DisconnectedEvent.Remove(disconnectedId_);
    connectedId_ = sentId_ = disconnectedId_ = 0;
}

void OfflineFakeLobby::OnDestroy() {
    // The routine and the handlers use this object, so they stop before the pool is disposed.
    StopAllCoroutines();
    Unsubscribe();
    client_ = nullptr;
    incomingLobbyStateMessagePool_.Dispose();
}

}  // namespace brenmoor
