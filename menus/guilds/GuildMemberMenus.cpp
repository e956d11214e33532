/*
 * Lets the local user change a guild member's role or remove the member. The button shows itself
 * only when one of the two permissions is held, and a click opens the menu through Create and
 * Show. Show fills the widgets, prepares the role choice and listens for the member's departure.
 * Role change and removal share one request slot and end in OnAnswer, which closes the menu on
 * success and keeps it open on an error. Their callbacks test alive_, which OnDestroy resets, so a
 * late answer does not touch a destroyed menu.
 */
#include "menus/guilds/GuildMemberMenus.h"

#include <algorithm>
#include <utility>

#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/nodes/ISocialEntry.h"
#include "data/utils/GuildUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/guilds/GuildDialogs.h"
#include "menus/guilds/GuildForms.h"
#include "menus/guilds/GuildInfoMenu.h"
#include "social/GuildManager.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

namespace guild_member_menus {
namespace {

// Template widgets may be absent, so a null object is passed over.
void ShowIf(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

GuildManager* ServiceGuildManager() {
    const auto& source = GuildInfoServices::Get().guildManager;
    return source ? source() : nullptr;
}

// The user from the services comes first, then the manager's own. The id is empty when neither
// exists.
std::string LocalUserId(const GuildManager* guildManager) {
    const auto& source = GuildInfoServices::Get().localUser;
    BrenmoorLocalUser* user = source ? source() : nullptr;
    if (user == nullptr && guildManager != nullptr) user = guildManager->localUser();
    return user != nullptr ? user->userId : std::string();
}

}  // namespace
}  // namespace guild_member_menus

// ---- the role button ----

void EditGuildUserButton::Initialize(std::shared_ptr<const ISocialEntry> entry, Role role) {
    // A manager assigned beforehand is kept; the services are asked only when there is none.
    if (guildManager == nullptr) guildManager = guild_member_menus::ServiceGuildManager();
    socialEntry = std::move(entry);
    RefreshRole(role);
    RefreshState();
}

void EditGuildUserButton::RefreshRole(Role role) {
    // Stored even without a text widget, because OnClickUpdate passes this role on to the menu.
    otherRole = role;
    if (roleText != nullptr) roleText->text = GuildUtils::GetRoleName(role);
}

// Either permission is enough to offer the button. The menu then checks each one separately for
// its own action, so a user who may only remove members can open it but not edit the role.
bool EditGuildUserButton::hasPermission() const {
    if (guildManager == nullptr || socialEntry == nullptr) return false;
    const std::string otherUserId = socialEntry->GetUserId();
    if (otherUserId.empty()) return false;
    return guildManager->LocalUserHasPermissions(otherUserId, PermissionGroupType::Or,
                                                 {Permission::UpdateUserRole, Permission::RemoveUser});
}

void EditGuildUserButton::RefreshState() { gameObject().SetActive(hasPermission()); }

void EditGuildUserButton::OnClickUpdate() {
    // Asked again at the click, since the permission may have changed after the last RefreshState.
    if (hasPermission()) EditGuildUserMenu::Create(socialEntry, otherRole);
}

// ---- the menu ----

EditGuildUserMenu* EditGuildUserMenu::Create(std::shared_ptr<const ISocialEntry> entry, Role role) {
    auto* menu = MenuBase::Create<EditGuildUserMenu>(PREFAB_NAME, MenuBase::topMenu(), false);
    if (menu != nullptr) menu->Show(std::move(entry), role);
    return menu;
}

// May be called again on an open menu: the old flag icon and the old listeners are removed before
// new ones are added.
void EditGuildUserMenu::Show(std::shared_ptr<const ISocialEntry> entry, Role role) {
    if (guildManager == nullptr) guildManager = guild_member_menus::ServiceGuildManager();
    localUserId = guild_member_menus::LocalUserId(guildManager);
    socialEntry = std::move(entry);
    otherRole = role;
    if (socialEntry != nullptr) {
        if (playerBadge != nullptr) playerBadge->Initialize(socialEntry.get(), false);
        if (flagImage != nullptr) {
            engine::Transform& container = flagImage->transform();
            // A copy of the child list, because destroying a child changes the container's own
            // list during the loop.
            const std::vector<engine::Transform*> old = container.children();
            for (engine::Transform* child : old) engine::DestroyImmediate(&child->gameObject());
            // The old icon is gone by now, so a member without a flag shows none rather than the
            // previous member's.
            if (const FlagDescription* flag = socialEntry->flag()) flag->CreateSpriteIcon(container);
        }
        if (nameText != nullptr) nameText->text = socialEntry->GetName();
    }
    SetUpRoleOption();
    guild_member_menus::ShowIf(removeUserButton, hasRemoveUserPermission());
    guild_member_menus::ShowIf(loadingPanel, false);
    // Without this a second Show would leave two sets of listeners, and one departure would be
    // handled twice.
    for (engine::Subscription& listener : listeners_) listener.Unsubscribe();
    listeners_.clear();
    if (guildManager != nullptr) {
        // The second argument is the id of the member who was kicked. These closures hold a plain
        // this and no alive token, which is why both Close and OnDestroy unsubscribe them.
        listeners_.push_back(guildManager->MemberKickedEvent.Subscribe(
            [this](const std::string&, const std::string& userId) { OnMemberGone(userId); }));
        listeners_.push_back(
            guildManager->MemberRemovedEvent.Subscribe([this](const std::string& userId) { OnMemberGone(userId); }));
    }
}

void EditGuildUserMenu::SetUpRoleOption() {
    ShowEditPart(false);
    if (roleDisplay != nullptr) roleDisplay->Initialise(GuildUtils::GetRoleName(otherRole));
    const std::optional<Role> local = guildManager != nullptr ? guildManager->localUserRole() : std::nullopt;
    // No role above the local user's is given (every one when the user has none).
    roles = GuildUtils::FilterRoles([&](Role role) { return !GuildUtils::HasGreaterRank(role, local); });
    const auto at = std::find(roles.begin(), roles.end(), otherRole);
    // The carousel starts on the member's present role: second in the list gives index 1. A role
    // that is not offered, such as one above the local user's, starts at 0.
    const int32_t index = at != roles.end() ? static_cast<int32_t>(at - roles.begin()) : 0;
    // The names follow the order of roles, so selectedRole can turn the carousel's index back into
    // a role. Change the two together.
    if (roleInput != nullptr) roleInput->Initialise(GuildUtils::GetRoleNames(roles), index);
}

// The two parts are switched as opposites, so the role is either displayed or edited. The active
// state of the edit part also serves as the editing flag.
void EditGuildUserMenu::ShowEditPart(bool edit) {
    guild_member_menus::ShowIf(roleDisplayRoot, !edit);
    guild_member_menus::ShowIf(roleEditRoot, edit);
}

bool EditGuildUserMenu::editing() const { return roleEditRoot != nullptr && roleEditRoot->activeSelf(); }

std::string EditGuildUserMenu::otherUserId() const {
    return socialEntry != nullptr ? socialEntry->GetUserId() : std::string();
}

// Without a carousel the first offered role is taken. Otherwise the index must lie inside roles:
// with three roles 0 to 2 are valid, while -1 or 3 gives no role and nothing is sent.
std::optional<Role> EditGuildUserMenu::selectedRole() const {
    if (roleInput == nullptr) return roles.empty() ? std::nullopt : std::optional<Role>(roles.front());
    const int32_t index = roleInput->currentIndex;
    if (index < 0 || index >= static_cast<int32_t>(roles.size())) return std::nullopt;
    return roles[static_cast<size_t>(index)];
}

bool EditGuildUserMenu::hasUpdateRolePermission() const {
    return guildManager != nullptr && guildManager->LocalUserHasPermission(Permission::UpdateUserRole, otherUserId());
}

bool EditGuildUserMenu::hasRemoveUserPermission() const {
    return guildManager != nullptr && guildManager->LocalUserHasPermission(Permission::RemoveUser, otherUserId());
}

void EditGuildUserMenu::OnClickEditRole() {
    if (hasUpdateRolePermission()) ShowEditPart(true);
}

void EditGuildUserMenu::OnClickCancelEditRole() { ShowEditPart(false); }

void EditGuildUserMenu::OnClickConfirmEditRole() {
    // One request at a time, whether role change or removal. The permission test also proves that
    // guildManager is not null.
    if (!hasUpdateRolePermission() || request != nullptr) return;
    const std::optional<Role> role = selectedRole();
    if (!role) return;
    guild_member_menus::ShowIf(loadingPanel, true);
    // The same role is sent too: the backend answers it with its own error.
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = alive_;
    // The flag is shared on the heap because the callback may run inside this call or long after
    // the method has returned.
    std::shared_ptr<IGuildRequest> sent = guildManager->UpdateGuildUserRole(
        localUserId, otherUserId(), *role, [this, alive, answered](const IDetailGuildResultNode* result) {
            *answered = true;
            if (alive.expired()) return;
            OnAnswer(result);
        });
    // When the answer came during the call, OnAnswer has already cleared request. Storing the
    // handle now would leave loading() true and block every later click. The local flag is read
    // first because such an answer may also have closed the menu.
    if (!*answered) request = std::move(sent);
}

void EditGuildUserMenu::OnClickRemoveUser() {
    if (!hasRemoveUserPermission()) return;
    std::weak_ptr<bool> alive = alive_;
    // The member may leave while the dialog is open and take this menu along, so the confirmation
    // tests the token before using this.
    GuildConfirmMenu::Create(LocalizationIdentifier::GuildConfirmMenu_RemoveUser, [this, alive] {
        if (!alive.expired()) RemoveConfirmed();
    });
}

void EditGuildUserMenu::RemoveConfirmed() {
    // Checked once more, because the permission or the request slot may have changed while the
    // dialog was open.
    if (!hasRemoveUserPermission() || request != nullptr) return;
    guild_member_menus::ShowIf(loadingPanel, true);
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = alive_;
    std::shared_ptr<IGuildRequest> sent =
        guildManager->RemoveGuildUser(otherUserId(), [this, alive, answered](const IBaseGuildResultNode* result) {
            *answered = true;
            if (alive.expired()) return;
            OnAnswer(result);
        });
    // As with the role change, the handle is kept only while the answer is still awaited.
    if (!*answered) request = std::move(sent);
}

void EditGuildUserMenu::OnAnswer(const IBaseGuildResultNode* result) {
    // Cleared before anything else, so a failed try can be repeated and closing the menu does not
    // cancel a request that is already answered.
    request.reset();
    guild_member_menus::ShowIf(loadingPanel, false);
    if (!IsGuildSuccess(result)) {
        // The menu stays for another try.
        GuildErrorMenu::Create(result != nullptr ? result->guildError() : GuildError::None);
        return;
    }
    Close();
}

void EditGuildUserMenu::OnMemberGone(const std::string& userId) {
    // Without an entry otherUserId() is empty too, so an empty id would match and close the menu
    // by mistake.
    if (!userId.empty() && userId == otherUserId()) Close();
}

void EditGuildUserMenu::Close() {
    // Unsubscribed first, so another departure event cannot call Close a second time while the
    // menu is going away.
    for (engine::Subscription& listener : listeners_) listener.Unsubscribe();
    listeners_.clear();
    // With a MenuBase the menu leaves the way the back button does; without one its object is
    // destroyed directly.
    if (auto* menuBase = gameObject().GetComponent<MenuBase>()) {
        menuBase->OnBackClick();
    } else {
        engine::Destroy(&gameObject());
    }
}

void EditGuildUserMenu::OnDestroy() {
    // The token goes first, so a callback set off by Cancel below finds the menu already gone.
    alive_.reset();
    guild_member_menus::ShowIf(loadingPanel, false);
    for (engine::Subscription& listener : listeners_) listener.Unsubscribe();
    listeners_.clear();
    // The member is emptied before Cancel runs, so code called from there sees no pending request.
    if (request) std::exchange(request, nullptr)->Cancel();
}

}  // namespace brenmoor
