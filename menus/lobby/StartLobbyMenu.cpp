/*
 * Takes a player from a game code to an open lobby menu, by a typed code, an invite or a newly
 * created lobby. The shared base asks the matchmaker for a token, has the power-up equipped,
 * connects the lobby and waits for its first update, then hands the lobby and its guest manager to
 * the lobby menu and closes itself. The joining menus ask for the power-up after the token has
 * arrived, while the creating menu is opened with one already picked. Requests can answer at once
 * or after the menu is gone, so their callbacks check a shared alive flag before touching it.
 * Failures lead to the error dialog, or straight to its closing action when there is no dialog.
 */
#include "menus/lobby/StartLobbyMenu.h"

#include <cctype>
#include <type_traits>
#include <utility>

#include "backend/nodes/ServerResultNode.h"
#include "backend/requests/WebServiceRequest.h"
#include "backend/services/IMatchmakerService.h"
#include "core/app/IMainController.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/ProfanityFilterDescription.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/input/Clipboard.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/lobby/GameModeLogo.h"
#include "menus/lobby/LobbyMenu.h"
#include "menus/lobby/PlayWithFriendsMenu.h"
#include "match/GameManager.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "services/analytics/AnalyticsUtils.h"
#include "social/GuestManager.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

// One instance for the whole program. Its entries may be unset, and the code below has a fallback
// for each one it uses.
StartLobbyServices& StartLobbyServices::Get() {
    static StartLobbyServices services;
    return services;
}

// Takes the lobby and its guest manager as a pair. Without a factory both stay null, which
// surfaces later as a failed connection in TryConnectToLobby. The lobby description is copied, so
// the menu's own defaults remain when the database has none.
void StartLobbyMenu::Awake() {
    StartLobbyServices& services = StartLobbyServices::Get();
    if (services.makeLobby) {
        auto made = services.makeLobby();
        lobby_ = std::move(made.first);
        guestManager_ = std::move(made.second);
    }
    if (DescriptionDatabase::HasInstance()) {
        if (const auto* description = DescriptionDatabase::instance().FindDescription<LobbyDescription>())
            lobbyDescription = *description;
    }
}

// Subscribes anew on each enabling, as the counterpart of OnDisable, and unlocks controls that an
// interrupted attempt may have left locked.
void StartLobbyMenu::OnEnable() {
    ToggleInteractables(true);
    if (lobby_) {
        connectionFailed_ = lobby_->ConnectionFailedEvent.Subscribe(
            [this](auto /*status*/, const std::string& message) { OnConnectionFailed(message); });
    }
}

void StartLobbyMenu::OnDisable() {
    connectionFailed_.Unsubscribe();
    // A disabled menu no longer wants the token, so the request itself is cancelled, unlike the
    // equip request below, which loses just its callback.
    if (matchmakerRequest_) matchmakerRequest_->Cancel();
    matchmakerRequest_.reset();
    // The power-up was taken locally: the backend must still hear of it.
    if (equipGameItemsRequest_) equipGameItemsRequest_->RemoveCallback();
    equipGameItemsRequest_.reset();
}

// Clears the alive flag first, so a request answering from here on returns before it touches the
// menu. The guest manager is destroyed before the lobby. After a hand-over both pointers are null
// and nothing is destroyed here.
void StartLobbyMenu::OnDestroy() {
    *alive_ = false;
    updated_.Unsubscribe();
    connectionFailed_.Unsubscribe();
    // A lobby still held here was never handed to a lobby menu.
    if (guestManager_) guestManager_->Destroy();
    if (lobby_) lobby_->Destroy();
    guestManager_.reset();
    lobby_.reset();
}

// Cuts the text to the allowed number of characters, counted in UTF-8 characters and not bytes.
// With a limit of 3, "aéb1" becomes "aéb": three characters in four bytes. A limit of zero or less
// means no limit.
std::string FilterGameCode(std::string_view typed, const LobbyDescription& description) {
    // The code input's character limit; the text itself is taken as typed.
    if (description.gameCodeMaxLength <= 0) return std::string(typed);
    const auto limit = static_cast<std::size_t>(description.gameCodeMaxLength);
    std::size_t characters = 0;
    std::size_t end = 0;
    while (end < typed.size()) {
        // Never cut inside a character.
        std::size_t next = end + 1;
        while (next < typed.size() && (static_cast<unsigned char>(typed[next]) & 0xC0) == 0x80) ++next;
        // Tested before the character is counted, so exactly `limit` characters are kept and `end`
        // still marks the end of the last one that fits.
        if (characters == limit) break;
        ++characters;
        end = next;
    }
    return std::string(typed.substr(0, end));
}

std::string StartLobbyMenu::FilterCode(std::string_view typed) const { return FilterGameCode(typed, lobbyDescription); }

// Tries the service's own selection first, then the menu template. With neither, `chosen` runs
// with null before this returns, and the null result tells the caller there is no menu to watch.
engine::Component* StartLobbyMenu::OpenPowerUpSelection(const std::string& prefab, GameMode mode, bool hideThis,
                                                        std::function<void(const PowerUpDescription*)> chosen) {
    if (auto& select = StartLobbyServices::Get().selectPowerUp) return select(mode, std::move(chosen));
    MenuBase* self = gameObject().GetComponent<MenuBase>();
    auto* menu = engine::Templates::Get().Contains(prefab) ? MenuBase::Create<PowerupSelectionMenu>(prefab, self, hideThis)
                                                           : nullptr;
    if (menu == nullptr) {
        chosen(nullptr);  // no choice to offer: go on without a power-up
        return nullptr;
    }
    // The callback is moved into the menu last, because the branch above still needs it when no
    // menu could be made.
    menu->Show(GameManager::FindGameModeDescription(mode), std::move(chosen));
    return menu;
}

void StartLobbyMenu::ShowLoading(bool show) {
    if (ILoadingScreen* screen = StartLobbyServices::Get().loadingScreen) {
        if (show) {
            screen->ShowLoadingScreen();
        } else {
            screen->HideLoadingScreen();
        }
    }
}

// Keeps one token request at a time: an earlier one is cancelled first. The answer may arrive
// inside GetToken itself, and handling it may destroy this menu, so the locals kept here must be
// enough to decide what to do afterwards.
void StartLobbyMenu::TryGetToken() {
    if (matchmakerRequest_) matchmakerRequest_->Cancel();
    matchmakerRequest_.reset();
    // A strong hold on the flag, so it can still be read after the call even if the menu was
    // destroyed during it.
    std::shared_ptr<bool> self = alive_;  // the callback may destroy this menu
    std::weak_ptr<bool> alive = alive_;
    auto answered = std::make_shared<bool>(false);
    auto request = GetToken([this, alive, answered](LobbyTokenResponse* response) {
        auto living = alive.lock();
        // No member may be touched before this check, since the menu may already be destroyed.
        if (!living || !*living) return;
        *answered = true;
        // Dropped before the answer is handled, because the handling may start another request or
        // destroy the menu.
        matchmakerRequest_.reset();
        OnMatchmakerResponse(response);
    });
    // A service that answered at once leaves nothing pending.
    if (!*answered && *self) matchmakerRequest_ = std::move(request);
}

// Success needs a response with a token and an empty error; a token that comes with an error is
// still a failure. A null response, as given when there is no matchmaker, ends in the no-token
// message.
void StartLobbyMenu::OnMatchmakerResponse(LobbyTokenResponse* response) {
    const std::string error = response != nullptr ? response->error.value_or(std::string()) : std::string();
    const std::string token = response != nullptr ? response->token.value_or(std::string()) : std::string();
    if (response == nullptr || !error.empty() || token.empty()) {
        StartLobbyServices& services = StartLobbyServices::Get();
        // The dialog may outlive this menu, so its closing action holds a weak reference and does
        // nothing once the menu is gone.
        auto closed = [self = engine::WeakRef<StartLobbyMenu>(this)] {
            if (StartLobbyMenu* menu = self.Get()) menu->OnServerErrorMenuClosed();
        };
        // A version mismatch gets its own message and, when dismissed, runs
        // OnServerErrorMenuClosed, which a derived menu can override. Other errors go through
        // OnConnectionFailed, which closes the menu.
        if (error == VersionAhead || error == VersionBehind) {
            const bool ahead = error == VersionAhead;
            if (services.showServerError) {
                services.showServerError(ahead ? VersionAheadTemplate : "",
                                         ahead ? VersionAheadMessage : VersionBehindMessage, closed);
            } else {
                // With no dialog to dismiss, go on as if it had just been dismissed.
                closed();
            }
            return;
        }
        OnConnectionFailed(error.empty() ? std::string(NoTokenMessage) : error);
        return;
    }
    // What follows a good token is up to the derived menu; joining, for instance, still has to ask
    // for a power-up.
    OnGetToken(ToLobbyTokenResult(*response));
}

// Equips the chosen power-up and connects once that is answered. The response is stored first
// because connecting needs it later, when the caller's copy may be gone.
void StartLobbyMenu::TryJoinLobby(const LobbyTokenResult& response) {
    response_ = response;
    StartLobbyServices& services = StartLobbyServices::Get();
    if (!services.equip) {
        TryConnectToLobby();
        return;
    }
    std::shared_ptr<bool> self = alive_;
    std::weak_ptr<bool> alive = alive_;
    auto done = std::make_shared<bool>(false);
    // The same guard as in TryGetToken. The equip callback carries no result, so the connection is
    // attempted whatever came of equipping.
    auto request = services.equip(response.gameMode, selectedPowerUpDescription, [this, alive, done] {
        auto living = alive.lock();
        if (!living || !*living) return;
        *done = true;
        equipGameItemsRequest_.reset();
        TryConnectToLobby();
    });
    // Kept only while still pending. An answer given at once may already have connected, or failed
    // and destroyed the menu, and then no member may be written.
    if (!*done && *self) equipGameItemsRequest_ = std::move(request);
}

void StartLobbyMenu::TryConnectToLobby() {
    if (!lobby_) {
        OnConnectionFailed(NoTokenMessage);
        return;
    }
    // Runs as this component's coroutine, so StopAllCoroutines on a failure ends the attempt.
    StartCoroutine(lobby_->Connect(code, isCreate(), response_, [this] { OnConnected(); }));
}

// Being connected is not enough to open the lobby menu: the lobby must also have had its first
// update. That may have come already, in which case no event is waited for.
void StartLobbyMenu::OnConnected() {
    if (!lobby_) return;
    if (lobby_->isUpdated()) {
        CreateLobbyMenu();
        return;
    }
    updated_ = lobby_->UpdatedEvent.Subscribe([this](GameMode, const std::string&, DateTime) {
        // The first update is enough. Staying subscribed would run the hand-over again on the next
        // one, with the lobby already moved away.
        updated_.Unsubscribe();
        CreateLobbyMenu();
    });
}

void StartLobbyMenu::CreateLobbyMenu() {
    ShowLoading(false);
    // From here on a lost connection is the lobby menu's concern, and must not bring up this
    // menu's failure dialog.
    connectionFailed_.Unsubscribe();
    // Moved into locals before the menu closes, because OnDestroy destroys whatever lobby and
    // guest manager the members still hold.
    std::unique_ptr<Lobby> lobby = std::move(lobby_);
    std::unique_ptr<GuestManager> guestManager = std::move(guestManager_);
    // Sent while this menu still exists: closing it may destroy it at once.
    SendAnalytics();
    if (auto* menu = gameObject().GetComponent<MenuBase>()) {
        // Goes back `steps` menus: one for joining, two for creating, which also removes the mode
        // choice.
        menu->OnBackClick(steps, false);
    } else {
        engine::Destroy(&gameObject());
    }
    // Opened after the close, since it attaches to whichever menu is then on top. Uses just the
    // locals, as this menu may be gone.
    LobbyMenu::Create(std::move(lobby), std::move(guestManager));
}

// The common end of a failed attempt, reached from a refused token, a missing lobby or the lobby's
// own failure event. The running connection is stopped and the loading screen taken down before
// the dialog shows; dismissing it closes the menu.
void StartLobbyMenu::OnConnectionFailed(const std::string& message) {
    destroyLobby = true;
    ToggleInteractables(true);
    StopAllCoroutines();
    ShowLoading(false);
    auto closed = [self = engine::WeakRef<StartLobbyMenu>(this)] {
        if (StartLobbyMenu* menu = self.Get()) menu->CloseSelf();
    };
    if (StartLobbyServices::Get().showServerError) {
        StartLobbyServices::Get().showServerError("", message, closed);
    } else {
        closed();
    }
}

// Clears up like OnConnectionFailed but leaves the menu open, so a player with a code field can
// try again.
void StartLobbyMenu::OnServerErrorMenuClosed() {
    destroyLobby = true;
    ToggleInteractables(true);
    StopAllCoroutines();
    ShowLoading(false);
}

// Goes back through the menu stack when the object is a menu, and otherwise destroys the object
// directly.
void StartLobbyMenu::CloseSelf() {
    if (auto* menu = gameObject().GetComponent<MenuBase>()) {
        menu->OnBackClick();
    } else {
        engine::Destroy(&gameObject());
    }
}

namespace {

void SendJoinLobby(const std::string& code) {
    NamedAnalyticsEvent event{"joinLobby", {}};
    event.Add("lobbyCode", code);
    AnalyticsUtils::SendEvent(std::move(event));
}

}  // namespace

// ---------------------------------------------------------------- joining by code

void ManualJoinLobbyMenu::SendAnalytics() { SendJoinLobby(code); }

ManualJoinLobbyMenu* ManualJoinLobbyMenu::Create(MenuBase* holder) {
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    return MenuBase::Create<ManualJoinLobbyMenu>(PREFAB, holder, true);
}

// Checks the length alone, both bounds included. The profanity filter applies to creating a code,
// not to joining with one.
bool ManualJoinLobbyMenu::IsValueValid(std::string_view value) const {
    const std::int64_t length = LobbyDescription::CodeLength(value);
    return length >= lobbyDescription.gameCodeMinLength && length <= lobbyDescription.gameCodeMaxLength;
}

void ManualJoinLobbyMenu::ShowControls() {
    if (gameCodeField != nullptr) gameCodeField->interactable = interactable;
    if (joinLobbyButton != nullptr) joinLobbyButton->interactable = interactable;
}

// An unfit code is ignored without a message. The code is fixed at this moment, so later edits to
// the field do not change what is requested or reported.
void ManualJoinLobbyMenu::TryJoinLobby() {
    if (!IsValueValid(gameCodeInput)) return;
    code = gameCodeInput;
    ToggleInteractables(false);
    ShowLoading(true);
    TryGetToken();
}

void ManualJoinLobbyMenu::PasteCode() {
    const std::string pasted = engine::Clipboard::GetText();
    // Through the field, as typing does: it keeps its character limit and tells the menu.
    if (gameCodeField != nullptr) {
        gameCodeField->SetText(pasted);
        // Takes the field's text and not the pasted one, because the field may have shortened it.
        SetInput(gameCodeField->text());
    } else {
        SetInput(pasted);
    }
}

std::shared_ptr<IRequest> ManualJoinLobbyMenu::GetToken(std::function<void(LobbyTokenResponse*)> callback) {
    IMatchmakerService* matchmaker = StartLobbyServices::Get().matchmaker;
    if (matchmaker == nullptr) {
        // Answers as a failed request would, so the missing service ends in the usual no-token
        // error. TryGetToken copes with an answer that comes before this returns.
        callback(nullptr);
        return nullptr;
    }
    return matchmaker->JoinLobby(code, std::move(callback));
}

// Unlocks the controls and lifts the loading screen while the player picks a power-up; the choice
// locks and covers them again for the connection.
void ManualJoinLobbyMenu::OnGetToken(const LobbyTokenResult& response) {
    ToggleInteractables(true);
    ShowLoading(false);
    // The response is copied into the callback, because the reference passed in does not last
    // until the player has chosen.
    auto chosen = [self = engine::WeakRef<ManualJoinLobbyMenu>(this), response](const PowerUpDescription* powerUp) {
        ManualJoinLobbyMenu* menu = self.Get();
        if (menu == nullptr) return;
        menu->selectedPowerUpDescription = powerUp;
        menu->ToggleInteractables(false);
        menu->ShowLoading(true);
        // Needs the base's name spelled out: this class's own TryJoinLobby, which takes no
        // argument, hides the one that takes a response.
        menu->StartLobbyMenu::TryJoinLobby(response);
    };
    (void)OpenPowerUpSelection(powerupSelectionMenuPrefab, response.gameMode, false, std::move(chosen));
}

// ---------------------------------------------------------------- joining by invite

AutoJoinLobbyMenu* AutoJoinLobbyMenu::Create(const std::string& code) {
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    auto* menu = MenuBase::Create<AutoJoinLobbyMenu>(PREFAB, MenuBase::topMenu(), true);
    if (menu != nullptr) menu->Show(code);
    return menu;
}

// Asks for the token straight away. The invite's code is neither cut nor checked here; the
// matchmaker decides on it.
void AutoJoinLobbyMenu::Show(const std::string& gameCode) {
    code = gameCode;
    TryGetToken();
}

std::shared_ptr<IRequest> AutoJoinLobbyMenu::GetToken(std::function<void(LobbyTokenResponse*)> callback) {
    IMatchmakerService* matchmaker = StartLobbyServices::Get().matchmaker;
    if (matchmaker == nullptr) {
        callback(nullptr);
        return nullptr;
    }
    return matchmaker->JoinLobby(code, std::move(callback));
}

void AutoJoinLobbyMenu::OnGetToken(const LobbyTokenResult& response) {
    auto chosen = [self = engine::WeakRef<AutoJoinLobbyMenu>(this), response](const PowerUpDescription* powerUp) {
        AutoJoinLobbyMenu* menu = self.Get();
        if (menu == nullptr) return;
        // Ends the watch before connecting. Otherwise Update would take the disappearing power-up
        // menu for a player backing out and close this one.
        menu->watchingPowerUpMenu_ = false;
        menu->powerUpMenu_.Reset();
        menu->powerupSelectionMenu = nullptr;
        menu->selectedPowerUpDescription = powerUp;
        menu->ShowLoading(true);
        menu->TryJoinLobby(response);
    };
    // This menu is hidden during the choice. A null result means the callback has already run
    // without a power-up, so there is nothing to watch.
    if (engine::Component* opened = OpenPowerUpSelection(powerupSelectionMenuPrefab, response.gameMode, true, chosen)) {
        powerUpMenu_ = opened;
        // Null when the service opened some other kind of component; the watch relies on the weak
        // reference and not on this pointer.
        powerupSelectionMenu = dynamic_cast<PowerupSelectionMenu*>(opened);
        watchingPowerUpMenu_ = true;
    }
}

void AutoJoinLobbyMenu::Update() {
    // The power-up menu has gone without a choice, so the player backed out and this menu has no
    // further use. The flag is cleared first, so the closing happens once.
    if (watchingPowerUpMenu_ && powerUpMenu_.Get() == nullptr) {
        watchingPowerUpMenu_ = false;
        CloseSelf();
    }
}

void AutoJoinLobbyMenu::SendAnalytics() { SendJoinLobby(code); }

// There is no code field to go back to here, so the menu closes where the base would stay open.
void AutoJoinLobbyMenu::OnServerErrorMenuClosed() {
    StartLobbyMenu::OnServerErrorMenuClosed();
    CloseSelf();
}

// ---------------------------------------------------------------- creating

CreateLobbyStep2Menu* CreateLobbyStep2Menu::Create(GameMode mode, const PowerUpDescription* powerUp) {
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    auto* menu = MenuBase::Create<CreateLobbyStep2Menu>(PREFAB, MenuBase::topMenu(), true);
    if (menu != nullptr) menu->Show(mode, powerUp);
    return menu;
}

// Fills in the mode, power-up and profanity filter before drawing the first code, because both the
// draw and its validity check use the filter. The logo comes from the mode's description when one
// is found, and from the bare mode otherwise.
void CreateLobbyStep2Menu::Show(GameMode mode, const PowerUpDescription* powerUp) {
    gameMode = mode;
    selectedPowerUpDescription = powerUp;
    if (DescriptionDatabase::HasInstance())
        profanityFilter = DescriptionDatabase::instance().FindDescription<ProfanityFilterDescription>();
    if (gameModeLogoContainer != nullptr) {
        if (const GameModeDescription* description = GameManager::FindGameModeDescription(mode))
            CreateGameModeLogo(*description, *gameModeLogoContainer);
        else
            CreateGameModeLogo(mode, *gameModeLogoContainer);
    }
    RandomizeGameCode();
}

void CreateLobbyStep2Menu::RandomizeGameCode() {
    // Takes the same path as typing, so the field, the warning and the button all follow the new
    // code. That path marks the code as customized, so the flag can be cleared only afterwards.
    OnGameCodeChanged(lobbyDescription.GenerateRandomGameCode(profanityFilter));
    // A drawn code is not the player's own.
    customized = false;
}

// Stricter than joining: the lobby description judges the code together with the profanity filter.
bool CreateLobbyStep2Menu::IsValueValid(std::string_view value) const {
    return lobbyDescription.IsValidGameCode(value, profanityFilter);
}

// Keeps the cut code, mirrors it in the field and derives the controls from its validity. The
// field is written without notifying, or the write would call this method again.
void CreateLobbyStep2Menu::OnGameCodeChanged(std::string_view typed) {
    gameCodeInput = FilterCode(typed);
    // A drawn or cut code shows in the field as it is kept.
    if (gameCodeField != nullptr && gameCodeField->text() != gameCodeInput)
        gameCodeField->SetTextWithoutNotify(gameCodeInput);
    customized = true;
    const bool valid = IsValueValid(gameCodeInput);
    // The warning and the create button are opposites: one code never shows both a warning and a
    // live button.
    invalidPanelShown = !valid;
    createInteractable = valid;
    ShowControls();
}

void CreateLobbyStep2Menu::ShowControls() {
    if (createLobbyButton != nullptr) createLobbyButton->interactable = createInteractable;
    if (invalidGameCodePanel != nullptr) invalidGameCodePanel->SetActive(invalidPanelShown);
}

// The check is repeated here, so an unfit code is not sent even if this is called by something
// other than the button.
void CreateLobbyStep2Menu::TryCreateLobby() {
    if (!IsValueValid(gameCodeInput)) return;
    code = gameCodeInput;
    ToggleInteractables(false);
    ShowLoading(true);
    TryGetToken();
}

std::shared_ptr<IRequest> CreateLobbyStep2Menu::GetToken(std::function<void(LobbyTokenResponse*)> callback) {
    IMatchmakerService* matchmaker = StartLobbyServices::Get().matchmaker;
    if (matchmaker == nullptr) {
        callback(nullptr);
        return nullptr;
    }
    return matchmaker->CreateLobby(code, static_cast<std::int32_t>(gameMode), std::move(callback));
}

void CreateLobbyStep2Menu::SendAnalytics() {
    NamedAnalyticsEvent event{"createLobby", {}};
    event.Add("matchType", std::string(engine::EnumName(gameMode)));
    event.Add("lobbyCode", code);
    // True once the player has changed the code by hand, even if it began as a drawn one; false
    // for a code left as drawn.
    event.Add("customCode", AnalyticsEvent::Value(customized));
    AnalyticsUtils::SendEvent(std::move(event));
}

namespace {

// The code entry of the join and create menus; the menu cuts what is typed to a code.
engine::InputField* CodeInput(engine::GameObject& root) {
    using namespace dialog_look;
    engine::GameObject* object = Place(Child(root, "GameCodeInput"), {0.0f, 0.0f}, {420.0f, 72.0f});
    Fill(*object, kPanelColor);
    auto* input = object->AddComponent<engine::InputField>();
    input->contentType = engine::InputField::ContentType::Alphanumeric;
    // No longer than the longest code; the menu filters the rest of what is typed.
    if (DescriptionDatabase::HasInstance())
        if (const auto* lobby = DescriptionDatabase::instance().FindDescription<LobbyDescription>())
            input->characterLimit = lobby->gameCodeMaxLength;
    engine::GameObject* text = Child(*object, "Text");
    engine::RectOf(*text).StretchToParent();
    input->textComponent = Style(text->AddComponent<engine::Text>(), 40.0f, kPrimaryColor);
    engine::GameObject* placeholder = Child(*object, "Placeholder");
    engine::RectOf(*placeholder).StretchToParent();
    input->placeholder = Localized(Style(placeholder->AddComponent<engine::Text>(), 26.0f, kSecondaryColor),
                                   "StartLobbyMenuCodePlaceholder");
    return input;
}

template <typename Menu>
void RegisterStartMenu(const char* address, int steps, const char* title, const char* message) {
    // Runs later, whenever the menu is opened, and keeps the title and message as bare pointers.
    // The callers must pass strings that last, such as literals.
    engine::Templates::Get().Register(address, [steps, title, message](engine::GameObject& root) {
        using namespace dialog_look;
        auto* menuBase = root.AddComponent<MenuBase>();
        ScaledCanvas(root);
        // The create menu's card is taller: the chosen mode's logo sits under its title.
        constexpr bool kCreate = std::is_same_v<Menu, CreateLobbyStep2Menu>;
        const glm::vec2 card = kCreate ? glm::vec2(kCardSize.x, kCardSize.y + 60.0f) : kCardSize;
        Card(root, card);
        auto* menu = root.AddComponent<Menu>();
        // Read when the lobby takes over, to tell how many menus to go back.
        menu->steps = steps;
        Title(root, "TitleText", title, card);
        engine::GameObject* back =
            Button(root, "BackButton", "BackButton", [menuBase] { menuBase->OnBackClick(); }, false);
        // Must be decided at compile time: each branch uses members that the other menu types need
        // not have, so an ordinary if would not compile.
        if constexpr (std::is_same_v<Menu, ManualJoinLobbyMenu>) {
            Label(root, "MessageText", message, {0.0f, 80.0f}, {680.0f, 40.0f});
            menu->gameCodeField = CodeInput(root);
            // Moved left of the centre to make room for the paste button.
            engine::RectOf(menu->gameCodeField->gameObject()).anchoredPosition.x = -70.0f;
            // Typing reaches the menu through this event, and the menu's validity check works on
            // what it receives.
            menu->gameCodeField->onValueChanged.Add([menu](const std::string& typed) { menu->SetInput(typed); });
            Button(root, "PasteButton", "ManualJoinLobbyMenuPasteButton", [menu] { menu->PasteCode(); }, false,
                   {220.0f, 0.0f}, {180.0f, 72.0f});
            engine::GameObject* join =
                Button(root, "JoinButton", "StartLobbyMenuJoinButton", [menu] { menu->TryJoinLobby(); });
            menu->joinLobbyButton = join->GetComponent<engine::Button>();
            ButtonRow({back, join});
        } else if constexpr (std::is_same_v<Menu, CreateLobbyStep2Menu>) {
            Label(root, "MessageText", message, {0.0f, 80.0f}, {680.0f, 40.0f});
            menu->gameModeLogoContainer =
                &Place(Child(root, "GameModeLogo"), {-80.0f, 135.0f}, {300.0f, 40.0f})->transform();
            engine::InputField* input = CodeInput(root);
            engine::RectOf(input->gameObject()).anchoredPosition.x = -70.0f;
            input->onValueChanged.Add([menu](const std::string& typed) { menu->OnGameCodeChanged(typed); });
            menu->gameCodeField = input;
            Button(root, "RandomizeButton", "StartLobbyMenuRandomizeButton", [menu] { menu->RandomizeGameCode(); },
                   false, {220.0f, 0.0f}, {180.0f, 72.0f});
            // Shown while the typed code is not one the lobby takes.
            engine::GameObject* invalid = &Label(root, "InvalidGameCodePanel", "CreateLobbyStep2MenuInvalidCode",
                                                 {0.0f, -60.0f}, {680.0f, 32.0f}, 20.0f, {1.0f, 0.45f, 0.35f, 1.0f})
                                               ->gameObject();
            // The menu keeps the state in flags, so the panel and the button below take their
            // starting look from them.
            invalid->SetActive(menu->invalidPanelShown);
            menu->invalidGameCodePanel = invalid;
            engine::GameObject* create =
                Button(root, "CreateButton", "StartLobbyMenuCreateButton", [menu] { menu->TryCreateLobby(); });
            menu->createLobbyButton = create->GetComponent<engine::Button>();
            menu->createLobbyButton->interactable = menu->createInteractable;
            // Given the taller card's size, so the buttons are placed for that card and not the
            // standard one.
            ButtonRow({back, create}, card);
        } else {
            // An invite brings its own code, so this menu needs just a message and a way back.
            Message(root, "MessageText", message);
            ButtonRow({back});
        }
    });
}

}  // namespace

void RegisterStartLobbyMenus() {
    RegisterStartMenu<ManualJoinLobbyMenu>(ManualJoinLobbyMenu::PREFAB, 1, "ManualJoinLobbyMenuTitle",
                                           "ManualJoinLobbyMenuText");
    RegisterStartMenu<AutoJoinLobbyMenu>(AutoJoinLobbyMenu::PREFAB, 1, "AutoJoinLobbyMenuTitle",
                                         "AutoJoinLobbyMenuText");
    // The lobby replaces both create steps, so leaving it returns to the play-with-friends menu.
    RegisterStartMenu<CreateLobbyStep2Menu>(CreateLobbyStep2Menu::PREFAB, 2, "CreateLobbyMenuTitle",
                                            "CreateLobbyStep2MenuText");
    // Included here so that one call makes the whole friends flow available, the first create step
    // among it.
    RegisterPlayWithFriendsMenus();
}

}  // namespace brenmoor
