#pragma once
// The rows of the guild chat: a member's line, a join or leave notice, a removal notice, a role
// change and a shared gift. Every row starts hidden, asks the social-node cache for the profiles
// it names and shows itself once they are known; rows order by message time. Managers and the
// owner may hide a member's line for the whole guild; a gift row claims the gift and reports when
// it scrolls into or out of the chat's view.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/SocialNodeCache.h"
#include "data/nodes/GuildLibrary.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "social/ChatManager.h"
#include "social/GuildGiftManager.h"

namespace brenmoor {

namespace engine {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class BrenmoorLocalUser;
class FrameTimer;
class GuildManager;
class IGuildService;
class ISocialEntry;
class PlayerBadgeWithFlag;
class PresenceManager;

// What the guild chat screens reach of the running application (the root fills it). Each source
// may be empty or answer null; the widget that needs it then does without.
struct GuildChatScreenServices {
    std::function<GuildManager*()> guildManager;
    std::function<ChatManager*()> chatManager;
    std::function<IGuildGiftManager*()> guildGiftManager;
    std::function<PresenceManager*()> presenceManager;
    std::function<SocialNodeCache*()> socialNodeCache;
    std::function<FrameTimer*()> frameTimer;
    std::function<BrenmoorLocalUser*()> localUser;
    // Where a hidden line is reported.
    std::function<IGuildService*()> guildService;

    static GuildChatScreenServices& Get();
    static GuildManager* GuildManagerOrNull();
    static ChatManager* ChatManagerOrNull();
    static IGuildGiftManager* GuildGiftManagerOrNull();
    static PresenceManager* PresenceManagerOrNull();
    static SocialNodeCache* SocialNodeCacheOrNull();
    static FrameTimer* FrameTimerOrNull();
    static BrenmoorLocalUser* LocalUserOrNull();
    static IGuildService* GuildServiceOrNull();
};

class ChatMessageEntryBase : public engine::Component {
public:
    using MessagePtr = IChatManager::MessagePtr;

    engine::Event<const MessagePtr&> BecameVisibleEvent;
    engine::Event<const MessagePtr&> BecameActiveEvent;
    engine::Event<const MessagePtr&> BecameHiddenEvent;
    std::string playerBadgePrefab;
    engine::Text* messageText = nullptr;
    MessagePtr chatMessage;

    SocialNodeCache* socialNodeCache();
    // Empty without a message.
    const std::string& messageId() const;

    // 1 when this row has no message; -1 when the other is gone or has none; else the messages' order.
    virtual int CompareTo(const ChatMessageEntryBase* other) const;
    // Keeps the message and hides the row until what it shows is known.
    virtual void Initialize(MessagePtr message);
    // Shows or hides the row; showing raises BecameActiveEvent.
    void ToggleGameObject(bool active);
    void ChangedVisibility(bool nowVisible);
    // A badge from the badge template under `parent`, naming the player in `nameText` when given.
    PlayerBadgeWithFlag* InitializePlayerBadge(const ISocialEntry& entry, engine::Text* nameText,
                                               engine::Transform* parent);

    bool destroyed() const { return destroyed_; }
    void OnDestroy() override;

protected:
    virtual void OnDestruction() {}
    // Answers that come after the row is gone find it expired.
    std::weak_ptr<bool> aliveToken() const { return alive_; }
    // The profile a badge names outlives the badge.
    std::shared_ptr<const ISocialEntry> shown_;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool destroyed_ = false;
};

class TextMessageChatEntry final : public ChatMessageEntryBase {
public:
    engine::Transform* leftPanel = nullptr;
    engine::Transform* rightPanel = nullptr;
    engine::Text* playerNameText = nullptr;
    // The control that offers hiding the line.
    engine::GameObject* tooltipTrigger = nullptr;
    SocialNodeCache::RequestHandle request;
    BrenmoorLocalUser* localUser = nullptr;
    GuildManager* guildManager = nullptr;

    void Initialize(MessagePtr message) override;
    void OnRemoveMessage();
    bool hasRemoveMessagePermission() const;
    // The badge shown, once the profile is known.
    PlayerBadgeWithFlag* badge() const { return badge_; }
    // The local user's own profile outlives the badge that names it.
    std::shared_ptr<const ISocialEntry> ownProfile;

protected:
    void OnDestruction() override;

private:
    void OnSocial(const ISocialEntry& entry);
    void RefreshRemoveControl();

    engine::Subscription roleChanged_;
    PlayerBadgeWithFlag* badge_ = nullptr;
};

class GuildNotificationChatMessageEntry final : public ChatMessageEntryBase {
public:
    engine::Transform* playerAvatarPanel = nullptr;
    SocialNodeCache::RequestHandle request;

    void Initialize(MessagePtr message) override;

protected:
    void OnDestruction() override;
};

class NotificationChatMessageEntryBase : public ChatMessageEntryBase {
public:
    engine::Transform* playerAvatarPanel = nullptr;
    SocialNodeCache::RequestHandle senderRequest;
    SocialNodeCache::RequestHandle targetRequest;
    SocialNodeCache::Profile senderSocialNode;
    SocialNodeCache::Profile targetSocialNode;

    void Initialize(MessagePtr message) override;
    virtual void UpdateText(const std::string& senderName, const std::string& targetName) = 0;
    // Writes the text once both profiles are known.
    void TryUpdateText();

protected:
    void OnDestruction() override;
};

class GuildKickNotificationChatMessageEntry final : public NotificationChatMessageEntryBase {
public:
    void UpdateText(const std::string& senderName, const std::string& targetName) override;
};

class GuildMemberUpdateNotificationChatMessageEntry final : public NotificationChatMessageEntryBase {
public:
    Role newRole = Role::Member;

    void Initialize(MessagePtr message) override;
    void UpdateText(const std::string& senderName, const std::string& targetName) override;
};

class GuildGiftChatMessageEntry final : public ChatMessageEntryBase {
public:
    engine::Event<> ClaimedEvent;
    engine::Transform* playerAvatarPanel = nullptr;
    engine::Text* playerNameText = nullptr;
    engine::GameObject* claimButton = nullptr;
    engine::GameObject* claimedLabel = nullptr;
    GuildManager* guildManager = nullptr;
    std::shared_ptr<IGuildGift> giftMessage;
    SocialNodeCache::RequestHandle request;
    // Empty until first measured.
    std::optional<bool> isVisible;

    // Throws std::invalid_argument for a message that is not a guild gift.
    void Initialize(MessagePtr message) override;
    void Refresh();
    void OnClaim();
    PlayerBadgeWithFlag* badge() const { return badge_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    void OnDestruction() override;

private:
    void OnSocial(const ISocialEntry& entry);
    void ListenToGift();
    engine::RectTransform* viewport();

    engine::Subscription giftClaimed_;
    PlayerBadgeWithFlag* badge_ = nullptr;
    engine::RectTransform* cachedViewport_ = nullptr;
    bool viewportLookedUp_ = false;
};

}  // namespace brenmoor
