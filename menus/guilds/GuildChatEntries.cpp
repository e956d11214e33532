/*
 * Implements the rows of the guild chat: members' lines, join and leave notices, removals, role
 * changes and gifts. Initialize on a row stores the message and hides the row; a profile is then
 * requested from the social node cache, and its answer fills in badge and text and makes the row
 * visible. Notices that name two players wait for both profiles. Requests are cancelled and event
 * subscriptions dropped when a row is used again or destroyed, and a weak alive token keeps late
 * answers away from a dead row. Managers come from one shared services struct and may be null.
 */
#include "menus/guilds/GuildChatEntries.h"

#include <stdexcept>
#include <utility>

#include "backend/services/IGuildService.h"
#include "core/localization/ILocalization.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/shop/ShopConfirmMenus.h"
#include "social/GuildManager.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/MenuUtils.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

namespace guild_chat_entries {
namespace {

// Lets messageId return a reference even when there is no message, without pointing at a
// temporary.
const std::string kEmpty;

template <class T>
T* Call(const std::function<T*()>& source) {
    return source ? source() : nullptr;
}

// The token stays with the localisation until a text is built, so callers set every token they
// need before WithTokens. Rows share these tokens, so setting and reading belong together in one
// go.
void SetToken(std::string_view token, const std::string& value) {
    if (ILocalization* localization = ILocalization::instance()) localization->SetReplacementToken(token, value);
}

// The key's text with the pending tokens replaced (the key itself without a localisation).
std::string WithTokens(const std::string& key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->GetWithReplacementTokens(key) : key;
}

std::string Plain(const std::string& key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(key) : key;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

void ShowIf(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void DestroyBadge(PlayerBadgeWithFlag*& badge) {
    // The badge may already have been destroyed along with its parent, hence the IsAlive test. The
    // pointer is taken by reference so that the caller's copy becomes null as well.
    if (badge != nullptr && badge->IsAlive()) engine::DestroyImmediate(&badge->gameObject());
    badge = nullptr;
}

// A notice names one player: a later profile replaces the earlier badge.
void ClearChildren(engine::Transform* parent) {
    if (parent == nullptr) return;
    // A copy, since each destroyed child drops out of the parent's own list during the loop.
    const std::vector<engine::Transform*> children = parent->children();
    for (engine::Transform* child : children) engine::DestroyImmediate(&child->gameObject());
}

void Cancel(SocialNodeCache::RequestHandle& request) {
    // Cancelling alone would leave a spent handle in the row; after the reset a second call does
    // nothing.
    if (request) request->Cancel();
    request.reset();
}

// A profile request whose answer reaches the row only while it lives.
template <class Handler>
SocialNodeCache::RequestHandle Ask(SocialNodeCache* cache, const std::string& userId, std::weak_ptr<bool> alive,
                                   Handler handler) {
    if (cache == nullptr) return nullptr;
    return cache->Get(userId, [alive = std::move(alive), handler = std::move(handler)](const SocialNodeCache::Profile& p) {
        // The token is tested before the handler runs, because handlers capture the row as a plain
        // pointer. A null profile is dropped as well, so a row still waiting for it stays hidden.
        if (alive.expired() || p == nullptr) return;
        handler(p);
    });
}

}  // namespace
}  // namespace guild_chat_entries


// ---- what the screens reach ----

GuildChatScreenServices& GuildChatScreenServices::Get() {
    static GuildChatScreenServices services;
    return services;
}
GuildManager* GuildChatScreenServices::GuildManagerOrNull() { return guild_chat_entries::Call(Get().guildManager); }
ChatManager* GuildChatScreenServices::ChatManagerOrNull() { return guild_chat_entries::Call(Get().chatManager); }
IGuildGiftManager* GuildChatScreenServices::GuildGiftManagerOrNull() { return guild_chat_entries::Call(Get().guildGiftManager); }
PresenceManager* GuildChatScreenServices::PresenceManagerOrNull() { return guild_chat_entries::Call(Get().presenceManager); }
SocialNodeCache* GuildChatScreenServices::SocialNodeCacheOrNull() { return guild_chat_entries::Call(Get().socialNodeCache); }
FrameTimer* GuildChatScreenServices::FrameTimerOrNull() { return guild_chat_entries::Call(Get().frameTimer); }
BrenmoorLocalUser* GuildChatScreenServices::LocalUserOrNull() { return guild_chat_entries::Call(Get().localUser); }
IGuildService* GuildChatScreenServices::GuildServiceOrNull() { return guild_chat_entries::Call(Get().guildService); }

// ---- every row ----

SocialNodeCache* ChatMessageEntryBase::socialNodeCache() { return GuildChatScreenServices::SocialNodeCacheOrNull(); }

const std::string& ChatMessageEntryBase::messageId() const { return chatMessage ? chatMessage->messageId() : guild_chat_entries::kEmpty; }

int ChatMessageEntryBase::CompareTo(const ChatMessageEntryBase* other) const {
    // A row without a message sorts behind the other. A row with one sorts before a null,
    // destroyed or empty row, and between two filled rows the messages decide.
    if (!chatMessage) return 1;
    if (other == nullptr || other->destroyed() || !other->chatMessage) return -1;
    return chatMessage->CompareTo(*other->chatMessage);
}

void ChatMessageEntryBase::Initialize(MessagePtr message) {
    chatMessage = std::move(message);
    // Hidden until the sender's profile is there, so no half-filled row appears. Derived rows call
    // this first and show themselves later.
    gameObject().SetActive(false);
}

void ChatMessageEntryBase::ToggleGameObject(bool active) {
    gameObject().SetActive(active);
    // Raised on each activation, even when the row was already active; hiding raises nothing.
    if (active) BecameActiveEvent.Invoke(chatMessage);
}

void ChatMessageEntryBase::ChangedVisibility(bool nowVisible) {
    if (nowVisible)
        BecameVisibleEvent.Invoke(chatMessage);
    else
        BecameHiddenEvent.Invoke(chatMessage);
}

PlayerBadgeWithFlag* ChatMessageEntryBase::InitializePlayerBadge(const ISocialEntry& entry, engine::Text* nameText,
                                                                 engine::Transform* parent) {
    // Without a parent of its own the badge is placed directly under the row.
    engine::GameObject* object =
        engine::Templates::Get().TryInstantiate(playerBadgePrefab, parent != nullptr ? parent : &transform());
    PlayerBadgeWithFlag* badge = object != nullptr ? object->GetComponent<PlayerBadgeWithFlag>() : nullptr;
    // If no badge can be made, the plain name still goes into the label, and the caller gets null.
    // Callers must therefore accept a row without a badge.
    if (badge == nullptr) {
        if (object != nullptr) engine::DestroyImmediate(object);
        guild_chat_entries::SetText(nameText, entry.GetName());
        return nullptr;
    }
    // The label is handed over before Initialize, so it is in place when the badge is filled from
    // the entry.
    if (badge->playerBadge != nullptr) badge->playerBadge->nameLabel = nameText;
    badge->Initialize(nullptr, &entry, false);
    return badge;
}

void ChatMessageEntryBase::OnDestroy() {
    destroyed_ = true;
    // Dropping the token makes the weak copies held by callbacks expire. This happens before
    // OnDestruction, so an answer set off by the clean-up there finds the row already gone.
    alive_.reset();
    OnDestruction();
}

// ---- a member's line ----

void TextMessageChatEntry::Initialize(MessagePtr message) {
    ChatMessageEntryBase::Initialize(std::move(message));
    // A message of another type gives an empty line rather than an error.
    const auto* text = dynamic_cast<const TextChatMessage*>(chatMessage.get());
    guild_chat_entries::SetText(messageText, text != nullptr ? text->content() : std::string());
    localUser = GuildChatScreenServices::LocalUserOrNull();
    if (guildManager == nullptr) guildManager = GuildChatScreenServices::GuildManagerOrNull();
    guild_chat_entries::Cancel(request);
    // Read from chatMessage because the parameter was moved from in the base call. The message
    // must not be null here.
    const std::string& sender = chatMessage->senderUserId();
    if (localUser != nullptr && sender == localUser->userId) {
        // The local user's own profile is at hand, so the row is filled and shown before
        // Initialize returns, with no request to the cache.
        ownProfile = std::shared_ptr<const ISocialEntry>(localUser->GetSocialUserNode());
        if (ownProfile) OnSocial(*ownProfile);
    } else {
        request = guild_chat_entries::Ask(socialNodeCache(), sender, aliveToken(), [this](const SocialNodeCache::Profile& profile) {
            request.reset();
            ownProfile = profile;
            OnSocial(*profile);
        });
    }
    // A row can be initialised more than once; without this step an earlier subscription could
    // still be in place if no manager is found now.
    roleChanged_.Unsubscribe();
    if (guildManager != nullptr)
        roleChanged_ = guildManager->MemberRoleChangedEvent.Subscribe(
            [this](const std::string&, const std::string& userId, Role) {
                // The remove control depends on the local user's role alone, so changes to other
                // members are ignored.
                if (localUser != nullptr && userId == localUser->userId) RefreshRemoveControl();
            });
    RefreshRemoveControl();
}

void TextMessageChatEntry::OnSocial(const ISocialEntry& entry) {
    // The answer can come again for a row in use, so the earlier badge is removed before a new one
    // is made.
    guild_chat_entries::DestroyBadge(badge_);
    const bool own = localUser != nullptr && entry.GetUserId() == localUser->userId;
    // Own lines get their badge on the right panel, everyone else's on the left.
    badge_ = InitializePlayerBadge(entry, playerNameText, own ? rightPanel : leftPanel);
    ToggleGameObject(true);
}

bool TextMessageChatEntry::hasRemoveMessagePermission() const {
    if (guildManager == nullptr) return false;
    const std::optional<Role> role = guildManager->localUserRole();
    // Relies on the order of the Role values: whatever ranks numerically above Member may remove
    // messages. No role means no permission.
    return role.has_value() && static_cast<int>(*role) > static_cast<int>(Role::Member);
}

void TextMessageChatEntry::RefreshRemoveControl() { guild_chat_entries::ShowIf(tooltipTrigger, hasRemoveMessagePermission()); }

void TextMessageChatEntry::OnRemoveMessage() {
    // The control's visibility is only display, so the permission is asked again at the click.
    if (!hasRemoveMessagePermission()) return;
    if (IGuildService* service = GuildChatScreenServices::GuildServiceOrNull()) service->HideChat(messageId());
    // The row disappears at once, without waiting for an answer from the service.
    ToggleGameObject(false);
}

void TextMessageChatEntry::OnDestruction() {
    guild_chat_entries::Cancel(request);
    roleChanged_.Unsubscribe();
}

// ---- joins and leaves ----

void GuildNotificationChatMessageEntry::Initialize(MessagePtr message) {
    ChatMessageEntryBase::Initialize(std::move(message));
    guild_chat_entries::Cancel(request);
    request = guild_chat_entries::Ask(socialNodeCache(), chatMessage->senderUserId(), aliveToken(),
                  [this](const SocialNodeCache::Profile& profile) {
                      request.reset();
                      guild_chat_entries::SetToken("userName", profile->GetName());
                      guild_chat_entries::SetText(messageText,
                              guild_chat_entries::WithTokens(std::string("GuildNotification_") + std::string(engine::EnumName(chatMessage->type()))));
                      guild_chat_entries::ClearChildren(playerAvatarPanel);
                      InitializePlayerBadge(*profile, nullptr, playerAvatarPanel);
                      // The badge was given only a reference, so the row holds on to the shared
                      // profile it displays. The previous profile is let go only after its badge
                      // was cleared.
                      shown_ = profile;
                      ToggleGameObject(true);
                  });
}

void GuildNotificationChatMessageEntry::OnDestruction() { guild_chat_entries::Cancel(request); }

// ---- removals and role changes ----

void NotificationChatMessageEntryBase::Initialize(MessagePtr message) {
    ChatMessageEntryBase::Initialize(std::move(message));
    guild_chat_entries::Cancel(senderRequest);
    guild_chat_entries::Cancel(targetRequest);
    // Both profiles are forgotten before new requests start; otherwise the first new answer could
    // be paired with a name from the previous message.
    senderSocialNode.reset();
    targetSocialNode.reset();
    senderRequest = guild_chat_entries::Ask(socialNodeCache(), chatMessage->senderUserId(), aliveToken(),
                        [this](const SocialNodeCache::Profile& profile) {
                            senderRequest.reset();
                            senderSocialNode = profile;
                            TryUpdateText();
                        });
    const auto* notice = dynamic_cast<const IGuildNotificationChatMessage*>(chatMessage.get());
    // Without a context, or without a text userId in it, no target is requested. The sender's
    // answer alone does not write the text, so such a row stays hidden.
    if (notice == nullptr || !notice->context().has_value()) return;
    const auto target = notice->context()->find("userId");
    if (target == notice->context()->end() || !target->second.IsString()) return;
    targetRequest = guild_chat_entries::Ask(socialNodeCache(), target->second.AsString(), aliveToken(),
                        [this](const SocialNodeCache::Profile& profile) {
                            targetRequest.reset();
                            targetSocialNode = profile;
                            // The badge shows the target, the player the notice is about; the
                            // sender appears in the text only.
                            guild_chat_entries::ClearChildren(playerAvatarPanel);
                            InitializePlayerBadge(*profile, nullptr, playerAvatarPanel);
                            TryUpdateText();
                        });
}

void NotificationChatMessageEntryBase::TryUpdateText() {
    // The two answers may come in either order. The first one stops here and the second one writes
    // the text.
    if (senderSocialNode == nullptr || targetSocialNode == nullptr) return;
    UpdateText(senderSocialNode->GetName(), targetSocialNode->GetName());
}

void NotificationChatMessageEntryBase::OnDestruction() {
    guild_chat_entries::Cancel(senderRequest);
    guild_chat_entries::Cancel(targetRequest);
}

void GuildKickNotificationChatMessageEntry::UpdateText(const std::string& senderName, const std::string& targetName) {
    guild_chat_entries::SetToken("senderName", senderName);
    guild_chat_entries::SetToken("userName", targetName);
    guild_chat_entries::SetText(messageText, guild_chat_entries::WithTokens("GuildNotification_GuildKick"));
    // This shows the row, so it becomes visible only once both names are known.
    ToggleGameObject(true);
}

void GuildMemberUpdateNotificationChatMessageEntry::Initialize(MessagePtr message) {
    // The role is read before the base call for two reasons: the message is moved away there, and
    // an answer that comes at once would already use newRole in UpdateText. Member stands when the
    // context names no role.
    newRole = Role::Member;
    if (const auto* notice = dynamic_cast<const IGuildNotificationChatMessage*>(message.get());
        notice != nullptr && notice->context().has_value()) {
        const auto role = notice->context()->find("newRole");
        if (role != notice->context()->end()) {
            // A parsed number may be stored as signed or unsigned, so both kinds are accepted;
            // other kinds leave the default.
            if (role->second.IsInt()) newRole = static_cast<Role>(role->second.AsInt());
            else if (role->second.GetKind() == JsonValue::Kind::UInt) newRole = static_cast<Role>(role->second.AsUInt());
        }
    }
    NotificationChatMessageEntryBase::Initialize(std::move(message));
}

void GuildMemberUpdateNotificationChatMessageEntry::UpdateText(const std::string& senderName,
                                                               const std::string& targetName) {
    // The role's name is translated first and then put in as a token, so the sentence holds a
    // localised word and not the enumerator's name.
    const std::string roleName = guild_chat_entries::Plain(std::string("GuildRole_") + std::string(engine::EnumName(newRole)));
    guild_chat_entries::SetToken("senderName", senderName);
    guild_chat_entries::SetToken("userName", targetName);
    guild_chat_entries::SetToken("newRole", roleName);
    // Only a demotion is singled out; whatever other type reaches this row is worded as a
    // promotion.
    const LocalizationIdentifier text = chatMessage->type() == ChatMessageType::GuildMemberDemoted
                                            ? LocalizationIdentifier::GuildNotification_GuildDemotion
                                            : LocalizationIdentifier::GuildNotification_GuildPromotion;
    guild_chat_entries::SetText(messageText, guild_chat_entries::WithTokens(std::string(engine::EnumName(text))));
    ToggleGameObject(true);
}

// ---- gifts ----

void GuildGiftChatMessageEntry::Initialize(MessagePtr message) {
    ChatMessageEntryBase::Initialize(std::move(message));
    giftClaimed_.Unsubscribe();
    auto gift = std::dynamic_pointer_cast<const IGuildGift>(chatMessage);
    // The row was already hidden by the base call, so a wrong message type leaves it invisible
    // when the exception goes out.
    if (gift == nullptr) throw std::invalid_argument("the message of a gift row is not a guild gift");
    // The gift's claim changes it; the chat shares the one record the gift manager holds.
    giftMessage = std::const_pointer_cast<IGuildGift>(gift);
    if (guildManager == nullptr) guildManager = GuildChatScreenServices::GuildManagerOrNull();
    ListenToGift();
    // Shown again for another gift (the summary bar does so): the earlier profile is no longer wanted.
    guild_chat_entries::Cancel(request);
    request = guild_chat_entries::Ask(socialNodeCache(), chatMessage->senderUserId(), aliveToken(),
                  [this](const SocialNodeCache::Profile& profile) {
                      request.reset();
                      shown_ = profile;
                      OnSocial(*profile);
                  });
}

void GuildGiftChatMessageEntry::OnSocial(const ISocialEntry& entry) {
    // The giver's own words take precedence; the standard gift text stands in when the message is
    // empty.
    guild_chat_entries::SetText(messageText, giftMessage->message().empty() ? guild_chat_entries::Plain("GuildNotification_GuildGift") : giftMessage->message());
    guild_chat_entries::DestroyBadge(badge_);
    badge_ = InitializePlayerBadge(entry, playerNameText, playerAvatarPanel);
    Refresh();
    gameObject().SetActive(true);
}

void GuildGiftChatMessageEntry::Refresh() {
    if (claimButton == nullptr || giftMessage == nullptr) return;
    // Button and label are opposites: an unclaimed gift shows the button, a claimed one the label.
    guild_chat_entries::ShowIf(claimButton, !giftMessage->claimed());
    guild_chat_entries::ShowIf(claimedLabel, giftMessage->claimed());
}

void GuildGiftChatMessageEntry::OnClaim() {
    IGuildGiftManager* gifts = GuildChatScreenServices::GuildGiftManagerOrNull();
    const guilds::IGuild* guild = guildManager != nullptr ? guildManager->guild() : nullptr;
    // A claim needs the gift manager, the player's current guild and a gift; if one is missing,
    // the click does nothing.
    if (gifts == nullptr || guild == nullptr || giftMessage == nullptr) return;
    std::weak_ptr<bool> alive = aliveToken();
    gifts->TryClaimGift(*guild, messageId(), [this, alive](const IGuildGiftManager::Rewards& rewards) {
        if (alive.expired()) return;
        // The rewards menu can outlive the row, so the token is tested a second time when its
        // callback runs.
        ConfirmRewardsMenu::Create(rewards, MenuBase::topMenu(), [this, alive] {
            if (!alive.expired()) Refresh();
        });
    });
}

void GuildGiftChatMessageEntry::ListenToGift() {
    // Initialize and OnEnable both come here, and showing the row triggers OnEnable after
    // Initialize. Unsubscribing first keeps it at one subscription, so a claim is not reported
    // twice.
    giftClaimed_.Unsubscribe();
    if (giftMessage == nullptr) return;
    giftClaimed_ = giftMessage->ClaimedEvent.Subscribe([this] {
        // The row is brought up to date before its own ClaimedEvent passes the news on, so
        // listeners find the button and label already switched.
        Refresh();
        ClaimedEvent.Invoke();
    });
}

void GuildGiftChatMessageEntry::OnEnable() { ListenToGift(); }
// A claim made while the row is disabled is not heard; OnEnable only listens again and does not
// redraw.
void GuildGiftChatMessageEntry::OnDisable() { giftClaimed_.Unsubscribe(); }

engine::RectTransform* GuildGiftChatMessageEntry::viewport() {
    if (!viewportLookedUp_) {
        // Set before the search, so a row outside a scroll view does not search again every frame.
        // A row moved under another scroll view keeps the viewport found first.
        viewportLookedUp_ = true;
        const engine::Transform* parent = transform().parent();
        // The search starts at the parent, so a scroll view on the row itself would not be taken.
        engine::ScrollRect* scroll = parent != nullptr ? parent->gameObject().GetComponentInParent<engine::ScrollRect>() : nullptr;
        if (scroll != nullptr)
            cachedViewport_ = scroll->viewport != nullptr ? scroll->viewport : &engine::RectOf(scroll->gameObject());
    }
    return cachedViewport_;
}

void GuildGiftChatMessageEntry::LateUpdate() {
    engine::RectTransform* view = viewport();
    if (view == nullptr || !chatMessage) return;
    const bool visible = MenuUtils::IsVisibleInMask(engine::RectOf(gameObject()), *view);
    // isVisible starts without a value, so the first check reports either way. After that only
    // changes are passed on: hidden, hidden, visible, visible gives two calls, one for the first
    // hidden and one for the first visible.
    if (isVisible.has_value() && *isVisible == visible) return;
    isVisible = visible;
    ChangedVisibility(visible);
}

void GuildGiftChatMessageEntry::OnDestruction() {
    guild_chat_entries::Cancel(request);
    giftClaimed_.Unsubscribe();
}

}  // namespace brenmoor
