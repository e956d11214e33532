#pragma once
// The own guild's chat panel: the emblem and name, the chat's rows (lines, notices and the gifts
// of this guild, oldest first, built over frames within 100 ms of each frame, sorted once per
// burst and kept at the bottom while the player is there), the text box, the notice while the
// chat is down, the members online and a bar that sums up the gifts scrolled out of view. While
// it is shown the messenger runs in its high mode at 15 ticks a second, otherwise at 1.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "social/ChatManager.h"
#include "social/GuildGiftManager.h"

namespace brenmoor {

namespace engine {
class GameObject;
class ScrollRect;
class Text;
class Transform;
class VerticalLayoutGroup;
}  // namespace engine
namespace guilds {
class IGuild;
}
class ChatMessageEntryBase;
class ChatTextInput;
class FrameTimer;
class GuildAvatarDisplay;
class GuildGiftChatMessageEntry;
class GuildManager;
class PresenceManager;

struct ChatMessageEntryPrefab {
    ChatMessageType type = ChatMessageType::ChatMessage;
    // The row's template address.
    std::string prefab;
};

class GuildPlayersOnlineIndicator final : public engine::Component {
public:
    engine::Text* text = nullptr;
    GuildManager* guildManager = nullptr;
    PresenceManager* presenceManager = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Refresh(int count, int total);
    void OnUpdated();

private:
    std::vector<engine::Subscription> subscriptions_;
};

class UserGuildPanel final : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Socials/Guilds/UserGuildPanel";
    static constexpr std::int64_t FRAME_BUDGET_MILLISECONDS = 100;

    engine::Event<const IChatManager::MessagePtr&> ChatMessageBecameVisibleEvent;
    engine::Event<const IChatManager::MessagePtr&> ChatMessageBecameHiddenEvent;
    engine::Event<const std::string&> ChatMessageRemoved;

    GuildAvatarDisplay* avatarDisplay = nullptr;
    engine::Text* nameText = nullptr;
    ChatTextInput* chatTextInput = nullptr;
    engine::Transform* entriesContainer = nullptr;
    std::vector<ChatMessageEntryPrefab> chatMessageEntryPrefabs;
    engine::GameObject* offlineNoticePanel = nullptr;
    engine::GameObject* messagePanel = nullptr;
    engine::ScrollRect* scrollRect = nullptr;
    engine::VerticalLayoutGroup* layoutGroup = nullptr;
    GuildPlayersOnlineIndicator* guildPlayersOnlineIndicator = nullptr;

    GuildManager* guildManager = nullptr;
    ChatManager* chatManager = nullptr;
    IGuildGiftManager* guildGiftManager = nullptr;
    FrameTimer* frameTimer = nullptr;

    // The guild shown: always the own guild, read from the guild manager at each use, since the
    // manager replaces its record on every retrieval and join (and frees it on leaving).
    const guilds::IGuild* guild() const;
    // In display order once sorted; a row destroyed elsewhere reads null until the next sort.
    std::vector<engine::WeakRef<ChatMessageEntryBase>> entries;
    std::vector<engine::WeakRef<ChatMessageEntryBase>> pendingEntries;
    bool wasScrolledToEnd = false;
    bool forceScrollToLast = false;
    bool addingMessage = false;
    engine::RoutineHandle sortCoroutine;
    engine::RoutineHandle createMessagesCoroutine;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Refresh();
    void OnClickInfo();
    void OnSendMessage(const std::string& message);
    // Throws std::invalid_argument for a type without a row template.
    ChatMessageEntryBase* CreateChatMessage(const IChatManager::MessagePtr& message);
    void TriggerSort();
    void OnChatMessageRemoved(const std::string& messageId);
    void ToggleChat(bool active);
    void OnScrollValueChanged();

private:
    engine::Routine CreateChatMessages(std::vector<IChatManager::MessagePtr> messages);
    engine::Routine Sort();
    engine::Routine AutoScroll();
    const std::string& GetPrefab(const IChatMessage& message) const;
    bool OwnGuildGift(const IGuildGift& gift) const;
    void OnEntryBecameActive(const IChatManager::MessagePtr& message);
    void ForgetEntry(ChatMessageEntryBase* entry);
    void ClearEntries();
    void Resize();
    void RebuildLayout();

    std::vector<engine::Subscription> subscriptions_;
    std::unordered_map<ChatMessageEntryBase*, std::vector<engine::Subscription>> entrySubscriptions_;
    engine::WeakRef<GuildPlayersOnlineIndicator> indicator_;
    bool destroyed_ = false;
};

class GiftSummaryPanel final : public engine::Component {
public:
    UserGuildPanel* userGuildPanel = nullptr;
    GuildGiftChatMessageEntry* chatMessageEntry = nullptr;
    engine::Text* messageCounter = nullptr;
    engine::GameObject* container = nullptr;
    // The gifts out of view, in the order they left it.
    std::vector<std::pair<std::string, std::shared_ptr<IGuildGift>>> chatMessages;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

private:
    void OnBecameHidden(const IChatManager::MessagePtr& message);
    void OnBecameVisible(const IChatManager::MessagePtr& message);
    void Remove(const std::string& messageId);

    std::vector<engine::Subscription> subscriptions_;
};

// The chat panel's template and its rows', with the UI widgets.
void RegisterGuildChatTemplates();

}  // namespace brenmoor
