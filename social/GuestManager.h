#pragma once
// The guests of a party lobby, starting with the local player: who is in, who leads and whom
// this device invited, from the lobby server's guest messages. Each user's additions and
// removals go through a per-user history, so resent or late messages change nothing. Every
// guest's public profile is fetched for display, in one batch for the guests present when
// the lobby is first shown. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/events/GameMode.h"
#include "core/time/DateTime.h"
#include "engine/Event.h"
#include "engine/native/FixedString.h"
#include "net/protocol/EntitiesGameplayEventCollection.h"
#include "net/protocol/GameplayEvents.h"
#include "net/protocol/LobbyReliableMessages.h"
#include "social/GuestModel.h"

namespace brenmoor {

class BrenmoorLocalUser;
class IncomingLobbyStateMessage;
class Lobby;
class SocialNode;

// The public profiles of users, for the guest list (the user service's GetSocials).
class IGuestProfileService {
public:
    using Socials = std::vector<std::shared_ptr<SocialNode>>;
    virtual ~IGuestProfileService() = default;
    // The callback gets the profiles found (none for an error answer).
    virtual void GetSocials(const std::vector<std::string>& userIds, std::function<void(const Socials&)> callback) = 0;
};

// Preloads what profiles reference and tells when a profile's descriptions are all loaded
// (the description loader).
class IGuestDescriptionLoader {
public:
    virtual ~IGuestDescriptionLoader() = default;
    virtual void PreloadDescriptions(const IGuestProfileService::Socials& socials) = 0;
    virtual engine::Event<const SocialNode&>& DescriptionsLoadedEvent() = 0;
};

class GuestManager {
public:
    // The profile of a made-up guest, the same for the same user id.
    using BotProfileGenerator = std::function<std::unique_ptr<SocialNode>(const std::string& userId)>;

    // Any collaborator but the local user may be null. Without a generator a fake guest's
    // profile carries its user id as its name.
    GuestManager(Lobby* lobby, IGuestProfileService* userService, IGuestDescriptionLoader* descriptionLoader,
                 BrenmoorLocalUser& localUser, BotProfileGenerator generateBotProfile = nullptr);
    ~GuestManager();
    GuestManager(const GuestManager&) = delete;
    GuestManager& operator=(const GuestManager&) = delete;

    engine::Event<GuestModel&> GuestAddedEvent;
    engine::Event<GuestModel&> GuestUpdatedEvent;
    engine::Event<GuestModel&> GuestRemovedEvent;
    // (new leader, previous leader or null)
    engine::Event<GuestModel&, GuestModel*> LeaderChangedEvent;

    GuestModel* leader() const;
    GuestModel& localGuest() const { return *localGuest_; }
    // The listed guests, by user id.
    std::vector<GuestModel*> guests() const;
    bool batchUserIds() const { return batchUserIds_; }
    const std::string& leaderUserId() const { return leaderUserId_; }

    bool IsInvited(const std::string& userId) const { return invites_.count(userId) != 0; }
    bool IsGuest(const std::string& userId) const { return guests_.count(userId) != 0; }
    void Invite(const std::string& userId);
    // Ends batching: one request for every collected id; later guests are looked up alone.
    void TryRequestBatchUsers();
    void Destroy();

private:
    void OnMessage(IncomingLobbyStateMessage& record);
    void OnUpdate(GameMode gameMode, const std::string& leaderUserId, DateTime startTime);
    void TryAddGuest(const AddGuestReliableMessage& message);
    void TryRemoveGuest(const RemoveGuestReliableMessage& message);
    void SetLeader(const std::string& leaderUserId);
    void TryGetGuestSocial(GuestModel& guest);
    void OnGetSocialUsers(const IGuestProfileService::Socials& socials);
    void TryUpdateGuest(const SocialNode& socialNode);
    std::unique_ptr<SocialNode> BotProfile(const std::string& userId) const;
    bool IsNewest(const engine::FixedString64Bytes& userId, std::uint16_t rawSequence, LifecycleEventType type);

    Lobby* lobby_;
    IGuestProfileService* userService_;
    IGuestDescriptionLoader* descriptionLoader_;
    BotProfileGenerator generateBotProfile_;
    EntitiesGameplayEventCollection<engine::FixedString64Bytes, LifecycleEvent> guestLifecycleEventCollection_;
    // Owned here; a removed guest stays owned (menus may still hold it) until destruction.
    std::vector<std::unique_ptr<GuestModel>> models_;
    GuestModel* localGuest_ = nullptr;
    std::map<std::string, GuestModel*> guests_;
    bool batchUserIds_ = true;
    std::set<std::string> userIdsToRequest_;
    std::set<std::string> invites_;
    std::string leaderUserId_;
    engine::HandlerId loadedId_ = 0;
    engine::HandlerId messageId_ = 0;
    engine::HandlerId updatedId_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
