#include "menus/lobby/LobbyInviteMenu.h"

#include <algorithm>
#include <utility>

#include "data/nodes/SocialNode.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "net/realtime/Lobby.h"
#include "social/GuestManager.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

LobbyInviteServices& LobbyInviteServices::Get() {
    static LobbyInviteServices services;
    return services;
}

void LobbyInviteEntry::Initialise(std::shared_ptr<SocialNode> record, bool canInvite, bool inviteSent, bool inLobby) {
    social = std::move(record);
    BaseFriendInviteEntry::Initialise(social ? social->GetUserId() : std::string(), canInvite, inviteSent);
    invitedLabelShown = inLobby;
}

LobbyInviteMenu* LobbyInviteMenu::Create(GuestManager* guestManager, Lobby* lobby) {
    if (!engine::Templates::Get().Contains(PREFAB)) return nullptr;
    auto* menu = MenuBase::Create<LobbyInviteMenu>(PREFAB, MenuBase::topMenu(), false);
    if (menu != nullptr) menu->Initialise(guestManager, lobby);
    return menu;
}

void LobbyInviteMenu::Initialise(GuestManager* guestManager, Lobby* lobby) {
    guestManager_ = guestManager;
    lobby_ = lobby;
    disconnected_.Unsubscribe();
    if (lobby_) {
        disconnected_ = lobby_->DisconnectedEvent.Subscribe([this] {
            if (auto* menu = gameObject().GetComponent<MenuBase>()) {
                menu->OnBackClick();
            } else {
                engine::Destroy(&gameObject());
            }
        });
    }
    LoadFriends();
}

std::vector<std::string> LobbyInviteMenu::FriendIds() const {
    LobbyInviteServices& services = LobbyInviteServices::Get();
    return services.friendIds ? services.friendIds() : std::vector<std::string>();
}

bool LobbyInviteMenu::RequestSocials(const std::vector<std::string>& ids,
                                     std::function<void(std::vector<std::shared_ptr<SocialNode>>)> callback) {
    LobbyInviteServices& services = LobbyInviteServices::Get();
    if (!services.getSocials) return false;
    services.getSocials(ids, std::move(callback));
    return true;
}

void LobbyInviteMenu::InitialiseEntry(LobbyInviteEntry& entry, std::shared_ptr<SocialNode> social) {
    const std::string userId = social->GetUserId();
    const bool inLobby = guestManager_ != nullptr && guestManager_->IsGuest(userId);
    const bool invited = guestManager_ != nullptr && guestManager_->IsInvited(userId);
    entry.Initialise(std::move(social), !inLobby, invited, inLobby);
}

void LobbyInviteMenu::OnInvite(const std::string& userId) {
    if (guestManager_ != nullptr && !userId.empty()) guestManager_->Invite(userId);
}

void RegisterLobbyInviteMenu() {
    engine::Templates::Get().Register(LobbyInviteMenu::PREFAB, [](engine::GameObject& root) {
        auto* menuBase = root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        constexpr glm::vec2 kCard{760.0f, 600.0f};
        dialog_look::Card(root, kCard);
        auto* menu = root.AddComponent<LobbyInviteMenu>();
        dialog_look::Title(root, "TitleText", "LobbyInviteMenuTitle", kCard);
        engine::GameObject* friends = dialog_look::Place(dialog_look::Child(root, "Friends"), {0.0f, 10.0f},
                                                         {kCard.x - 80.0f, 380.0f});
        auto* rows = friends->AddComponent<engine::VerticalLayoutGroup>();
        rows->spacing = 6.0f;
        rows->childForceExpandHeight = false;
        menu->friendsContainer = &friends->transform();
        dialog_look::ButtonRow(
            {dialog_look::Button(root, "CloseButton", "CloseButton", [menuBase] { menuBase->OnBackClick(); }, false)},
            kCard);
    });
}

}  // namespace brenmoor
