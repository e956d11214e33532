// unity: alone (its file-local drawing helpers share their names with other menus')
#include "menus/account/AccountMenus.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/app/IMainController.h"
#include "core/localization/ILocalization.h"
#include "core/time/GameDateTime.h"
#include "core/time/TimeUtils.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/ErrorMenus.h"
#include "meta/flows/AccountGameActions.h"
#include "services/analytics/AnalyticsUtils.h"
#include "social/AccountManager.h"
#include "ui/localization/LocalizeText.h"

namespace brenmoor {

namespace {

// Without an ILocalization instance the raw identifier is returned, so a label shows its key
// instead of going blank. With one, the tokens given to SetToken are substituted, and that use
// empties the token table, so tokens must be set right before each call.
std::string Localized(std::string_view identifier) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->GetWithReplacementTokens(identifier) : std::string(identifier);
}

void SetToken(std::string_view token, std::string_view value) {
    if (ILocalization* localization = ILocalization::instance()) localization->SetReplacementToken(token, value);
}

// The platform's localised name: its enumeration name is the identifier.
std::string PlatformName(SocialPlatform platform) {
    // This lookup also goes through GetWithReplacementTokens and therefore uses up pending tokens.
    // Call it before SetToken for another text, or inside SetToken's argument list, where it runs
    // first.
    if (ILocalization* localization = ILocalization::instance())
        return localization->GetWithReplacementTokens(engine::EnumName(platform));
    return std::string(engine::EnumName(platform));
}

// MenuPanel puts the MenuBase on the root that also carries the menu component, while a widget
// deeper in the tree reaches it through its ancestors. The result is null when there is none;
// callers that dereference it test it first.
MenuBase* MenuOf(const engine::Component& component) { return component.gameObject().GetComponentInParent<MenuBase>(); }

// The game clock comes first, so that ages such as the last-played time follow the same time as
// the rest of the game; the system clock only steps in when no GameDateTime exists.
DateTime NowUtc() { return GameDateTime::instance != nullptr ? GameDateTime::instance->NowUtc() : DateTime::UtcNow(); }

// The deletion flow calls this at its three steps (open, first confirm, final confirm), so each
// step is one uiInteraction event told apart by its UIAction value.
void SendUiAction(const char* action) {
    NamedAnalyticsEvent event{"uiInteraction", {}};
    event.Add("UIAction", action);
    AnalyticsUtils::SendEvent(std::move(event));
}

// ---- layout ----

const glm::vec4 kPanel{0.10f, 0.12f, 0.20f, 0.96f};
const glm::vec4 kEntry{0.16f, 0.19f, 0.30f, 1.0f};
const glm::vec4 kConfirm{0.20f, 0.55f, 0.35f, 1.0f};
const glm::vec4 kCancel{0.45f, 0.22f, 0.22f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

engine::GameObject* Child(engine::GameObject& parent, const char* name) {
    return engine::GameObject::Create(name, &parent.transform());
}

engine::Image* Box(engine::GameObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    engine::RectOf(object).Place(anchor, position, size);
    auto* image = object.AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// An empty identifier makes a plain label whose text is filled in later, as the Show methods do. A
// given identifier is written as the text and also handed to a LocalizeText component, which suits
// fixed texts without tokens.
engine::Text* Label(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size, float fontSize,
                    const std::string& localizationIdentifier = std::string()) {
    engine::GameObject* object = Child(parent, name);
    engine::RectOf(*object).Place({0.5f, 0.5f}, position, size);
    auto* text = object->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->color = kWhite;
    text->alignment = engine::TextAnchor::MiddleCenter;
    // Labels lie on top of buttons, so they must not take the pointer hit, or a press on the
    // caption would miss the button below.
    text->raycastTarget = false;
    if (!localizationIdentifier.empty()) {
        text->text = localizationIdentifier;
        object->AddComponent<LocalizeText>()->localizationIdentifier = localizationIdentifier;
    }
    return text;
}

engine::Button* AddButton(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec4 color,
                          const char* localizationIdentifier, std::function<void()> onClick) {
    engine::GameObject* object = Child(parent, name);
    Box(*object, {0.5f, 0.5f}, position, {200.0f, 56.0f}, color);
    auto* button = object->AddComponent<engine::Button>();
    button->onClick.Add(std::move(onClick));
    Label(*object, "Text", {0.0f, 0.0f}, {200.0f, 56.0f}, 24.0f, localizationIdentifier);
    return button;
}

// Pass an empty onChange when the menu subscribes to the toggle itself, as the deletion menus do
// in Start. The test keeps an empty std::function out of the event, since calling one throws.
engine::Toggle* AddToggle(engine::GameObject& parent, glm::vec2 position, std::function<void(bool)> onChange) {
    engine::GameObject* object = Child(parent, "WarningToggle");
    Box(*object, {0.5f, 0.5f}, position, {40.0f, 40.0f}, kEntry);
    auto* toggle = object->AddComponent<engine::Toggle>();
    if (onChange) toggle->onValueChanged.Add(std::move(onChange));
    engine::GameObject* mark = Child(*object, "Checkmark");
    Box(*mark, {0.5f, 0.5f}, {0.0f, 0.0f}, {26.0f, 26.0f}, kConfirm)->raycastTarget = false;
    // The checkmark becomes the toggle's graphic, the image that stands for its on state. It does
    // not take hits, so a press on the mark reaches the toggle's box.
    toggle->graphic = mark->GetComponent<engine::Image>();
    return toggle;
}

// Builds what the menus here share: MenuBase and Canvas on the root, then the background panel,
// which is returned as parent for the rest. Pass a null title when the title contains tokens that
// code must fill in, as NewGameMenu does with its platform name.
engine::GameObject* MenuPanel(engine::GameObject& root, const char* title) {
    root.AddComponent<MenuBase>();
    root.AddComponent<engine::Canvas>();
    engine::GameObject* panel = Child(root, "Panel");
    Box(*panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 420.0f}, kPanel);
    if (title != nullptr) Label(*panel, "Title", {0.0f, 170.0f}, {580.0f, 50.0f}, 32.0f, title);
    return panel;
}

// Both the icon registration and the iconPrefabs lists build their keys here, so the two always
// match. Facebook, for example, gives "Prefabs/SocialPlatformIcon/Facebook".
std::string IconAddress(SocialPlatform platform) {
    return std::string("Prefabs/SocialPlatformIcon/") + std::string(engine::EnumName(platform));
}

// The platforms' icons: a square in the platform's colour.
void RegisterIconTemplates() {
    // The same four platforms are listed in AddPlatformEntry. A new platform has to be added in
    // both places, otherwise its entry finds no prefab or no template.
    const std::pair<SocialPlatform, glm::vec4> icons[] = {
        {SocialPlatform::GooglePlay, {0.20f, 0.65f, 0.30f, 1.0f}},
        {SocialPlatform::Facebook, {0.23f, 0.35f, 0.60f, 1.0f}},
        {SocialPlatform::GameCenter, {0.55f, 0.55f, 0.58f, 1.0f}},
        {SocialPlatform::AppleSignIn, {0.05f, 0.05f, 0.05f, 1.0f}},
    };
    // The builder runs after this loop and its array are gone, so platform and colour are copied
    // into the lambda. The init-captures are there because C++17 does not allow a structured
    // binding to be captured by its plain name.
    for (const auto& [platform, color] : icons)
        engine::Templates::Get().Register(
            IconAddress(platform), [platform = platform, color = color](engine::GameObject& root) {
                Box(root, {0.5f, 0.5f}, {0.0f, 0.0f}, {44.0f, 44.0f}, color)->raycastTarget = false;
                root.AddComponent<SocialPlatformIcon>()->socialPlatform = platform;
            });
}

SocialPlatformEntry* AddPlatformEntry(engine::GameObject& parent, glm::vec2 position) {
    engine::GameObject* object = Child(parent, "SocialPlatformEntry");
    Box(*object, {0.5f, 0.5f}, position, {560.0f, 60.0f}, kEntry);
    auto* entry = object->AddComponent<SocialPlatformEntry>();
    entry->iconContainer = Child(*object, "IconContainer");
    engine::RectOf(*entry->iconContainer).Place({0.5f, 0.5f}, {-240.0f, 0.0f}, {44.0f, 44.0f});
    entry->playerName = Label(*object, "PlayerName", {30.0f, 0.0f}, {480.0f, 50.0f}, 24.0f);
    // The entry stores addresses, not objects; the icon itself is only instantiated once
    // SetSocialPlatform knows which platform to show.
    for (SocialPlatform platform : {SocialPlatform::GooglePlay, SocialPlatform::Facebook, SocialPlatform::GameCenter,
                                    SocialPlatform::AppleSignIn})
        entry->iconPrefabs.push_back({platform, IconAddress(platform)});
    return entry;
}

AccountEntry* AddAccountEntry(engine::GameObject& parent, glm::vec2 position) {
    engine::GameObject* object = Child(parent, "AccountEntry");
    Box(*object, {0.5f, 0.5f}, position, {560.0f, 110.0f}, kEntry);
    auto* entry = object->AddComponent<AccountEntry>();
    entry->nameLabel = Label(*object, "NameLabel", {0.0f, 30.0f}, {540.0f, 40.0f}, 26.0f);
    // The three labels of this row fill the 560-wide entry with gaps of 10. Taking positions as
    // centres, coins cover -260 to -100, cash -90 to 50 and the time 60 to 280, so widening one
    // means moving its neighbours.
    entry->coinsLabel = Label(*object, "CoinsLabel", {-180.0f, -25.0f}, {160.0f, 40.0f}, 22.0f);
    entry->cashLabel = Label(*object, "CashLabel", {-20.0f, -25.0f}, {140.0f, 40.0f}, 22.0f);
    entry->updateTimeLabel = Label(*object, "UpdateTimeLabel", {170.0f, -25.0f}, {220.0f, 40.0f}, 20.0f);
    return entry;
}

// Label fields may be null when a template does not build them; the text is then skipped.
void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

}  // namespace

// One set of hooks for the whole program, created on first use and returned by reference so that
// it can be filled in. A hook may be unset, which is why the menus test it before calling.
AccountMenuServices& AccountMenuServices::Get() {
    static AccountMenuServices services;
    return services;
}

// ---- widgets ----

void AccountEntry::SetContent(const OtherAccountResultNode& account) {
    // An account without a name shows an empty label instead of a placeholder.
    SetText(nameLabel, account.name.value_or(std::string()));
    SetText(coinsLabel, std::to_string(account.coins));
    SetText(cashLabel, std::to_string(account.cash));
    // The age is now minus the account's last update, so an account saved 90 seconds ago gives 90.
    // The formatted age goes into the "time" token, which has to be set before LastPlayedTime is
    // looked up.
    const double seconds = (NowUtc() - account.updateTime).TotalSeconds();
    SetToken("time", TimeUtils::FormatTime(seconds, 3, false, true, TimeUnitStringFormat::OneLetterAbbreviation));
    SetText(updateTimeLabel, Localized("LastPlayedTime"));
}

void SocialPlatformEntry::SetSocialPlatform(SocialPlatform platform, const std::string& name) {
    // An empty name means there is no player to show, so the whole entry is hidden and neither the
    // name nor the icon is touched.
    if (name.empty()) {
        gameObject().SetActive(false);
        return;
    }
    SetText(playerName, name);
    for (const IconPrefab& prefab : iconPrefabs) {
        if (prefab.socialPlatform != platform) continue;
        // Old icons are removed only once the new template is known to exist. A platform without a
        // registered icon, or one not in iconPrefabs, leaves the container as it was.
        if (iconContainer != nullptr && engine::Templates::Get().Contains(prefab.address)) {
            for (engine::Transform* child : iconContainer->transform().children())
                engine::Destroy(&child->gameObject());
            engine::Templates::Get().Instantiate(prefab.address, &iconContainer->transform());
        }
        return;
    }
}

// ---- offer menus ----

void AccountOfferMenu::OnEnable() {
    // The manager has to be in place before Show runs, because the confirmation menu reads the
    // local user through it there. An unset hook leaves the field unchanged.
    if (const auto& source = AccountMenuServices::Get().accountManager) accountManager = source();
}

// A menu that goes away without an answer still ends its action here. Handlers that pass the
// action on must therefore call Release before Close.
void AccountOfferMenu::OnDestroy() { EndAction(); }

// The member is emptied before End is called, so a second call, for instance from OnDestroy after
// a handler, finds nothing and End runs once for a bound action.
void AccountOfferMenu::EndAction() {
    std::shared_ptr<AccountGameAction> action = std::move(action_);
    action_.reset();
    if (action) action->End();
}

void AccountOfferMenu::Close() {
    if (MenuBase* menu = MenuOf(*this)) menu->OnBackClick();
}

// Shared by the confirmation menu's cancel and the cancel menu's confirm, which both mean staying
// with the current account. The offer comes by reference so that the caller's own member is
// cleared; a second click then finds it empty and returns.
void AccountOfferMenu::KeepCurrentAccount(std::shared_ptr<SwitchAccountGameAction>& offer) {
    if (!offer) return;
    offer.reset();
    // Closing may destroy this menu: the manager is taken first.
    IAccountManager* accounts = accountManager;
    Close();
    if (accounts != nullptr) accounts->TryStoreAccountAuthAndLogout();
    EndAction();
}

// Stacks the menu on the current top menu, and the action decides whether that one is hidden. The
// result is null for a null action and when no menu was created.
SwitchAccountMenu* SwitchAccountMenu::Create(std::shared_ptr<SwitchAccountGameAction> action) {
    if (!action) return nullptr;
    auto* menu = MenuBase::Create<SwitchAccountMenu>(PREFAB_PATH, MenuBase::topMenu(), action->hidePrevMenu);
    if (menu != nullptr) menu->Show(std::move(action));
    return menu;
}

void SwitchAccountMenu::Show(std::shared_ptr<SwitchAccountGameAction> action) {
    switchAccountGameAction = action;
    Bind(action);
    if (MenuBase* menu = MenuOf(*this)) menu->transform().SetAsLastSibling();
    // An offer without a login node is shown as SocialPlatform::Null, which has no icon.
    const SocialPlatform platform = action->loginNode ? action->loginNode->socialPlatform() : SocialPlatform::Null;
    if (socialPlatformEntry != nullptr) socialPlatformEntry->SetSocialPlatform(platform, action->playerName);
    if (otherAccountEntry != nullptr) otherAccountEntry->SetContent(action->accountNode);
    // This has to follow SetContent, whose own Localized call clears the token table. PlatformName
    // is evaluated as an argument, so its lookup is over before the token is stored.
    SetToken("socialPlatform", PlatformName(platform));
    SetText(subTitle, Localized("SwitchAccountMenuLabel1"));
}

void SwitchAccountMenu::OnYes() {
    std::shared_ptr<SwitchAccountGameAction> action = switchAccountGameAction;
    if (!action) return;
    switchAccountGameAction.reset();
    // A missing manager counts as not backed up, so the player gets the extra confirmation rather
    // than a direct switch.
    const bool backedUp = accountManager != nullptr && accountManager->isAccountBackedUp();
    if (!backedUp) {
        // The current account would be lost: the confirmation takes the action over.
        Release();
        Close();
        SwitchAccountConfirmMenu::Create(action);
        return;
    }
    Close();
    if (accountManager != nullptr) accountManager->SwitchToOtherAccount(action->loginNode, nullptr, nullptr);
    // The restart follows a success; the offer is over either way.
    EndAction();
}

// Cancelling does not yet decline the offer. The same action moves on to SwitchAccountCancelMenu
// and stays open until that menu is answered, hence Release before Close.
void SwitchAccountMenu::OnCancel() {
    std::shared_ptr<SwitchAccountGameAction> action = switchAccountGameAction;
    if (!action) return;
    switchAccountGameAction.reset();
    Release();
    Close();
    SwitchAccountCancelMenu::Create(action);
}

SwitchAccountConfirmMenu* SwitchAccountConfirmMenu::Create(std::shared_ptr<SwitchAccountGameAction> action) {
    if (!action) return nullptr;
    auto* menu = MenuBase::Create<SwitchAccountConfirmMenu>(PREFAB_PATH, MenuBase::topMenu(), action->hidePrevMenu);
    if (menu != nullptr) menu->Show(std::move(action));
    return menu;
}

void SwitchAccountConfirmMenu::Show(std::shared_ptr<SwitchAccountGameAction> action) {
    switchAccountGameAction = action;
    accountNode = action->accountNode;
    Bind(action);
    if (const auto& source = AccountMenuServices::Get().loadingScreen) loadingScreen = source();
    LocalUser* user = accountManager != nullptr ? accountManager->localUser() : nullptr;
    // The "name" token serves two texts in turn: first the current user for the warning, then the
    // offered account for the account label. Each SetToken has to stay directly before its
    // Localized call, or the two names get mixed up.
    SetToken("name", user != nullptr ? user->GetName() : std::string());
    SetText(warningLabel, Localized("SwitchAccountConfirmMenuWarningLabel"));
    SetToken("name", accountNode.name.value_or(std::string()));
    SetText(accountLabel, Localized("SwitchAccountConfirmMenuAccountLabel"));
    // Confirming starts out blocked; only switching on the warning toggle, through
    // OnToggleWarningRead, enables it.
    if (confirmButton != nullptr) confirmButton->interactable = false;
}

void SwitchAccountConfirmMenu::OnToggleWarningRead(bool on) {
    if (confirmButton != nullptr) confirmButton->interactable = on;
}

void SwitchAccountConfirmMenu::OnConfirmButtonClick() {
    std::shared_ptr<SwitchAccountGameAction> action = switchAccountGameAction;
    if (!action) return;
    switchAccountGameAction.reset();
    // The answer ends the action, not the closing.
    Release();
    Close();
    ILoadingScreen* screen = loadingScreen;
    if (screen != nullptr) screen->ShowLoadingScreen();
    // With no manager no answer will ever arrive, so the loading screen is hidden and the action
    // ended right here.
    if (accountManager == nullptr) {
        if (screen != nullptr) screen->HideLoadingScreen();
        action->End();
        return;
    }
    // The answer can come after this menu is gone, so the callbacks capture the screen and the
    // action by value and never the menu. Their shared_ptr copies keep the action alive until one
    // of them ends it.
    accountManager->SwitchToOtherAccount(
        action->loginNode,
        [screen, action] {
            if (screen != nullptr) screen->HideLoadingScreen();
            action->End();
        },
        [screen, action](const std::string&) {
            if (screen != nullptr) screen->HideLoadingScreen();
            ConnectionErrorMenu::Create(FAILURE_DIALOG, MenuBase::topMenu(), std::string());
            action->End();
        });
}

void SwitchAccountConfirmMenu::OnCancelButtonClick() { KeepCurrentAccount(switchAccountGameAction); }

SwitchAccountCancelMenu* SwitchAccountCancelMenu::Create(std::shared_ptr<SwitchAccountGameAction> action) {
    if (!action) return nullptr;
    auto* menu = MenuBase::Create<SwitchAccountCancelMenu>(PREFAB_PATH, MenuBase::topMenu(), action->hidePrevMenu);
    if (menu != nullptr) menu->Show(std::move(action));
    return menu;
}

void SwitchAccountCancelMenu::Show(std::shared_ptr<SwitchAccountGameAction> action) {
    switchAccountGameAction = action;
    Bind(std::move(action));
}

// Confirming here confirms the cancellation: the player keeps the current account, with the same
// steps as the cancel button of SwitchAccountConfirmMenu.
void SwitchAccountCancelMenu::OnConfirmButtonClick() { KeepCurrentAccount(switchAccountGameAction); }

NewGameMenu* NewGameMenu::Create(std::shared_ptr<NewGameMenuGameAction> action) {
    if (!action) return nullptr;
    auto* menu = MenuBase::Create<NewGameMenu>(PREFAB_PATH, MenuBase::topMenu(), action->hidePrevMenu);
    if (menu != nullptr) menu->Show(std::move(action));
    return menu;
}

void NewGameMenu::Show(std::shared_ptr<NewGameMenuGameAction> action) {
    newGameMenuGameAction = action;
    Bind(action);
    const SocialPlatform platform = action->loginNode ? action->loginNode->socialPlatform() : SocialPlatform::Null;
    if (socialPlatformEntry != nullptr) socialPlatformEntry->SetSocialPlatform(platform, action->playerName);
    // Fetched once, before any token is set, because the lookup itself clears the token table.
    // Calling PlatformName between SetToken and Localized would lose the token.
    const std::string platformName = PlatformName(platform);
    SetToken("socialPlatform", platformName);
    SetText(title, Localized("NewGameMenuTitle"));
    // The token table is cleared by each use.
    SetToken("socialPlatform", platformName);
    SetText(label, Localized("NewGameMenuLabel1"));
}

// Clearing the offer first makes a repeated click harmless. The manager is copied to a local
// before Close, since closing may destroy this menu.
void NewGameMenu::OnStartNewGame() {
    if (!newGameMenuGameAction) return;
    newGameMenuGameAction.reset();
    IAccountManager* accounts = accountManager;
    Close();
    if (accounts != nullptr) accounts->CreateNewUser();
    EndAction();
}

void NewGameMenu::OnCancel() {
    std::shared_ptr<NewGameMenuGameAction> action = newGameMenuGameAction;
    if (!action) return;
    newGameMenuGameAction.reset();
    IAccountManager* accounts = accountManager;
    Close();
    const SocialPlatform platform = action->loginNode ? action->loginNode->socialPlatform() : SocialPlatform::Null;
    // The loop runs over a copy of the manager list, so a Logout that changes the list cannot
    // invalidate it. Only the platform that raised the offer is logged out, and only if it allows
    // that; other logins stay.
    if (accounts != nullptr)
        for (ISocialPlatformManager* manager : std::vector<ISocialPlatformManager*>(accounts->socialPlatforms()))
            if (manager->name() == platform && manager->canLogout()) manager->Logout();
    EndAction();
}

// ---- deletion ----

void DeleteAccountConfirmation::Start() {
    // Both deletion menus get their toggle wiring here, which is why their template passes no
    // handler to AddToggle. Adding one there as well would run OnToggleWarningRead twice per
    // change.
    if (warningToggle != nullptr)
        toggleChanged_ = warningToggle->onValueChanged.Subscribe([this](bool on) { OnToggleWarningRead(on); });
}

void DeleteAccountConfirmation::OnToggleWarningRead(bool on) {
    if (confirmButton != nullptr) confirmButton->interactable = on;
}

void DeleteAccountConfirmation::OnCancelButtonClick() {
    if (MenuBase* menu = MenuOf(*this)) menu->OnBackClick();
}

DeleteAccountBeginMenu* DeleteAccountBeginMenu::Create(MenuBase* prevMenu) {
    // The last argument is the one the offer menus fill from hidePrevMenu; here the menu below is
    // always hidden.
    return MenuBase::Create<DeleteAccountBeginMenu>(PREFAB_PATH, prevMenu, true);
}

// Nothing is deleted at this step. It opens the second menu, with its own warning toggle, on top
// of this one, and only that menu's confirm deactivates the account.
void DeleteAccountBeginMenu::OnConfirmButtonClick() {
    SendUiAction("OpenDeleteAccountMenuConfirm");
    DeleteAccountMenu::Create(MenuOf(*this));
}

DeleteAccountMenu* DeleteAccountMenu::Create(MenuBase* prevMenu) {
    return MenuBase::Create<DeleteAccountMenu>(PREFAB_PATH, prevMenu, true);
}

void DeleteAccountMenu::OnConfirmButtonClick() {
    SendUiAction("DeleteAccount");
    // Disabled before the request goes out, so a double click asks for one deactivation only.
    if (confirmButton != nullptr) confirmButton->interactable = false;
    if (const auto& source = AccountMenuServices::Get().accountManager)
        if (IAccountManager* accounts = source()) accounts->DeactivateAccount();
}

void DeleteAccountBeginButton::Awake() {
    if (engine::Transform* parent = transform().parent()) engine::Destroy(&parent->gameObject());
}

void DeleteAccountBeginButton::OnButtonClicked() {
    SendUiAction("OpenDeleteAccountMenu");
    DeleteAccountBeginMenu::Create(MenuOf(*this));
}

// ---- templates ----

void RegisterAccountMenuTemplates() {
    // Icon templates must be registered before a platform entry is shown, because
    // SetSocialPlatform skips an icon whose address is unknown.
    RegisterIconTemplates();
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(SwitchAccountMenu::PREFAB_PATH, [](engine::GameObject& root) {
        engine::GameObject* panel = MenuPanel(root, "SwitchAccountMenuTitle");
        auto* menu = root.AddComponent<SwitchAccountMenu>();
        menu->subTitle = Label(*panel, "SubTitle", {0.0f, 120.0f}, {580.0f, 50.0f}, 22.0f);
        menu->socialPlatformEntry = AddPlatformEntry(*panel, {0.0f, 60.0f});
        menu->otherAccountEntry = AddAccountEntry(*panel, {0.0f, -40.0f});
        // The click lambda holds a raw menu pointer. That works because the button is a child of
        // the root that carries the menu, so the two share one lifetime. The same holds for the
        // other templates.
        AddButton(*panel, "YesButton", {130.0f, -160.0f}, kConfirm, "SwitchAccountMenuYes", [menu] { menu->OnYes(); });
        AddButton(*panel, "CancelButton", {-130.0f, -160.0f}, kCancel, "SwitchAccountMenuCancel",
                  [menu] { menu->OnCancel(); });
    });
    templates.Register(SwitchAccountConfirmMenu::PREFAB_PATH, [](engine::GameObject& root) {
        engine::GameObject* panel = MenuPanel(root, "SwitchAccountConfirmMenuTitle");
        auto* menu = root.AddComponent<SwitchAccountConfirmMenu>();
        menu->warningLabel = Label(*panel, "WarningLabel", {0.0f, 90.0f}, {580.0f, 90.0f}, 22.0f);
        menu->accountLabel = Label(*panel, "AccountLabel", {0.0f, 10.0f}, {580.0f, 50.0f}, 22.0f);
        menu->warningToggle = AddToggle(*panel, {-240.0f, -60.0f}, [menu](bool on) { menu->OnToggleWarningRead(on); });
        Label(*panel, "ToggleLabel", {30.0f, -60.0f}, {480.0f, 40.0f}, 20.0f, "SwitchAccountConfirmMenuToggle");
        // The button is kept in a field because OnToggleWarningRead switches it. The toggle is
        // built first, and the handler's null test covers the time before this assignment.
        menu->confirmButton = AddButton(*panel, "ConfirmButton", {130.0f, -160.0f}, kConfirm, "SwitchAccountMenuYes",
                                        [menu] { menu->OnConfirmButtonClick(); });
        AddButton(*panel, "CancelButton", {-130.0f, -160.0f}, kCancel, "SwitchAccountMenuCancel",
                  [menu] { menu->OnCancelButtonClick(); });
    });
    templates.Register(SwitchAccountCancelMenu::PREFAB_PATH, [](engine::GameObject& root) {
        engine::GameObject* panel = MenuPanel(root, "SwitchAccountCancelMenuTitle");
        auto* menu = root.AddComponent<SwitchAccountCancelMenu>();
        // This menu's Show sets no texts, so its label carries a fixed identifier instead of being
        // kept in a field.
        Label(*panel, "Label", {0.0f, 40.0f}, {580.0f, 120.0f}, 22.0f, "SwitchAccountCancelMenuLabel");
        AddButton(*panel, "ConfirmButton", {0.0f, -160.0f}, kConfirm, "SwitchAccountCancelMenuConfirm",
                  [menu] { menu->OnConfirmButtonClick(); });
    });
    templates.Register(NewGameMenu::PREFAB_PATH, [](engine::GameObject& root) {
        engine::GameObject* panel = MenuPanel(root, nullptr);
        auto* menu = root.AddComponent<NewGameMenu>();
        menu->title = Label(*panel, "Title", {0.0f, 170.0f}, {580.0f, 50.0f}, 32.0f);
        menu->label = Label(*panel, "Label", {0.0f, 90.0f}, {580.0f, 90.0f}, 22.0f);
        menu->socialPlatformEntry = AddPlatformEntry(*panel, {0.0f, -10.0f});
        AddButton(*panel, "StartNewGameButton", {130.0f, -160.0f}, kConfirm, "NewGameMenuStart",
                  [menu] { menu->OnStartNewGame(); });
        AddButton(*panel, "CancelButton", {-130.0f, -160.0f}, kCancel, "SwitchAccountMenuCancel",
                  [menu] { menu->OnCancel(); });
    });
    // A generic lambda, because the two deletion menus differ only in type, title and label.
    // Through auto* the confirm button calls the concrete menu's own OnConfirmButtonClick. The
    // builders below capture it by value, since they run after this function has returned.
    auto deletion = [](auto* menu, engine::GameObject& panel, const char* text) {
        Label(panel, "Label", {0.0f, 70.0f}, {580.0f, 120.0f}, 22.0f, text);
        menu->warningToggle = AddToggle(panel, {-240.0f, -50.0f}, nullptr);
        Label(panel, "ToggleLabel", {30.0f, -50.0f}, {480.0f, 40.0f}, 20.0f, "DeleteAccountMenuToggle");
        // Disabled until the warning is read.
        menu->confirmButton = AddButton(panel, "ConfirmButton", {130.0f, -160.0f}, kCancel, "DeleteAccountMenuConfirm",
                                        [menu] { menu->OnConfirmButtonClick(); });
        menu->confirmButton->interactable = false;
        // The colours are swapped compared with the other menus: the confirm button, which leads
        // to deletion, has the reddish kCancel, and the way out has the neutral kEntry.
        AddButton(panel, "CancelButton", {-130.0f, -160.0f}, kEntry, "SwitchAccountMenuCancel",
                  [menu] { menu->OnCancelButtonClick(); });
    };
    templates.Register(DeleteAccountBeginMenu::PREFAB_PATH, [deletion](engine::GameObject& root) {
        engine::GameObject* panel = MenuPanel(root, "DeleteAccountBeginMenuTitle");
        deletion(root.AddComponent<DeleteAccountBeginMenu>(), *panel, "DeleteAccountBeginMenuLabel");
    });
    templates.Register(DeleteAccountMenu::PREFAB_PATH, [deletion](engine::GameObject& root) {
        engine::GameObject* panel = MenuPanel(root, "DeleteAccountMenuTitle");
        deletion(root.AddComponent<DeleteAccountMenu>(), *panel, "DeleteAccountMenuLabel");
    });
}

}  // namespace brenmoor
