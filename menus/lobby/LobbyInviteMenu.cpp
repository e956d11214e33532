#include "menus/lobby/LobbyInviteMenu.h"

#include <algorithm>
#include <utility>

#include "data/nodes/SocialNode.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Canvas.h"
#include "net/realtime/Lobby.h"
#include "social/GuestManager.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

LobbyInviteServices& LobbyInviteServices::Get() {
    static LobbyInviteServices services;
    return services;
}

void LobbyInviteEntry::Initialise(std::shared_ptr<SocialNode> record, bool canInvite, bool inviteSent, bool inLobby) {
    social = std::move(record);
    inviteButtonShown = canInvite && !inviteSent;
    sendLabelShown = inviteSent;
    invitedLabelShown = inLobby;
}

void LobbyInviteEntry::OnInviteClick() {
    const std::string userId = social ? social->GetUserId() : std::string();
    inviteButtonShown = false;
    sendLabelShown = true;
    engine::Log::Info("[BaseFriendInviteEntry.HandleCanInvite] " + userId + " was invited");
    inviteEvent.Invoke(*this);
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

void LobbyInviteMenu::LoadFriends(const std::optional<std::vector<std::string>>& excluded) {
    LobbyInviteServices& services = LobbyInviteServices::Get();
    std::vector<std::string> ids = services.friendIds ? services.friendIds() : std::vector<std::string>();
    if (excluded) {
        ids.erase(std::remove_if(ids.begin(), ids.end(),
                                 [&](const std::string& id) {
                                     return std::find(excluded->begin(), excluded->end(), id) != excluded->end();
                                 }),
                  ids.end());
    }
    if (ids.empty() || !services.getSocials) {
        loadingShown = false;
        emptyShown = true;
        return;
    }
    loadingShown = true;
    emptyShown = false;
    auto request = std::make_shared<bool>(true);
    request_ = request;
    std::weak_ptr<bool> pending = request;
    services.getSocials(ids, [this, pending](std::vector<std::shared_ptr<SocialNode>> records) {
        auto living = pending.lock();
        if (!living || !*living) return;
        OnSocialsLoaded(std::move(records));
    });
}

void LobbyInviteMenu::OnSocialsLoaded(std::vector<std::shared_ptr<SocialNode>> records) {
    loadingShown = false;
    request_.reset();
    inviteSubscriptions_.clear();
    for (LobbyInviteEntry* entry : Entries()) engine::DestroyImmediate(&entry->gameObject());
    for (auto& record : records) {
        if (!record) continue;
        auto* row = engine::GameObject::Create("LobbyInviteEntry", &transform());
        auto* entry = row->AddComponent<LobbyInviteEntry>();
        inviteSubscriptions_.push_back(entry->inviteEvent.Subscribe([this](LobbyInviteEntry& e) { OnInvite(e); }));
        const std::string userId = record->GetUserId();
        const bool inLobby = guestManager_ != nullptr && guestManager_->IsGuest(userId);
        const bool invited = guestManager_ != nullptr && guestManager_->IsInvited(userId);
        entry->Initialise(record, !inLobby, invited, inLobby);
    }
    emptyShown = records.empty();
}

void LobbyInviteMenu::OnInvite(LobbyInviteEntry& entry) {
    if (guestManager_ != nullptr && entry.social) guestManager_->Invite(entry.social->GetUserId());
}

std::vector<LobbyInviteEntry*> LobbyInviteMenu::Entries() const {
    std::vector<LobbyInviteEntry*> entries;
    for (engine::Transform* child : transform().children()) {
        if (auto* entry = child->gameObject().GetComponent<LobbyInviteEntry>()) entries.push_back(entry);
    }
    return entries;
}

void LobbyInviteMenu::OnDisable() {
    if (request_) *request_ = false;
    request_.reset();
    loadingShown = false;
    disconnected_.Unsubscribe();
}

void RegisterLobbyInviteMenu() {
    engine::Templates::Get().Register(LobbyInviteMenu::PREFAB, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        root.AddComponent<engine::Canvas>();
        root.AddComponent<LobbyInviteMenu>();
    });
}

}  // namespace brenmoor
