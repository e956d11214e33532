/*
 * Fills the lobby's friend list and builds the templates for the menu and its rows. Create opens
 * the menu, and Initialise ties it to the lobby before it starts loading friends. The overridden
 * hooks then supply the ids, the profiles, the state of each row and the sending of an invite.
 * Friend data comes through LobbyInviteServices, whose functions may be unset. The menu holds
 * plain pointers to the guest manager and the lobby and owns neither.
 */
#include "menus/lobby/LobbyInviteMenu.h"

#include <algorithm>
#include <utility>

#include "data/items/CosmeticDescriptions.h"
#include "data/nodes/SocialNode.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/realtime/Lobby.h"
#include "social/GuestManager.h"
#include "social/Presence.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

// One instance for the whole program, built on the first call with both functions empty; that is
// why the menu tests each one before calling it.
LobbyInviteServices& LobbyInviteServices::Get() {
    static LobbyInviteServices services;
    return services;
}

// A null record still sets the in-lobby label and gives the base an empty id, but leaves the
// badge, name and flag alone.
void LobbyInviteEntry::Initialise(std::shared_ptr<SocialNode> record, bool canInvite, bool inviteSent, bool inLobby) {
    // Stored first because the badge below gets only a bare pointer; the entry's shared pointer
    // keeps the record alive for it.
    social = std::move(record);
    BaseFriendInviteEntry::Initialise(social ? social->GetUserId() : std::string(), canInvite, inviteSent);
    invitedLabelShown = inLobby;
    if (invitedLabel != nullptr) invitedLabel->SetActive(inLobby);
    if (!social) return;
    if (presenceIndicator != nullptr) presenceIndicator->Initialize(social->GetUserId());
    if (playerBadge != nullptr) {
        playerBadge->Clear();
        playerBadge->Initialize(playerName, social.get(), false);
    } else if (playerName != nullptr) {
        playerName->text = social->GetName();
    }
    if (flagContainer != nullptr) {
        if (const FlagDescription* flag = social->flag()) flag->CreateIcon(*flagContainer);
    }
}

LobbyInviteMenu* LobbyInviteMenu::Create(GuestManager* guestManager, Lobby* lobby) {
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    auto* menu = MenuBase::Create<LobbyInviteMenu>(PREFAB, MenuBase::topMenu(), false);
    if (menu != nullptr) menu->Initialise(guestManager, lobby);
    return menu;
}

// Can run again with another lobby: the old subscription goes before a new one is made. With a
// null lobby the friends still load, but no disconnect can close the list.
void LobbyInviteMenu::Initialise(GuestManager* guestManager, Lobby* lobby) {
    guestManager_ = guestManager;
    lobby_ = lobby;
    disconnected_.Unsubscribe();
    if (lobby_) {
        disconnected_ = lobby_->DisconnectedEvent.Subscribe([this] {
            // Goes through MenuBase when there is one, as the close button does; a bare object
            // without it is destroyed directly.
            if (auto* menu = gameObject().GetComponent<MenuBase>()) {
                menu->OnBackClick();
            } else {
                engine::Destroy(&gameObject());
            }
        });
    }
    // Last, because InitialiseEntry reads the guest manager and the profiles may arrive during
    // this very call.
    LoadFriends();
}

std::vector<std::string> LobbyInviteMenu::FriendIds() const {
    LobbyInviteServices& services = LobbyInviteServices::Get();
    return services.friendIds ? services.friendIds() : std::vector<std::string>();
}

// False tells the caller that no request was started and the callback will not run; true means the
// callback has been handed over.
bool LobbyInviteMenu::RequestSocials(const std::vector<std::string>& ids,
                                     std::function<void(std::vector<std::shared_ptr<SocialNode>>)> callback) {
    LobbyInviteServices& services = LobbyInviteServices::Get();
    if (!services.getSocials) return false;
    services.getSocials(ids, std::move(callback));
    return true;
}

void LobbyInviteMenu::InitialiseEntry(LobbyInviteEntry& entry, std::shared_ptr<SocialNode> social) {
    // Copied before the record is moved into the entry below; the record must not be null here.
    const std::string userId = social->GetUserId();
    const bool inLobby = guestManager_ != nullptr && guestManager_->IsGuest(userId);
    const bool invited = guestManager_ != nullptr && guestManager_->IsInvited(userId);
    // Someone already in the lobby gets canInvite false and the in-lobby label. Someone invited
    // but not yet in gets canInvite true with inviteSent true. Without a guest manager both
    // lookups count as false.
    entry.Initialise(std::move(social), !inLobby, invited, inLobby);
}

void LobbyInviteMenu::OnInvite(const std::string& userId) {
    // An entry built from a null record carries an empty id, and nothing is sent for it.
    if (guestManager_ != nullptr && !userId.empty()) guestManager_->Invite(userId);
}

namespace {

constexpr glm::vec2 kInviteRowSize{680.0f, 56.0f};

}  // namespace

void RegisterLobbyInviteMenu() {
    engine::Templates::Get().Register(LobbyInviteEntry::PREFAB, [](engine::GameObject& root) {
        using namespace dialog_look;
        // A friend's row: the avatar, the flag, the name, then the invite button, the sent
        // label or the in-lobby label.
        engine::RectOf(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, kInviteRowSize);
        // Minimum and preferred height are both 56, so a crowded list has no room to squeeze the
        // row.
        auto* element = root.AddComponent<engine::LayoutElement>();
        element->preferredHeight = kInviteRowSize.y;
        element->minHeight = kInviteRowSize.y;
        Fill(root, kPanelColor)->raycastTarget = false;
        auto* entry = root.AddComponent<LobbyInviteEntry>();
        // Positions count from the row's centre, so the left edge is -680 / 2 = -340. The avatar
        // then sits at -310, the flag at -250, and the name spans -220 to 40.
        const float left = -kInviteRowSize.x / 2.0f;
        engine::GameObject* avatar = Place(Child(root, "Avatar"), {left + 30.0f, 0.0f}, {40.0f, 40.0f});
        entry->playerBadge = root.AddComponent<PlayerBadge>();
        entry->playerBadge->avatarImage = Fill(*avatar, kTextColor);
        entry->playerBadge->avatarImage->raycastTarget = false;
        entry->flagContainer = &Place(Child(root, "Flag"), {left + 90.0f, 0.0f}, {36.0f, 24.0f})->transform();
        entry->playerName = Label(root, "Name", "", {left + 250.0f, 11.0f}, {260.0f, 30.0f}, 22.0f, kTitleColor);
        entry->playerName->alignment = engine::TextAnchor::MiddleLeft;
        // Optional: without the presence template the pointer stays null and Initialise skips it.
        // At -110 and 220 wide, it starts at -220, in line with the name above.
        if (engine::GameObject* presence = engine::Templates::Get().TryInstantiate(Presence::PREFAB, &root.transform())) {
            engine::RectOf(*presence).Place({0.5f, 0.5f}, {left + 230.0f, -15.0f}, {220.0f, 24.0f});
            entry->presenceIndicator = presence->GetComponent<Presence>();
        }
        // 680 / 2 - 100 = 240, so a 180 wide widget spans 150 to 330. The button and both labels
        // share this spot, so only one of them should show at a time.
        const glm::vec2 action{kInviteRowSize.x / 2.0f - 100.0f, 0.0f};
        entry->inviteButton = Button(root, "InviteButton", "LobbyInviteEntryInvite", [entry] { entry->OnInviteClick(); },
                                     true, action, {180.0f, 44.0f});
        entry->sendLabel = &Label(root, "SendLabel", "LobbyInviteEntrySent", action, {180.0f, 40.0f}, 22.0f,
                                  {0.45f, 0.85f, 0.5f, 1.0f})
                                ->gameObject();
        entry->invitedLabel = &Label(root, "InvitedLabel", "LobbyInviteEntryInLobby", action, {180.0f, 40.0f}, 22.0f,
                                     kPrimaryColor)
                                   ->gameObject();
        // All three start hidden; what shows is decided once the entry is initialised with a
        // friend.
        entry->inviteButton->SetActive(false);
        entry->sendLabel->SetActive(false);
        entry->invitedLabel->SetActive(false);
    });
    engine::Templates::Get().Register(LobbyInviteMenu::PREFAB, [](engine::GameObject& root) {
        auto* menuBase = root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        constexpr glm::vec2 kCard{760.0f, 600.0f};
        dialog_look::Card(root, kCard);
        auto* menu = root.AddComponent<LobbyInviteMenu>();
        dialog_look::Title(root, "TitleText", "LobbyInviteMenuTitle", kCard);
        // The list is 760 - 80 = 680 wide, exactly the width of a row, so the two sizes should
        // change together.
        engine::GameObject* friends = dialog_look::Place(dialog_look::Child(root, "Friends"), {0.0f, 10.0f},
                                                         {kCard.x - 80.0f, 380.0f});
        auto* rows = friends->AddComponent<engine::VerticalLayoutGroup>();
        rows->spacing = 6.0f;
        rows->childForceExpandHeight = false;
        menu->friendsContainer = &friends->transform();
        // Over the list while the profiles load, or alone when there is no friend to ask.
        menu->loadingPanel = &dialog_look::Label(root, "LoadingPanel", "LobbyInviteMenuLoading", {0.0f, 10.0f},
                                                 {kCard.x - 80.0f, 40.0f})
                                  ->gameObject();
        menu->loadingPanel->SetActive(false);
        menu->emptyPanel = &dialog_look::Label(root, "EmptyPanel", "LobbyInviteMenuEmpty", {0.0f, 10.0f},
                                               {kCard.x - 80.0f, 40.0f})
                                ->gameObject();
        menu->emptyPanel->SetActive(false);
        dialog_look::ButtonRow(
            {dialog_look::Button(root, "CloseButton", "CloseButton", [menuBase] { menuBase->OnBackClick(); }, false)},
            kCard);
    });
}

}  // namespace brenmoor
