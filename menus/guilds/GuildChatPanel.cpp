/*
 * Runs the guild chat screen in three parts: an online-members counter, the panel that builds,
 * orders and scrolls the message rows, and a bar for shared gifts scrolled out of view. On
 * enabling, the panel subscribes to its managers, then a coroutine turns the stored messages and
 * the guild's own gifts into rows, spread over frames by a time budget. Later messages and gifts
 * add a row and ask for a sort, which runs at the end of the frame and then scrolls down if the
 * reader was at the end. The panel passes on the rows' visible, hidden and removed events, and the
 * gift bar builds its list from those alone. Subscriptions capture the component, so each part
 * drops them when it is disabled.
 */
#include "menus/guilds/GuildChatPanel.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "core/app/FrameTimer.h"
#include "core/localization/ILocalization.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/guilds/ChatTextInput.h"
#include "menus/guilds/GuildChatEntries.h"
#include "menus/guilds/GuildDialogs.h"
#include "social/GuildManager.h"
#include "social/PresenceManager.h"
#include "ui/menus/MenuUtils.h"

namespace brenmoor {

namespace guild_chat_panel {
namespace {

void ShowIf(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Walks a copy of the child list, because destroying a child at once changes the parent's own
// list. Children already queued for destruction, such as rows left by ClearEntries earlier in the
// same frame, are left to that queue.
void DestroyChildrenNow(engine::Transform* parent) {
    if (parent == nullptr) return;
    const std::vector<engine::Transform*> children = parent->children();
    for (engine::Transform* child : children)
        if (!child->gameObject().IsPendingDestroy()) engine::DestroyImmediate(&child->gameObject());
}

// The message's class name (without its namespace) as the failure names it.
std::string ClassName(const IChatMessage& message) {
    int status = 0;
    // With no buffer passed in, the demangler allocates the result with malloc, so it has to be
    // released with free, which also accepts the null of a failed call. The text is copied into a
    // string before that. On failure the raw type name is used instead.
    char* demangled = abi::__cxa_demangle(typeid(message).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : typeid(message).name();
    std::free(demangled);
    const std::size_t scope = name.rfind("::");
    // Cuts after the last scope mark: "brenmoor::Foo" has it at 8, so the name starts at 10 and
    // reads "Foo".
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

// Finds the entry by address, so it must run while the entry is still alive: a weak reference to a
// destroyed one answers null and would no longer match.
template <class T>
void Erase(std::vector<engine::WeakRef<T>>& list, const T* entry) {
    list.erase(std::remove_if(list.begin(), list.end(), [entry](const engine::WeakRef<T>& e) { return e.Get() == entry; }),
               list.end());
}

}  // namespace
}  // namespace guild_chat_panel

// ---- members online ----

void GuildPlayersOnlineIndicator::Awake() {
    if (guildManager == nullptr) guildManager = GuildChatScreenServices::GuildManagerOrNull();
    if (presenceManager == nullptr) presenceManager = GuildChatScreenServices::PresenceManagerOrNull();
}

void GuildPlayersOnlineIndicator::OnEnable() {
    // Clearing first keeps a repeated enable from subscribing twice. The closing OnUpdated call
    // catches up on changes that came while the indicator was disabled.
    subscriptions_.clear();
    if (guildManager != nullptr) {
        subscriptions_.push_back(guildManager->MemberAddedEvent.Subscribe([this](const std::string&) { OnUpdated(); }));
        subscriptions_.push_back(guildManager->MemberRemovedEvent.Subscribe([this](const std::string&) { OnUpdated(); }));
        subscriptions_.push_back(guildManager->MemberKickedEvent.Subscribe(
            [this](const std::string&, const std::string&) { OnUpdated(); }));
    }
    if (presenceManager != nullptr) subscriptions_.push_back(presenceManager->UpdatedEvent.Subscribe([this] { OnUpdated(); }));
    OnUpdated();
}

void GuildPlayersOnlineIndicator::OnDisable() { subscriptions_.clear(); }

// The two numbers have separate sources. Without a guild or a presence manager the online count is
// 0, while the total still comes from the guild manager, so 20 members without presence data show
// as 0 of 20.
void GuildPlayersOnlineIndicator::OnUpdated() {
    const guilds::IGuild* guild = guildManager != nullptr ? guildManager->guild() : nullptr;
    const int count =
        guild != nullptr && presenceManager != nullptr ? presenceManager->GetOnlineCount(guild->allUserIds()) : 0;
    const int total = guildManager != nullptr ? guildManager->totalUserCount() : 0;
    Refresh(count, total);
}

void GuildPlayersOnlineIndicator::Refresh(int count, int total) {
    if (text == nullptr) return;
    ILocalization* localization = ILocalization::instance();
    // Without localization the plain numbers are shown, for example "3/20".
    if (localization == nullptr) {
        text->text = std::to_string(count) + "/" + std::to_string(total);
        return;
    }
    // Both tokens must be set before the lookup below, which puts them into the localized line.
    localization->SetReplacementToken("count", std::to_string(count));
    localization->SetReplacementToken("total", std::to_string(total));
    text->text = localization->GetWithReplacementTokens(
        engine::EnumName(LocalizationIdentifier::GuildOnlineMembersCount));
}

// ---- the chat panel ----

void UserGuildPanel::Awake() {
    // A manager assigned beforehand is kept; the services only fill the gaps. Either may leave a
    // null, which the other methods check for.
    if (guildManager == nullptr) guildManager = GuildChatScreenServices::GuildManagerOrNull();
    if (chatManager == nullptr) chatManager = GuildChatScreenServices::ChatManagerOrNull();
    if (guildGiftManager == nullptr) guildGiftManager = GuildChatScreenServices::GuildGiftManagerOrNull();
    if (frameTimer == nullptr) frameTimer = GuildChatScreenServices::FrameTimerOrNull();
    // The weak copy lets OnDisable find out whether the indicator still exists, since it may be
    // destroyed before the panel during teardown.
    indicator_ = guildPlayersOnlineIndicator;
}

void UserGuildPanel::OnEnable() {
    subscriptions_.clear();
    if (guildManager != nullptr) subscriptions_.push_back(guildManager->UpdateGuildEvent.Subscribe([this] { Refresh(); }));
    if (chatManager != nullptr) {
        // While the stored messages are still being turned into rows, TriggerSort does nothing. A
        // message arriving then still gets its row and is placed by the sort that ends
        // CreateChatMessages.
        subscriptions_.push_back(chatManager->ChatMessageReceivedEvent.Subscribe([this](const IChatManager::MessagePtr& m) {
            CreateChatMessage(m);
            TriggerSort();
        }));
        subscriptions_.push_back(
            chatManager->ChatMessageRemovedEvent.Subscribe([this](const std::string& id) { OnChatMessageRemoved(id); }));
        subscriptions_.push_back(chatManager->ConnectedEvent.Subscribe([this] { ToggleChat(true); }));
        subscriptions_.push_back(chatManager->DisconnectedEvent.Subscribe([this] { ToggleChat(false); }));
    }
    if (guildGiftManager != nullptr) {
        subscriptions_.push_back(guildGiftManager->GiftReceivedEvent.Subscribe([this](const IGuildGiftManager::GiftPtr& g) {
            if (g == nullptr || !OwnGuildGift(*g)) return;
            CreateChatMessage(g);
            TriggerSort();
        }));
        // An expired gift leaves the same way as a removed message, by its message id. No guild
        // check is needed, because an id without a row removes nothing here.
        subscriptions_.push_back(guildGiftManager->GiftExpiredEvent.Subscribe([this](const IGuildGiftManager::GiftPtr& g) {
            if (g != nullptr) OnChatMessageRemoved(g->messageId());
        }));
    }
    if (scrollRect != nullptr)
        subscriptions_.push_back(scrollRect->onValueChanged.Subscribe([this](glm::vec2) { OnScrollValueChanged(); }));
    if (chatTextInput != nullptr) {
        subscriptions_.push_back(
            chatTextInput->SendMessageEvent.Subscribe([this](const std::string& text) { OnSendMessage(text); }));
        // Without a guild the line is accepted here, and OnSendMessage then drops it. A guild
        // without a channel is measured with an empty channel name, the same value that is used
        // when sending.
        chatTextInput->acceptsLine = [this](const std::string& text) {
            const guilds::IGuild* own = guild();
            return own == nullptr || ChatManager::FitsOneMessage(own->channel().value_or(""), text);
        };
    }

    // An opened chat counts as read to the end, so new rows scroll into view until the reader
    // moves up.
    wasScrolledToEnd = true;
    // Both panels start hidden. ToggleChat shows one of them when the rows are finished, or sooner
    // if a connect or disconnect event arrives.
    guild_chat_panel::ShowIf(offlineNoticePanel, false);
    guild_chat_panel::ShowIf(messagePanel, false);
    if (guildPlayersOnlineIndicator != nullptr) guildPlayersOnlineIndicator->SetEnabled(false);
    Refresh();

    // The list is gathered after subscribing and without a pause in between, then moved into the
    // coroutine. The coroutine owns it across frames, so later changes to the managers'
    // collections don't disturb the loop.
    std::vector<IChatManager::MessagePtr> messages;
    if (chatManager != nullptr) messages = chatManager->chatMessages();
    if (guildGiftManager != nullptr)
        for (const auto& [id, gift] : guildGiftManager->receivedGifts())
            if (gift != nullptr && OwnGuildGift(*gift)) messages.push_back(gift);
    createMessagesCoroutine = StartCoroutine(CreateChatMessages(std::move(messages)));

    if (chatManager != nullptr) chatManager->SetTickrate(15, ClientUpdateMode::High);
}

void UserGuildPanel::OnDisable() {
    subscriptions_.clear();
    // At the end of a run the chat manager may be gone before the panel: ask only one still served.
    const auto& chatSource = GuildChatScreenServices::Get().chatManager;
    // Only the addresses are compared, so a manager that is already gone is not touched. If no
    // source is set there is nothing to compare with, and the manager held here is used.
    const bool chatLives = !chatSource || chatSource() == chatManager;
    if (chatManager != nullptr && chatLives) chatManager->SetTickrate(1, ClientUpdateMode::Low);
    // Both coroutines stop before the rows are cleared; one that resumed later would add or order
    // rows in a closed panel.
    sortCoroutine.Stop();
    sortCoroutine.Reset();
    createMessagesCoroutine.Stop();
    createMessagesCoroutine.Reset();
    ClearEntries();
    if (GuildPlayersOnlineIndicator* indicator = indicator_.Get()) indicator->SetEnabled(false);
}

// TriggerSort reads this flag and starts no coroutine on a destroyed panel.
void UserGuildPanel::OnDestroy() { destroyed_ = true; }

const guilds::IGuild* UserGuildPanel::guild() const {
    return guildManager != nullptr ? guildManager->guild() : nullptr;
}

// Without a guild the avatar and name stay as they were last shown.
void UserGuildPanel::Refresh() {
    const guilds::IGuild* guild = this->guild();
    if (guild == nullptr) return;
    if (avatarDisplay != nullptr) avatarDisplay->Show(guild->avatarId());
    if (nameText != nullptr) nameText->text = guild->name().value_or("");
}

void UserGuildPanel::OnClickInfo() {
    const auto& open = GuildDialogServices::Get().openGuildInfo;
    if (const guilds::IGuild* guild = this->guild(); guild != nullptr && open) open(*guild);
}

void UserGuildPanel::OnSendMessage(const std::string& message) {
    const guilds::IGuild* guild = this->guild();
    if (chatManager == nullptr || guild == nullptr) return;
    chatManager->SendMessage(guild->channel().value_or(""), message);
}

// A guild without an id owns no gift. The same test filters both stored and newly received gifts,
// so gifts of other guilds get no row.
bool UserGuildPanel::OwnGuildGift(const IGuildGift& gift) const {
    const guilds::IGuild* own = guild();
    return own != nullptr && own->id().has_value() && gift.guildId() == *own->id();
}

// The first record with the message's type wins. The result refers into chatMessageEntryPrefabs,
// so that list must not change while the reference is in use. A type without a record throws and
// names the message's class.
const std::string& UserGuildPanel::GetPrefab(const IChatMessage& message) const {
    for (const ChatMessageEntryPrefab& record : chatMessageEntryPrefabs)
        if (record.type == message.type()) return record.prefab;
    throw std::invalid_argument("no prefab defined for \"" + guild_chat_panel::ClassName(message) + "\"");
}

ChatMessageEntryBase* UserGuildPanel::CreateChatMessage(const IChatManager::MessagePtr& message) {
    if (message == nullptr) return nullptr;
    const std::string& prefab = GetPrefab(*message);
    engine::Transform* parent = entriesContainer != nullptr ? entriesContainer : &transform();
    engine::GameObject* object = engine::Templates::Get().TryInstantiate(prefab, parent);
    ChatMessageEntryBase* entry = object != nullptr ? object->GetComponent<ChatMessageEntryBase>() : nullptr;
    if (entry == nullptr) {
        // A template without an entry component is destroyed before the throw, so no stray object
        // stays among the rows.
        if (object != nullptr) engine::DestroyImmediate(object);
        throw std::invalid_argument("no prefab defined for \"" + guild_chat_panel::ClassName(*message) + "\"");
    }
    object->transform().SetAsLastSibling();
    entry->Initialize(message);
    // Subscriptions are kept per row under its raw address. They must be dropped through
    // ForgetEntry before the row is destroyed, or a later row at the same address would share the
    // old list.
    std::vector<engine::Subscription>& follow = entrySubscriptions_[entry];
    follow.push_back(entry->BecameVisibleEvent.Subscribe(
        [this](const IChatManager::MessagePtr& m) { ChatMessageBecameVisibleEvent.Invoke(m); }));
    follow.push_back(
        entry->BecameActiveEvent.Subscribe([this](const IChatManager::MessagePtr& m) { OnEntryBecameActive(m); }));
    follow.push_back(entry->BecameHiddenEvent.Subscribe(
        [this](const IChatManager::MessagePtr& m) { ChatMessageBecameHiddenEvent.Invoke(m); }));
    entries.emplace_back(entry);
    // The row stays pending until its BecameActiveEvent reports that it is shown;
    // OnEntryBecameActive then takes it off.
    pendingEntries.emplace_back(entry);
    return entry;
}

// Takes the messages by value, because a coroutine outlives the call that started it and a
// reference could dangle after the first wait.
engine::Routine UserGuildPanel::CreateChatMessages(std::vector<IChatManager::MessagePtr> messages) {
    guild_chat_panel::DestroyChildrenNow(entriesContainer);
    for (const IChatManager::MessagePtr& message : messages) {
        // The budget is checked before each row, so a long history is spread over several frames
        // instead of stalling one. Without a timer all rows are made in one go.
        if (frameTimer != nullptr && frameTimer->ElapsedMilliseconds() > FRAME_BUDGET_MILLISECONDS)
            co_await engine::NextFrame{};
        CreateChatMessage(message);
    }
    // Must come before TriggerSort, which refuses to start while this coroutine counts as running.
    createMessagesCoroutine.Reset();
    forceScrollToLast = true;
    TriggerSort();
    ToggleChat(chatManager != nullptr && chatManager->isConnected());
    if (guildPlayersOnlineIndicator != nullptr) guildPlayersOnlineIndicator->SetEnabled(true);
}

void UserGuildPanel::TriggerSort() {
    if (createMessagesCoroutine.IsRunning() || destroyed_ || !gameObject().activeInHierarchy()) return;
    // Restarting replaces a sort that is still waiting, so several messages in one frame lead to
    // one sort. If the old run was stopped while scrolling, forceScrollToLast is still set and the
    // new run scrolls in its place.
    sortCoroutine.Stop();
    sortCoroutine = StartCoroutine(Sort());
}

engine::Routine UserGuildPanel::Sort() {
    co_await engine::EndOfFrame{};
    // Dead rows go first: the comparison below calls through the left reference and needs a live
    // row there.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const engine::WeakRef<ChatMessageEntryBase>& e) {
                                     return e.Get() == nullptr || e->destroyed() || e->IsPendingDestroy();
                                 }),
                  entries.end());
    if (entries.empty()) {
        sortCoroutine.Reset();
        co_return;
    }
    // Rows whose messages compare equal keep their present order. A row without a message compares
    // as 1 against any other, so it ends up behind those that have one.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const engine::WeakRef<ChatMessageEntryBase>& a, const engine::WeakRef<ChatMessageEntryBase>& b) {
                         return a->CompareTo(b.Get()) < 0;
                     });
    // Going upward from 0, each move leaves the rows already placed where they are, so the display
    // order ends up matching the list.
    for (std::size_t i = 0; i < entries.size(); ++i) entries[i]->transform().SetSiblingIndex(i);
    co_await AutoScroll();
    sortCoroutine.Reset();
}

void UserGuildPanel::OnEntryBecameActive(const IChatManager::MessagePtr& message) {
    const std::string id = message != nullptr ? message->messageId() : std::string();
    // The event carries the message and not the row, so the pending row is found by message id. At
    // most one row is taken off per event.
    const auto pending = std::find_if(pendingEntries.begin(), pendingEntries.end(), [&id](const auto& e) {
        return e.Get() != nullptr && e->messageId() == id;
    });
    if (pending != pendingEntries.end()) pendingEntries.erase(pending);
    // A row that becomes active adds height after the sort has scrolled, so the end has to be
    // sought again.
    if (gameObject().activeInHierarchy()) StartCoroutine(AutoScroll());
}

// Scrolls when forced or when the last row was in view; a reader who has moved up is left in
// place. The choice is made before the waits, so scrolling during them does not change it.
engine::Routine UserGuildPanel::AutoScroll() {
    if (forceScrollToLast || wasScrolledToEnd) {
        RebuildLayout();
        co_await engine::EndOfFrame{};
        co_await engine::EndOfFrame{};
        // Vertical position 0 is the bottom, where the sort puts the latest row; the horizontal
        // position is kept.
        if (scrollRect != nullptr) scrollRect->SetNormalizedPosition({scrollRect->horizontalNormalizedPosition(), 0.0f});
    }
    forceScrollToLast = false;
    addingMessage = pendingEntries.empty();
}

void UserGuildPanel::OnScrollValueChanged() {
    if (addingMessage) return;
    if (entries.empty()) {
        wasScrolledToEnd = true;
        return;
    }
    // Sort leaves the latest message at the back of the list, so seeing that row means the reader
    // is at the end. If the row is gone or there is no scroll area, the last answer stands.
    ChatMessageEntryBase* last = entries.back().Get();
    if (last == nullptr || scrollRect == nullptr) return;
    engine::RectTransform& view =
        scrollRect->viewport != nullptr ? *scrollRect->viewport : engine::RectOf(scrollRect->gameObject());
    wasScrolledToEnd = MenuUtils::IsVisibleInMask(engine::RectOf(last->gameObject()), view);
}

void UserGuildPanel::OnChatMessageRemoved(const std::string& messageId) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&messageId](const auto& e) {
        return e.Get() != nullptr && e->messageId() == messageId;
    });
    if (found != entries.end()) {
        // The pointer is read before the erase, which invalidates the iterator. The row leaves
        // both lists and loses its subscriptions before it is destroyed, so events raised during
        // destruction no longer reach the panel.
        ChatMessageEntryBase* entry = found->Get();
        entries.erase(found);
        guild_chat_panel::Erase(pendingEntries, entry);
        ForgetEntry(entry);
        engine::DestroyImmediate(&entry->gameObject());
        Resize();
    }
    // Raised even when no row matched, so listeners holding the id can still drop it.
    ChatMessageRemoved.Invoke(messageId);
}

void UserGuildPanel::ForgetEntry(ChatMessageEntryBase* entry) { entrySubscriptions_.erase(entry); }

void UserGuildPanel::ToggleChat(bool active) {
    guild_chat_panel::ShowIf(messagePanel, active);
    guild_chat_panel::ShowIf(offlineNoticePanel, !active);
    // The box is made at scale zero (it wakes with the message panel); shown, it takes its size.
    if (active && chatTextInput != nullptr) chatTextInput->Reveal();
}

void UserGuildPanel::ClearEntries() {
    // Dropped first, so that rows going away don't call back into a panel that is closing.
    entrySubscriptions_.clear();
    // Closing may come from the panel's own destruction: the rows go at the end of the frame.
    if (entriesContainer != nullptr)
        for (engine::Transform* child : entriesContainer->children()) engine::Destroy(&child->gameObject());
    entries.clear();
    pendingEntries.clear();
}

void UserGuildPanel::Resize() {
    if (layoutGroup == nullptr) return;
    layoutGroup->SetEnabled(false);
    layoutGroup->SetEnabled(true);
    RebuildLayout();
}

void UserGuildPanel::RebuildLayout() {
    // Lays out the whole enclosing canvas at once, so sizes are current when AutoScroll and Resize
    // go on.
    if (engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>()) canvas->Layout();
}

// ---- the gift bar ----

void GiftSummaryPanel::OnEnable() {
    // The list starts empty on each enable and fills only from the panel's hidden events.
    chatMessages.clear();
    subscriptions_.clear();
    if (userGuildPanel != nullptr) {
        subscriptions_.push_back(userGuildPanel->ChatMessageBecameVisibleEvent.Subscribe(
            [this](const IChatManager::MessagePtr& m) { OnBecameVisible(m); }));
        subscriptions_.push_back(userGuildPanel->ChatMessageBecameHiddenEvent.Subscribe(
            [this](const IChatManager::MessagePtr& m) { OnBecameHidden(m); }));
        subscriptions_.push_back(
            userGuildPanel->ChatMessageRemoved.Subscribe([this](const std::string& id) { Remove(id); }));
    }
    if (chatMessageEntry != nullptr) subscriptions_.push_back(chatMessageEntry->ClaimedEvent.Subscribe([this] { Refresh(); }));
    Refresh();
}

void GiftSummaryPanel::OnDisable() { subscriptions_.clear(); }

// Gifts are listed in the order they left the view. Messages that are not gifts are ignored, and
// an id already held is not added twice, which would distort the counter.
void GiftSummaryPanel::OnBecameHidden(const IChatManager::MessagePtr& message) {
    auto gift = std::dynamic_pointer_cast<const IGuildGift>(message);
    if (gift == nullptr) return;
    const std::string& id = gift->messageId();
    if (std::any_of(chatMessages.begin(), chatMessages.end(), [&id](const auto& held) { return held.first == id; }))
        return;
    // The event hands out a const message while the bar's entry works with a mutable gift. Both
    // pointers share one object, so a claim made through either is seen by Refresh.
    chatMessages.emplace_back(id, std::const_pointer_cast<IGuildGift>(gift));
    Refresh();
}

void GiftSummaryPanel::OnBecameVisible(const IChatManager::MessagePtr& message) {
    if (message != nullptr) Remove(message->messageId());
}

// An id that is not held removes nothing and just refreshes the bar, so any message may be passed
// in.
void GiftSummaryPanel::Remove(const std::string& messageId) {
    chatMessages.erase(std::remove_if(chatMessages.begin(), chatMessages.end(),
                                      [&messageId](const auto& held) { return held.first == messageId; }),
                       chatMessages.end());
    Refresh();
}

// Shows the first unclaimed gift and hides the bar when none is left, even if claimed ones are
// still listed.
void GiftSummaryPanel::Refresh() {
    const auto first = std::find_if(chatMessages.begin(), chatMessages.end(),
                                    [](const auto& held) { return held.second != nullptr && !held.second->claimed(); });
    const bool shown = first != chatMessages.end();
    guild_chat_panel::ShowIf(container, shown);
    if (!shown) return;
    // Initialize hides the entry until its profile is known, so it is called only when the gift
    // changes; otherwise each refresh would hide the row again.
    if (chatMessageEntry != nullptr && chatMessageEntry->giftMessage != first->second)
        chatMessageEntry->Initialize(first->second);
    const auto claimed = std::count_if(chatMessages.begin(), chatMessages.end(),
                                       [](const auto& held) { return held.second != nullptr && held.second->claimed(); });
    if (messageCounter != nullptr)
        messageCounter->text = std::to_string(claimed + 1) + "/" + std::to_string(chatMessages.size());
}

}  // namespace brenmoor
