/*
 * Runs the lobby screen, from the guest list to the start of the match. The menu owns the lobby
 * and its guest manager from Show until OnDestroy, while the rows, countdown and connection
 * read-out only borrow from them. Guest events keep one row per guest in step and switch between
 * the leader's and the guest's panel. Starting, losing the connection and quitting each stop
 * listening before they close the menu, so later events don't reach it. The register function at
 * the end builds the templates these classes are created from.
 */
#include "menus/lobby/LobbyMenu.h"

#include <algorithm>
#include <utility>

#include "core/localization/ILocalization.h"
#include "core/utils/GameObjectUtils.h"
#include "data/items/CosmeticDescriptions.h"
#include "engine/ui/Image.h"
#include "menus/connection/ConnectionIndicators.h"
#include "ui/widgets/PlayerBadge.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LobbyDescription.h"
#include "engine/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "core/time/GameDateTime.h"
#include "core/time/TimeUtils.h"
#include "core/utils/ShareUtils.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/reflection/EnumInfo.h"
#include "data/descriptions/GameModeDescription.h"
#include "match/GameManager.h"
#include "menus/lobby/GameModeLogo.h"
#include "menus/lobby/InboxLobbyInviteEntry.h"
#include "menus/lobby/LobbyInviteConfirmMenu.h"
#include "menus/lobby/LobbyInviteMenu.h"
#include "menus/match/GameOverRewardsMenu.h"
#include "menus/match/MatchMenuServices.h"
#include "net/realtime/Lobby.h"
#include "services/analytics/AnalyticsUtils.h"
#include "services/attribution/AttributionBehaviour.h"
#include "social/GuestManager.h"
#include "social/GuestModel.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

// Both functions may be unset: then a start closes the menu without creating a game, and a lost
// connection closes it without a message.
LobbyMenuServices& LobbyMenuServices::Get() {
    static LobbyMenuServices services;
    return services;
}

namespace {
// Other players' profiles name cosmetics by id: an id of another kind or none shows nothing.
template <class T>
const T* FindById(std::int32_t id) {
    if (id == 0 || !DescriptionDatabase::HasInstance()) return nullptr;
    // The cast turns a description of another kind into null, so a flag's id sent as an avatar
    // shows no avatar.
    return dynamic_cast<const T*>(DescriptionDatabase::instance().FindDescription(id, engine::ClassOf<T>()));
}
}  // namespace

// The getters read the guest model at each call rather than keeping copies, so a changed name or
// flag is seen without setting the guest again. With no guest they give null, false or an empty
// string.
const AvatarDescription* GuestSocialEntry::avatar() const {
    return guest_ != nullptr ? FindById<AvatarDescription>(guest_->avatarId) : nullptr;
}
const FlagDescription* GuestSocialEntry::flag() const {
    return guest_ != nullptr ? FindById<FlagDescription>(guest_->flagId) : nullptr;
}
std::string GuestSocialEntry::GetUserId() const { return guest_ != nullptr ? guest_->userId : std::string(); }
std::string GuestSocialEntry::GetName() const { return guest_ != nullptr ? guest_->name : std::string(); }
bool GuestSocialEntry::GetUseFacebookAvatar() const { return guest_ != nullptr && guest_->useFacebookAvatar; }
bool GuestSocialEntry::GetUseFacebookName() const { return guest_ != nullptr && guest_->useFacebookName; }
std::string GuestSocialEntry::GetFacebookId() const { return guest_ != nullptr ? guest_->facebookId : std::string(); }

// The row keeps a pointer to the model, not a copy, so the model has to outlive the row. LobbyMenu
// sees to this by destroying the row as soon as the guest is removed.
void GuestLobbyEntry::Refresh(const GuestModel& model) {
    guest = &model;
    entry_.Set(&model);
    if (playerBadge != nullptr) {
        // Refresh runs again on every update of the guest, so the badge is emptied of the previous
        // state first.
        playerBadge->Clear();
        playerBadge->Initialize(guestName, &entry_, false);
    } else if (guestName != nullptr) {
        guestName->text = model.name;
    }
    if (flagContainer == nullptr) return;
    if (const FlagDescription* flag = entry_.flag()) {
        flag->CreateIcon(*flagContainer);
    } else {
        // A guest who dropped the flag shows none rather than the last one.
        GameObjectUtils::DestroyAllChildren(flagContainer);
    }
}

// Exactly one of the two buttons shows: with 1 guest the inactive one, from 2 guests on the one
// that starts the game.
void LobbyLeaderPanel::Refresh(int guestCount) {
    if (startButton != nullptr) startButton->SetActive(guestCount > 1);
    if (inactiveStartButton != nullptr) inactiveStartButton->SetActive(guestCount < 2);
}

// Without a badge the leader's name is written here and the waiting text is updated at once. With
// a badge the name goes through it, and the waiting text follows its name event.
void LobbyGuestPanel::ShowLeader(const GuestModel& leader) {
    leader_.Set(&leader);
    if (leaderPlayerBadge == nullptr) {
        if (createdByText != nullptr) createdByText->text = leader.name;
        OnLeaderUpdated();
        return;
    }
    // Heard while the panel shows; an inactive panel catches up when it shows.
    if (isActiveAndEnabled()) Listen();
    // Listening begins before this point, so a name the badge reports during Initialize is not
    // missed.
    leaderPlayerBadge->Clear();
    leaderPlayerBadge->Initialize(createdByText, &leader_, false);
}

void LobbyGuestPanel::Listen() {
    // Both ShowLeader and OnEnable come here; dropping the old subscription first keeps it to one.
    nameChanged_.Unsubscribe();
    if (leaderPlayerBadge != nullptr)
        nameChanged_ = leaderPlayerBadge->NameChangedEvent.Subscribe([this] { OnLeaderUpdated(); });
}

void LobbyGuestPanel::OnEnable() {
    Listen();
    // Name changes were not heard while the panel was off, so the text is rebuilt now. Before the
    // first ShowLeader there is no leader to name.
    if (leader_.guest() != nullptr) OnLeaderUpdated();
}

void LobbyGuestPanel::OnDisable() { nameChanged_.Unsubscribe(); }

void LobbyGuestPanel::OnLeaderUpdated() {
    if (waitForStartText == nullptr) return;
    ILocalization* localization = ILocalization::instance();
    if (localization == nullptr) {
        waitForStartText->text = "WaitForStart";
        return;
    }
    // The label given to the badge is preferred, as the badge may show another name than the
    // model's, such as a Facebook one. The model's name serves when there is no label.
    const std::string name = createdByText != nullptr ? createdByText->text : leader_.GetName();
    localization->SetReplacementToken("leader", name);
    waitForStartText->text = localization->GetWithReplacementTokens("WaitForStart");
}

void LobbyStartCountdown::OnEnable() {
    // The object can be switched off and on again; stopping the earlier run keeps two countdowns
    // from writing to the same text.
    StopAllCoroutines();
    StartCoroutine(Countdown());
}

// Waits frame by frame until the lobby has a start time, then updates about once a second. The
// lobby pointer is checked again after every wait, because LobbyMenu sets it to null when it is
// destroyed. The run ends at the start time, or when the time or the lobby is gone.
engine::Routine LobbyStartCountdown::Countdown() {
    if (value != nullptr) value->text.clear();
    while (lobby == nullptr || !lobby->startTime()) co_await engine::NextFrame{};
    ILocalization* localization = ILocalization::instance();
    auto text = [localization](const char* identifier) {
        return localization != nullptr ? localization->GetWithReplacementTokens(identifier) : std::string(identifier);
    };
    while (lobby != nullptr && lobby->startTime()) {
        const DateTime now = GameDateTime::instance != nullptr ? GameDateTime::instance->NowUtc() : DateTime::UtcNow();
        // Ten million ticks make a second: a gap of 125,000,000 ticks gives 12.5.
        const double remaining = static_cast<double>(lobby->startTime()->ticks - now.ticks) / 10'000'000.0;
        if (remaining <= 0.0) {
            if (value != nullptr) value->text = text("LobbyGameStarting");
            co_return;
        }
        // Further away than this the text stays empty. With showWarningFrom at 30, a start 45
        // seconds off shows nothing for about the first 15 seconds.
        if (remaining <= showWarningFrom) {
            if (localization != nullptr)
                localization->SetReplacementToken(
                    "value", TimeUtils::FormatTime(remaining, 3, true, true, TimeUnitStringFormat::OneLetterAbbreviation));
            if (value != nullptr) value->text = text("LobbyGameStartIn");
        }
        // Real time, so a changed game time scale doesn't slow the countdown. With one-second
        // steps the starting text can appear up to about a second after the start time.
        co_await engine::WaitRealSeconds{1.0f};
    }
}

// Returns null without a template, and the callback is then dropped without being run.
LobbyNotificationMenu* LobbyNotificationMenu::Create(const std::string& messageIdentifier,
                                                     std::function<void()> callback) {
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    auto* menu = MenuBase::Create<LobbyNotificationMenu>(PREFAB, MenuBase::topMenu(), false);
    if (menu != nullptr) menu->Show(messageIdentifier, std::move(callback));
    return menu;
}

void LobbyNotificationMenu::Show(const std::string& messageIdentifier, std::function<void()> callback) {
    callback_ = std::move(callback);
    ILocalization* localization = ILocalization::instance();
    if (errorText != nullptr)
        errorText->text = localization != nullptr ? localization->Get(messageIdentifier) : messageIdentifier;
}

void LobbyNotificationMenu::OnOkClick() {
    // Taken into a local because closing the menu may destroy this object, and the callback runs
    // after that. The member is emptied as well, so a second press has nothing left to run.
    std::function<void()> callback = std::move(callback_);
    callback_ = nullptr;
    if (auto* menu = gameObject().GetComponent<MenuBase>()) {
        menu->OnBackClick();
    } else {
        engine::Destroy(&gameObject());
    }
    if (callback) callback();
}

// Takes over both objects even when it fails: without a template they are shut down here, the
// guest manager before the lobby, in the same order as in OnDestroy.
LobbyMenu* LobbyMenu::Create(std::unique_ptr<Lobby> lobby, std::unique_ptr<GuestManager> guestManager) {
    if (!engine::Templates::Get().Contains(PREFAB)) {
        if (guestManager) guestManager->Destroy();
        if (lobby) lobby->Destroy();
        return nullptr;
    }
    auto* menu = MenuBase::Create<LobbyMenu>(PREFAB, MenuBase::topMenu(), true);
    if (menu != nullptr) menu->Show(std::move(lobby), std::move(guestManager));
    return menu;
}

void LobbyMenu::Show(std::unique_ptr<Lobby> lobby, std::unique_ptr<GuestManager> guestManager) {
    // A repeated Show must not leave handlers on the lobby and guest manager it is about to
    // replace.
    StopListening();
    lobby_ = std::move(lobby);
    guestManager_ = std::move(guestManager);
    // Players wait here without touching the screen: it stays on while the lobby is open.
    engine::Application::sleepTimeout(engine::Application::NeverSleep);
    // A positive value already set is kept; otherwise the limit comes from the lobby's
    // description. It is used for the player count text, not to turn guests away.
    if (maxGuests <= 0 && DescriptionDatabase::HasInstance()) {
        if (const auto* description = DescriptionDatabase::instance().FindDescription<LobbyDescription>())
            maxGuests = description->maxGuests;
    }
    // The countdown and the connection read-out get bare pointers to the lobby; OnDestroy takes
    // them back before the lobby goes.
    if (lobbyStartCountdown != nullptr) lobbyStartCountdown->lobby = lobby_.get();
    if (rttIndicator != nullptr) rttIndicator->Initialize(lobby_.get());
    if (lobby_ && gameCodeText != nullptr) gameCodeText->text = lobby_->gameCode();
    if (lobby_ && gameModeLogoContainer != nullptr) {
        if (const GameModeDescription* description = GameManager::FindGameModeDescription(lobby_->gameMode()))
            CreateGameModeLogo(*description, *gameModeLogoContainer);
        else
            CreateGameModeLogo(lobby_->gameMode(), *gameModeLogoContainer);
    }
    if (guestManager_) {
        // Subscribed before the batch request below, so user data that arrives during that call
        // already updates the rows.
        subscriptions_.push_back(guestManager_->GuestAddedEvent.Subscribe([this](GuestModel& g) { OnGuestAdded(g); }));
        subscriptions_.push_back(
            guestManager_->GuestUpdatedEvent.Subscribe([this](GuestModel& g) { OnGuestUpdated(g); }));
        subscriptions_.push_back(
            guestManager_->GuestRemovedEvent.Subscribe([this](GuestModel& g) { OnGuestRemoved(g); }));
        subscriptions_.push_back(guestManager_->LeaderChangedEvent.Subscribe(
            [this](GuestModel& leader, GuestModel* previous) { OnLeaderChanged(leader, previous); }));
    }
    if (lobby_) {
        subscriptions_.push_back(
            lobby_->StartGameEvent.Subscribe([this](const std::string& code) { OnStartGame(code); }));
        subscriptions_.push_back(lobby_->DisconnectedEvent.Subscribe([this] { OnDisconnect(); }));
    }
    if (guestManager_) guestManager_->TryRequestBatchUsers();
    // Everyone starts with the guest's panel; RefreshEntry swaps the panels once it finds that the
    // local guest leads.
    if (leaderPanel != nullptr) leaderPanel->gameObject().SetActive(false);
    if (guestPanel != nullptr) guestPanel->gameObject().SetActive(true);
    if (guestManager_) {
        // Guests who joined before the subscriptions existed take the same path as later ones. One
        // who was already added meanwhile is only refreshed.
        for (GuestModel* guest : guestManager_->guests()) OnGuestAdded(*guest);
    }
    // Needed for a lobby without guests, where the loop above has not set the count.
    UpdatePlayerCount();
}

// Reads the container's children, so the entries come in the order shown, with the leader's row
// moved to the front. Children without a guest entry are skipped.
std::vector<GuestLobbyEntry*> LobbyMenu::Entries() const {
    std::vector<GuestLobbyEntry*> entries;
    if (playersContainer == nullptr) return entries;
    for (engine::Transform* child : playersContainer->children()) {
        if (auto* entry = child->gameObject().GetComponent<GuestLobbyEntry>()) entries.push_back(entry);
    }
    return entries;
}

void LobbyMenu::OnGuestAdded(GuestModel& guest) {
    // The map allows one row per guest object: a second add for the same guest refreshes the row
    // and leaves the count unchanged.
    if (guests_.count(&guest) == 0) {
        engine::GameObject* row = engine::Templates::Get().TryInstantiate(guestLobbyEntryPrefab, playersContainer);
        // Without a row template a bare object takes its place, so the guest is still tracked and
        // counted although there is nothing to draw.
        if (row == nullptr) row = engine::GameObject::Create("GuestLobbyEntry", playersContainer);
        auto* entry = row->GetComponent<GuestLobbyEntry>();
        if (entry == nullptr) entry = row->AddComponent<GuestLobbyEntry>();
        guests_[&guest] = entry;
    }
    RefreshEntry(guest);
    UpdatePlayerCount();
}

void LobbyMenu::OnGuestUpdated(GuestModel& guest) {
    // An update for a guest without a row is ignored rather than treated as a join.
    if (guests_.count(&guest) != 0) RefreshEntry(guest);
}

void LobbyMenu::OnGuestRemoved(GuestModel& guest) {
    auto it = guests_.find(&guest);
    if (it != guests_.end()) {
        // At once, so the count and the list agree within this frame.
        engine::DestroyImmediate(&it->second->gameObject());
        guests_.erase(it);
    }
    UpdatePlayerCount();
}

// Brings everything that depends on one guest up to date. Any leader's row moves to the top and
// names the leader in the guest panel; only the local guest's state decides which panel and which
// leader-only widgets show.
void LobbyMenu::RefreshEntry(GuestModel& guest) {
    auto it = guests_.find(&guest);
    if (it == guests_.end()) return;
    GuestLobbyEntry* entry = it->second;
    entry->Refresh(guest);
    if (guest.isLeader) {
        entry->transform().SetAsFirstSibling();
        if (guestPanel != nullptr) guestPanel->ShowLeader(guest);
    }
    // Compares addresses, not user ids: the local guest must be the same object the events pass.
    const bool isLocal = guestManager_ && &guestManager_->localGuest() == &guest;
    if (isLocal) {
        // When the local player is promoted, isLeader turns true: the waiting panel goes off,
        // while the start panel and the friend invite button come on.
        if (guestPanel != nullptr) guestPanel->gameObject().SetActive(!guest.isLeader);
        if (leaderPanel != nullptr) leaderPanel->gameObject().SetActive(guest.isLeader);
        for (engine::GameObject* element : leaderOnlyElements) element->SetActive(guest.isLeader);
    }
}

void LobbyMenu::UpdatePlayerCount() {
    const int count = static_cast<int>(guests_.size());
    // Three guests with a limit of eight read "3/8".
    if (playersCountText != nullptr) playersCountText->text = std::to_string(count) + "/" + std::to_string(maxGuests);
    if (leaderPanel != nullptr) leaderPanel->Refresh(count);
}

void LobbyMenu::OnLeaderChanged(GuestModel& leader, GuestModel* previous) {
    const bool isLocal = guestManager_ && &guestManager_->localGuest() == &leader;
    // Without a previous leader this is the first one becoming known, for instance in the player's
    // own new lobby, so no promotion is announced.
    if (previous != nullptr && isLocal) {
        LobbyNotificationMenu::Create(PromotedToLeader, nullptr);
    }
    // RefreshEntry goes by the isLeader flag of each model, so both flags must be up to date when
    // the event arrives.
    RefreshEntry(leader);
    // The one who led before shows as a plain guest again.
    if (previous != nullptr && previous != &leader) RefreshEntry(*previous);
}

void LobbyMenu::OnBackClick() {
    if (!engine::Templates::Get().Contains(QuitGameConfirmMenu::PREFAB_NAME)) {
        Quit();  // no question to ask: leave at once rather than not at all
        return;
    }
    // The question may still be answered after this menu has gone; the weak reference then makes
    // the answer do nothing. The question itself is remembered so that OnStartGame can close it.
    engine::WeakRef<LobbyMenu> self(this);
    quitConfirm_ = QuitGameConfirmMenu::Create(
        [self] {
            if (LobbyMenu* menu = self.Get()) menu->Quit();
        },
        nullptr, std::string("LobbyQuitConfirmMenuTitle"), false);
}

void LobbyMenu::InviteViaShare() {
    if (!lobby_) return;
    ILocalization* localization = ILocalization::instance();
    const MatchMenuServices& services = MatchMenuServices::Get();
    BrenmoorLocalUser* user = services.localUser ? services.localUser() : nullptr;
    const std::string modeName(engine::EnumName(lobby_->gameMode()));
    std::string title = "LobbyShareTitle";
    std::string subject = "LobbyMenuShareSubject";
    std::string body = "LobbyMenuShareBody";
    // Without localization the identifiers themselves are shared as text.
    if (localization != nullptr) {
        const std::string mode = localization->Get(modeName);
        localization->SetReplacementToken("gameMode", mode);
        localization->SetReplacementToken("gameCode", lobby_->gameCode());
        title = localization->GetWithReplacementTokens(title);
        subject = localization->Get(subject);
        // The body gets its full set of tokens again, so it doesn't depend on those set for the
        // title outlasting that lookup. The subject is fetched without replacement.
        localization->SetReplacementToken("gameMode", mode);
        localization->SetReplacementToken("gameCode", lobby_->gameCode());
        localization->SetReplacementToken("name", user != nullptr ? user->GetName() : std::string());
        body = localization->GetWithReplacementTokens(body);
    }
    // Marked before the composer opens, since sharing can send the application to the background;
    // OnApplicationPause clears the mark on return.
    lobby_->isSharing(true);
    ShareUtils::OpenShareComposer(title, subject, body);
}

void LobbyMenu::OnApplicationPause(bool paused) {
    if (!paused && lobby_) lobby_->isSharing(false);
}

// The friend list only borrows these two pointers; this menu goes on owning the objects.
void LobbyMenu::InviteFriends() { LobbyInviteMenu::Create(guestManager_.get(), lobby_.get()); }

// Only tells the lobby that it may start. The change to the match comes later, for the leader as
// for the guests, through StartGameEvent and OnStartGame.
void LobbyMenu::ReadyLobby() {
    if (!lobby_) return;
    lobby_->ReadyLobby();
    if (AttributionBehaviour* attribution = AttributionBehaviour::instance()) attribution->OnStartPartyGame();
    NamedAnalyticsEvent event{"lobbyStartGame", {}};
    event.Add("lobbyCode", lobby_->gameCode());
    event.Add("matchType", std::string(engine::EnumName(lobby_->gameMode())));
    event.Add("usersInLobby", static_cast<int32_t>(guestManager_ ? guestManager_->guests().size() : 0));
    AnalyticsUtils::SendEvent(std::move(event));
}

void LobbyMenu::OnStartGame(const std::string& gameCode) {
    StopListening();
    // A quit question may still lie open over this menu. It is closed first, so it neither stays
    // behind over the match nor gets answered there.
    if (engine::Component* confirm = quitConfirm_.Get()) {
        if (auto* confirmMenu = confirm->gameObject().GetComponent<MenuBase>()) {
            confirmMenu->OnBackClick(false);
        } else {
            engine::Destroy(&confirm->gameObject());
        }
    }
    const std::string code = gameCode;  // the event's text belongs to the lobby
    // This may destroy the menu and its lobby, so what follows uses only the copied code and the
    // shared services.
    Close();
    if (LobbyMenuServices::Get().createGame) LobbyMenuServices::Get().createGame(code);
}

void LobbyMenu::OnDisconnect() {
    StopListening();
    engine::WeakRef<LobbyMenu> self(this);
    // With an error dialog the menu stays behind it until the dialog runs this callback; by then
    // the menu may be gone, hence the weak reference.
    auto close = [self] {
        if (LobbyMenu* menu = self.Get()) menu->Close();
    };
    if (LobbyMenuServices::Get().showServerError) {
        LobbyMenuServices::Get().showServerError(LostConnection, close);
    } else {
        close();
    }
}

void LobbyMenu::Quit() {
    // Before Disconnect, so that leaving on purpose doesn't come back as DisconnectedEvent and
    // show the lost-connection message.
    StopListening();
    if (lobby_) lobby_->Disconnect();
    Close();
}

void LobbyMenu::Close() {
    // Several routes can end here, such as a quit answer and a lost connection one after the
    // other; only the first one closes the menu.
    if (closing_) return;
    closing_ = true;
    if (auto* menu = gameObject().GetComponent<MenuBase>()) {
        // This is MenuBase's own back step, not LobbyMenu::OnBackClick, which would ask the quit
        // question again.
        menu->OnBackClick(false);
    } else {
        engine::Destroy(&gameObject());
    }
}

void LobbyMenu::StopListening() {
    for (auto& subscription : subscriptions_) subscription.Unsubscribe();
    subscriptions_.clear();
}

// The order matters: the borrowers let go of the lobby first, then the map of guest pointers is
// emptied, then the guest manager is shut down, and the lobby last. The screen may also go to
// sleep again from here on.
void LobbyMenu::OnDestroy() {
    engine::Application::sleepTimeout(engine::Application::SystemSetting);
    StopListening();
    if (lobbyStartCountdown != nullptr) lobbyStartCountdown->lobby = nullptr;
    // The lobby goes with this menu: the read-out must not read it after.
    if (rttIndicator != nullptr) rttIndicator->Initialize(nullptr);
    guests_.clear();
    if (guestManager_) guestManager_->Destroy();
    if (lobby_) lobby_->Destroy();
    guestManager_.reset();
    lobby_.reset();
}

// Its own namespace: the library compiles in batches.
namespace lobby_look {
constexpr float kListWidth = 520.0f;
constexpr float kRowHeight = 52.0f;
}  // namespace lobby_look

// Registers the invite list, the invitation question and the inbox entry along with the lobby's
// own templates, so one call covers them. It has to come before the first Create, which gives null
// without its template.
void RegisterLobbyMenus() {
    RegisterLobbyInviteMenu();
    RegisterLobbyInviteConfirmMenu();
    RegisterInboxLobbyInviteEntry();
    engine::Templates::Get().Register(LobbyNotificationMenu::PREFAB, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        dialog_look::Card(root);
        auto* menu = root.AddComponent<LobbyNotificationMenu>();
        dialog_look::Title(root, "TitleText", "LobbyNotificationMenuTitle");
        // Left empty here; Show fills in the message.
        menu->errorText = dialog_look::Message(root, "ErrorText", "");
        dialog_look::ButtonRow({dialog_look::Button(root, "OkButton", "OkButton", [menu] { menu->OnOkClick(); })});
    });
    engine::Templates::Get().Register(GuestLobbyEntry::PREFAB, [](engine::GameObject& root) {
        // A row of the guests' list: the avatar, the flag and the name.
        engine::RectOf(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {lobby_look::kListWidth, lobby_look::kRowHeight});
        root.AddComponent<engine::LayoutElement>()->preferredHeight = lobby_look::kRowHeight;
        dialog_look::Fill(root, dialog_look::kPanelColor)->raycastTarget = false;
        auto* entry = root.AddComponent<GuestLobbyEntry>();
        engine::GameObject* flag = dialog_look::Child(root, "Flag");
        dialog_look::Place(flag, {-lobby_look::kListWidth / 2.0f + 90.0f, 0.0f}, {36.0f, 24.0f});
        entry->flagContainer = &flag->transform();
        // 520 - 160 = 360 wide around x = 40, so the name spans -140 to 220 and starts just right
        // of the flag, which ends at -152.
        entry->guestName = dialog_look::Label(root, "Name", "", {40.0f, 0.0f}, {lobby_look::kListWidth - 160.0f, 40.0f},
                                              22.0f, dialog_look::kTitleColor);
        entry->guestName->alignment = engine::TextAnchor::MiddleLeft;
        entry->playerBadge = root.AddComponent<PlayerBadge>();
        engine::GameObject* avatar = dialog_look::Child(root, "Avatar");
        dialog_look::Place(avatar, {-lobby_look::kListWidth / 2.0f + 30.0f, 0.0f}, {40.0f, 40.0f});
        entry->playerBadge->avatarImage = dialog_look::Fill(*avatar, dialog_look::kTextColor);
        entry->playerBadge->avatarImage->raycastTarget = false;
    });
    engine::Templates::Get().Register(LobbyMenu::PREFAB, [](engine::GameObject& root) {
        using namespace dialog_look;
        root.AddComponent<MenuBase>();
        ScaledCanvas(root);
        constexpr glm::vec2 kCard{1120.0f, 640.0f};
        Card(root, kCard);
        auto* menu = root.AddComponent<LobbyMenu>();
        Title(root, "TitleText", "LobbyMenuTitle", kCard);
        // Bound to the lobby menu's own handler rather than to MenuBase, so the quit question
        // comes before leaving.
        Button(root, "BackButton", "BackButton", [menu] { menu->OnBackClick(); }, false, {-440.0f, 270.0f},
               {180.0f, 56.0f});
        menu->gameModeLogoContainer = &Place(Child(root, "GameModeLogo"), {-300.0f, 214.0f}, {240.0f, 40.0f})->transform();

        // The left column: the code to share and how many have joined.
        Label(root, "GameCodeLabel", "LobbyMenuGameCode", {-330.0f, 170.0f}, {360.0f, 36.0f}, 22.0f);
        menu->gameCodeText = Label(root, "GameCodeText", "", {-330.0f, 115.0f}, {360.0f, 64.0f}, 48.0f, kPrimaryColor);
        Label(root, "PlayersCountLabel", "LobbyMenuPlayers", {-330.0f, 40.0f}, {360.0f, 36.0f}, 22.0f);
        menu->playersCountText = Label(root, "PlayersCountText", "", {-330.0f, 0.0f}, {360.0f, 44.0f}, 32.0f, kTitleColor);
        // Not among the leader-only widgets: any guest can share the code, while the friend list
        // button below is for the leader.
        Button(root, "ShareButton", "LobbyMenuShareButton", [menu] { menu->InviteViaShare(); }, false,
               {-330.0f, -80.0f});

        // The right column: the guests, one row each.
        engine::GameObject* players = Place(Child(root, "Players"), {230.0f, 40.0f},
                                            {lobby_look::kListWidth, 380.0f});
        // Six rows take 6 * 52 + 5 * 6 = 342 of the 380 units of height; a seventh brings it to
        // 400, past the container's edge.
        auto* rows = players->AddComponent<engine::VerticalLayoutGroup>();
        rows->spacing = 6.0f;
        rows->childForceExpandHeight = false;
        rows->childAlignment = engine::TextAnchor::UpperCenter;
        menu->playersContainer = &players->transform();

        // The bottom row: the leader starts, a guest waits.
        auto* leader = Place(Child(root, "LeaderPanel"), {0.0f, -250.0f}, {kCard.x, 90.0f});
        menu->leaderPanel = leader->AddComponent<LobbyLeaderPanel>();
        menu->leaderPanel->startButton =
            Button(*leader, "StartButton", "LobbyMenuStartButton", [menu] { menu->ReadyLobby(); }, true,
                   {230.0f, 0.0f});
        // Lies exactly where the start button does, with the same label but no handler and no
        // interaction. LobbyLeaderPanel::Refresh shows one or the other.
        menu->leaderPanel->inactiveStartButton =
            Button(*leader, "InactiveStartButton", "LobbyMenuStartButton", nullptr, false, {230.0f, 0.0f});
        menu->leaderPanel->inactiveStartButton->GetComponent<engine::Button>()->interactable = false;
        auto* guest = Place(Child(root, "GuestPanel"), {0.0f, -250.0f}, {kCard.x, 90.0f});
        menu->guestPanel = guest->AddComponent<LobbyGuestPanel>();
        // Also the source of the name in the waiting text: the badge is given this label, and
        // OnLeaderUpdated reads it back.
        menu->guestPanel->createdByText = Label(*guest, "CreatedBy", "", {-330.0f, 20.0f}, {360.0f, 32.0f}, 20.0f);
        menu->guestPanel->leaderPlayerBadge = guest->AddComponent<PlayerBadge>();
        menu->guestPanel->waitForStartText =
            Label(*guest, "WaitForStart", "", {230.0f, 0.0f}, {480.0f, 40.0f}, 24.0f, kTitleColor);
        // Starts in the list that RefreshEntry switches, so it follows the local guest's
        // leadership along with the panels.
        menu->leaderOnlyElements.push_back(Button(root, "InviteFriends", "LobbyMenuInviteFriendsButton",
                                                  [menu] { menu->InviteFriends(); }, false, {-330.0f, -170.0f}));
        // Fits the gap between the guest list, which ends at y = -150, and the bottom panels,
        // which begin at -205: 36 high around -185, it spans -167 to -203.
        auto* countdown = Place(Child(root, "StartCountdown"), {230.0f, -185.0f}, {480.0f, 36.0f});
        menu->lobbyStartCountdown = countdown->AddComponent<LobbyStartCountdown>();
        engine::GameObject* value = Child(*countdown, "Value");
        engine::RectOf(*value).StretchToParent();
        menu->lobbyStartCountdown->value = Style(value->AddComponent<engine::Text>(), 24.0f, kPrimaryColor);

        // The lobby channel's round trip, in the card's top right corner.
        auto* rtt = Place(Child(root, "RttIndicator"), {470.0f, 270.0f}, {140.0f, 40.0f});
        // Has no lobby to read until LobbyMenu::Show hands it one.
        menu->rttIndicator = rtt->AddComponent<RTTIndicator>();
        engine::GameObject* light = Place(Child(*rtt, "Light"), {-50.0f, 0.0f}, {20.0f, 20.0f});
        menu->rttIndicator->indicator = Fill(*light, kTextColor);
        menu->rttIndicator->indicator->raycastTarget = false;
        engine::GameObject* rttValue = Place(Child(*rtt, "Value"), {20.0f, 0.0f}, {100.0f, 40.0f});
        menu->rttIndicator->value = Style(rttValue->AddComponent<engine::Text>(), 20.0f);
    });
}

}  // namespace brenmoor
