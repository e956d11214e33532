#pragma once
// The friends screen's list and the widgets around it. A list of friend rows stays sorted by
// presence and name: a presence change asks for one sort at the end of the frame. The friends
// list waits until every friend's profile is cached, builds its rows over as many frames as
// the 100 ms budget of a frame needs, shows the friend-limit row above the rows while the
// player is at the cap, and marks friends viewed once their rows show them. The friends button
// waits for the friend list; the counter counts friends not yet viewed.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/SocialNodeCache.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "menus/cards/NotificationCounter.h"

namespace brenmoor {

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine
class FriendEntry;
class FriendsManager;

class FriendsListPanel : public engine::Component {
public:
    static constexpr std::int64_t FRAME_BUDGET_MILLISECONDS = 100;

    engine::Event<> EntriesChangedEvent;
    engine::Transform* entriesContainer = nullptr;
    std::string friendEntryPrefab;
    // In display order once sorted.
    std::vector<FriendEntry*> friendEntries;
    engine::RoutineHandle sortCoroutine;
    engine::RoutineHandle createFriendsCoroutine;

    void OnFriendRemoved(const std::string& userId);
    FriendEntry* CreateFriendEntry(const std::string& userId);
    FriendEntry* FindFriendEntry(const std::string& userId) const;
    void TriggerSort();
    void ClearFriendEntries();

    void OnEnable() override { ShowPanel(); }
    void OnDisable() override { HidePanel(); }

protected:
    virtual void ShowPanel() = 0;
    virtual void HidePanel() = 0;
    virtual void OnFriendAdded(const std::string& userId);
    virtual void RemoveFriendEntry(FriendEntry* row);
    virtual void AddFriendEntry(FriendEntry* row);
    // Objects of the container placed above the rows (none here).
    virtual std::vector<engine::GameObject*> HeaderObjects() const { return {}; }
    void StartCreateFriends(std::vector<std::string> userIds);

private:
    engine::Routine CreateFriends(std::vector<std::string> userIds);
    engine::Routine Sort();
    void FollowRow(FriendEntry* row);
    void RebuildLayout();

    std::unordered_map<FriendEntry*, engine::Subscription> rowUpdates_;
};

class FriendsPanel final : public FriendsListPanel {
public:
    std::string friendLimitReachedEntryPrefab;
    FriendsManager* friendsManager = nullptr;
    engine::WeakRef<engine::GameObject> friendLimitReachedEntry;
    std::vector<engine::WeakRef<FriendEntry>> newFriendEntries;
    std::vector<std::string> friendUserIdsViewed;
    std::unordered_map<std::string, SocialNodeCache::RequestHandle> cacheRequests;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    void ShowPanel() override;
    void HidePanel() override;
    void OnFriendAdded(const std::string& userId) override;
    void RemoveFriendEntry(FriendEntry* row) override;
    void AddFriendEntry(FriendEntry* row) override;
    std::vector<engine::GameObject*> HeaderObjects() const override;

private:
    void OnFriendsLoaded();
    void OnGetFriendBasicSocialNode(const std::string& userId);
    void OnProfilesCached();
    void RefreshFriendsEntries();
    void TryCreateFriendLimitReachedEntry();
    void TryDestroyFriendLimitReachedEntry();
    void Unsubscribe();

    bool requestsIssued_ = false;
    bool entriesStarted_ = false;
    engine::Subscription loaded_;
    engine::Subscription added_;
    engine::Subscription removed_;
};

class FriendsButton final : public engine::Component {
public:
    FriendsManager* friendsManager = nullptr;
    engine::Button* button = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription loaded_;
};

class FriendsNotificationCounter final : public NotificationCounter {
public:
    FriendsManager* friendsManager = nullptr;

    int32_t GetCount() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace brenmoor
