/*
 * Keeps one row object per received invite and holds the row lists in step with the objects under
 * the container. Awake finds the manager and subscribes, Start builds the rows, and LateUpdate
 * reports those the player has seen. A row leaves friendInviteEntries only through its
 * DestroyedEvent, so code that destroys rows relies on that event to tidy up.
 */
#include "menus/friends/FriendInvitesPanel.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "menus/friends/FriendEntries.h"
#include "menus/friends/FriendsServices.h"
#include "social/FriendsManager.h"

namespace brenmoor {

// ---- the resizable base ----

void BaseResizableLayoutGroupPanel::Start() { TryResizeLayoutGroup(); }

void BaseResizableLayoutGroupPanel::TryResizeLayoutGroup() { StartCoroutine(ResizeLayoutGroup()); }

// Waits for the next frame and then for its end, so that changes made in the current frame are in
// place before the layout. The whole canvas is laid out; it is looked up from the layout group or,
// without one, from this object.
engine::Routine BaseResizableLayoutGroupPanel::ResizeLayoutGroup() {
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    engine::Component* group = layoutGroup;
    engine::Canvas* canvas = (group != nullptr ? group->gameObject() : gameObject()).GetComponentInParent<engine::Canvas>();
    if (canvas != nullptr) canvas->Layout();
}

// ---- the invites ----

void FriendInvitesPanel::Awake() {
    friendsManager = FriendsServices::FriendsManagerOrNull();
    if (friendsManager == nullptr) return;
    received_ = friendsManager->friends().FriendInviteReceivedEvent.Subscribe(
        [this](const FriendInvite& invite) { OnFriendInviteReceived(invite); });
}

void FriendInvitesPanel::Start() { RefreshFriendInviteEntries(); }

engine::Transform& FriendInvitesPanel::container() {
    return friendInviteEntriesContainer != nullptr ? *friendInviteEntriesContainer : transform();
}

void FriendInvitesPanel::RefreshFriendInviteEntries() {
    // The children are copied first because destroying one changes the container's own list. The
    // row lists are not cleared here, as each row's DestroyedEvent does that. An invite that
    // arrives between Awake and Start already has a row, which is destroyed here and built again
    // from the data.
    const std::vector<engine::Transform*> old = container().children();
    for (engine::Transform* child : old) engine::DestroyImmediate(&child->gameObject());
    if (friendsManager == nullptr) return;
    const std::vector<FriendInvite> invites = friendsManager->friends().GetFriendInvites();
    for (const FriendInvite& invite : invites) CreateFriendInviteEntry(invite);
}

void FriendInvitesPanel::OnFriendInviteReceived(const FriendInvite& invite) {
    // One row per sender: a further invite from the same userId is ignored, and the row keeps the
    // messageId it was built with.
    for (FriendInviteEntry* row : friendInviteEntries)
        if (row->friendInvite.userId == invite.userId) return;
    CreateFriendInviteEntry(invite);
}

FriendInviteEntry* FriendInvitesPanel::CreateFriendInviteEntry(const FriendInvite& invite) {
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(friendInviteEntryPrefab, &container());
    FriendInviteEntry* row = object != nullptr ? object->GetComponent<FriendInviteEntry>() : nullptr;
    if (row == nullptr) {
        // A template without the row component is destroyed before the plain substitute is made,
        // or it would stay in the container as a stray child.
        if (object != nullptr) engine::DestroyImmediate(object);
        row = engine::GameObject::Create("FriendInviteEntry", &container())->AddComponent<FriendInviteEntry>();
    }
    row->SetFriendInvite(invite, friendsManager);
    destroyed_.emplace_back(row, row->DestroyedEvent.Subscribe(
                                     [this](FriendInviteEntry* gone) { OnFriendInviteEntryDestroyed(gone); }));
    friendInviteEntries.push_back(row);
    newFriendInviteEntries.push_back(row);
    EntriesChangedEvent.Invoke();
    return row;
}

void FriendInvitesPanel::OnFriendInviteEntryDestroyed(FriendInviteEntry* row) {
    // The row's event is being raised: its subscription goes once the call is over.
    for (auto& [entry, subscription] : destroyed_)
        if (entry == row) subscription.Release();
    std::erase_if(destroyed_, [row](const auto& pair) { return pair.first == row; });
    std::erase(friendInviteEntries, row);
    std::erase(newFriendInviteEntries, row);
    // Raised after the lists have changed, so listeners already see them without this row.
    EntriesChangedEvent.Invoke();
}

void FriendInvitesPanel::LateUpdate() {
    friendInviteMessageIdsViewed.clear();
    // Runs from the back, so erasing at i moves only rows already checked. With three rows i takes
    // 2, 1, 0, and the test before the decrement keeps the unsigned index from wrapping. Rows not
    // yet viewed stay for a later frame.
    for (std::size_t i = newFriendInviteEntries.size(); i-- > 0;) {
        FriendInviteEntry* row = newFriendInviteEntries[i];
        if (!row->IsViewed()) continue;
        friendInviteMessageIdsViewed.push_back(row->friendInvite.messageId);
        newFriendInviteEntries.erase(newFriendInviteEntries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!friendInviteMessageIdsViewed.empty() && friendsManager != nullptr)
        friendsManager->AddNewFriendInvitesViewed(friendInviteMessageIdsViewed);
}

void FriendInvitesPanel::OnDestroy() {
    // Both kinds of callback capture this panel, so none may outlive it.
    received_.Unsubscribe();
    destroyed_.clear();
}

}  // namespace brenmoor
