#pragma once
// The friend invites the player has received and not answered, one accept-or-reject row each.
// It builds its rows at its first showing and from then on follows new invites (also while
// hidden) and rows that go once answered; an invite counts as viewed once its row has shown
// the sender's profile. The resizable base re-lays a layout group out after its content changed.
#include <string>
#include <vector>

#include "data/items/IFriendsData.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace brenmoor {

namespace engine {
class GameObject;
class LayoutGroup;
class Transform;
}  // namespace engine
class FriendInviteEntry;
class FriendsManager;

class BaseResizableLayoutGroupPanel : public engine::Component {
public:
    engine::LayoutGroup* layoutGroup = nullptr;

    void TryResizeLayoutGroup();
    void Start() override;

protected:
    engine::Routine ResizeLayoutGroup();
};

class FriendInvitesPanel final : public engine::Component {
public:
    engine::Event<> EntriesChangedEvent;
    engine::GameObject* root = nullptr;
    std::string friendInviteEntryPrefab;
    engine::Transform* friendInviteEntriesContainer = nullptr;
    std::vector<std::string> friendInviteMessageIdsViewed;
    std::vector<FriendInviteEntry*> friendInviteEntries;
    std::vector<FriendInviteEntry*> newFriendInviteEntries;
    FriendsManager* friendsManager = nullptr;

    void RefreshFriendInviteEntries();
    FriendInviteEntry* CreateFriendInviteEntry(const FriendInvite& invite);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnFriendInviteReceived(const FriendInvite& invite);
    void OnFriendInviteEntryDestroyed(FriendInviteEntry* row);
    engine::Transform& container();

    engine::Subscription received_;
    std::vector<std::pair<FriendInviteEntry*, engine::Subscription>> destroyed_;
};

}  // namespace brenmoor
