/*
 * Shows a guild with its options, members and buttons, and runs the joining and leaving that start
 * there. A full guild is drawn at once, while a basic node gives a name and avatar until the full
 * guild is fetched. Both ways lead to Refresh, which decides whether this is the player's own
 * guild and derives the buttons, the rows and the event listening from that. The menu draws from
 * its own copy, so its handlers take the manager's guild again before updating. A separate panel
 * lists the other members of the player's guild and follows its member events.
 */
#include "menus/guilds/GuildInfoMenu.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/diagnostics/CrashlyticsLogger.h"
#include "core/utils/DebugUtils.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/utils/GuildUtils.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "menus/friends/FriendsMenu.h"
#include "menus/friends/FriendsServices.h"
#include "menus/friends/JoinFriend.h"
#include "menus/guilds/GuildDialogs.h"
#include "menus/guilds/GuildMemberMenus.h"
#include "social/GuildManager.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

// One shared instance, made on the first call. Its members are callbacks that may be unset, so the
// code below tests them before calling and copes with a null manager or user.
GuildInfoServices& GuildInfoServices::Get() {
    static GuildInfoServices services;
    return services;
}

namespace guild_info_menu {
namespace {

void ShowIf(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void SetText(engine::Text* text, std::string value) {
    if (text != nullptr) text->text = std::move(value);
}

GuildManager* ServiceGuildManager() {
    const auto& source = GuildInfoServices::Get().guildManager;
    return source ? source() : nullptr;
}

BrenmoorLocalUser* ServiceLocalUser() {
    const auto& source = GuildInfoServices::Get().localUser;
    return source ? source() : nullptr;
}

// A guild result's failure: none on success.
std::optional<GuildError> Failure(const IBaseGuildResultNode* result) {
    // An empty optional means success, while one that holds GuildError::None is a failure without
    // a code, such as a missing result. Callers must test whether there is a value, not which
    // error it is.
    if (IsGuildSuccess(result)) return std::nullopt;
    return result != nullptr ? result->guildError() : GuildError::None;
}

// The copy belongs to the caller and is a snapshot: later changes to the manager's guild show only
// once it is copied again.
std::unique_ptr<guilds::IGuild> Copy(const guilds::IGuild& guild) {
    return std::make_unique<guilds::Guild>(static_cast<const IOwnDetailGuildNode&>(guild));
}

bool SameId(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    // Two missing or two empty ids do not match; otherwise a guild without an id could pass for
    // the player's own.
    return a.has_value() && b.has_value() && !a->empty() && *a == *b;
}

}  // namespace
}  // namespace guild_info_menu

// ---- options ----

void GuildOptionDisplay::Initialise(const std::string& value) {
    value_ = value;
    guild_info_menu::SetText(optionValue, value);
}

void GuildOptionsDisplay::Initialise(JoinPolicy joinPolicy, PlayStyle playStyle, const std::string& langIsoCode,
                                     int32_t usersCount, int32_t maxUsersValue) {
    if (joinPolicyDisplay != nullptr) joinPolicyDisplay->Initialise(GuildUtils::GetJoinPolicyName(joinPolicy));
    if (playStyleDisplay != nullptr) playStyleDisplay->Initialise(GuildUtils::GetPlayStyleName(playStyle));
    if (languageDisplay != nullptr) languageDisplay->Initialise(GuildUtils::GetLanguageName(langIsoCode));
    // Has to be set before RefreshUserCounter, which prints it: 12 users with a limit of 50 read
    // "12/50". Later calls that bring only a new count reuse the stored limit.
    maxUsers = maxUsersValue;
    RefreshUserCounter(usersCount);
}

void GuildOptionsDisplay::RefreshUserCounter(int32_t usersCount) {
    if (usersCounterDisplay != nullptr)
        usersCounterDisplay->Initialise(std::to_string(usersCount) + "/" + std::to_string(maxUsers));
}

// ---- the join button ----

void JoinGuildButton::Awake() {
    if (guildManager == nullptr) guildManager = guild_info_menu::ServiceGuildManager();
    guild_info_menu::ShowIf(loadingPanel, false);
}

void JoinGuildButton::Initialise(const std::string& id, JoinPolicy policy, std::function<void()> dismiss) {
    if (guildManager == nullptr) guildManager = guild_info_menu::ServiceGuildManager();
    // GuildInfoMenu calls this on each Refresh, so a player who has just left the guild on show
    // can get the button back, unless the guild is private.
    const bool shown = policy != JoinPolicy::Private && guildManager != nullptr && !guildManager->LocalUserHasGuild();
    gameObject().SetActive(shown);
    if (!shown) return;
    guildId = id;
    joinPolicy = policy;
    onDismiss = std::move(dismiss);
    guild_info_menu::SetText(buttonLabel, GuildUtils::GetJoinPolicyButtonLabel(policy));
}

void JoinGuildButton::OnClickJoinGuild() {
    // A request still held means that its answer is pending, so a second click sends nothing.
    if (guildId.empty() || guildManager == nullptr || request != nullptr) return;
    if (joinPolicy == JoinPolicy::Private) return;
    guild_info_menu::ShowIf(loadingPanel, true);
    // An answer may come before the call returns; the request is kept only while pending.
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = alive_;
    auto answer = [this, alive, answered](const IBaseGuildResultNode* result) {
        *answered = true;
        // After OnDestroy the button's members are off limits. `answered` may be set before this
        // check because the lambda shares its ownership.
        if (alive.expired()) return;
        request.reset();
        // A failure without a code arrives as GuildError::None, just as a success does, so success
        // is passed separately.
        OnAnswer(guild_info_menu::Failure(result).value_or(GuildError::None), IsGuildSuccess(result));
    };
    std::shared_ptr<IGuildRequest> sent;
    // The two calls answer with different result types; the small lambdas hand both on as the
    // common base, so one handler serves them.
    if (joinPolicy == JoinPolicy::Apply) {
        sent = guildManager->SendGuildApplication(guildId,
                                                  [answer](const IGuildApplicationResultNode* result) { answer(result); });
    } else {
        sent = guildManager->JoinGuild(guildId, false,
                                       [answer](const IOwnDetailGuildResultNode* result) { answer(result); });
    }
    // If the answer came inside the call, `sent` is dropped and the button is left alone, as
    // OnAnswer may already have dismissed the menu. Storing it then would block later clicks,
    // because no further answer would reset it.
    if (!*answered) request = std::move(sent);
}

void JoinGuildButton::OnAnswer(GuildError error, bool success) {
    guild_info_menu::ShowIf(loadingPanel, false);
    if (!success) {
        GuildErrorMenu::Create(error);
        return;
    }
    // Policy and callback are copied to locals because dismissing closes the menu that holds this
    // button. The success menu comes after that and only for an application; a direct join just
    // closes.
    const JoinPolicy policy = joinPolicy;
    if (std::function<void()> dismiss = onDismiss) dismiss();
    if (policy == JoinPolicy::Apply)
        GuildSuccessMenu::Create(LocalizationIdentifier::GuildSuccessMenu_ApplicationSentTitle,
                                 LocalizationIdentifier::GuildSuccessMenu_ApplicationSentBody);
}

void JoinGuildButton::OnDestroy() {
    // The order matters: with alive_ gone, an answer given during Cancel is ignored, and the
    // exchange empties the field before Cancel runs.
    alive_.reset();
    guild_info_menu::ShowIf(loadingPanel, false);
    if (request) std::exchange(request, nullptr)->Cancel();
}

// ---- the member row ----

void UserGuildEntry::OnFirstActivation() {
    if (guildManager == nullptr) guildManager = guild_info_menu::ServiceGuildManager();
    // Kept until OnDestruction rather than tied to the row being enabled, so a row that is hidden
    // for a while still learns its new role.
    if (guildManager != nullptr)
        roleChanged_ = guildManager->MemberRoleChangedEvent.Subscribe(
            [this](const std::string& changedBy, const std::string& id, Role newRole) {
                OnMemberRoleChanged(changedBy, id, newRole);
            });
}

void UserGuildEntry::RefreshContent(const ISocialEntry& entry) {
    BasePresenceEntry::RefreshContent(entry);
    if (joinButton != nullptr) {
        const bool shown = showPresence();
        joinButton->gameObject().SetActive(shown);
        if (shown) joinButton->Initialize(userId);
    }
    // Needs the loaded profile and reads the role as it is now, which is why
    // GuildInfoMenu::RefreshEntries calls RefreshContent again after changing a role.
    if (editUserButton != nullptr && socialEntry != nullptr) editUserButton->Initialize(socialEntry, role);
}

// Membership takes the place of following: what counts is whether the player's own guild, not the
// guild on show, gives this user a role.
bool UserGuildEntry::isUserFollowed() const {
    if (guildManager == nullptr) return true;
    const guilds::IGuild* own = guildManager->guild();
    return own != nullptr && own->GetRole(userId).has_value();
}

void UserGuildEntry::OnMemberRoleChanged(const std::string&, const std::string& id, Role newRole) {
    if (editUserButton == nullptr) {
        if (id == userId) role = newRole;
        return;
    }
    // The local user's own permissions may have changed with anyone's role.
    if (id == userId) {
        role = newRole;
        editUserButton->RefreshRole(newRole);
    }
    editUserButton->RefreshState();
}

void UserGuildEntry::OnDestruction() {
    BasePresenceEntry::OnDestruction();
    roleChanged_.Unsubscribe();
}

// ---- the menu ----

GuildInfoMenu* GuildInfoMenu::Create(const guilds::IGuild* shown) {
    // Callers have to test the returned menu: it is null for a null guild and also when MenuBase
    // could not make one.
    if (shown == nullptr) {
        DebugUtils::LogException(std::invalid_argument("Tried to create GuildInfoMenu but guild is null."));
        return nullptr;
    }
    auto* menu = MenuBase::Create<GuildInfoMenu>(PREFAB_NAME, MenuBase::topMenu(), false);
    if (menu != nullptr) menu->Show(*shown);
    return menu;
}

GuildInfoMenu* GuildInfoMenu::Create(const IBasicGuildNode& node) {
    auto* menu = MenuBase::Create<GuildInfoMenu>(PREFAB_NAME, MenuBase::topMenu(), false);
    if (menu != nullptr) menu->Show(node);
    return menu;
}

void GuildInfoMenu::TakeManagers() {
    // Fills in only what is missing, so a manager set beforehand wins, and a service that had
    // nothing to give at Show is asked again at the next Refresh. The manager's own local user is
    // the last resort.
    if (guildManager == nullptr) guildManager = guild_info_menu::ServiceGuildManager();
    if (localUser == nullptr) localUser = guild_info_menu::ServiceLocalUser();
    if (localUser == nullptr && guildManager != nullptr) localUser = guildManager->localUser();
}

void GuildInfoMenu::Show(const guilds::IGuild& shown) {
    TakeManagers();
    guild = guild_info_menu::Copy(shown);
    guild_info_menu::ShowIf(detailsContainer, true);
    guild_info_menu::ShowIf(loadingPanel, false);
    Refresh();
}

void GuildInfoMenu::Show(const IBasicGuildNode& node) {
    TakeManagers();
    guild_info_menu::SetText(nameText, node.GetName().value_or(std::string()));
    // The description and the rows are emptied, so nothing of a guild shown earlier stands beside
    // the new name while the fetch runs.
    guild_info_menu::SetText(descriptionText, std::string());
    if (avatarDisplay != nullptr) avatarDisplay->Show(node.GetAvatarId());
    guild_info_menu::ShowIf(detailsContainer, false);
    guild_info_menu::ShowIf(loadingPanel, true);
    ClearEntries();
    if (guildManager == nullptr) return;
    loadingGuild_ = true;
    // The load is not cancelled with the menu: its late answer finds the menu gone.
    std::weak_ptr<bool> alive = alive_;
    guildManager->GetGuild(node.GetId().value_or(std::string()), [this, alive](const IDetailGuildResultNode* result) {
        if (alive.expired()) return;
        loadingGuild_ = false;
        const std::optional<GuildError> failure = guild_info_menu::Failure(result);
        // The failure is tested first, so `result` is read only after a success. A success without
        // a guild is turned into an error too, reported as GuildError::None.
        if (failure || result->GetGuild() == nullptr) {
            Close();
            GuildErrorMenu::Create(failure.value_or(GuildError::None));
            return;
        }
        guild = std::make_unique<guilds::Guild>(*result->GetGuild());
        guild_info_menu::ShowIf(detailsContainer, true);
        guild_info_menu::ShowIf(loadingPanel, false);
        Refresh();
    });
}

// There are two kinds of waiting: the guild fetch leaves just a flag, as it is not cancelled,
// while leaving the guild holds a request.
bool GuildInfoMenu::loading() const { return loadingGuild_ || request != nullptr; }

void GuildInfoMenu::Refresh() {
    if (!guild) return;
    TakeManagers();
    const guilds::IGuild* own = guildManager != nullptr ? guildManager->guild() : nullptr;
    // Must be settled before the buttons, the rows and the listening further down, which all
    // depend on it.
    isPlayerGuild = own != nullptr && guild_info_menu::SameId(guild->id(), own->id());
    // The own guild is shown as it is now (it may have changed while the menu was hidden).
    if (isPlayerGuild) guild = guild_info_menu::Copy(*own);
    guild_info_menu::SetText(nameText, guild->name().value_or(std::string()));
    guild_info_menu::SetText(descriptionText, guild->description().value_or(std::string()));
    if (avatarDisplay != nullptr) avatarDisplay->Show(guild->avatarId());
    if (optionsDisplay != nullptr)
        optionsDisplay->Initialise(guild->joinPolicy(), guild->playStyle(), guild->language().value_or(std::string()),
                                   guild->usersCount(), guildManager != nullptr ? guildManager->maxUsers() : 0);
    RefreshButtons();
    if (joinGuildButton != nullptr)
        joinGuildButton->Initialise(guild->id().value_or(std::string()), guild->joinPolicy(), [this] { Close(); });
    // Listen only appends, so the old subscriptions go first; otherwise one event would be handled
    // once for each earlier refresh. Another guild's menu, or a hidden one, gets no subscriptions.
    Unlisten();
    if (isPlayerGuild && gameObject().activeInHierarchy()) Listen();
    RefreshEntries();
}

void GuildInfoMenu::RefreshButtons() {
    const std::string localId = localUser != nullptr ? localUser->userId : std::string();
    // Without the test for an empty id, a missing local user and a guild without an owner would
    // both give an empty string and match.
    const bool owner = isPlayerGuild && !localId.empty() && guild->ownerUserId().value_or(std::string()) == localId;
    guild_info_menu::ShowIf(editGuildButton, owner);
    // The permission call names no guild, so the role test ties it to the one on show.
    const bool canInvite = !localId.empty() && guild->GetRole(localId).has_value() && guildManager != nullptr &&
                           guildManager->LocalUserHasPermission(Permission::SendGuildInvite, std::string());
    guild_info_menu::ShowIf(inviteGuildButton, canInvite);
    guild_info_menu::ShowIf(leaveGuildButton, isPlayerGuild);
}

void GuildInfoMenu::RefreshEntries() {
    if (!guild) {
        ClearEntries();
        return;
    }
    // The order of this list is the order on screen: owner, managers, members. Existing rows are
    // matched to it by user id. With rows A, B, C and a wanted list of A, C, D, the rows of A and
    // C are reused, D gets a new one and B is destroyed.
    std::vector<std::pair<std::string, Role>> wanted;
    const std::string owner = guild->ownerUserId().value_or(std::string());
    if (!owner.empty()) wanted.emplace_back(owner, Role::Owner);
    if (const auto& managers = guild->managerUserIds())
        for (const std::string& id : *managers) wanted.emplace_back(id, Role::Manager);
    if (const auto& members = guild->memberUserIds())
        for (const std::string& id : *members) wanted.emplace_back(id, Role::Member);
    // A member who stays keeps their row (and its loaded profile): destroying hundreds of rows
    // for one kick would cost the frame far more than the list shows.
    std::unordered_map<std::string, UserGuildEntry*> kept;
    for (UserGuildEntry* row : entries_) kept.emplace(row->userId, row);
    std::vector<UserGuildEntry*> rows;
    rows.reserve(wanted.size());
    std::unordered_set<UserGuildEntry*> reused;
    for (const auto& [userId, role] : wanted) {
        auto found = kept.find(userId);
        if (found == kept.end() || found->second == nullptr) {
            rows.push_back(CreateEntry(userId, role));
            continue;
        }
        // The null left in the map marks the row as taken, so an id that is listed twice gets a
        // second row instead of putting the same pointer into the list twice.
        UserGuildEntry* row = std::exchange(found->second, nullptr);
        reused.insert(row);
        // The presence setting differs once the guild on show has become the player's own or
        // stopped being so. An unchanged row is not redrawn, and one without a loaded profile has
        // nothing to redraw from yet.
        if (row->role != role || row->showPresenceInternal != isPlayerGuild) {
            row->SetUserRole(role);
            row->showPresence(isPlayerGuild);
            if (row->started && row->socialEntry != nullptr) row->RefreshContent(*row->socialEntry);
        }
        rows.push_back(row);
    }
    // Has to run before entries_ is replaced, since the old list is what tells which rows are left
    // over.
    for (UserGuildEntry* row : entries_)
        if (!reused.contains(row)) engine::Destroy(&row->gameObject());
    entries_ = std::move(rows);
    // New rows were created under the container without regard to their place, so the positions
    // are set again from the finished list.
    for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i]->transform().SetSiblingIndex(i);
}

UserGuildEntry* GuildInfoMenu::CreateEntry(const std::string& userId, Role role) {
    engine::Transform* parent = entriesContainer != nullptr ? entriesContainer : &transform();
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(userGuildEntryPrefab, parent);
    UserGuildEntry* row = object != nullptr ? object->GetComponent<UserGuildEntry>() : nullptr;
    if (row == nullptr) {
        // An object without the component is removed at once, so it does not stay in the list
        // beside the bare row made next.
        if (object != nullptr) engine::DestroyImmediate(object);
        row = engine::GameObject::Create("UserGuildEntry", parent)->AddComponent<UserGuildEntry>();
    }
    row->guildManager = guildManager;
    row->SetUserRole(role);
    row->showPresence(isPlayerGuild);
    // The id goes in last, when the manager, role and presence setting that the row reads for its
    // content are in place.
    row->SetUserId(userId);
    return row;
}

void GuildInfoMenu::ClearEntries() {
    for (UserGuildEntry* row : entries_) engine::Destroy(&row->gameObject());
    entries_.clear();
}

void GuildInfoMenu::Listen() {
    if (guildManager == nullptr) return;
    listeners_.push_back(guildManager->UpdateGuildEvent.Subscribe([this] { OnUpdateGuild(); }));
    listeners_.push_back(
        guildManager->MemberAddedEvent.Subscribe([this](const std::string& id) { OnMemberAdded(id); }));
    listeners_.push_back(
        guildManager->MemberRemovedEvent.Subscribe([this](const std::string& id) { OnMemberRemoved(id); }));
    // A kick reports two ids; the second is the member who is gone, and from there it is handled
    // like any other removal.
    listeners_.push_back(guildManager->MemberKickedEvent.Subscribe(
        [this](const std::string&, const std::string& id) { OnMemberRemoved(id); }));
    listeners_.push_back(guildManager->MemberRoleChangedEvent.Subscribe(
        [this](const std::string& by, const std::string& id, Role role) { OnMemberRoleChanged(by, id, role); }));
    // Left or removed while the menu is open: it goes on as another guild's menu.
    listeners_.push_back(guildManager->LeftGuildEvent.Subscribe([this](const guilds::IGuild& left) {
        // Takes the guild as the event hands it over, because the manager may no longer hold it.
        // In that case Refresh clears isPlayerGuild, hides the leave button and does not subscribe
        // again.
        if (guild && guild_info_menu::SameId(left.id(), guild->id())) guild = guild_info_menu::Copy(left);
        Refresh();
    }));
}

void GuildInfoMenu::Unlisten() {
    for (engine::Subscription& listener : listeners_) listener.Unsubscribe();
    listeners_.clear();
}

void GuildInfoMenu::TakeOwnGuild() {
    // When the manager has no guild the former copy stays, so the menu still has something to
    // draw.
    if (guildManager != nullptr && guildManager->guild() != nullptr) guild = guild_info_menu::Copy(*guildManager->guild());
}

void GuildInfoMenu::RefreshCounter() {
    if (optionsDisplay != nullptr && guildManager != nullptr)
        optionsDisplay->RefreshUserCounter(guildManager->totalUserCount());
}

void GuildInfoMenu::OnUpdateGuild() {
    TakeOwnGuild();
    Refresh();
}

void GuildInfoMenu::OnMemberAdded(const std::string& userId) {
    TakeOwnGuild();
    RefreshCounter();
    const guilds::IGuild* own = guildManager != nullptr ? guildManager->guild() : nullptr;
    if (own == nullptr) return;
    const std::optional<Role> role = own->GetRole(userId);
    // A user whom the guild does not list gets no row, even though the event named them.
    if (!role) return;
    // An earlier refresh may have made the row already, so a known id adds nothing. A new row goes
    // to the end whatever its role, until RefreshEntries next puts the list in order.
    for (const UserGuildEntry* row : entries_)
        if (row->userId == userId) return;
    entries_.push_back(CreateEntry(userId, *role));
}

void GuildInfoMenu::OnMemberRemoved(const std::string&) {
    TakeOwnGuild();
    RefreshCounter();
    // The id is not needed: a row whose user is missing from the fresh lists is destroyed here.
    // Hearing of the same removal twice changes nothing the second time.
    RefreshEntries();
}

void GuildInfoMenu::OnMemberRoleChanged(const std::string&, const std::string& userId, Role) {
    TakeOwnGuild();
    // Rows follow role changes through their own subscription, so only the menu's buttons are
    // left, and those depend on the player's own role. A promoted member's row keeps its place
    // until the next RefreshEntries.
    if (localUser != nullptr && userId == localUser->userId && guild) RefreshButtons();
}

void GuildInfoMenu::OnClickInviteGuild() {
    if (const auto& open = GuildInfoServices::Get().openInviteMenu) open();
}

void GuildInfoMenu::OnClickEditGuild() {
    if (!guild) return;
    if (const auto& open = GuildInfoServices::Get().openEditMenu) open(*guild);
}

void GuildInfoMenu::OnClickLeaveGuild() {
    std::weak_ptr<bool> alive = alive_;
    GuildConfirmMenu::Create(LocalizationIdentifier::GuildConfirmMenu_LeaveGuild, [this, alive] {
        // The question is a menu of its own and can be answered after this one is gone.
        if (!alive.expired()) LeaveConfirmed();
    });
}

void GuildInfoMenu::LeaveConfirmed() {
    // Confirming again while a request is running does nothing.
    if (guildManager == nullptr || request != nullptr) return;
    guild_info_menu::ShowIf(loadingPanel, true);
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = alive_;
    std::shared_ptr<IGuildRequest> sent =
        guildManager->LeaveGuild([this, alive, answered](const IBaseGuildResultNode* result) {
            *answered = true;
            if (alive.expired()) return;
            request.reset();
            guild_info_menu::ShowIf(loadingPanel, false);
            if (const std::optional<GuildError> failure = guild_info_menu::Failure(result)) {
                GuildErrorMenu::Create(*failure);
                return;
            }
            Close();
        });
    // Kept only while the answer is pending. Stored after an early answer, the request would keep
    // loading() true and block later attempts to leave.
    if (!*answered) request = std::move(sent);
}

void GuildInfoMenu::Close() {
    // Listening ends first, because the object may live on for a while after the back click or
    // Destroy and should not redraw itself on guild events.
    Unlisten();
    if (auto* menuBase = gameObject().GetComponent<MenuBase>()) {
        menuBase->OnBackClick();
    } else {
        engine::Destroy(&gameObject());
    }
}

void GuildInfoMenu::OnEnable() {
    // While the first fetch is pending there is no guild yet, and its answer will call Refresh.
    // Later on, this call also renews the subscriptions that OnDisable dropped.
    if (guild) Refresh();
}

void GuildInfoMenu::OnDisable() { Unlisten(); }

void GuildInfoMenu::OnDestroy() {
    // Reset before Cancel, so neither an answer given during the cancelling nor a late guild fetch
    // touches the menu.
    alive_.reset();
    Unlisten();
    guild_info_menu::ShowIf(loadingPanel, false);
    if (request) std::exchange(request, nullptr)->Cancel();
}

// ---- the member list panel ----

GuildUsersPanel::GuildUsersPanel() { friendEntryPrefab = FriendsMenu::FRIEND_ENTRY_PREFAB; }

void GuildUsersPanel::Awake() {
    if (guildManager == nullptr) guildManager = guild_info_menu::ServiceGuildManager();
}

void GuildUsersPanel::ShowPanel() {
    // The panel may be shown before its Awake has run or had a manager to take, so the lookup is
    // tried again here.
    if (guildManager == nullptr) Awake();
    if (guildManager == nullptr) return;
    // The local user never has a row of their own here.
    added_ = guildManager->memberAddedEvent().Subscribe([this](const std::string& id) {
        if (id != FriendsServices::LocalUserId()) OnFriendAdded(id);
    });
    removed_ = guildManager->memberRemovedEvent().Subscribe([this](const std::string& id) { OnFriendRemoved(id); });
    kicked_ = guildManager->memberKickedEvent().Subscribe(
        [this](const std::string&, const std::string& id) { OnFriendRemoved(id); });
    TryLoadGuildMembers();
}

void GuildUsersPanel::TryLoadGuildMembers() {
    CrashlyticsLogger::Log("[GuildUsersPanel.TryLoadGuildMembers] Method entry");
    const guilds::IGuild* own = guildManager != nullptr ? guildManager->guild() : nullptr;
    if (own == nullptr) return;
    std::vector<std::string> ids = own->allUserIds();
    const std::string localId = FriendsServices::LocalUserId();
    // Applies the same rule as the added-member subscription in ShowPanel, so the local user gets
    // no row by either way.
    std::erase(ids, localId);
    // Old rows go before the new ones are started, so loading again does not list a member twice.
    ClearFriendEntries();
    StartCreateFriends(std::move(ids));
}

void GuildUsersPanel::HidePanel() {
    CrashlyticsLogger::Log("[GuildUsersPanel.HidePanel] Method entry");
    // Unsubscribing comes first, so no member event can add a row to the list of a hidden panel.
    added_.Unsubscribe();
    removed_.Unsubscribe();
    kicked_.Unsubscribe();
    ClearFriendEntries();
}

}  // namespace brenmoor
