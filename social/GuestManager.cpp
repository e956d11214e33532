/*
 * Keeps the lobby's guest list in step with lobby messages and fills in each guest's profile. A
 * message passes IsNewest, changes guests_ and raises an event. Profiles take a longer path:
 * TryGetGuestSocial collects or requests ids, the reply goes to the description loader, and the
 * loader's event brings the finished profile back to TryUpdateGuest. models_ owns the guests while
 * guests_ only points at the listed ones. Ids are collected until TryRequestBatchUsers is called,
 * so no profile request goes out before that.
 */
#include "social/GuestManager.h"

#include "data/items/BrenmoorLocalUser.h"
#include "data/nodes/SocialNode.h"
#include "net/realtime/Lobby.h"

namespace brenmoor {

GuestManager::GuestManager(Lobby* lobby, IGuestProfileService* userService, IGuestDescriptionLoader* descriptionLoader,
                           BrenmoorLocalUser& localUser, BotProfileGenerator generateBotProfile)
    : lobby_(lobby),
      userService_(userService),
      descriptionLoader_(descriptionLoader),
      generateBotProfile_(std::move(generateBotProfile)) {
    // The local guest is created and listed before any lobby handler is attached, so localGuest_
    // is never null when a message arrives. The models sit behind unique_ptr, so their addresses
    // stay valid when the vector grows.
    models_.push_back(std::make_unique<GuestModel>(localUser));
    localGuest_ = models_.back().get();
    guests_[localGuest_->userId] = localGuest_;
    batchUserIds_ = true;
    if (descriptionLoader_)
        loadedId_ =
            descriptionLoader_->DescriptionsLoadedEvent().Add([this](const SocialNode& node) { TryUpdateGuest(node); });
    if (lobby_) {
        messageId_ = lobby_->MessageEvent.Add([this](IncomingLobbyStateMessage& record) { OnMessage(record); });
        updatedId_ = lobby_->UpdatedEvent.Add(
            [this](GameMode mode, const std::string& leader, DateTime start) { OnUpdate(mode, leader, start); });
    }
}

GuestManager::~GuestManager() {
    *alive_ = false;
    Destroy();
}

// Null when no leader is known, and also when the known leader id has no listed guest, for example
// before that guest's add message arrives.
GuestModel* GuestManager::leader() const {
    if (leaderUserId_.empty()) return nullptr;
    auto found = guests_.find(leaderUserId_);
    return found == guests_.end() ? nullptr : found->second;
}

std::vector<GuestModel*> GuestManager::guests() const {
    std::vector<GuestModel*> list;
    list.reserve(guests_.size());
    for (const auto& [id, guest] : guests_) list.push_back(guest);
    return list;
}

// The id is remembered even without a lobby, and a second invite to the same user adds no entry.
// TryAddGuest erases it once that user joins.
void GuestManager::Invite(const std::string& userId) {
    invites_.insert(userId);
    if (lobby_) lobby_->Invite(userId);
}

void GuestManager::TryRequestBatchUsers() {
    if (batchUserIds_ && !userIdsToRequest_.empty() && userService_) {
        std::vector<std::string> ids(userIdsToRequest_.begin(), userIdsToRequest_.end());
        // Cleared before the request goes out, so the set is already empty if the reply comes back
        // within the call.
        userIdsToRequest_.clear();
        std::weak_ptr<bool> alive = alive_;
        userService_->GetSocials(ids, [this, alive](const IGuestProfileService::Socials& socials) {
            if (auto living = alive.lock(); living && *living) OnGetSocialUsers(socials);
        });
    }
    // Batching ends even when nothing was collected, so a later guest is requested at once by
    // TryGetGuestSocial.
    batchUserIds_ = false;
}

// A zero id means no subscription. Resetting the ids makes a second call, such as the destructor's
// after an explicit Destroy, do nothing.
void GuestManager::Destroy() {
    if (descriptionLoader_ && loadedId_ != 0) descriptionLoader_->DescriptionsLoadedEvent().Remove(loadedId_);
    loadedId_ = 0;
    if (lobby_) {
        if (messageId_ != 0) lobby_->MessageEvent.Remove(messageId_);
        if (updatedId_ != 0) lobby_->UpdatedEvent.Remove(updatedId_);
    }
    messageId_ = 0;
    updatedId_ = 0;
}

// The kinds are handled in a fixed order: removals, additions, then the leader. If one record both
// adds a guest and names that guest leader, the guest is already listed when SetLeader looks it
// up, so the flag is set and LeaderChangedEvent is raised.
void GuestManager::OnMessage(IncomingLobbyStateMessage& record) {
    if (!lobby_ || lobby_->client() == nullptr) return;
    ILobbyClient& client = *lobby_->client();
    client.ProcessMessages<RemoveGuestReliableMessage>(
        record, [this](const RemoveGuestReliableMessage& message) { TryRemoveGuest(message); });
    client.ProcessMessages<AddGuestReliableMessage>(
        record, [this](const AddGuestReliableMessage& message) { TryAddGuest(message); });
    client.ProcessMessages<SetLeaderReliableMessage>(
        record, [this](const SetLeaderReliableMessage& message) { SetLeader(message.leaderUserId.ToString()); });
}

void GuestManager::OnUpdate(GameMode, const std::string& leaderUserId, DateTime) { SetLeader(leaderUserId); }

// Additions and removals of a user share one history, and a message counts only if it registers
// and is the latest there. If removal 6 is handled before addition 5, the addition is no longer
// last and the user stays out. The client turns the 16-bit number into a full sequence; without a
// client the raw number is used.
bool GuestManager::IsNewest(const engine::FixedString64Bytes& userId, std::uint16_t rawSequence,
                            LifecycleEventType type) {
    const int sequence = lobby_ && lobby_->client() ? lobby_->client()->GetSequence(rawSequence) : rawSequence;
    bool isLast = false;
    LifecycleEvent event;
    event.eventType = type;
    return guestLifecycleEventCollection_.TryRegisterEvent(userId, sequence, event, isLast) && isLast;
}

void GuestManager::TryAddGuest(const AddGuestReliableMessage& message) {
    if (!IsNewest(message.guestUserId, message.rawSequence, LifecycleEventType::Creation)) return;
    const std::string userId = message.guestUserId.ToString();
    GuestModel* guest = nullptr;
    // The local player always gets the original model back, even after a removal, so localGuest_
    // keeps pointing at the listed guest. Another user who was removed and returns gets a new
    // model.
    if (userId == localGuest_->userId) {
        guest = localGuest_;
    } else if (auto found = guests_.find(userId); found != guests_.end()) {
        guest = found->second;
    } else {
        models_.push_back(std::make_unique<GuestModel>(message.isFake()));
        guest = models_.back().get();
    }
    // If the leader's id became known before this guest was listed, the leader flag is set here,
    // ahead of GuestAddedEvent.
    guest->Update(userId, userId == leaderUserId_);
    invites_.erase(userId);
    guests_.emplace(userId, guest);
    // Called before the event, so a fake guest already has its generated profile when listeners
    // see it.
    TryGetGuestSocial(*guest);
    GuestAddedEvent.Invoke(*guest);
}

void GuestManager::TryRemoveGuest(const RemoveGuestReliableMessage& message) {
    if (!IsNewest(message.userId, message.rawSequence, LifecycleEventType::Destruction)) return;
    auto found = guests_.find(message.userId.ToString());
    if (found == guests_.end()) return;
    GuestModel* guest = found->second;
    // Erased before the event, so IsGuest is already false for listeners, while the reference they
    // receive stays valid through models_.
    guests_.erase(found);
    GuestRemovedEvent.Invoke(*guest);
}

// The previous leader is looked up before the id is overwritten, since leader() searches by that
// id. When the new leader is not listed yet, the id is still stored but no event is raised, and
// TryAddGuest sets the flag later.
void GuestManager::SetLeader(const std::string& leaderUserId) {
    if (leaderUserId == leaderUserId_) return;
    GuestModel* previous = leader();
    if (previous) previous->isLeader = false;
    leaderUserId_ = leaderUserId;
    auto found = guests_.find(leaderUserId_);
    if (found == guests_.end()) return;
    found->second->isLeader = true;
    LeaderChangedEvent.Invoke(*found->second, previous);
}

// Local guests need no lookup, and fake guests are filled in on the spot without asking the
// service. For the others, the id waits in the set while batching and is requested alone
// afterwards.
void GuestManager::TryGetGuestSocial(GuestModel& guest) {
    if (&guest == localGuest_) return;
    if (guest.isFake) {
        if (std::unique_ptr<SocialNode> profile = BotProfile(guest.userId)) guest.Update(*profile);
        return;
    }
    if (batchUserIds_) {
        userIdsToRequest_.insert(guest.userId);
        return;
    }
    if (!userService_) return;
    std::weak_ptr<bool> alive = alive_;
    userService_->GetSocials({guest.userId}, [this, alive](const IGuestProfileService::Socials& socials) {
        if (auto living = alive.lock(); living && *living) OnGetSocialUsers(socials);
    });
}

// The profiles are not applied here. Guests change only when the loader reports a profile's
// descriptions as loaded.
void GuestManager::OnGetSocialUsers(const IGuestProfileService::Socials& socials) {
    if (descriptionLoader_ && !socials.empty()) descriptionLoader_->PreloadDescriptions(socials);
}

void GuestManager::TryUpdateGuest(const SocialNode& socialNode) {
    auto found = guests_.find(socialNode.userId.value_or(std::string()));
    // The guest may have left while the descriptions were loading, in which case the profile is
    // ignored.
    if (found == guests_.end()) return;
    GuestModel& guest = *found->second;
    if (guest.isFake) {
        std::unique_ptr<SocialNode> profile = BotProfile(guest.userId);
        if (!profile) return;
        // Set after generation, so the profile carries the guest's own id whatever the generator
        // put there.
        profile->userId = guest.userId;
        guest.Update(*profile);
    } else {
        guest.Update(socialNode);
    }
    GuestUpdatedEvent.Invoke(guest);
}

std::unique_ptr<SocialNode> GuestManager::BotProfile(const std::string& userId) const {
    if (generateBotProfile_) return generateBotProfile_(userId);
    auto node = std::make_unique<SocialNode>();
    node->userId = userId;
    node->playerProfile = std::make_unique<PlayerProfileItemNode>();
    node->playerProfile->name = userId;
    return node;
}

}  // namespace brenmoor
