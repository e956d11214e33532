#pragma once
// The local user's friendships: the friend list in server order (later additions at the end),
// the invites received and not yet answered (one per sender), the server's friend cap, and the
// persisted "viewed" marks behind the new-friend and new-invite counts. It sends the user
// service's friendship calls, emits the friend analytics and raises the events the friends
// screens, counters, presence and the friends leaderboard follow. It also matches Facebook
// friends who play through the user service. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "data/items/IFriendsData.h"
#include "engine/reflection/EnumInfo.h"
#include "social/friends/FriendsRecords.h"

namespace brenmoor {

class FacebookFriendsResultNode;
class IUserService;
class ServerResultNode;

// Where an invite started, as analytics names it.
enum class InviteFriendSource { Code = 0, Facebook = 1, Leaderboard = 2, KilledBy = 3 };
BRENMOOR_ENUM(InviteFriendSource, Code, Facebook, Leaderboard, KilledBy)

class Friends final : public IFriendsData {
public:
    static constexpr std::int32_t DEFAULT_MAX_FRIEND_COUNT = 2147483647;
    static constexpr const char* FRIEND_LIMIT_REACHED_ERROR = "FriendLimitReached";
    static constexpr const char* SENDER_FRIEND_LIMIT_REACHED_ERROR = "SenderFriendLimitReached";

    // The failure dialogs of an accept refused for a friend cap (the player's own, the sender's).
    struct FailureMenus {
        std::function<void()> friendLimitReached;
        std::function<void()> senderFriendLimitReached;
    };

    // Reads the viewed marks; a stored value that cannot be read counts as none.
    explicit Friends(IUserService* userService);
    ~Friends() override;
    Friends(const Friends&) = delete;
    Friends& operator=(const Friends&) = delete;

    std::string localUserId;
    IUserService* userService;
    std::int32_t maxFriendCount = DEFAULT_MAX_FRIEND_COUNT;
    // The invite-failure dialogs by default.
    FailureMenus failureMenus;

    // IFriendsData
    int friendCount() const override { return static_cast<int>(friendUserIds_.size()); }
    const std::vector<std::string>& GetFriends() const override { return friendUserIds_; }
    const std::vector<FriendInvite>& GetFriendInvites() const override { return friendInvitesReceived_; }
    int GetNewFriendCount() const override;
    int GetNewFriendInviteCount() const override { return static_cast<int>(friendInvitesReceived_.size()); }
    bool HasMaxFriendCount() const override { return friendCount() >= maxFriendCount; }
    bool IsFriend(const std::string& userId) const override;

    bool CanAddFriend(const std::string& userId) const;
    bool CanInviteFriend(const std::string& userId) const;
    bool HasFriendInvite(const std::string& userId) const;
    bool TryGetFriendInvite(const std::string& userId, FriendInvite& invite) const;

    // After each successful load: the cap, then the listed ids not yet present, silently; then
    // the viewed marks of users no longer listed are dropped.
    void InitializeFriends(std::int32_t maxFriendCount, const std::vector<std::string>& friendUserIds);
    bool TryAddFriend(const std::string& userId);
    // Accepts a pending invite of the user instead of sending one.
    void SendFriendInvite(const std::string& userId, InviteFriendSource source);
    // The callback runs with the outcome; not at all without a pending invite. With
    // forceReloadOnError every error opens the reload dialog, the cap errors included.
    void AcceptFriendInvite(const std::string& userId, bool forceReloadOnError,
                            std::function<void(bool success)> callback);
    void RejectFriendInvite(const std::string& userId);
    // A second invite from a user with one pending is ignored.
    void ReceiveFriendInvite(const std::string& messageId, const std::string& userId);
    // The other user ended the friendship: the id goes, nothing else happens.
    void ReceiveRemoveFriendMessage(const std::string& userId);
    void RemoveFriend(const std::string& friendUserId);
    void AddNewFriendsViewed(const std::vector<std::string>& userIds);
    void AddNewFriendInvitesViewed(const std::vector<std::string>& messageIds);

    const std::vector<std::string>& friendUserIdsViewed() const { return friendUserIdsViewed_.ids; }
    const std::vector<std::string>& friendInviteMessageIdsViewed() const { return friendInviteMessageIdsViewed_.ids; }

    // Facebook friends who play: sent with the cached ids when there are new ones, or once the
    // retry time has passed since the last successful call.
    void TryAddFriendsWithFacebook(const std::vector<std::string>& facebookIds, const std::string& facebookToken,
                                   DateTime now);
    bool CanAddFacebookFriends(const std::vector<std::string>& facebookIds, DateTime now,
                               std::vector<std::string>& facebookIdsToSend) const;
    void OnAddFriendsWithFacebook(const FacebookFriendsResultNode& result, DateTime now);

private:
    void RemoveInvitesOf(const std::string& userId);
    void SaveFriendUserIdsViewed();
    void SaveFriendInviteMessageIdsViewed();
    void OnAcceptResult(const std::string& userId, bool forceReloadOnError,
                        const std::function<void(bool)>& callback, const std::string& error,
                        const ServerResultNode* result);

    std::vector<FriendInvite> friendInvitesReceived_;
    std::vector<std::string> friendUserIds_;
    IdsViewed friendUserIdsViewed_;
    IdsViewed friendInviteMessageIdsViewed_;
    // Answers that arrive after the model is gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
