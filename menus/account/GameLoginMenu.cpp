/*
 * Shows, for each sign-in platform, whether the account is backed up there, and offers sign-in,
 * sync or sign-out to match. GameLoginMenu::Refresh rebuilds the rows and passes the services to
 * each row's status component, which then keeps itself current through events from the platform
 * and account managers. The sign-in, sync and sign-out handlers do not touch the row's widgets:
 * they start a call on a manager, and the event it raises leads to a redraw. AddGameLoginStatus
 * lets other menus use the status component alone. Until Initialize has supplied its services,
 * enabling it or pressing its buttons has no effect.
 */
#include "menus/account/GameLoginMenu.h"

#include <algorithm>
#include <functional>

#include "core/app/IMainController.h"
#include "core/localization/ILocalization.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/account/AccountMenus.h"
#include "menus/account/FacebookIncentive.h"
#include "social/AccountManager.h"
#include "social/ISocialPlatformManager.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

namespace game_login_menu {
namespace {

// Replacement tokens must be set before this call, because the text comes back with them already
// filled in. Without localization the key itself is shown.
std::string LoginText(std::string_view identifier) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->GetWithReplacementTokens(identifier) : std::string(identifier);
}

// Lets a layout leave out a widget: an unset pointer is skipped.
void ShowIf(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace
}  // namespace game_login_menu

using game_login_menu::LoginText;
using game_login_menu::ShowIf;

void GameLoginMenuSocialPlatformEntryStatus::Initialize(LocalUser* user, ISocialPlatformManager* platformManager,
                                                        IAccountManager* account, ILoadingScreen* loading,
                                                        bool showUserBadge) {
    localUser = user;
    socialPlatformManager = platformManager;
    accountManager = account;
    loadingScreen = loading;
    useUserBadge = showUserBadge;
    // The component is built without services, so an OnEnable before this point returned early.
    // This call makes up for it, and has to come after the fields are stored.
    OnEnable();
}

void GameLoginMenuSocialPlatformEntryStatus::OnEnable() {
    if (socialPlatformManager == nullptr || accountManager == nullptr) return;
    // Catches up with changes made while the row was disabled, when it received no events.
    Refresh();
    Subscribe();
}

// The handlers capture this, so they are dropped whenever the row is switched off; OnEnable
// subscribes again.
void GameLoginMenuSocialPlatformEntryStatus::OnDisable() { Unsubscribe(); }

void GameLoginMenuSocialPlatformEntryStatus::Subscribe() {
    // Initialize and a later OnEnable both lead here. Dropping the old subscriptions first keeps
    // one per event, so one event causes one redraw.
    Unsubscribe();
    const SocialPlatform platform = socialPlatformManager->name();
    // A failed sign-in changes nothing shown.
    authenticationSubscription_ = socialPlatformManager->AuthenticationEvent.Subscribe(
        [this](bool success, const LoginNodePtr&) {
            if (success) Refresh();
        });
    // The event names the platform that was logged out, and a logout from another one leaves this
    // row alone.
    logoutSubscription_ = socialPlatformManager->LogoutEvent.Subscribe([this, platform](SocialPlatform loggedOut) {
        if (loggedOut == platform) Refresh();
    });
    // This event comes from the account manager, which serves several platforms, so the node's
    // platform is compared. For example, a verified Google Play node does not redraw the Facebook
    // row.
    verifiedSubscription_ = accountManager->AccountVerifiedEvent.Subscribe([this, platform](const LoginNodePtr& node) {
        if (node != nullptr && node->socialPlatform() == platform) Refresh();
    });
}

void GameLoginMenuSocialPlatformEntryStatus::Unsubscribe() {
    authenticationSubscription_.Unsubscribe();
    logoutSubscription_.Unsubscribe();
    verifiedSubscription_.Unsubscribe();
}

// Works out the whole row from the managers' current state and keeps nothing from the previous
// call, so it can run after any event and in any order.
void GameLoginMenuSocialPlatformEntryStatus::Refresh() {
    if (socialPlatformManager == nullptr || accountManager == nullptr) return;
    const LoginNodePtr& node = socialPlatformManager->loginNode();
    const bool signedIn = socialPlatformManager->authenticated();
    const bool verified = accountManager->IsVerified(node.get());
    // Two conditions, because an identity can be known here and still belong elsewhere. A player
    // signed in with an identity linked to another account gets false, and so sees sync and
    // sign-out instead of the backed-up state.
    const bool linkedHere =
        socialPlatformManager->IsLinked(localUser) && !accountManager->IsLinkedToOtherAccount(node.get());
    // Together with signed out, these three flags cover every case and exclude each other. Signed
    // in, verified and linked here gives backedUp; verified but not linked here gives
    // signedInNotLinked; signed in but not verified gives loading, whatever the link says. So one
    // group of controls is shown at a time.
    const bool backedUp = signedIn && verified && linkedHere;
    const bool signedInNotLinked = signedIn && verified && !linkedHere;
    const bool loading = signedIn && !verified;

    ShowIf(signInButton, !signedIn);
    ShowIf(smallSignOutButton, signedInNotLinked);
    ShowIf(syncButton, signedInNotLinked);
    ShowIf(largeSignOutButton, backedUp);
    ShowIf(loadingAnimation, loading);

    if (statusText != nullptr) {
        const std::string& playerName = socialPlatformManager->localGameUser().name;
        // The text with a name is used only when there is one, so that the sentence has no gap
        // where the name belongs.
        if (backedUp && !playerName.empty()) {
            if (ILocalization* localization = ILocalization::instance())
                localization->SetReplacementToken("playerName", playerName);
            statusText->text = LoginText("GameLoginMenuBackedUpStatus");
        } else if (backedUp) {
            statusText->text = LoginText("GameLoginMenuBackedUpStatusNoName");
        } else if (signedInNotLinked) {
            statusText->text = LoginText("GameLoginMenuSignedInNotLinkedStatus");
        } else {
            // Covers both signed out and still waiting for verification: neither is a confirmed
            // backup.
            statusText->text = LoginText("GameLoginMenuNotBackedUpStatus");
        }
    }
    // The badge replaces the icon only when the row is backed up and uses badges. With
    // useUserBadge false the icon stays in every state.
    ShowIf(platformIconContainer, !(backedUp && useUserBadge));
    if (userBadge != nullptr) {
        const bool badgeShown = backedUp && useUserBadge;
        userBadge->gameObject().SetActive(badgeShown);
        // A handle: signing out or in as another user replaces the manager's user, and a picture
        // still downloading then goes to no one.
        if (badgeShown)
            userBadge->SetGameUser(socialPlatformManager->localGameUserHandle());
    }
}

void GameLoginMenuSocialPlatformEntryStatus::OnSignInButtonClicked() {
    if (socialPlatformManager == nullptr) return;
    if (loadingScreen != nullptr) loadingScreen->ShowLoadingScreen();
    // The sign-in itself arrives through the platform's authentication event.
    ILoadingScreen* loading = loadingScreen;
    // The callbacks capture the loading screen and not this: a menu refresh can destroy the row
    // while the sign-in is running, and the loading screen must still be hidden. The error text is
    // not shown.
    socialPlatformManager->Login(
        [loading] {
            if (loading != nullptr) loading->HideLoadingScreen();
        },
        [loading](const std::string&) {
            if (loading != nullptr) loading->HideLoadingScreen();
        });
}

void GameLoginMenuSocialPlatformEntryStatus::OnSyncButtonClicked() {
    if (socialPlatformManager == nullptr || accountManager == nullptr) return;
    if (loadingScreen != nullptr) loadingScreen->ShowLoadingScreen();
    // A linked identity raises the account's link event, which refreshes the menu.
    ILoadingScreen* loading = loadingScreen;
    // A successful link can rebuild the menu and with it this row, so these callbacks do not use
    // this either. A failure only hides the loading screen.
    accountManager->TryLinkAccount(
        socialPlatformManager->loginNode(),
        [loading] {
            if (loading != nullptr) loading->HideLoadingScreen();
        },
        [loading](const std::string&) {
            if (loading != nullptr) loading->HideLoadingScreen();
        });
}

// The row is redrawn by the logout event, not from here. The profile step applies only to a
// BrenmoorLocalUser that has a profile item; for a null user or another type the cast gives null
// and the step is skipped.
void GameLoginMenuSocialPlatformEntryStatus::OnSignOutButtonClicked() {
    if (socialPlatformManager == nullptr) return;
    socialPlatformManager->Logout();
    // Whatever the platform, the profile stops showing the Facebook avatar and name.
    if (auto* user = dynamic_cast<BrenmoorLocalUser*>(localUser))
        if (PlayerProfileItem* profile = user->playerProfileItem()) profile->UseFacebookInfo(false);
}

// ---- rows and menu ----

void GameLoginMenuSocialPlatformEntry::Initialize(LocalUser* user, ISocialPlatformManager* platformManager,
                                                  IAccountManager* account, ILoadingScreen* loading,
                                                  bool showUserBadge) {
    // Comes before the null check because the status accepts a missing manager and stays inert,
    // while the name and icon below need one.
    if (status != nullptr) status->Initialize(user, platformManager, account, loading, showUserBadge);
    if (platformManager == nullptr) return;
    const SocialPlatform platform = platformManager->name();
    // The enumerator's name serves as the localization key.
    if (socialPlatformName != nullptr) socialPlatformName->text = LoginText(engine::EnumName(platform));
    for (const IconPrefab& icon : socialPlatformIcons) {
        if (icon.socialPlatform != platform) continue;
        // Tested before the old icon is destroyed, so an address with no registered template
        // leaves the container as it was.
        if (platformIconContainer != nullptr && engine::Templates::Get().Contains(icon.address)) {
            for (engine::Transform* child : platformIconContainer->transform().children())
                engine::Destroy(&child->gameObject());
            engine::Templates::Get().Instantiate(icon.address, &platformIconContainer->transform());
        }
        // The first entry for the platform settles it, even if its template could not be used.
        break;
    }
}

// The last argument hides prevMenu while this menu is open.
GameLoginMenu* GameLoginMenu::Create(MenuBase* prevMenu) { return MenuBase::Create<GameLoginMenu>(PREFAB, prevMenu, true); }

void GameLoginMenu::OnEnable() {
    const auto& source = AccountMenuServices::Get().accountManager;
    // Looked up again on each enable, so a manager that became available in the meantime is picked
    // up.
    accountManager = source ? source() : nullptr;
    if (accountManager == nullptr) return;
    linkedSubscription_.Unsubscribe();
    // The menu listens only for links, which change the backed-up message and the list of linked
    // platforms. Sign-in, sign-out and verification are left to the rows.
    linkedSubscription_ = accountManager->LinkedWithSocialPlatformEvent.Subscribe([this](const LoginNodePtr&) { Refresh(); });
    Refresh();
}

void GameLoginMenu::OnDisable() { linkedSubscription_.Unsubscribe(); }

void GameLoginMenu::Refresh() {
    if (accountManager == nullptr) return;
    const bool backedUp = accountManager->isAccountBackedUp();
    ShowIf(backedUpMessageContainer, backedUp);
    ShowIf(notBackedUpMessageContainer, !backedUp);
    const auto& loadingSource = AccountMenuServices::Get().loadingScreen;
    ILoadingScreen* loading = loadingSource ? loadingSource() : nullptr;
    LocalUser* user = accountManager->localUser();
    // Fetched once and walked twice: for the rows, and for the names of the linked platforms.
    const std::vector<ISocialPlatformManager*> managers = accountManager->socialPlatforms();
    if (socialPlatformEntriesContainer != nullptr) {
        // The rows are rebuilt from nothing, so repeated refreshes do not pile up duplicates.
        for (engine::Transform* child : socialPlatformEntriesContainer->transform().children())
            engine::Destroy(&child->gameObject());
        for (ISocialPlatformManager* manager : managers) {
            const auto prefab = std::find_if(
                socialPlatformEntryPrefabs.begin(), socialPlatformEntryPrefabs.end(),
                [manager](const SocialPlatformPrefab& entry) { return entry.socialPlatform == manager->name(); });
            // A platform without a row prefab gets no row, but it still counts in the list of
            // linked names below.
            if (prefab == socialPlatformEntryPrefabs.end()) continue;
            engine::GameObject* row =
                engine::Templates::Get().TryInstantiate(prefab->prefab, &socialPlatformEntriesContainer->transform());
            auto* entry = row != nullptr ? row->GetComponent<GameLoginMenuSocialPlatformEntry>() : nullptr;
            // The row template carries no services, so the row shows its state only after this
            // call. The badge setting comes from the prefab table, which lets one template serve
            // all platforms.
            if (entry != nullptr) entry->Initialize(user, manager, accountManager, loading, prefab->useUserBadge);
        }
    }
    std::string linked;
    for (ISocialPlatformManager* manager : managers) {
        if (!manager->IsLinked(user)) continue;
        // The separator goes in only once there is a name before it: one link gives "A", two give
        // "A, B", and none leaves the string empty.
        if (!linked.empty()) linked += ", ";
        linked += engine::EnumName(manager->name());
    }
    if (backedUpText != nullptr) {
        if (ILocalization* localization = ILocalization::instance())
            localization->SetReplacementToken("socialPlatform", linked);
        backedUpText->text = LoginText("GameLoginMenuBackedUpLabel");
    }
}

// The menu that holds the button becomes the previous menu of the new one.
void GameLoginButton::OnButtonClicked() { GameLoginMenu::Create(gameObject().GetComponentInParent<MenuBase>()); }

// ---- templates ----

namespace game_login_menu {
namespace {

using dialog_look::Child;
using dialog_look::Fill;
using dialog_look::Place;

constexpr glm::vec2 kMenuCard{900.0f, 600.0f};
// Used for both the row and the status object inside it, so the status covers its row exactly.
constexpr glm::vec2 kRowSize{820.0f, 150.0f};

// Icon templates must be registered under this prefix plus the enumerator's name. A row whose icon
// is not registered is still shown, without it.
std::string IconAddress(SocialPlatform platform) {
    return std::string("Prefabs/SocialPlatformIcon/") + std::string(engine::EnumName(platform));
}

// For buttons placed by hand at a given position and size, rather than lined up by ButtonRow.
engine::GameObject* SmallButton(engine::GameObject& parent, const char* name, const char* key,
                                std::function<void()> click, bool primary, glm::vec2 position,
                                glm::vec2 size = {170.0f, 52.0f}) {
    return dialog_look::Button(parent, name, key, std::move(click), primary, position, size);
}

void BuildEntry(engine::GameObject& root) {
    Place(&root, {0.0f, 0.0f}, kRowSize);
    Fill(root, dialog_look::kPanelColor);
    auto* entry = root.AddComponent<GameLoginMenuSocialPlatformEntry>();
    entry->status = AddGameLoginStatus(root, "Status");
    // One container with two users: the status shows or hides it, and the entry puts the
    // platform's icon into it.
    entry->platformIconContainer = entry->status->platformIconContainer;
    entry->socialPlatformName = dialog_look::Label(root, "SocialPlatformName", "", {-115.0f, 45.0f},
                                                   {420.0f, 40.0f}, 26.0f, dialog_look::kTitleColor);
    entry->socialPlatformName->alignment = engine::TextAnchor::MiddleLeft;
    for (SocialPlatform platform : {SocialPlatform::GooglePlay, SocialPlatform::Facebook, SocialPlatform::GameCenter,
                                    SocialPlatform::AppleSignIn})
        entry->socialPlatformIcons.push_back({platform, IconAddress(platform)});
}

void BuildMenu(engine::GameObject& root) {
    auto* menuBase = root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root, kMenuCard);
    dialog_look::Title(root, "Title", "GameLoginMenuTitle", kMenuCard);
    auto* menu = root.AddComponent<GameLoginMenu>();
    menu->backedUpMessageContainer = Place(Child(root, "BackedUpMessage"), {0.0f, 200.0f}, {820.0f, 40.0f});
    menu->backedUpText = dialog_look::Style(menu->backedUpMessageContainer->AddComponent<engine::Text>(), 22.0f,
                                            {0.5f, 0.9f, 0.55f, 1.0f});
    menu->notBackedUpMessageContainer = Place(Child(root, "NotBackedUpMessage"), {0.0f, 200.0f}, {820.0f, 40.0f});
    dialog_look::Caption(*menu->notBackedUpMessageContainer, "GameLoginMenuNotBackedUpLabel", 22.0f,
                         {0.95f, 0.6f, 0.4f, 1.0f});
    // Two rows with the 16 spacing take 150 + 16 + 150 = 316 of the 380 height.
    menu->socialPlatformEntriesContainer = Place(Child(root, "SocialPlatformEntries"), {0.0f, -30.0f}, {820.0f, 380.0f});
    auto* layout = menu->socialPlatformEntriesContainer->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 16.0f;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    // The layout group only positions the rows. It neither sizes nor stretches them, so they keep
    // the size given by BuildEntry.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    // Only Facebook shows the user badge. The order here does not matter, because the rows follow
    // the account manager's list; a platform missing here gets no row.
    menu->socialPlatformEntryPrefabs = {
        {SocialPlatform::GooglePlay, GameLoginMenu::ENTRY_PREFAB, false},
        {SocialPlatform::Facebook, GameLoginMenu::ENTRY_PREFAB, true},
        {SocialPlatform::GameCenter, GameLoginMenu::ENTRY_PREFAB, false},
        {SocialPlatform::AppleSignIn, GameLoginMenu::ENTRY_PREFAB, false},
    };
    // Measured from the card's centre: -600 / 2 + 50 = -250, which is 50 above the bottom edge.
    // The incentive button below uses the same height.
    SmallButton(root, "CloseButton", "GameLoginMenuClose", [menuBase] { menuBase->OnBackClick(); }, false,
                {0.0f, -kMenuCard.y / 2.0f + 50.0f});
    // The Facebook reward: advertised here, and claimed once a Facebook identity is linked here.
    if (engine::GameObject* info =
            engine::Templates::Get().TryInstantiate(FacebookIncentiveInfoButton::PREFAB, &root.transform()))
        Place(info, {kMenuCard.x / 2.0f - 140.0f, -kMenuCard.y / 2.0f + 50.0f}, {220.0f, 56.0f});
    // Listens only as long as this menu exists. A Facebook link made elsewhere is noticed by the
    // next trigger's Awake.
    Child(root, "FacebookIncentiveTrigger")->AddComponent<FacebookIncentiveTrigger>();
}

}  // namespace
}  // namespace game_login_menu

// Builds the widgets and wires their clicks but supplies no services: the caller must still call
// Initialize on the result.
GameLoginMenuSocialPlatformEntryStatus* AddGameLoginStatus(engine::GameObject& parent, const char* name) {
    using dialog_look::Child;
    using dialog_look::Fill;
    using dialog_look::Place;
    using game_login_menu::SmallButton;
    engine::GameObject* object = Place(Child(parent, name), {0.0f, 0.0f}, game_login_menu::kRowSize);
    auto* status = object->AddComponent<GameLoginMenuSocialPlatformEntryStatus>();
    status->platformIconContainer = Place(Child(*object, "PlatformIconContainer"), {-360.0f, 45.0f}, {44.0f, 44.0f});
    engine::GameObject* badge = Place(Child(*object, "UserBadge"), {-300.0f, -20.0f}, {200.0f, 60.0f});
    Fill(*badge, dialog_look::kCardColor);
    status->userBadge = badge->AddComponent<UserBadge>();
    status->userBadge->nameLabel =
        dialog_look::Label(*badge, "Name", "", {0.0f, 0.0f}, {190.0f, 50.0f}, 22.0f, dialog_look::kTitleColor);
    status->statusText = dialog_look::Label(*object, "StatusText", "", {-110.0f, -20.0f}, {430.0f, 50.0f}, 20.0f);
    status->statusText->alignment = engine::TextAnchor::MiddleLeft;
    // The buttons and the loading mark share this column, since Refresh shows one group at a time.
    // Only sync and the small sign-out appear together: at 32 with height 52 and at -32 with
    // height 44 they span 6 to 58 and -54 to -10, leaving a gap of 16.
    const glm::vec2 right{310.0f, 0.0f};
    status->signInButton =
        SmallButton(*object, "SignInButton", "GameLoginMenuSignIn", [status] { status->OnSignInButtonClicked(); }, true, right);
    status->syncButton = SmallButton(*object, "SyncButton", "GameLoginMenuSync", [status] { status->OnSyncButtonClicked(); },
                                     true, {right.x, 32.0f});
    status->smallSignOutButton = SmallButton(*object, "SmallSignOutButton", "GameLoginMenuSignOut",
                                             [status] { status->OnSignOutButtonClicked(); }, false, {right.x, -32.0f},
                                             {170.0f, 44.0f});
    status->largeSignOutButton = SmallButton(*object, "LargeSignOutButton", "GameLoginMenuSignOut",
                                             [status] { status->OnSignOutButtonClicked(); }, false, right, {190.0f, 64.0f});
    status->loadingAnimation = Place(Child(*object, "LoadingAnimation"), right, {48.0f, 48.0f});
    // Display only: it must not catch clicks.
    Fill(*status->loadingAnimation, dialog_look::kPrimaryColor)->raycastTarget = false;
    return status;
}

// BuildMenu also tries to instantiate the incentive button's template. If that one is not
// registered when the menu is built, the menu appears without the button.
void RegisterGameLoginMenuTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(GameLoginMenu::PREFAB, game_login_menu::BuildMenu);
    templates.Register(GameLoginMenu::ENTRY_PREFAB, game_login_menu::BuildEntry);
}

}  // namespace brenmoor
