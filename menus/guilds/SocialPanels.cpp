/*
 * Shows and hides the sections of the players tab and the social inbox, draws presence marks and
 * counts what waits in the inbox. The tabs and the counter look up their managers in Awake,
 * subscribe in OnEnable and drop the subscriptions in OnDisable, so Awake has to come first.
 * Changes in the child panels or managers then lead to a new layout, a refresh or a new count. The
 * presence mark holds only a weak handle to the user it follows.
 */
#include "menus/guilds/SocialPanels.h"

#include "engine/GameObject.h"
#include "menus/friends/FriendsPanels.h"
#include "menus/friends/FriendsServices.h"
#include "menus/guilds/GuildBrowser.h"
#include "menus/guilds/GuildInboxSections.h"
#include "menus/guilds/GuildInfoMenu.h"
#include "social/FriendsManager.h"
#include "social/GuildManager.h"
#include "social/UserPresence.h"

namespace brenmoor {

namespace social_panels {
namespace {

void ShowIf(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// The given root wins; without one the section's own object is switched. When both are null
// nothing happens.
void ShowRoot(engine::GameObject* root, engine::Component* section, bool shown) {
    ShowIf(root != nullptr ? root : (section != nullptr ? &section->gameObject() : nullptr), shown);
}

}  // namespace
}  // namespace social_panels

// ---- the players tab ----

void PlayersPanel::Awake() { guildManager = GuildBrowserServices::GuildManagerOrNull(); }

void PlayersPanel::OnEnable() {
    // Starting from an empty list keeps repeated enabling from piling up handles.
    subscriptions_.clear();
    if (friendsPanel != nullptr)
        subscriptions_.push_back(friendsPanel->EntriesChangedEvent.Subscribe([this] { TryResizeLayoutGroup(); }));
    if (guildUsersPanel != nullptr)
        subscriptions_.push_back(guildUsersPanel->EntriesChangedEvent.Subscribe([this] { TryResizeLayoutGroup(); }));
    if (guildManager != nullptr) {
        subscriptions_.push_back(guildManager->retrievedGuildEvent().Subscribe([this] { ShowGuildUsers(true); }));
        subscriptions_.push_back(
            guildManager->leftGuildEvent().Subscribe([this](const guilds::IGuild&) { ShowGuildUsers(false); }));
    }
    // The events report only later changes, so the present state has to be set once by hand.
    ShowGuildUsers(guildManager != nullptr && guildManager->guild() != nullptr);
}

void PlayersPanel::OnDisable() { subscriptions_.clear(); }

void PlayersPanel::ShowGuildUsers(bool shown) {
    if (guildUsersPanel != nullptr) guildUsersPanel->gameObject().SetActive(shown);
}

// ---- presence marks ----

void UserPresenceStateIndicator::Initialize(const std::weak_ptr<UserPresence>& handle) {
    // Ended before the handle is tested, so the mark stops following the former user even when the
    // new handle has expired.
    updated_.Unsubscribe();
    const std::shared_ptr<UserPresence> presence = handle.lock();
    if (presence == nullptr) return;
    // OnEnable passes this very member as the handle; assigning a weak pointer to itself leaves it
    // unchanged.
    userPresence = handle;
    updated_ = presence->UpdatedEvent.Subscribe([this](UserPresence&) { ShowState(); });
    ShowState();
}

void UserPresenceStateIndicator::OnEnable() {
    // OnDisable ended the subscription, so Initialize subscribes again and redraws, which catches
    // up on changes made in between.
    if (!userPresence.expired()) Initialize(userPresence);
}

void UserPresenceStateIndicator::OnDisable() { updated_.Unsubscribe(); }

void UserPresenceStateIndicator::ShowState() {
    // The shared pointer keeps the presence alive while all three marks are set.
    const std::shared_ptr<UserPresence> presence = userPresence.lock();
    if (presence == nullptr) return;
    social_panels::ShowIf(stateOffline, presence->isOffline());
    social_panels::ShowIf(stateBusy, presence->isBusy() && !presence->canJoin());
    // Busy excludes this mark, so a user who is both online and busy does not light it.
    social_panels::ShowIf(stateOnline, presence->isOnline() && !presence->isBusy());
}

// ---- the social inbox tab ----

void SocialsInboxPanel::Awake() {
    friendsManager = FriendsServices::FriendsManagerOrNull();
    guildManager = GuildBrowserServices::GuildManagerOrNull();
}

void SocialsInboxPanel::OnEnable() {
    subscriptions_.clear();
    // One handler serves all three sections, because the empty panel depends on all of them
    // together.
    auto refresh = [this] { RefreshPanels(); };
    if (friendInvitesPanel != nullptr) subscriptions_.push_back(friendInvitesPanel->EntriesChangedEvent.Subscribe(refresh));
    if (guildApplicationsPanel != nullptr)
        subscriptions_.push_back(guildApplicationsPanel->EntriesChangedEvent.Subscribe(refresh));
    if (guildInvitesPanel != nullptr) subscriptions_.push_back(guildInvitesPanel->EntriesChangedEvent.Subscribe(refresh));
    RefreshPanels();
}

void SocialsInboxPanel::OnDisable() { subscriptions_.clear(); }

void SocialsInboxPanel::RefreshPanels() {
    const bool friendInvites = friendsManager != nullptr && !friendsManager->friends().GetFriendInvites().empty();
    // Waiting applications count only for a user who may answer them; for others the section stays
    // hidden.
    const bool applications = guildManager != nullptr && !guildManager->inboxApplications().empty() &&
                              guildManager->LocalUserHasPermission(Permission::AnswerGuildApplication, std::string());
    const bool invites = guildManager != nullptr && !guildManager->inboxInvites().empty();
    if (friendInvitesPanel != nullptr) social_panels::ShowRoot(friendInvitesPanel->root, friendInvitesPanel, friendInvites);
    if (guildApplicationsPanel != nullptr)
        social_panels::ShowRoot(guildApplicationsPanel->root, guildApplicationsPanel, applications);
    if (guildInvitesPanel != nullptr) social_panels::ShowRoot(guildInvitesPanel->root, guildInvitesPanel, invites);
    // Uses the same three values as the sections. One application that the user may not answer,
    // with no invites of either kind, therefore shows the empty panel.
    social_panels::ShowIf(emptyInboxPanel, !friendInvites && !applications && !invites);
    // Comes last, since the layout has to be measured with the new visibility.
    TryResizeLayoutGroup();
}

// ---- the inbox tab's number ----

void SocialsInboxNotificationCounter::Awake() {
    FriendsManager* manager = FriendsServices::FriendsManagerOrNull();
    // Points into the friends manager and is not owned here; it stays null without a manager.
    friends = manager != nullptr ? &manager->friends() : nullptr;
    guildManager = GuildBrowserServices::GuildManagerOrNull();
}

void SocialsInboxNotificationCounter::OnEnable() {
    subscriptions_.clear();
    if (friends != nullptr) {
        // Both events matter: a received invite can raise the number and viewing the new ones can
        // lower it.
        subscriptions_.push_back(friends->FriendInviteReceivedEvent.Subscribe([this](const FriendInvite&) { Refresh(); }));
        subscriptions_.push_back(friends->NewFriendInvitesViewedEvent.Subscribe([this] { Refresh(); }));
    }
    if (guildManager != nullptr) {
        subscriptions_.push_back(guildManager->UpdateInboxApplicationsEvent.Subscribe([this] { Refresh(); }));
        subscriptions_.push_back(guildManager->UpdateInboxInvitesEvent.Subscribe([this] { Refresh(); }));
    }
}

void SocialsInboxNotificationCounter::OnDisable() { subscriptions_.clear(); }

// Friend invites count only while new, guild applications and invites as long as they are listed.
// Two new friend invites, three applications and one guild invite give 6. A missing manager adds
// 0.
int32_t SocialsInboxNotificationCounter::GetCount() {
    int32_t count = friends != nullptr ? friends->GetNewFriendInviteCount() : 0;
    if (guildManager != nullptr)
        count += static_cast<int32_t>(guildManager->inboxApplications().size() + guildManager->inboxInvites().size());
    return count;
}

}  // namespace brenmoor
