/*
 * Builds and maintains the friends list, the menu button that opens it and the new-friend counter.
 * FriendsPanel waits for the friends to load, requests a profile for each, and only then
 * subscribes to changes and starts creating rows. FriendsListPanel creates them across frames and
 * keeps them sorted through a deferred routine. LateUpdate reports rows once they have been seen.
 * HidePanel undoes all of this, so each ShowPanel starts over.
 */
#include "menus/friends/FriendsPanels.h"

#include <algorithm>
#include <utility>

#include "core/app/FrameTimer.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "menus/friends/FriendEntries.h"
#include "menus/friends/FriendsServices.h"
#include "social/FriendsManager.h"

namespace brenmoor {

namespace friends_panels {
namespace {

std::string Truth(bool value) { return value ? "True" : "False"; }

// For example, "FriendsPanel", "HidePanel", "x is null" and false give "[FriendsPanel.HidePanel] x
// is null = False " with a trailing space.
std::string Format(const char* type, const char* method, const char* what, bool value) {
    return std::string("[") + type + "." + method + "] " + what + " = " + Truth(value) + " ";
}

// An object already marked for destruction counts as gone although it still exists, so a
// replacement can be made in the same frame.
bool Shown(const engine::WeakRef<engine::GameObject>& object) {
    engine::GameObject* living = object.Get();
    return living != nullptr && !living->IsPendingDestroy();
}

}  // namespace
}  // namespace friends_panels

// ---- the sorted list ----

FriendEntry* FriendsListPanel::CreateFriendEntry(const std::string& userId) {
    engine::Transform* parent = entriesContainer != nullptr ? entriesContainer : &transform();
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(friendEntryPrefab, parent);
    FriendEntry* row = object != nullptr ? object->GetComponent<FriendEntry>() : nullptr;
    if (row == nullptr) {
        // An instance without the row component is removed before the plain substitute is created,
        // so no stray child is left behind.
        if (object != nullptr) engine::DestroyImmediate(object);
        row = engine::GameObject::Create("FriendEntry", parent)->AddComponent<FriendEntry>();
    }
    row->SetUserId(userId);
    AddFriendEntry(row);
    return row;
}

FriendEntry* FriendsListPanel::FindFriendEntry(const std::string& userId) const {
    for (FriendEntry* row : friendEntries)
        if (row->userId == userId) return row;
    return nullptr;
}

void FriendsListPanel::AddFriendEntry(FriendEntry* row) { friendEntries.push_back(row); }

void FriendsListPanel::RemoveFriendEntry(FriendEntry* row) {
    friendEntries.erase(std::remove(friendEntries.begin(), friendEntries.end(), row), friendEntries.end());
}

// Assigning to the map replaces any earlier subscription of the same row, so a row followed twice
// still triggers once per update.
void FriendsListPanel::FollowRow(FriendEntry* row) {
    rowUpdates_[row] = row->Updated.Subscribe([this] { TriggerSort(); });
}

void FriendsListPanel::OnFriendAdded(const std::string& userId) {
    if (FindFriendEntry(userId) != nullptr) return;
    FriendEntry* row = CreateFriendEntry(userId);
    // While the first rows are still being created this does nothing; CreateFriends sorts when it
    // ends and so covers this row too.
    TriggerSort();
    FollowRow(row);
    EntriesChangedEvent.Invoke();
}

void FriendsListPanel::OnFriendRemoved(const std::string& userId) {
    FriendEntry* row = FindFriendEntry(userId);
    if (row == nullptr) return;
    // The subscription and the list entry go first, since the object itself is only marked for
    // destruction here. Nothing can then sort or update a row that is on its way out.
    rowUpdates_.erase(row);
    RemoveFriendEntry(row);
    engine::Destroy(&row->gameObject());
    EntriesChangedEvent.Invoke();
}

void FriendsListPanel::TriggerSort() {
    // Several updates within one frame lead to a single sort, because a sort already waiting will
    // cover them. An inactive panel is not sorted.
    if (sortCoroutine.IsRunning() || createFriendsCoroutine.IsRunning() || !gameObject().activeInHierarchy()) return;
    sortCoroutine = StartCoroutine(Sort());
}

engine::Routine FriendsListPanel::Sort() {
    co_await engine::EndOfFrame{};
    // Stable, so rows that compare equal keep their order and do not swap places from one sort to
    // the next.
    std::stable_sort(friendEntries.begin(), friendEntries.end(),
                     [](const FriendEntry* a, const FriendEntry* b) { return a->CompareTo(*b) < 0; });
    // What sits above the rows keeps its place there after every sort.
    std::size_t index = 0;
    // One index runs on through headers and rows. With the limit row shown and three friends, the
    // header takes 0 and the rows 1, 2 and 3; without it the rows start at 0.
    for (engine::GameObject* header : HeaderObjects()) header->transform().SetSiblingIndex(index++);
    for (FriendEntry* row : friendEntries) row->transform().SetSiblingIndex(index++);
    RebuildLayout();
    // Clears the handle so that the next TriggerSort can start a new routine.
    sortCoroutine.Reset();
}

void FriendsListPanel::RebuildLayout() {
    engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (canvas != nullptr) canvas->Layout();
}

void FriendsListPanel::StartCreateFriends(std::vector<std::string> userIds) {
    createFriendsCoroutine = StartCoroutine(CreateFriends(std::move(userIds)));
}

// Takes the ids by value, because the routine can pause between rows and must keep its own list
// until it resumes.
engine::Routine FriendsListPanel::CreateFriends(std::vector<std::string> userIds) {
    CrashlyticsLogger::Log("[FriendsListPanel.CreateFriends] Method entry");
    const auto& timerSource = FriendsServices::Get().frameTimer;
    FrameTimer* timer = timerSource ? timerSource() : nullptr;
    for (const std::string& userId : userIds) {
        // The time is checked before each row, so a frame that is over budget creates no more of
        // them. Without a timer all rows are made in one go.
        if (timer != nullptr && timer->ElapsedMilliseconds() > FRAME_BUDGET_MILLISECONDS) co_await engine::NextFrame{};
        CreateFriendEntry(userId);
    }
    // Must come before TriggerSort, which refuses to start while creation is marked as running.
    // Rows are followed only after the loop, so updates during creation cause no sorting.
    createFriendsCoroutine.Reset();
    TriggerSort();
    for (FriendEntry* row : friendEntries) FollowRow(row);
    EntriesChangedEvent.Invoke();
    CrashlyticsLogger::Log("[FriendsListPanel.CreateFriends] Method end");
}

void FriendsListPanel::ClearFriendEntries() {
    CrashlyticsLogger::Log("[FriendsListPanel.ClearFriendEntries] Method entry");
    // Both routines stop before the rows go, since either would otherwise carry on with pointers
    // to destroyed rows. The list is emptied without raising EntriesChangedEvent.
    sortCoroutine.Stop();
    sortCoroutine.Reset();
    createFriendsCoroutine.Stop();
    createFriendsCoroutine.Reset();
    rowUpdates_.clear();
    friendEntries.clear();
    engine::Transform* container = entriesContainer != nullptr ? entriesContainer : &transform();
    for (engine::Transform* child : container->children()) engine::Destroy(&child->gameObject());
}

// ---- the friends list ----

void FriendsPanel::Awake() {
    if (friendsManager == nullptr) friendsManager = FriendsServices::FriendsManagerOrNull();
}

void FriendsPanel::ShowPanel() {
    if (friendsManager == nullptr) Awake();
    if (friendsManager == nullptr) return;
    // Reset on each showing, as these flags let the profile requests and the row creation each
    // happen once per showing.
    requestsIssued_ = false;
    entriesStarted_ = false;
    if (friendsManager->friendsLoaded()) {
        OnFriendsLoaded();
    } else {
        loaded_ = friendsManager->FriendsLoadedEvent.Subscribe([this] { OnFriendsLoaded(); });
    }
}

void FriendsPanel::OnFriendsLoaded() {
    // The event has done its work for this showing, and leaving it subscribed would lead back here
    // on a later load.
    loaded_.Unsubscribe();
    if (requestsIssued_ || entriesStarted_) return;
    const std::vector<std::string> ids = friendsManager->friends().GetFriends();
    for (const std::string& id : ids) {
        SocialNodeCache::RequestHandle handle = friendsManager->GetBasicSocialNode(
            id, [this, id](const SocialNodeCache::Profile&) { OnGetFriendBasicSocialNode(id); });
        // Requests are stored under their own key but erased by user id in
        // OnGetFriendBasicSocialNode, so the two must be equal or the map never empties.
        if (handle && !cacheRequests.contains(handle->key())) cacheRequests.emplace(handle->key(), handle);
    }
    // Set only after the loop. If the first of two profiles answered at once, the map would be
    // empty before the second was requested, and rows would start too early. The check below
    // covers an empty friend list and profiles that left no request open.
    requestsIssued_ = true;
    if (cacheRequests.empty()) OnProfilesCached();
}

void FriendsPanel::OnGetFriendBasicSocialNode(const std::string& userId) {
    cacheRequests.erase(userId);
    if (requestsIssued_ && cacheRequests.empty()) OnProfilesCached();
}

void FriendsPanel::OnProfilesCached() {
    if (entriesStarted_) return;
    entriesStarted_ = true;
    // Subscribed only now, just before the ids are read. Friends who arrive earlier are picked up
    // from the data, and later ones through the event.
    added_ = friendsManager->FriendAddedEvent().Subscribe([this](const std::string& id) { OnFriendAdded(id); });
    removed_ = friendsManager->FriendRemovedEvent().Subscribe([this](const std::string& id) { OnFriendRemoved(id); });
    RefreshFriendsEntries();
}

void FriendsPanel::RefreshFriendsEntries() {
    CrashlyticsLogger::Log("[FriendsPanel.RefreshFriendsEntries] Method entry");
    // The old limit row is destroyed along with the other children. Shown then treats it as gone,
    // so the call below can create a new one while the player is at the cap.
    ClearFriendEntries();
    newFriendEntries.clear();
    TryCreateFriendLimitReachedEntry();
    CrashlyticsLogger::Log(friends_panels::Format("FriendsPanel", "RefreshFriendsEntries", "friendsManager is null",
                                                  friendsManager == nullptr));
    CrashlyticsLogger::Log(friends_panels::Format("FriendsPanel", "RefreshFriendsEntries",
                                                  "friendsManager.friends is null", friendsManager == nullptr));
    std::vector<std::string> snapshot = friendsManager->friends().GetFriends();
    CrashlyticsLogger::Log("[FriendsPanel.RefreshFriendsEntries] About to start the CreateFriends coroutine");
    StartCreateFriends(std::move(snapshot));
    CrashlyticsLogger::Log("[FriendsPanel.RefreshFriendsEntries] Method end");
}

void FriendsPanel::OnFriendAdded(const std::string& userId) {
    // Comes first, so that the limit row is there when the sort triggered by the new friend
    // arranges the list.
    TryCreateFriendLimitReachedEntry();
    FriendsListPanel::OnFriendAdded(userId);
}

void FriendsPanel::TryCreateFriendLimitReachedEntry() {
    if (friendsManager == nullptr || !friendsManager->friends().HasMaxFriendCount()) return;
    // One limit row at a time, however many friends arrive at the cap.
    if (friends_panels::Shown(friendLimitReachedEntry)) return;
    engine::Transform* parent = entriesContainer != nullptr ? entriesContainer : &transform();
    engine::GameObject* row = engine::Templates::Get().TryInstantiate(friendLimitReachedEntryPrefab, parent);
    // With no template instance nothing is remembered, so the next call tries again.
    if (row == nullptr) return;
    row->transform().SetAsFirstSibling();
    friendLimitReachedEntry = row;
}

void FriendsPanel::TryDestroyFriendLimitReachedEntry() {
    // Shown is tested first, so the friends data is only asked when there is a limit row to
    // remove. The row stays while the data still reports the maximum.
    if (!friends_panels::Shown(friendLimitReachedEntry) || friendsManager->friends().HasMaxFriendCount()) return;
    engine::Destroy(friendLimitReachedEntry.Get());
    friendLimitReachedEntry = nullptr;
}

// Sort places whatever this returns above the friends, which is how the limit row stays on top.
std::vector<engine::GameObject*> FriendsPanel::HeaderObjects() const {
    if (!friends_panels::Shown(friendLimitReachedEntry)) return {};
    return {friendLimitReachedEntry.Get()};
}

void FriendsPanel::RemoveFriendEntry(FriendEntry* row) {
    TryDestroyFriendLimitReachedEntry();
    newFriendEntries.erase(std::remove_if(newFriendEntries.begin(), newFriendEntries.end(),
                                          [row](const engine::WeakRef<FriendEntry>& entry) { return entry.Get() == row; }),
                           newFriendEntries.end());
    FriendsListPanel::RemoveFriendEntry(row);
}

// Every created row also counts as new until LateUpdate finds it viewed. Whether the friend was
// seen earlier is not checked here.
void FriendsPanel::AddFriendEntry(FriendEntry* row) {
    FriendsListPanel::AddFriendEntry(row);
    newFriendEntries.emplace_back(row);
}

void FriendsPanel::LateUpdate() {
    friendUserIdsViewed.clear();
    // Goes from back to front so that erasing at i moves only entries already checked. Rows that
    // are gone or about to go are dropped without being reported as viewed; living rows not yet
    // viewed wait for a later frame.
    for (std::size_t i = newFriendEntries.size(); i-- > 0;) {
        FriendEntry* row = newFriendEntries[i].Get();
        if (row == nullptr || row->IsPendingDestroy() || row->gameObject().IsPendingDestroy()) {
            newFriendEntries.erase(newFriendEntries.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!row->IsViewed()) continue;
        friendUserIdsViewed.push_back(row->userId);
        newFriendEntries.erase(newFriendEntries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!friendUserIdsViewed.empty() && friendsManager != nullptr) friendsManager->AddNewFriendsViewed(friendUserIdsViewed);
}

void FriendsPanel::HidePanel() {
    CrashlyticsLogger::Log("[FriendsPanel.HidePanel] Method entry");
    // Open profile requests are cancelled so that a late answer does not start building rows in a
    // hidden panel.
    for (auto& [userId, request] : cacheRequests)
        if (request) request->Cancel();
    cacheRequests.clear();
    ClearFriendEntries();
    newFriendEntries.clear();
    Unsubscribe();
}

void FriendsPanel::Unsubscribe() {
    loaded_.Unsubscribe();
    added_.Unsubscribe();
    removed_.Unsubscribe();
}

void FriendsPanel::OnDestroy() {
    // The callbacks capture this panel, so requests and subscriptions end with it. The rows are
    // left to the destruction of the object tree.
    for (auto& [userId, request] : cacheRequests)
        if (request) request->Cancel();
    cacheRequests.clear();
    Unsubscribe();
}

// ---- the button and the counter ----

void FriendsButton::Awake() { friendsManager = FriendsServices::FriendsManagerOrNull(); }

void FriendsButton::OnEnable() {
    // Tries again when no manager existed at Awake. If there is still none, the button stays
    // disabled until a later enable finds one.
    if (friendsManager == nullptr) Awake();
    const bool loaded = friendsManager != nullptr && friendsManager->friendsLoaded();
    if (button != nullptr) button->interactable = loaded;
    if (loaded || friendsManager == nullptr) return;
    loaded_ = friendsManager->FriendsLoadedEvent.Subscribe([this] {
        // The handler ends its own subscription, so it runs once, and a friend list that has
        // loaded leaves the button enabled.
        loaded_.Unsubscribe();
        if (button != nullptr) button->interactable = true;
    });
}

void FriendsButton::OnDisable() { loaded_.Unsubscribe(); }

int32_t FriendsNotificationCounter::GetCount() {
    return friendsManager != nullptr ? friendsManager->friends().GetNewFriendCount() : 0;
}

void FriendsNotificationCounter::Awake() { friendsManager = FriendsServices::FriendsManagerOrNull(); }

void FriendsNotificationCounter::OnEnable() {
    if (friendsManager == nullptr) Awake();
    // Cleared first so that enabling twice does not double the refreshes.
    subscriptions_.clear();
    if (friendsManager == nullptr) return;
    IFriendsData& friends = friendsManager->friends();
    subscriptions_.push_back(friendsManager->FriendsLoadedEvent.Subscribe([this] { Refresh(); }));
    subscriptions_.push_back(friends.FriendAddedEvent.Subscribe([this](const std::string&) { Refresh(); }));
    subscriptions_.push_back(friends.FriendRemovedEvent.Subscribe([this](const std::string&) { Refresh(); }));
    subscriptions_.push_back(friends.NewFriendsViewedEvent.Subscribe([this] { Refresh(); }));
}

void FriendsNotificationCounter::OnDisable() { subscriptions_.clear(); }

}  // namespace brenmoor
