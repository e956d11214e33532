#pragma once
// Who of the player's friends and guild members is offline, online or in a match. Every friend
// and member gets a messenger subscription to the topic named after their id, whose presence
// changes then arrive as messages; both presence services are asked on each connection, list
// load, guild retrieval and new friend or member (a failed query is asked again 60 s later, in
// real time). Older information never overwrites newer. The client never publishes its own
// presence. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "core/time/DateTime.h"
#include "engine/Event.h"
#include "net/protocol/Callback.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/protocol/SimpleEntitiesGameplayEventCollection.h"
#include "social/CoroutineHandle.h"
#include "social/UserPresence.h"

namespace brenmoor {

class FriendsManager;
class GuildManager;
class IGuildPresenceService;
class IMessenger;
class IPresenceService;
class IRequest;
class PresenceChangeMessagePayload;
class PresenceNode;
class PresencesResultNode;

namespace guilds {
class IGuild;
}

class PresenceManager {
public:
    static constexpr float RETRY_DELAY_INCREASE_SECONDS = 60.0f;
    static constexpr float RETRY_MAX_DELAY_SECONDS = 60.0f;

    // Any collaborator may be null: the part that needs it then does nothing.
    PresenceManager(IMainController& mainController, FriendsManager* friendsManager, GuildManager* guildManager,
                    IMessenger* messenger, IPresenceService* presenceService,
                    IGuildPresenceService* guildPresenceService);
    ~PresenceManager();
    PresenceManager(const PresenceManager&) = delete;
    PresenceManager& operator=(const PresenceManager&) = delete;

    // Some presence record changed.
    engine::Event<> UpdatedEvent;

    // The record of the user; an offline one, not from the service and with no subscription,
    // is made for an id not known yet. For a read at once: the record goes when the user is
    // neither a friend nor a guild member any more.
    UserPresence& GetPresence(const std::string& userId);
    // The same record as a handle to keep (widgets, timers, a join waiting for the power-up
    // choice): it expires when this manager forgets the user or is itself destroyed.
    std::weak_ptr<UserPresence> GetPresenceHandle(const std::string& userId);
    // Records whose state is not Offline (Unknown counts as online).
    int onlineUserCount() const;
    // The player plus every listed user who is online.
    int GetOnlineCount(const std::vector<std::string>& userIds) const;
    bool IsOnline(const std::string& userId) const;
    void Destroy();

    const std::map<std::string, std::shared_ptr<UserPresence>>& presences() const { return presences_; }
    BrenmoorLocalUser* localUser() const { return user_; }
    const CoroutineHandle& updateFriendsPresencesHandle() const { return updateFriendsPresencesHandle_; }
    const CoroutineHandle& updateGuildPresencesHandle() const { return updateGuildPresencesHandle_; }

    // The messenger's and the services' handlers (public for the tests and fuzzing that play them).
    void OnPresenceChangeMessage(const AddMessengerMessageReliableMessage& message, int sequence,
                                 const PresenceChangeMessagePayload& payload);
    void OnGetFriendsPresences(PresencesResultNode* result);
    void OnGetGuildPresences(PresencesResultNode* result);

    // A user's topic is the user id itself.
    static std::string CreateUserTopic(const std::string& userId) { return userId; }

private:
    const std::shared_ptr<UserPresence>& Record(const std::string& userId);
    void OnUserReady(BrenmoorLocalUser* user) { user_ = user; }
    void OnReconnecting() { messengerEventCollection_.IncreaseGeneration(); }
    void TrySubscribeToAllFriends();
    void TrySubscribeToAllGuildUsers();
    void OnFriendAdded(const std::string& userId);
    void OnGuildMemberAdded(const std::string& userId);
    void OnGuildMemberRemoved(const std::string& userId) { UnsubscribeFromUser(userId); }
    void OnGuildMemberKicked(const std::string& kickedByUserId, const std::string& userId);
    void OnLeftGuild(const guilds::IGuild& oldGuild);
    void SubscribeToUser(const std::string& userId);
    void UnsubscribeFromUser(const std::string& userId);
    void UnsubscribeFromUsers(const std::vector<std::string>& userIds);
    void TryUpdateFriendsPresences();
    void TryUpdateGuildPresences();
    void TryUpdatePresences(const PresencesResultNode& result);
    bool TryUpdatePresence(const PresenceNode& node);
    bool IsLocalUser(const std::string& userId) const;
    bool IsFriend(const std::string& userId) const;
    bool IsGuildMember(const std::string& userId) const;
    void Unhook();

    IMainController* mainController_;
    FriendsManager* friendsManager_;
    GuildManager* guildManager_;
    IMessenger* messenger_;
    IPresenceService* presenceService_;
    IGuildPresenceService* guildPresenceService_;
    BrenmoorLocalUser* user_ = nullptr;

    SimpleEntitiesGameplayEventCollection<std::string> senderSequences_;
    CrossConnectionEventCollection<std::string> messengerEventCollection_{senderSequences_};
    // Shared only with the handles given out, which are weak: erasing a record ends it.
    std::map<std::string, std::shared_ptr<UserPresence>> presences_;

    std::shared_ptr<IRequest> updateFriendsPresencesRequest_;
    CoroutineHandle updateFriendsPresencesHandle_;
    std::shared_ptr<IRequest> updateGuildPresencesRequest_;
    // Set by a successful answer, so that an answer given inside the call keeps no reference.
    bool friendsAnswered_ = false;
    bool guildAnswered_ = false;
    CoroutineHandle updateGuildPresencesHandle_;

    Callback<const AddMessengerMessageReliableMessage&, int, const PresenceChangeMessagePayload&> presenceListener_;
    engine::HandlerId reconnectingId_ = 0;
    engine::HandlerId connectedFriendsId_ = 0;
    engine::HandlerId connectedGuildId_ = 0;
    bool listening_ = false;
    engine::Subscription friendsLoaded_, friendAdded_, friendRemoved_;
    engine::Subscription retrievedGuild_, memberAdded_, memberRemoved_, memberKicked_, leftGuild_;
    engine::Subscription userReady_;
    // Answers that come after the manager is gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    ManagerJournal::Entry journal_{"PresenceManager"};
};

}  // namespace brenmoor
