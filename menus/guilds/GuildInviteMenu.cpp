/*
 * Fills a menu with one row per invitable friend and sends guild invitations from it. Create opens
 * the menu from its registered template, and Initialise looks up the services and hands the ids of
 * the guild's members to the base class's LoadFriends. The overrides supply the friend ids, fetch
 * the profiles, drop those who refuse invitations and fill each row. The right to invite is asked
 * of the guild manager when a row is filled and again when an invitation is sent. The templates
 * must be registered before Create, which otherwise returns null.
 */
#include "menus/guilds/GuildInviteMenu.h"

#include <algorithm>
#include <utility>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/services/IUserService.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/nodes/GuildResultInterfaces.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/guilds/GuildDialogs.h"
#include "social/GuildManager.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

// One shared instance, built on the first call and returned by reference so that its functions can
// be assigned. A function nobody has set is empty, so the callers here test each one before
// calling it.
GuildInviteServices& GuildInviteServices::Get() {
    static GuildInviteServices services;
    return services;
}

namespace guild_invite_menu {
namespace {

// The row and the menu share this one test, so they cannot disagree. Without a manager the answer
// is no.
bool MayInvite(const GuildManager* guildManager) {
    return guildManager != nullptr && guildManager->LocalUserHasPermission(Permission::SendGuildInvite, std::string());
}

const char* TruthValue(bool value) { return value ? "True" : "False"; }

}  // namespace
}  // namespace guild_invite_menu

// ---- the row ----

void SendGuildInviteEntry::Initialise(std::shared_ptr<BasicSocialNode> social, bool canInvite, bool inviteSent) {
    // The record moves into the member first and is read from there afterwards, because the
    // parameter is empty after the move. A null record gives the row an empty user id.
    socialEntry = std::move(social);
    BaseFriendInviteEntry::Initialise(socialEntry ? socialEntry->GetUserId() : std::string(), canInvite, inviteSent);
    // Both follow their own flag: an invited friend may be invited again.
    inviteButtonShown = canInvite;
    sendLabelShown = inviteSent;
    // Runs after both flags are set and before the null check, so a row without a record still
    // gets its button and label state.
    ShowState();
    if (!socialEntry) return;
    // The badge is handed the name text together with the record, so the name is written here only
    // when there is no badge. The badge gets a plain pointer; socialEntry is what keeps the record
    // alive for the row.
    if (playerBadge != nullptr) {
        playerBadge->Clear();
        playerBadge->Initialize(playerName, socialEntry.get(), false);
    } else if (playerName != nullptr) {
        playerName->text = socialEntry->GetName();
    }
    if (flagContainer != nullptr)
        if (const FlagDescription* flag = socialEntry->flag()) flag->CreateIcon(*flagContainer);
}

// Asks the manager afresh instead of returning the flag given to Initialise. The menu therefore
// has to set guildManager on the row.
bool SendGuildInviteEntry::CanInvite() const { return guild_invite_menu::MayInvite(guildManager); }

// ---- the menu ----

GuildInviteMenu* GuildInviteMenu::Create() {
    if (!engine::Templates::Get().Contains(PREFAB_NAME)) return nullptr;
    auto* menu = MenuBase::Create<GuildInviteMenu>(PREFAB_NAME, MenuBase::topMenu(), false);
    if (menu != nullptr) menu->Initialise();
    return menu;
}

void GuildInviteMenu::Initialise() {
    // Both the lookup functions and the pointers they return may be null; the methods below test
    // for that before each use.
    GuildInviteServices& services = GuildInviteServices::Get();
    userService = services.userService ? services.userService() : nullptr;
    guildManager = services.guildManager ? services.guildManager() : nullptr;
    const bool noManager = guildManager == nullptr;
    // A missing manager counts as a missing guild, and the short circuit keeps guild() from being
    // called on null. Both log lines then say True.
    const bool noGuild = noManager || guildManager->guild() == nullptr;
    CrashlyticsLogger::Log(std::string("[GuildInviteMenu.Initialise] guildManager is null: ") +
                           guild_invite_menu::TruthValue(noManager));
    CrashlyticsLogger::Log(std::string("[GuildInviteMenu.Initialise] guild is Null: ") +
                           guild_invite_menu::TruthValue(noGuild));
    // These are the people already in the guild. Without a guild the list is empty, so no friend
    // is left out for being a member.
    LoadFriends(noGuild ? std::vector<std::string>() : guildManager->guild()->allUserIds());
}

bool GuildInviteMenu::canInvite() const { return guild_invite_menu::MayInvite(guildManager); }

std::vector<std::string> GuildInviteMenu::FriendIds() const {
    // Bound by reference, so the function object is not copied. When it is unset the menu simply
    // has no friends to list.
    const auto& source = GuildInviteServices::Get().friendIds;
    return source ? source() : std::vector<std::string>();
}

// False means that no request was started and the callback will not be called. True means that the
// service has been asked and the callback runs with its answer.
bool GuildInviteMenu::RequestSocials(const std::vector<std::string>& ids,
                                     std::function<void(std::vector<std::shared_ptr<BasicSocialNode>>)> callback) {
    if (userService == nullptr) return false;
    // The callback is moved into the closure because the answer may arrive after this method has
    // returned.
    userService->GetBasicSocials(ids, [callback = std::move(callback)](SocialProfilesResultNode* result) {
        // The records are moved out of the result node into shared pointers, so the rows can keep
        // them after the node is gone. Null records are skipped: three records with one null give
        // two. A null result or a missing list still reaches the callback, as an empty vector.
        std::vector<std::shared_ptr<BasicSocialNode>> records;
        if (result != nullptr && result->basicSocials)
            for (auto& record : *result->basicSocials)
                if (record) records.push_back(std::shared_ptr<BasicSocialNode>(std::move(record)));
        callback(std::move(records));
    });
    return true;
}

bool GuildInviteMenu::ShouldCreateEntry(const BasicSocialNode& social) const { return !social.disableGuildInvites; }

void GuildInviteMenu::InitialiseEntry(SendGuildInviteEntry& entry, std::shared_ptr<BasicSocialNode> social) {
    // Set before the row's Initialise, since the row's CanInvite reads it.
    entry.guildManager = guildManager;
    bool inviteSent = false;
    if (guildManager != nullptr) {
        const std::vector<std::string>& sent = guildManager->sentInvitesUserIds();
        // Compares ids, so the sent mark also appears when the menu is opened again, as long as
        // the manager still lists the invitation.
        inviteSent = std::find(sent.begin(), sent.end(), social->GetUserId()) != sent.end();
    }
    // The record is given away here, so anything that reads it, like the search above, must come
    // earlier.
    entry.Initialise(std::move(social), canInvite(), inviteSent);
}

void GuildInviteMenu::OnInvite(const std::string& userId) {
    // The permission may have changed since the row was filled, so it is asked again. A yes also
    // proves that guildManager is not null for the call below.
    if (!canInvite() || userId.empty()) return;
    // A weak copy does not prolong the token's life, so it expires together with the menu. An
    // answer that comes later opens no dialog over whatever is then on screen.
    std::weak_ptr<bool> alive = alive_;
    guildManager->SendGuildInvite(userId, [alive](const IGuildInviteResultNode* result) {
        if (alive.expired() || result == nullptr) return;
        // The row keeps its sent label either way.
        if (result->guildError() != GuildError::None) GuildErrorMenu::Create(result->guildError());
    });
}

engine::Transform& GuildInviteMenu::entriesContainer() const {
    return friendsContainer != nullptr ? *friendsContainer : transform();
}

// ---- templates ----

namespace guild_invite_menu {
namespace {

constexpr glm::vec2 kRowSize{680.0f, 56.0f};
constexpr glm::vec2 kCard{760.0f, 600.0f};

// A friend's row: the avatar, the flag, the name, then the invite button or the sent label.
void BuildEntry(engine::GameObject& root) {
    using namespace dialog_look;
    engine::RectOf(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, kRowSize);
    // Minimum and preferred height are both 56, so the list's column has a fixed row height to
    // work with.
    auto* element = root.AddComponent<engine::LayoutElement>();
    element->preferredHeight = kRowSize.y;
    element->minHeight = kRowSize.y;
    Fill(root, kPanelColor)->raycastTarget = false;
    auto* entry = root.AddComponent<SendGuildInviteEntry>();
    // Positions are measured from the row's centre. With a width of 680, left is -340, which puts
    // the avatar at -310 and the flag at -250.
    const float left = -kRowSize.x / 2.0f;
    engine::GameObject* avatar = Place(Child(root, "Avatar"), {left + 30.0f, 0.0f}, {40.0f, 40.0f});
    entry->playerBadge = root.AddComponent<PlayerBadge>();
    entry->playerBadge->avatarImage = Fill(*avatar, kTextColor);
    entry->playerBadge->avatarImage->raycastTarget = false;
    entry->flagContainer = &Place(Child(root, "Flag"), {left + 90.0f, 0.0f}, {36.0f, 24.0f})->transform();
    entry->playerName = Label(root, "Name", "", {left + 250.0f, 0.0f}, {260.0f, 30.0f}, 22.0f, kTitleColor);
    entry->playerName->alignment = engine::TextAnchor::MiddleLeft;
    // The sent label sits left of the button: an invited friend may show both.
    entry->inviteButton = Button(root, "InviteButton", "SendGuildInviteEntryInvite", [entry] { entry->OnInviteClick(); },
                                 true, {kRowSize.x / 2.0f - 100.0f, 0.0f}, {180.0f, 44.0f});
    entry->sendLabel = &Label(root, "SendLabel", "SendGuildInviteEntrySent", {kRowSize.x / 2.0f - 270.0f, 0.0f},
                              {150.0f, 40.0f}, 22.0f, {0.45f, 0.85f, 0.5f, 1.0f})
                            ->gameObject();
    // Both start hidden; the row's Initialise decides which of them to show.
    entry->inviteButton->SetActive(false);
    entry->sendLabel->SetActive(false);
}

void BuildMenu(engine::GameObject& root) {
    // The close button's closure keeps this pointer, which works because the component and the
    // button belong to the same menu object.
    auto* menuBase = root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root, kCard);
    auto* menu = root.AddComponent<GuildInviteMenu>();
    dialog_look::Title(root, "TitleText", "GuildInviteMenuTitle", kCard);
    dialog_look::ScrollColumn list =
        dialog_look::ScrollingColumn(root, "Friends", {0.0f, 10.0f}, {kCard.x - 60.0f, 400.0f});
    list.column->spacing = 6.0f;
    // Rows keep their own height instead of being stretched when only a few friends fill the list.
    list.column->childForceExpandHeight = false;
    // Rows must go into the scrolling content, not the menu's root. The list is 700 wide (760 -
    // 60), so a row of 680 fits.
    menu->friendsContainer = &list.content->transform();
    // Over the list while the profiles load, or alone when there is no friend to ask.
    menu->loadingPanel =
        &dialog_look::Label(root, "LoadingPanel", "GuildInviteMenuLoading", {0.0f, 10.0f}, {kCard.x - 80.0f, 40.0f})
             ->gameObject();
    menu->loadingPanel->SetActive(false);
    menu->emptyPanel =
        &dialog_look::Label(root, "EmptyPanel", "GuildInviteMenuEmpty", {0.0f, 10.0f}, {kCard.x - 80.0f, 40.0f})
             ->gameObject();
    menu->emptyPanel->SetActive(false);
    dialog_look::ButtonRow(
        {dialog_look::Button(root, "CloseButton", "CloseButton", [menuBase] { menuBase->OnBackClick(); }, false)},
        kCard);
}

}  // namespace
}  // namespace guild_invite_menu

// Has to run before the first Create. The row is registered under the same name that the menu's
// constructor stores in entryPrefab.
void RegisterGuildInviteMenuTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(SendGuildInviteEntry::PREFAB_NAME, guild_invite_menu::BuildEntry);
    templates.Register(GuildInviteMenu::PREFAB_NAME, guild_invite_menu::BuildMenu);
}

}  // namespace brenmoor
