#pragma once
// Debug rows that inject guild, friend and lobby events into the offline messenger and change
// the offline guild record through the offline debug service. The offline guild rows work only
// in an offline run (the root hands them the debug service there) and report every refusal in
// their feedback text.
#include <string>
#include <vector>

#include "data/saves/SaveNodeExtensions.h"
#include "devtools/DebugMenu.h"
#include "social/ChatMessageType.h"

namespace brenmoor {

class GuildGiftDescription;

class GuildChatNotificationDebugEntry : public UserDebugEntry {
public:
    engine::Dropdown* guildGiftDropdown = nullptr;
    OfflineFakeMessenger* offlineFakeMessenger = nullptr;
    std::vector<std::string> options;

    void OnUserReady(BrenmoorLocalUser* user) override;
    void Refresh(int selected);
    using UserDebugEntry::Refresh;
    // Posts the chosen guild chat notification through the offline messenger.
    void OnSendClick();
};

class GuildGiftDebugEntry : public UserDebugEntry {
public:
    engine::Dropdown* guildGiftDropdown = nullptr;
    std::vector<const GuildGiftDescription*> giftDescriptions;
    OfflineDebugService* debugService = nullptr;
    GuildManager* guildManager = nullptr;

    void OnUserReady(BrenmoorLocalUser* user) override;
    void Refresh(int selected);
    using UserDebugEntry::Refresh;
    // Sends the chosen guild gift from a made-up guild member through the offline messenger.
    void OnSendClick();
};

class FriendInviteDebugEntry : public UserDebugEntry {
public:
    OfflineFakeMessenger* offlineFakeMessenger = nullptr;

    void OnUserReady(BrenmoorLocalUser* user) override;
    // A friend invitation from a made-up player.
    void OnClick();
};

class LobbyInviteDebugEntry : public engine::Component {
public:
    // The inviting player; a made-up one when empty.
    std::string friendUserId;

    // A lobby invitation through the offline messenger.
    void OnClick();
};

class BaseOfflineGuildDebugEntry : public engine::Component {
public:
    static constexpr const char* ONLINE_MODE_FEEDBACK = "Can't use in online mode.";

    engine::Text* feedback = nullptr;
    std::vector<engine::Button*> buttons;
    bool mustBelongGuild = false;
    bool isOffline = false;
    GuildManager* guildManager = nullptr;
    OfflineDebugService* debugService = nullptr;

    void Awake() override;
    void DisableButtonsAndShowFeedback(const std::string& message);
    bool userHasGuild() const;

protected:
    void ShowFeedback(const std::string& message);
    // Whether the row may act: offline, with the guild manager and the debug service.
    bool CanAct() const { return isOffline && guildManager != nullptr && debugService != nullptr; }
    // The manager's guild takes the offline guild's users (the owner too when asked).
    void TakeOfflineGuildUsers(bool owner);
    // The row's own checks once it knows it is offline.
    virtual void OnOffline() {}
};

class ForceUserToOwnGuildDebugEntry : public BaseOfflineGuildDebugEntry {
public:
    void OnClick();

protected:
    void OnOffline() override;
};

class ManageSentGuildApplicationsDebugEntry : public BaseOfflineGuildDebugEntry {
public:
    engine::Dropdown* applicationsDropdown = nullptr;

    void Start() override;
    void RefreshDropdown();
    void Answer(bool accept);
};

class SendGuildApplicationNotificationDebugEntry : public BaseOfflineGuildDebugEntry {
public:
    OfflineFakeMessenger* offlineFakeMessenger = nullptr;

    void Awake() override;
    void OnClick();

protected:
    void OnOffline() override;
};

class SendGuildInviteNotificationDebugEntry : public BaseOfflineGuildDebugEntry {
public:
    OfflineFakeMessenger* offlineFakeMessenger = nullptr;

    void Awake() override;
    void OnClick();
};

class AddUserToLocalGuildDebugEntry : public BaseOfflineGuildDebugEntry {
public:
    engine::Dropdown* _roleDropdown = nullptr;
    const std::vector<Role> roles{Role::Manager, Role::Member};

    void Start() override;
    void OnConfirmClick();
};

// The social rows of the debug menu.
void AddSocialDebugRows(engine::GameObject& column);

}  // namespace brenmoor
