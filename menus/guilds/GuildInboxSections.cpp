/*
 * Fills the application and invitation sections of the social inbox and carries the player's
 * answers to the guild manager. An enabled panel listens to the manager's inbox event and rebuilds
 * its rows from the manager's list on each raise, then raises EntriesChangedEvent. The invitation
 * panel goes on to look up the guilds behind its rows, from its cache or in batches, and hands
 * them over; an invitation row ignores clicks until it has one. A row sends its own request and
 * may destroy itself on the answer. Request callbacks carry a weak alive flag beside the raw
 * pointer, so late answers are dropped.
 */
#include "menus/guilds/GuildInboxSections.h"

#include <algorithm>
#include <utility>

#include "core/localization/ILocalization.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "menus/guilds/GuildBrowser.h"
#include "menus/guilds/GuildDialogs.h"
#include "social/GuildManager.h"
#include "social/guilds/library/Guild.h"

namespace brenmoor {

namespace guild_inbox_sections {
namespace {

void ShowIf(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// A row of `T` made from its template under `container`, or a bare one without the template.
template <class T>
T* CreateRow(const std::string& prefab, engine::Transform& container, const char* name) {
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(prefab, &container);
    T* row = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (row == nullptr) {
        // A prefab without a `T` goes at once rather than at the end of the frame, so the
        // container never holds it beside the bare row that replaces it.
        if (object != nullptr) engine::DestroyImmediate(object);
        row = engine::GameObject::Create(name, &container)->AddComponent<T>();
    }
    return row;
}

// The rows of a container that are not on their way out.
template <class T>
std::vector<T*> LiveRows(const engine::Transform& container) {
    std::vector<T*> rows;
    for (engine::Transform* child : container.children()) {
        // DestroyChildren only marks the old rows, so for the rest of the frame old and new ones
        // share the container. A listener that asks for the rows during EntriesChangedEvent must
        // get the new ones alone.
        if (child->gameObject().IsPendingDestroy()) continue;
        if (auto* row = child->gameObject().GetComponent<T>()) rows.push_back(row);
    }
    return rows;
}

// Every row goes at the end of the frame, so that the answer of a row's own request, which
// the manager's rebuild precedes, still finds it.
void DestroyChildren(engine::Transform& container) {
    const std::vector<engine::Transform*> old = container.children();
    for (engine::Transform* child : old) engine::Destroy(&child->gameObject());
}

// The caller owns the result, which outlives the source node, for example one inside a request's
// answer. Only these seven fields are carried over, so another field that a row or badge comes to
// need has to be added here.
std::unique_ptr<ExtendedGuildNode> Copy(const IExtendedGuildNode& node) {
    auto copy = std::make_unique<ExtendedGuildNode>();
    copy->id = node.GetId();
    copy->avatarId = node.GetAvatarId();
    copy->name = node.GetName();
    copy->description = node.GetDescription();
    copy->language = node.GetLanguage();
    copy->joinPolicy = node.GetJoinPolicy();
    copy->playStyle = node.GetPlayStyle();
    return copy;
}

}  // namespace
}  // namespace guild_inbox_sections

// ---- applications ----

void GuildApplicationEntry::SetGuildApplication(const guilds::IGuildApplication& application, GuildManager* manager) {
    applicantUserId = application.userId();
    guildManager = manager;
    SetUserId(applicantUserId);
}

void GuildApplicationEntry::OnClickAcceptApplication() {
    if (guildManager == nullptr) return;
    // Comes before the request, because the answer may arrive inside the call and OnAnswer then
    // has to have the last word on the panels.
    RefreshPanels(true);
    // The lock fails once the row is freed, and the flag is false from OnDestruction on, which
    // covers a row that is destroyed but still in memory. `this` is touched only past both checks.
    std::weak_ptr<bool> alive = alive_;
    guildManager->AcceptGuildApplication(applicantUserId, [this, alive](const IBaseGuildResultNode* result) {
        if (auto living = alive.lock(); living && *living) OnAnswer(result);
    });
}

void GuildApplicationEntry::OnClickRejectApplication() {
    if (guildManager == nullptr) return;
    RefreshPanels(true);
    std::weak_ptr<bool> alive = alive_;
    guildManager->RejectGuildApplication(
        applicantUserId, [this, alive](const IBaseGuildResultNode* result) {
            if (auto living = alive.lock(); living && *living) OnAnswer(result);
        });
}

void GuildApplicationEntry::OnAnswer(const IBaseGuildResultNode* result) {
    RefreshPanels(socialEntry == nullptr);
    if (IsGuildSuccess(result)) {
        engine::Destroy(&gameObject());
        return;
    }
    const GuildError error = result != nullptr ? result->guildError() : GuildError::None;
    GuildErrorMenu::Create(error);
    // These two errors leave nothing to answer, so the row goes after the message; after other
    // errors it stays for another try.
    if (error == GuildError::OtherUserInGuild || error == GuildError::GuildApplicationNotFound)
        engine::Destroy(&gameObject());
}

// The flag falls before the base class and the listeners of DestroyedEvent run, so an answer
// caused by either no longer reaches the row.
void GuildApplicationEntry::OnDestruction() {
    *alive_ = false;
    BaseFriendEntry::OnDestruction();
    DestroyedEvent.Invoke(this);
}

void GuildApplicationsPanel::Awake() { guildManager = GuildBrowserServices::GuildManagerOrNull(); }

engine::Transform& GuildApplicationsPanel::container() {
    return entriesContainer != nullptr ? *entriesContainer : transform();
}

void GuildApplicationsPanel::OnEnable() {
    if (guildManager != nullptr)
        updated_ = guildManager->UpdateInboxApplicationsEvent.Subscribe([this] { RefreshEntries(); });
    // Events raised while the panel was disabled went unheard, so enabling it rebuilds the list as
    // well.
    RefreshEntries();
}

void GuildApplicationsPanel::OnDisable() { updated_.Unsubscribe(); }

void GuildApplicationsPanel::RefreshEntries() {
    guild_inbox_sections::DestroyChildren(container());
    if (guildManager != nullptr) {
        for (const auto& application : guildManager->inboxApplications()) {
            auto* row = guild_inbox_sections::CreateRow<GuildApplicationEntry>(entryPrefab, container(),
                                                                             "GuildApplicationEntry");
            row->SetGuildApplication(*application, guildManager);
        }
    }
    // Raised even when no row was made, so listeners also hear of a section that has become empty.
    EntriesChangedEvent.Invoke();
}

std::vector<GuildApplicationEntry*> GuildApplicationsPanel::entries() const {
    const engine::Transform& rows = entriesContainer != nullptr ? *entriesContainer : transform();
    return guild_inbox_sections::LiveRows<GuildApplicationEntry>(rows);
}

// ---- invitations ----

std::string ReceivedGuildInviteEntry::guildId() const {
    if (inviteGuildId.has_value()) return *inviteGuildId;
    if (guild != nullptr) return guild->id.value_or(std::string());
    return std::string();
}

void ReceivedGuildInviteEntry::SetGuildInvite(const guilds::IGuildInvite& invite, GuildManager* manager) {
    inviteGuildId = invite.guildId();
    inviteSenderId = invite.senderId();
    guildManager = manager;
    SetUserId(inviteSenderId);
}

void ReceivedGuildInviteEntry::SetGuild(const IExtendedGuildNode& node) {
    // SetGuilds runs after each batch, so a row can get the same guild several times; each call
    // replaces its copy and redoes text and badge.
    guild = guild_inbox_sections::Copy(node);
    guild_inbox_sections::ShowIf(guildNameRoot, true);
    const std::string name = guild->name.value_or(std::string());
    if (guildNameText != nullptr) {
        if (ILocalization* localization = ILocalization::instance()) {
            // The token table is shared: set right before the one text that reads it.
            localization->SetReplacementToken("guildName", name);
            guildNameText->text = localization->GetWithReplacementTokens(
                engine::EnumName(LocalizationIdentifier::ClanInviteRequest));
        } else {
            guildNameText->text = name;
        }
    }
    if (guildBadge != nullptr) guildBadge->Initialize(guild.get());
}

void ReceivedGuildInviteEntry::OnClickAcceptInvite() {
    if (!inviteGuildId.has_value() || guild == nullptr || guildManager == nullptr) return;
    if (!guildManager->LocalUserHasGuild()) {
        Join();
        return;
    }
    // The player may take their time over the question, and a rebuild of the list can destroy the
    // row meanwhile, hence the alive check before joining.
    std::weak_ptr<bool> alive = alive_;
    AlreadyInGuildConfirmMenu::Create(guild->name.value_or(std::string()), [this, alive] {
        if (auto living = alive.lock(); living && *living) Join();
    });
}

// Uses guildManager unchecked: OnClickAcceptInvite has tested it before either path leads here.
void ReceivedGuildInviteEntry::Join() {
    RefreshPanels(true);
    std::weak_ptr<bool> alive = alive_;
    guildManager->JoinGuildViaInvite(guildId(), [this, alive](const IBaseGuildResultNode* result) {
        if (auto living = alive.lock(); living && *living) OnAnswer(result);
    });
}

void ReceivedGuildInviteEntry::OnClickRejectInvite() {
    if (!inviteGuildId.has_value() || guild == nullptr || guildManager == nullptr) return;
    RefreshPanels(true);
    std::weak_ptr<bool> alive = alive_;
    guildManager->RejectGuildInvite(guildId(), [this, alive](const IBaseGuildResultNode* result) {
        if (auto living = alive.lock(); living && *living) OnAnswer(result);
    });
}

void ReceivedGuildInviteEntry::OnAnswer(const IBaseGuildResultNode* result) {
    RefreshPanels(socialEntry == nullptr);
    const GuildError error = result != nullptr ? result->guildError() : GuildError::None;
    // InviteNotFound counts as done: the invitation is gone anyway, so the row leaves without an
    // error menu. GuildFull is shown first and then removes the row too.
    if (IsGuildSuccess(result) || error == GuildError::InviteNotFound) {
        engine::Destroy(&gameObject());
        return;
    }
    GuildErrorMenu::Create(error);
    if (error == GuildError::GuildFull) engine::Destroy(&gameObject());
}

void ReceivedGuildInviteEntry::OnDestruction() {
    *alive_ = false;
    BaseFriendEntry::OnDestruction();
}

void GuildInvitesPanel::Awake() { guildManager = GuildBrowserServices::GuildManagerOrNull(); }

engine::Transform& GuildInvitesPanel::container() {
    return entriesContainer != nullptr ? *entriesContainer : transform();
}

void GuildInvitesPanel::OnEnable() {
    if (guildManager != nullptr)
        updated_ = guildManager->UpdateInboxInvitesEvent.Subscribe([this] { RefreshEntries(); });
    RefreshEntries();
}

// Batches in flight go on: an answer that comes while the panel is disabled still fills
// cachedGuilds and saves a fetch later.
void GuildInvitesPanel::OnDisable() { updated_.Unsubscribe(); }

void GuildInvitesPanel::OnDestroy() {
    *alive_ = false;
    updated_.Unsubscribe();
    CancelRequests();
}

void GuildInvitesPanel::RefreshEntries() {
    // The rows must exist first, since GetGuilds calls SetGuilds directly when the cache holds
    // every guild. EntriesChangedEvent falls in between, when the new rows do not show a guild
    // yet.
    CreateEntries();
    GetGuilds();
}

void GuildInvitesPanel::CreateEntries() {
    entries.clear();
    guild_inbox_sections::DestroyChildren(container());
    if (guildManager != nullptr) {
        for (const auto& invite : guildManager->inboxInvites()) {
            auto* row = guild_inbox_sections::CreateRow<ReceivedGuildInviteEntry>(entryPrefab, container(),
                                                                                "ReceivedGuildInviteEntry");
            row->SetGuildInvite(*invite, guildManager);
            // Held weakly, because a row destroys itself after its answer without telling the
            // panel; SetGuilds skips the references that have become null.
            entries.emplace_back(row);
        }
    }
    EntriesChangedEvent.Invoke();
}

void GuildInvitesPanel::CancelRequests() {
    // The list is moved out before cancelling, so a callback run by Cancel cannot change the
    // vector being walked.
    std::vector<std::shared_ptr<IGuildRequest>> pending = std::move(requests);
    requests.clear();
    for (const auto& request : pending)
        if (request != nullptr) request->Cancel();
}

void GuildInvitesPanel::GetGuilds() {
    // Stands before the early returns, so requests for an older list stop even when the new one is
    // empty or fully cached.
    CancelRequests();
    if (guildManager == nullptr) return;
    std::vector<std::string> ids;
    // Two members may invite the player to the same guild: that makes two rows but one id to ask
    // for.
    for (const auto& invite : guildManager->inboxInvites())
        if (std::find(ids.begin(), ids.end(), invite->guildId()) == ids.end()) ids.push_back(invite->guildId());
    if (ids.empty()) return;
    std::vector<std::string> missing;
    for (const std::string& id : ids) {
        const bool cached = std::any_of(cachedGuilds.begin(), cachedGuilds.end(),
                                        [&id](const auto& guild) { return guild->id.value_or(std::string()) == id; });
        if (!cached) missing.push_back(id);
    }
    if (missing.empty()) {
        SetGuilds();
        return;
    }
    // A limit below one would never make progress: such rules ask for one id at a time.
    const std::size_t batch = static_cast<std::size_t>(std::max(1, guildManager->getGuildsMaxResults()));
    // With five missing ids and a limit of two, the slices cover indices 0 to 1, 2 to 3 and 4
    // alone, the last one cut short by std::min. A limit of zero gives five requests of one id.
    for (std::size_t start = 0; start < missing.size(); start += batch) {
        const std::vector<std::string> slice(missing.begin() + static_cast<std::ptrdiff_t>(start),
                                             missing.begin() + static_cast<std::ptrdiff_t>(std::min(missing.size(), start + batch)));
        std::weak_ptr<bool> alive = alive_;
        auto request = guildManager->GetGuilds(slice, [this, alive](const IGuildsResultNode* result) {
            auto living = alive.lock();
            if (!living || !*living) return;
            // A batch without a result adds nothing; its ids stay out of the cache, so the next
            // RefreshEntries asks for them again. Rows fill up batch by batch, without waiting for
            // the last answer.
            if (result != nullptr)
                for (const IExtendedGuildNode* guild : result->GetGuilds())
                    if (guild != nullptr) cachedGuilds.push_back(guild_inbox_sections::Copy(*guild));
            SetGuilds();
        });
        if (request != nullptr) requests.push_back(std::move(request));
    }
}

void GuildInvitesPanel::SetGuilds() {
    for (const auto& guild : cachedGuilds) {
        const std::string id = guild->id.value_or(std::string());
        // Does not stop at the first match, so several invitations to one guild are all filled
        // from the single cached node.
        for (const auto& ref : entries) {
            ReceivedGuildInviteEntry* row = ref.Get();
            if (row != nullptr && row->guildId() == id) row->SetGuild(*guild);
        }
    }
}

std::vector<ReceivedGuildInviteEntry*> GuildInvitesPanel::rows() const {
    const engine::Transform& rows = entriesContainer != nullptr ? *entriesContainer : transform();
    return guild_inbox_sections::LiveRows<ReceivedGuildInviteEntry>(rows);
}

}  // namespace brenmoor
