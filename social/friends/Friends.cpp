/*
 * Keeps the player's friends and the invites received, together with the marks of which of them
 * the player has seen. Changes come from the player, from server messages and from answers of the
 * user service; lists are changed first and listeners told afterwards, so a listener sees the new
 * state. The viewed marks are stored in Prefs, read in the constructor and pruned when
 * InitializeFriends brings the friend list. Friends found through Facebook take a separate path,
 * which remembers in Prefs which ids were sent and when, so that the same ids are not sent each
 * time.
 */
#include "social/friends/Friends.h"

#include <algorithm>
#include <utility>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/services/IUserService.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/FriendsDescription.h"
#include "data/saves/Prefs.h"
#include "services/analytics/AnalyticsEvent.h"
#include "social/friends/InviteFriendFailureMenu.h"

namespace brenmoor {
namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// With no stored value nothing counts as viewed, so all friends show up as new.
IdsViewed ReadViewed(PrefName pref) { return Prefs::GetJson<IdsViewed>(pref).value_or(IdsViewed{}); }

void SendFriendEvent(AnalyticsEventName name, const std::string& userId) {
    AnalyticsEvent event(name);
    event.AddParam(AnalyticsEventParameter::friendID, userId);
    event.Send();
}

void SendFriendEvent(AnalyticsEventName name, const std::string& userId, InviteFriendSource source) {
    AnalyticsEvent event(name);
    event.AddParam(AnalyticsEventParameter::friendID, userId);
    event.AddParam(AnalyticsEventParameter::friendSource, source);
    event.Send();
}

// The union of the set and the ids, the set's order first.
void AddToSet(std::optional<std::vector<std::string>>& set, const std::vector<std::string>& ids) {
    // An absent set is created even when ids is empty. Repeats within ids are dropped too: [a, b]
    // with [b, c, c] gives [a, b, c].
    std::vector<std::string>& values = set ? *set : set.emplace();
    for (const std::string& id : ids)
        if (!Contains(values, id)) values.push_back(id);
}

// Without a database, or without this description in it, the default written in FriendsDescription
// applies.
std::int32_t RetryTimeSeconds() {
    const FriendsDescription* description =
        DescriptionDatabase::HasInstance() ? DescriptionDatabase::instance().FindDescription<FriendsDescription>()
                                           : nullptr;
    return description ? description->addFacebookFriendsRetryTime : FriendsDescription{}.addFacebookFriendsRetryTime;
}

}  // namespace

// An id is new when it is in neither set. With 1 processed and 2 waiting for a retry, [1, 2, 3, 3]
// gives [3, 3]: order and repeats are kept, and CanAddFacebookFriends drops the repeats.
std::vector<std::string> FacebookAddFriendsCacheIds::GetNewIds(const std::vector<std::string>& facebookIds) const {
    std::vector<std::string> fresh;
    for (const std::string& id : facebookIds) {
        if (processedFacebookIds && Contains(*processedFacebookIds, id)) continue;
        if (retryFacebookIds && Contains(*retryFacebookIds, id)) continue;
        fresh.push_back(id);
    }
    return fresh;
}

void FacebookAddFriendsCacheIds::AddProcessedFacebookIds(const std::vector<std::string>& ids) {
    AddToSet(processedFacebookIds, ids);
}

void FacebookAddFriendsCacheIds::AddRetryFacebookIds(const std::vector<std::string>& ids) {
    AddToSet(retryFacebookIds, ids);
}

// The service is borrowed and may be null; the methods check it before use. The two menus are
// plain function members, so they can be replaced after construction.
Friends::Friends(IUserService* userService_) : userService(userService_) {
    failureMenus.friendLimitReached = [] { InviteFriendFailureMenu::CreateFriendLimitReached(true); };
    failureMenus.senderFriendLimitReached = [] { InviteFriendFailureMenu::CreateSenderFriendLimitReached(true); };
    friendUserIdsViewed_ = ReadViewed(PrefName::FriendUserIdsViewed);
    friendInviteMessageIdsViewed_ = ReadViewed(PrefName::FriendInviteMessageIdsViewed);
}

// Service callbacks hold this flag weakly and do nothing once it is false or gone.
Friends::~Friends() { *alive_ = false; }

// Counts the friends without a viewed mark: friends [a, b, c] with marks [a] give 2.
int Friends::GetNewFriendCount() const {
    return static_cast<int>(std::count_if(friendUserIds_.begin(), friendUserIds_.end(), [this](const std::string& id) {
        return !Contains(friendUserIdsViewed_.ids, id);
    }));
}

bool Friends::IsFriend(const std::string& userId) const { return Contains(friendUserIds_, userId); }

// This check keeps the friend list free of repeats and of the player. localUserId must therefore
// be set before InitializeFriends runs, or the player's own id would pass as a friend.
bool Friends::CanAddFriend(const std::string& userId) const { return !IsFriend(userId) && userId != localUserId; }

// The limit counts only for sending invites. InitializeFriends and TryAddFriend ask CanAddFriend
// alone, so friends the server reports are taken even at the limit.
bool Friends::CanInviteFriend(const std::string& userId) const { return CanAddFriend(userId) && !HasMaxFriendCount(); }

bool Friends::HasFriendInvite(const std::string& userId) const {
    FriendInvite ignored;
    return TryGetFriendInvite(userId, ignored);
}

// Leaves `invite` untouched when the user has none pending.
bool Friends::TryGetFriendInvite(const std::string& userId, FriendInvite& invite) const {
    for (const FriendInvite& pending : friendInvitesReceived_) {
        if (pending.userId == userId) {
            invite = pending;
            return true;
        }
    }
    return false;
}

// Adds to the list without clearing it and raises no FriendAddedEvent; ids already known are
// skipped.
void Friends::InitializeFriends(std::int32_t maxFriendCount_, const std::vector<std::string>& friendUserIds) {
    maxFriendCount = maxFriendCount_;
    for (const std::string& id : friendUserIds)
        if (CanAddFriend(id)) friendUserIds_.push_back(id);
    const std::size_t before = friendUserIdsViewed_.ids.size();
    // Drops the marks of users who are no longer friends, such as one removed by
    // ReceiveRemoveFriendMessage. It must follow the loop above: on a list not yet filled, all
    // marks would be lost. With marks [a, b, x] and friends [a, b], x goes and the rest is saved.
    std::erase_if(friendUserIdsViewed_.ids, [this](const std::string& id) { return !IsFriend(id); });
    if (friendUserIdsViewed_.ids.size() != before) SaveFriendUserIdsViewed();
}

// The return value tells a real addition from a known friend or the player;
// OnAddFriendsWithFacebook relies on it to report only new friends.
bool Friends::TryAddFriend(const std::string& userId) {
    if (!CanAddFriend(userId)) return false;
    friendUserIds_.push_back(userId);
    FriendAddedEvent.Invoke(userId);
    return true;
}

void Friends::SendFriendInvite(const std::string& userId, InviteFriendSource source) {
    if (!CanInviteFriend(userId)) return;
    // The other user has already asked, so a second invite would be pointless: the pending one is
    // accepted, with server errors going to the reload menu.
    if (HasFriendInvite(userId)) {
        AcceptFriendInvite(userId, true, nullptr);
        return;
    }
    if (userService != nullptr) userService->SendFriendInvite(userId);
    SendFriendEvent(AnalyticsEventName::inviteFriend, userId, source);
}

void Friends::AcceptFriendInvite(const std::string& userId, bool forceReloadOnError,
                                 std::function<void(bool)> callback) {
    // The service wants the message id, not the user id, so the invite is looked up and copied
    // first. It stays in the list until the server has agreed.
    FriendInvite invite;
    if (!TryGetFriendInvite(userId, invite) || userService == nullptr) {
        // Nothing to accept (answered or withdrawn meanwhile): the caller must not wait for ever.
        if (callback) callback(false);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    userService->AcceptFriendInvite(
        invite.messageId, [this, alive, userId, forceReloadOnError, callback](ServerResultNode* result) {
            auto living = alive.lock();
            if (!living || !*living) return;
            // A missing result counts as a connection error, and a result without error text as
            // success.
            const std::string error =
                result != nullptr ? result->error.value_or(std::string()) : std::string(ServerResultNode::CannotConnectError);
            OnAcceptResult(userId, forceReloadOnError, callback, error, result);
        });
}

void Friends::OnAcceptResult(const std::string& userId, bool forceReloadOnError,
                             const std::function<void(bool)>& callback, const std::string& error,
                             const ServerResultNode* result) {
    if (error.empty()) {
        // The invite goes before the friend is added, so listeners of FriendAddedEvent no longer
        // find it pending. RemoveInvitesOf changes only memory; the save after it writes the marks
        // and tells listeners.
        RemoveInvitesOf(userId);
        SaveFriendInviteMessageIdsViewed();
        TryAddFriend(userId);
        SendFriendEvent(AnalyticsEventName::acceptFriend, userId);
        if (callback) callback(true);
        return;
    }
    // The two limit errors get their own menus only when the caller did not force a reload. For an
    // accept that SendFriendInvite started, the same errors go to the reload menu below.
    if (!forceReloadOnError && error == FRIEND_LIMIT_REACHED_ERROR) {
        if (failureMenus.friendLimitReached) failureMenus.friendLimitReached();
    } else if (!forceReloadOnError && error == SENDER_FRIEND_LIMIT_REACHED_ERROR) {
        if (failureMenus.senderFriendLimitReached) failureMenus.senderFriendLimitReached();
    } else if (userService != nullptr) {
        userService->ShowServerErrorReloadMenu("AcceptFriendInvite", result);
    }
    // Both menu and reload cases end here, so a waiting caller hears of the failure in either.
    if (callback) callback(false);
}

// The invite disappears at once, without waiting for the server. Its message id has to be read
// before the removal.
void Friends::RejectFriendInvite(const std::string& userId) {
    FriendInvite invite;
    if (!TryGetFriendInvite(userId, invite)) return;
    if (userService != nullptr) userService->RejectFriendInvite(invite.messageId);
    RemoveInvitesOf(userId);
    SaveFriendInviteMessageIdsViewed();
}

void Friends::RemoveInvitesOf(const std::string& userId) {
    // The marks are kept by message id, which only the invites can supply, so this loop has to run
    // before they are erased. Saving is left to the caller.
    for (const FriendInvite& invite : friendInvitesReceived_)
        if (invite.userId == userId) std::erase(friendInviteMessageIdsViewed_.ids, invite.messageId);
    std::erase_if(friendInvitesReceived_, [&userId](const FriendInvite& invite) { return invite.userId == userId; });
}

void Friends::ReceiveFriendInvite(const std::string& messageId, const std::string& userId) {
    // One pending invite per user: a second is ignored and the first message id stays the one used
    // to answer.
    if (HasFriendInvite(userId)) return;
    friendInvitesReceived_.push_back(FriendInvite{messageId, userId});
    // A copy: a listener may answer the invite and so change the list.
    const FriendInvite invite = friendInvitesReceived_.back();
    FriendInviteReceivedEvent.Invoke(invite);
}

void Friends::ReceiveRemoveFriendMessage(const std::string& friendUserId) {
    // A repeated message finds no friend and raises no second event.
    if (!IsFriend(friendUserId)) return;
    // A copy: the id may live in the list that is about to change.
    const std::string userId = friendUserId;
    std::erase(friendUserIds_, userId);
    // As for a removal of the player's own: presence stops following the user and the lists
    // drop the row. The viewed mark waits for the next load.
    FriendRemovedEvent.Invoke(userId);
}

// Unlike ReceiveRemoveFriendMessage, this is the player's own choice: the server is told, the
// viewed mark goes at once and the removal is reported. FriendRemovedEvent comes last, when the
// friend list and the marks agree.
void Friends::RemoveFriend(const std::string& friendUserId) {
    if (!IsFriend(friendUserId)) return;
    // A copy: the id may live in the list that is about to change.
    const std::string userId = friendUserId;
    std::erase(friendUserIds_, userId);
    if (userService != nullptr) userService->RemoveFriend(userId);
    if (Contains(friendUserIdsViewed_.ids, userId)) {
        std::erase(friendUserIdsViewed_.ids, userId);
        SaveFriendUserIdsViewed();
    }
    SendFriendEvent(AnalyticsEventName::removeFriend, userId);
    FriendRemovedEvent.Invoke(userId);
}

void Friends::AddNewFriendsViewed(const std::vector<std::string>& userIds) {
    bool added = false;
    for (const std::string& id : userIds) {
        // The mark list is checked again for each id, so a repeat in userIds is added once. The
        // whole batch then causes at most one save and one event.
        if (!IsFriend(id) || Contains(friendUserIdsViewed_.ids, id)) continue;
        friendUserIdsViewed_.ids.push_back(id);
        added = true;
    }
    if (added) SaveFriendUserIdsViewed();
}

void Friends::AddNewFriendInvitesViewed(const std::vector<std::string>& messageIds) {
    bool added = false;
    for (const std::string& id : messageIds) {
        // Marks are taken only for invites still pending. An id whose invite was answered
        // meanwhile would otherwise stay in the stored list.
        const bool pending = std::any_of(friendInvitesReceived_.begin(), friendInvitesReceived_.end(),
                                         [&id](const FriendInvite& invite) { return invite.messageId == id; });
        if (!pending || Contains(friendInviteMessageIdsViewed_.ids, id)) continue;
        friendInviteMessageIdsViewed_.ids.push_back(id);
        added = true;
    }
    if (added) SaveFriendInviteMessageIdsViewed();
}

// Stores first, then tells listeners. The event also follows removed marks, not only newly viewed
// friends.
void Friends::SaveFriendUserIdsViewed() {
    Prefs::SetJson(PrefName::FriendUserIdsViewed, friendUserIdsViewed_);
    NewFriendsViewedEvent.Invoke();
}

void Friends::SaveFriendInviteMessageIdsViewed() {
    Prefs::SetJson(PrefName::FriendInviteMessageIdsViewed, friendInviteMessageIdsViewed_);
    NewFriendInvitesViewedEvent.Invoke();
}

// ---- Facebook friends ----

bool Friends::CanAddFacebookFriends(const std::vector<std::string>& facebookIds, DateTime now,
                                    std::vector<std::string>& facebookIdsToSend) const {
    // A stored value that cannot be read counts as none.
    const std::optional<FacebookAddFriendsCacheIds> cache =
        Prefs::GetJson<FacebookAddFriendsCacheIds>(PrefName::FacebookAddFriendsCacheIds);
    // newIds decides whether a send may start now, while facebookIdsToSend is what gets sent and
    // also holds the retry ids. For [1, 2, 3] with 1 processed and 2 to retry, newIds is [3] and
    // the list to send is [3, 2].
    std::vector<std::string> newIds;
    if (cache) {
        newIds = cache->GetNewIds(facebookIds);
        facebookIdsToSend.clear();
        for (const std::string& id : newIds)
            if (!Contains(facebookIdsToSend, id)) facebookIdsToSend.push_back(id);
        if (cache->retryFacebookIds)
            for (const std::string& id : *cache->retryFacebookIds)
                if (!Contains(facebookIdsToSend, id)) facebookIdsToSend.push_back(id);
    } else {
        // With no cache nothing has been sent before, so the ids are all new and pass through as
        // given.
        newIds = facebookIds;
        facebookIdsToSend = facebookIds;
    }
    // A new id is sent without waiting. Otherwise the retry time must have passed; the output list
    // is filled even when the answer is false.
    if (!newIds.empty()) return true;
    // Without a stored start the earliest date stands in, so a retry is due at once.
    const DateTime start = Prefs::GetDateTime(PrefName::FacebookAddFriendsStartTime).value_or(DateTime::MinValue());
    DateTime due;
    // A start so late that the retry time runs past the calendar is never due.
    if (!start.AddChecked(TimeSpan::FromSeconds(RetryTimeSeconds()), due)) return false;
    // The due moment itself counts: a start at 12:00:00 with a retry time of 600 seconds is due
    // from 12:10:00.
    return now >= due;
}

void Friends::TryAddFriendsWithFacebook(const std::vector<std::string>& facebookIds,
                                        const std::string& facebookToken, DateTime now) {
    std::vector<std::string> toSend;
    if (!CanAddFacebookFriends(facebookIds, now, toSend) || userService == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    // `now` is captured, so the start time stored later is that of the request and not of the
    // answer.
    userService->AddFriendsWithFacebook(toSend, facebookToken, [this, alive, now](FacebookFriendsResultNode* result) {
        auto living = alive.lock();
        if (!living || !*living || result == nullptr) return;
        OnAddFriendsWithFacebook(*result, now);
    });
}

void Friends::OnAddFriendsWithFacebook(const FacebookFriendsResultNode& result, DateTime now) {
    // A failed answer stores nothing, neither ids nor start time, so the same ids still count as
    // new at the next try.
    if (!result.error.value_or(std::string()).empty()) return;
    if (result.addedFriendIds)
        for (const std::string& id : *result.addedFriendIds)
            if (TryAddFriend(id)) SendFriendEvent(AnalyticsEventName::addFriend, id, InviteFriendSource::Facebook);
    // The cache is read again here because the one CanAddFacebookFriends read was local to that
    // call.
    FacebookAddFriendsCacheIds cache =
        Prefs::GetJson<FacebookAddFriendsCacheIds>(PrefName::FacebookAddFriendsCacheIds)
            .value_or(FacebookAddFriendsCacheIds{});
    cache.AddProcessedFacebookIds(result.processedFacebookIds.value_or(std::vector<std::string>()));
    cache.AddRetryFacebookIds(result.retryFacebookIds.value_or(std::vector<std::string>()));
    Prefs::SetJson(PrefName::FacebookAddFriendsCacheIds, cache);
    // Restarts the retry wait, which holds back later sends that bring no new id.
    Prefs::SetDateTime(PrefName::FacebookAddFriendsStartTime, now);
}

}  // namespace brenmoor
