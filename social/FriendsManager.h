#pragma once
// Everything "friends" goes through here: it owns the friends model, loads the friend list
// once the user is known (retrying every minute of real time while it fails), keeps it current
// from the messenger's friend payloads (one repeat filter for the three kinds, a new
// generation on each reconnection), migrates the old locally stored friend list once, starts
// matching Facebook friends whenever Facebook has loaded them, and hands out short public
// profiles. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/SocialNodeCache.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "net/protocol/Callback.h"
#include "net/protocol/SimpleEntitiesGameplayEventCollection.h"
#include "social/CoroutineHandle.h"
#include "social/friends/Friends.h"

namespace brenmoor {

class AddFriendMessagePayload;
class BrenmoorLocalUser;
class FriendInviteMessagePayload;
class FriendsItem;
class FriendsResultNode;
class IGameDateTime;
class IRequest;
class ISocialPlatformManager;
class IUserService;
class IValidationService;
class Messenger;
class RemoveFriendMessagePayload;
struct AddMessengerMessageReliableMessage;

class FriendsManager {
public:
    static constexpr float LOAD_RETRY_SECONDS = 60.0f;
    static constexpr float LEGACY_ACCEPT_DELAY_SECONDS = 5.0f;

    // Any collaborator may be null (the part that needs it then does nothing).
    FriendsManager(ISocialPlatformManager* facebookPlatformManager, IValidationService* validationService,
                   IUserService* userService, Messenger* messenger, IGameDateTime* gameDateTime,
                   SocialNodeCache* socialNodeCache);
    ~FriendsManager();
    FriendsManager(const FriendsManager&) = delete;
    FriendsManager& operator=(const FriendsManager&) = delete;

    // After each successful friend-list load.
    engine::Event<> FriendsLoadedEvent;
    engine::Event<const std::string&>& FriendAddedEvent() { return friends_->FriendAddedEvent; }
    engine::Event<const std::string&>& FriendRemovedEvent() { return friends_->FriendRemovedEvent; }

    IFriendsData& friends() const { return *friends_; }
    // The model itself, for the wiring and the offline backend.
    Friends& friendsModel() const { return *friends_; }
    bool friendsLoaded() const { return friendsLoaded_; }
    BrenmoorLocalUser* localUser() const { return localUser_; }

    void SetLocalUser(BrenmoorLocalUser* localUser);
    // The cached profile answers at once (no handle); otherwise the handle can cancel the wait.
    SocialNodeCache::RequestHandle GetBasicSocialNode(const std::string& userId,
                                                      std::function<void(const SocialNodeCache::Profile&)> callback);
    void AcceptFriendInvite(const std::string& userId, std::function<void(bool)> callback);
    void RejectFriendInvite(const std::string& userId) { friends_->RejectFriendInvite(userId); }
    void RemoveFriend(const std::string& friendUserId) { friends_->RemoveFriend(friendUserId); }
    void SendFriendInvite(const std::string& userId, InviteFriendSource source) {
        friends_->SendFriendInvite(userId, source);
    }
    void AddNewFriendsViewed(const std::vector<std::string>& userIds) { friends_->AddNewFriendsViewed(userIds); }
    void AddNewFriendInvitesViewed(const std::vector<std::string>& messageIds) {
        friends_->AddNewFriendInvitesViewed(messageIds);
    }
    void Destroy();

    const std::vector<std::string>& removedFriendUserIds() const { return removedFriendUserIds_; }
    const CoroutineHandle& getFriendsCoroutineHandle() const { return getFriendsCoroutineHandle_; }
    bool isMigratingLegacyFriends() const { return migrateLegacyFriendsCoroutine_.IsRunning(); }

private:
    void LoadFriends();
    void OnFriendLoaded(FriendsResultNode* result);
    void OnFacebookFriendsLoaded(bool success);
    void TryHandleAddFriendMessage(const AddMessengerMessageReliableMessage& message, int sequence,
                                   const AddFriendMessagePayload& payload);
    void TryHandleRemoveFriendMessage(const AddMessengerMessageReliableMessage& message, int sequence,
                                      const RemoveFriendMessagePayload& payload);
    void TryHandleFriendInviteMessage(const AddMessengerMessageReliableMessage& message, int sequence,
                                      const FriendInviteMessagePayload& payload);
    // The sender, when the message is not a repeat.
    bool TryRegister(const AddMessengerMessageReliableMessage& message, int sequence, std::string& sender);
    void TryMigrateLegacyFriends();
    engine::Routine WaitForMessengerAndAcceptLegacyFriendInvites(std::vector<std::string> legacyFriendIds);
    void Unhook();

    ISocialPlatformManager* facebookPlatformManager_;
    IValidationService* validationService_;
    IUserService* userService_;
    Messenger* messenger_;
    IGameDateTime* gameDateTime_;
    SocialNodeCache* socialNodeCache_;
    std::unique_ptr<Friends> friends_;
    BrenmoorLocalUser* localUser_ = nullptr;
    bool friendsLoaded_ = false;
    std::shared_ptr<IRequest> getFriendsRequest_;
    std::vector<std::string> removedFriendUserIds_;
    CoroutineHandle getFriendsCoroutineHandle_;
    engine::RoutineHandle migrateLegacyFriendsCoroutine_;
    SimpleEntitiesGameplayEventCollection<std::string> senderSequences_;
    CrossConnectionEventCollection<std::string> messengerEventCollection_{senderSequences_};

    Callback<const AddMessengerMessageReliableMessage&, int, const AddFriendMessagePayload&> addFriendListener_;
    Callback<const AddMessengerMessageReliableMessage&, int, const RemoveFriendMessagePayload&> removeFriendListener_;
    Callback<const AddMessengerMessageReliableMessage&, int, const FriendInviteMessagePayload&> friendInviteListener_;
    engine::HandlerId reconnectingId_ = 0;
    engine::HandlerId facebookFriendsLoadedId_ = 0;
    bool listening_ = false;
    bool destroyed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    ManagerJournal::Entry journal_{"FriendsManager"};
};

}  // namespace brenmoor
