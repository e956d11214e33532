/*
 * Shows a received lobby invite as an inbox row and acts on its buttons. Registration installs the
 * row's template and a factory on the message class; the factory leads to Create, which binds the
 * new row to its message through Initialize. The row holds the message weakly, so each method
 * first asks whether it still exists. Refresh fills in the sender, or listens for message updates
 * until the sender is known, while LateUpdate checks whether the invite can be flagged as seen.
 */
#include "menus/lobby/InboxLobbyInviteEntry.h"

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/nodes/ISocialEntry.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/lobby/GameModeLogo.h"
#include "menus/lobby/StartLobbyMenu.h"
#include "social/InboxManager.h"
#include "social/InboxMessage.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/UICamera.h"

namespace brenmoor {

// The inboxManager source stays empty until some code sets it; Decline handles an unset source as
// well as one that returns null.
InboxLobbyInviteServices& InboxLobbyInviteServices::Get() {
    static InboxLobbyInviteServices services;
    return services;
}

InboxLobbyInviteEntry* InboxLobbyInviteEntry::Create(LobbyInviteInboxMessage& message, engine::Transform* container) {
    engine::GameObject* row = engine::Templates::Get().TryInstantiate(PREFAB, container);
    // Null covers both a missing template and a template without this component, so callers must
    // check the result.
    auto* entry = row != nullptr ? row->GetComponent<InboxLobbyInviteEntry>() : nullptr;
    if (entry != nullptr) entry->Initialize(message);
    return entry;
}

// May be called again to bind the row to another message: the old subscription goes first and the
// sender is looked up afresh.
void InboxLobbyInviteEntry::Initialize(LobbyInviteInboxMessage& message) {
    updated_.Unsubscribe();
    // weak_from_this needs a message owned by a shared_ptr; otherwise message_ stays empty and the
    // row ignores its buttons.
    message_ = message.weak_from_this();
    rectTransform = &engine::RectOf(gameObject());
    uiCamera = UICamera::First();
    if (gameCodeText != nullptr) gameCodeText->text = message.lobbyCode;
    if (gameModeContainer != nullptr && DescriptionDatabase::HasInstance()) {
        const auto mode = message.gameMode;
        // Without a description for the mode, the container is left as it is.
        if (const auto* description = DescriptionDatabase::instance().FindDescription<GameModeDescription>(
                [mode](const GameModeDescription& d) { return d.gameMode == mode; }))
            CreateGameModeLogo(*description, *gameModeContainer);
    }
    // Must be cleared before Refresh, which otherwise returns before showing the new message's
    // sender.
    senderShown_ = false;
    Refresh();
}

std::shared_ptr<LobbyInviteInboxMessage> InboxLobbyInviteEntry::inviteInboxMessage() const {
    // The unchecked cast holds because Initialize alone fills message_, and always from a lobby
    // invite. An expired message comes out as null.
    return std::static_pointer_cast<LobbyInviteInboxMessage>(message_.lock());
}

void InboxLobbyInviteEntry::Refresh() {
    // Dropping the old subscription first means there is at most one, however often Refresh runs;
    // Listen makes a new one only while the sender is still missing.
    updated_.Unsubscribe();
    const std::shared_ptr<LobbyInviteInboxMessage> message = inviteInboxMessage();
    if (message == nullptr) return;
    const ISocialEntry* sender = message->originSocialEntry.get();
    if (sender == nullptr) {
        Listen();
        return;
    }
    // OnEnable refreshes whenever the row comes back, and this flag keeps the name and avatar from
    // being built again.
    if (senderShown_) return;
    senderShown_ = true;
    if (originNameText != nullptr) originNameText->text = sender->GetName();
    if (originAvatarContainer != nullptr && sender->avatar() != nullptr)
        sender->avatar()->CreateIcon(*originAvatarContainer);
}

void InboxLobbyInviteEntry::Listen() {
    // Only while the row is shown: an inactive row catches up when it becomes active.
    const std::shared_ptr<LobbyInviteInboxMessage> message = inviteInboxMessage();
    if (!isActiveAndEnabled() || message == nullptr) return;
    // The callback captures this, so OnDisable and OnDestroy both end the subscription before the
    // row can go away.
    updated_ = message->UpdatedEvent.Subscribe([this] { Refresh(); });
}

void InboxLobbyInviteEntry::OnEnable() { Refresh(); }

void InboxLobbyInviteEntry::OnDisable() { updated_.Unsubscribe(); }

void InboxLobbyInviteEntry::OnDestroy() {
    updated_.Unsubscribe();
    message_.reset();
}

// Checked on each LateUpdate, as scrolling can bring the row into view at any time; once the
// message is marked seen the check returns early.
void InboxLobbyInviteEntry::LateUpdate() { TryFlagAsSeen(); }

void InboxLobbyInviteEntry::TryFlagAsSeen() {
    const std::shared_ptr<LobbyInviteInboxMessage> message = inviteInboxMessage();
    if (message == nullptr || message->seen || rectTransform == nullptr || uiCamera == nullptr) return;
    const engine::Rect& onScreen = rectTransform->screenRect();
    const glm::vec2 min = onScreen.min;
    const glm::vec2 max = onScreen.max();
    // The whole row must lie within the camera's pixels, edges included. On a 1080 pixel high
    // picture, a row from y = -10 to 66 does not count, while one from 0 to 76 does.
    const bool fullyShown = min.x >= 0.0f && min.y >= 0.0f && max.x <= static_cast<float>(uiCamera->pixelWidth()) &&
                            max.y <= static_cast<float>(uiCamera->pixelHeight());
    if (fullyShown) message->Seen();
}

void InboxLobbyInviteEntry::Accept() {
    // If the message has gone, the button does nothing.
    if (const std::shared_ptr<LobbyInviteInboxMessage> message = inviteInboxMessage())
        AutoJoinLobbyMenu::Create(message->lobbyCode);
}

void InboxLobbyInviteEntry::Decline() {
    // This shared pointer keeps the message alive until the method ends, even if the inbox drops
    // its own reference during DeleteMessage.
    const std::shared_ptr<LobbyInviteInboxMessage> message = inviteInboxMessage();
    if (message == nullptr) return;
    auto& source = InboxLobbyInviteServices::Get().inboxManager;
    // The source is tested before the call because calling an empty std::function throws.
    InboxManager* inbox = source ? source() : nullptr;
    if (inbox != nullptr) {
        inbox->DeleteMessage(*message);
    } else {
        // With no inbox to remove it from, the message is only marked as deleted.
        message->deleted = true;
    }
}

namespace {

// The column offsets in the template are fixed numbers, so changing the width here does not move
// them.
constexpr glm::vec2 kInboxRowSize{840.0f, 76.0f};

}  // namespace

// Must run before the first row is made, since Create finds its template by PREFAB.
void RegisterInboxLobbyInviteEntry() {
    engine::Templates::Get().Register(InboxLobbyInviteEntry::PREFAB, [](engine::GameObject& root) {
        using namespace dialog_look;
        // An inbox row, left to right: the sender's avatar, name and invitation, the lobby's
        // mode and code, then Accept and Decline.
        engine::RectOf(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, kInboxRowSize);
        auto* element = root.AddComponent<engine::LayoutElement>();
        // The layout element repeats the row's height as both preferred and minimum, so a layout
        // group neither guesses the height nor squeezes the row.
        element->preferredHeight = kInboxRowSize.y;
        element->minHeight = kInboxRowSize.y;
        // The background takes no raycasts, which leaves pointer input to the buttons.
        Fill(root, kPanelColor)->raycastTarget = false;
        auto* entry = root.AddComponent<InboxLobbyInviteEntry>();
        // The frame stands behind the avatar's icon, which comes with the sender's profile.
        engine::GameObject* avatar = Place(Child(root, "OriginAvatar"), {-380.0f, 0.0f}, {56.0f, 56.0f});
        Fill(*avatar, kSecondaryColor)->raycastTarget = false;
        entry->originAvatarContainer = &avatar->transform();
        entry->originNameText = Label(root, "OriginName", "", {-240.0f, 14.0f}, {200.0f, 32.0f}, 24.0f, kTitleColor);
        entry->originNameText->alignment = engine::TextAnchor::MiddleLeft;
        Label(root, "Invitation", "InboxLobbyInviteEntryText", {-240.0f, -17.0f}, {200.0f, 28.0f}, 18.0f)->alignment =
            engine::TextAnchor::MiddleLeft;
        // The mode's logo: its disc at the left, its name beside it.
        entry->gameModeContainer = &Place(Child(root, "GameMode"), {-40.0f, 0.0f}, {190.0f, 44.0f})->transform();
        Label(root, "CodeTitle", "InboxLobbyInviteEntryCode", {115.0f, 15.0f}, {100.0f, 26.0f}, 18.0f);
        entry->gameCodeText = Label(root, "GameCode", "", {115.0f, -14.0f}, {100.0f, 32.0f}, 24.0f, kPrimaryColor);
        for (engine::GameObject* button :
             {Button(root, "AcceptButton", "InboxLobbyInviteEntryAccept", [entry] { entry->Accept(); }, true,
                     {235.0f, 0.0f}, {120.0f, 52.0f}),
              Button(root, "DeclineButton", "InboxLobbyInviteEntryDecline", [entry] { entry->Decline(); }, false,
                     {360.0f, 0.0f}, {110.0f, 52.0f})})
            button->GetComponent<engine::Text>()->fontSize = 22.0f;
    });
    // Gives the message class a way to make its row without knowing this component; a null from
    // Create is passed on.
    LobbyInviteInboxMessage::entryFactory() = [](LobbyInviteInboxMessage& message, engine::Transform* container) {
        return static_cast<engine::Component*>(InboxLobbyInviteEntry::Create(message, container));
    };
}

}  // namespace brenmoor
