/*
 * Drives the join button of a friend's row and the menu that explains a refused join, and
 * registers the templates that build both. The button keeps a weak handle to the friend's presence
 * and a subscription to its updates; an update goes through OnUpdated, which picks what to show. A
 * click opens the power-up menu, and the choice made there leads to CreateGame or, if the friend's
 * record has gone, to a refund. The error menu takes its template from the error, then fills its
 * message at once and its badge when the profile arrives.
 */
#include "menus/friends/JoinFriend.h"

#include "backend/nodes/SocialResultNodes.h"
#include "core/localization/ILocalization.h"
#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "menus/match/MatchMenuServices.h"
#include "menus/match/PowerupSelectionMenu.h"
#include "social/FriendsManager.h"
#include "social/PresenceManager.h"
#include "social/UserPresence.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

JoinFriendServices& JoinFriendServices::Get() {
    static JoinFriendServices services;
    return services;
}

namespace join_friend {
namespace {

// Null is skipped, so a row built without one of the state objects still works and callers need no
// test of their own.
void ShowIf(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

}  // namespace
}  // namespace join_friend

// ---- the join button ----

void JoinFriendButton::Awake() {
    const auto& source = JoinFriendServices::Get().presenceManager;
    // An unset hook leaves the manager null; Initialize by user id then tries again.
    presenceManager = source ? source() : nullptr;
}

void JoinFriendButton::Initialize(const std::string& userId) {
    // A row can be filled before Awake has run, or Awake may have found no manager yet, so the
    // hook is asked once more here.
    if (presenceManager == nullptr) Awake();
    // Without a manager an empty handle goes on to the other overload, which hides the button as
    // it does for a friend whose record has expired.
    Initialize(presenceManager != nullptr ? presenceManager->GetPresenceHandle(userId) : std::weak_ptr<UserPresence>());
}

void JoinFriendButton::Initialize(std::weak_ptr<UserPresence> handle) {
    // Dropped before the handle changes: a row given another friend must not keep reacting to the
    // former one, and the early return below then leaves no subscription behind.
    updatedSubscription_.Unsubscribe();
    userPresence = std::move(handle);
    const std::shared_ptr<UserPresence> presence = userPresence.lock();
    if (presence == nullptr) {
        // The state objects keep what they showed last.
        join_friend::ShowIf(button, false);
        return;
    }
    // The handler captures this. OnDisable ends the subscription, and OnEnable takes a new one
    // through Initialize.
    updatedSubscription_ = presence->UpdatedEvent.Subscribe([this](UserPresence& updated) { OnUpdated(updated); });
    // The event reports later changes, so the state as it stands now is applied by hand.
    OnUpdated(*presence);
}

void JoinFriendButton::OnEnable() {
    // A handle that was never set counts as expired too, so enabling a row before Initialize does
    // nothing. The handle is passed by value, so Initialize moves from a copy and not from the
    // member it assigns to.
    if (!userPresence.expired()) Initialize(userPresence);
}

void JoinFriendButton::OnDisable() { updatedSubscription_.Unsubscribe(); }

// The button needs both flags. Busy and joinable shows the button, busy and not joinable shows
// stateBusy, and an online friend who is not busy gets stateOnline even if canJoin() is true.
void JoinFriendButton::OnUpdated(const UserPresence& presence) {
    const bool busy = presence.isBusy();
    const bool joinable = presence.canJoin();
    join_friend::ShowIf(button, busy && joinable);
    join_friend::ShowIf(stateOffline, presence.isOffline());
    join_friend::ShowIf(stateBusy, busy && !joinable);
    join_friend::ShowIf(stateOnline, presence.isOnline() && !busy);
}

void JoinFriendButton::OnJoinClicked() {
    // Locked afresh, since the record may have expired after the last update; the button then
    // hides instead of opening a menu for nobody.
    const std::shared_ptr<UserPresence> presence = userPresence.lock();
    if (presence == nullptr) {
        join_friend::ShowIf(button, false);
        return;
    }
    const GameModeDescription* description = presence->gameModeDescription();
    const std::string prefab =
        powerupSelectionMenuPrefab.empty() ? std::string(PowerupSelectionMenu::PREFAB) : powerupSelectionMenuPrefab;
    // The template is looked up first, so an unknown name leaves menu null and the click ends
    // without effect.
    auto* menu = engine::Templates::Get().Contains(prefab)
                     ? MenuBase::Create<PowerupSelectionMenu>(prefab, MenuBase::topMenu(), true)
                     : nullptr;
    if (menu == nullptr) return;
    // The row may be gone when the player has chosen, and the record too (the friend removed,
    // the member kicked or gone): then no game is made and the power-up bought goes back.
    menu->Show(description, [handle = userPresence, description](const PowerUpDescription* powerUp) {
        // Read when the player chooses, not when the menu opens. The closure holds the weak handle
        // and the description but no pointer to this button.
        GameManager* manager = MatchMenuServices::Get().gameManager;
        if (const std::shared_ptr<UserPresence> friendPresence = handle.lock()) {
            if (manager != nullptr) manager->CreateGame(*friendPresence, description, powerUp);
            return;
        }
        const auto& localUser = MatchMenuServices::Get().localUser;
        // Both halves of the choice are undone: the purchase with the user and the selection with
        // the game manager.
        if (BrenmoorLocalUser* user = localUser ? localUser() : nullptr) user->TryRefundPowerUp();
        if (manager != nullptr) manager->ResetSelectedPowerUpDescription();
    });
}

// ---- the error menu ----

JoinFriendConnectionErrorMenu* JoinFriendConnectionErrorMenu::Create(JoinFriendError error,
                                                                     const std::string& friendUserId,
                                                                     MenuBase* prevMenu) {
    // ServerFull has a template of its own; other errors share ERROR_PREFAB and differ by the
    // message Show sets.
    const char* prefab = error == JoinFriendError::ServerFull ? FULL_PREFAB : ERROR_PREFAB;
    auto* menu = MenuBase::Create<JoinFriendConnectionErrorMenu>(prefab, prevMenu, true);
    if (menu != nullptr) menu->Show(error, friendUserId);
    return menu;
}

void JoinFriendConnectionErrorMenu::Show(JoinFriendError error, const std::string& friendUserId) {
    // Without a badge the profile would have no use, so nothing is requested. The message below is
    // set either way.
    if (friend_ != nullptr) {
        const auto& source = JoinFriendServices::Get().friendsManager;
        if (FriendsManager* friends = source ? source() : nullptr) {
            // The cached profile answers at once; a later answer finds the menu alive, since
            // destroying it cancels the request.
            profileRequest_ = friends->GetBasicSocialNode(friendUserId, [this](const SocialNodeCache::Profile& profile) {
                profileRequest_.reset();
                if (profile == nullptr || friend_ == nullptr) return;
                // Stored before the badge is initialised, because the badge gets a raw pointer and
                // this member keeps the profile alive behind it.
                profile_ = profile;
                friend_->Initialize(friendNameText, profile_.get(), false);
            });
        }
    }
    if (messageText != nullptr) {
        ILocalization* localization = ILocalization::instance();
        // The enumerator's name doubles as the localisation key, and is shown as it is when there
        // is no localisation.
        const std::string key(engine::EnumName(error));
        messageText->text = localization != nullptr ? localization->GetWithReplacementTokens(key) : key;
    }
}

void JoinFriendConnectionErrorMenu::OnDestroy() {
    if (profileRequest_) profileRequest_->Cancel();
    profileRequest_.reset();
}

// ---- templates ----

namespace join_friend {
namespace {

using dialog_look::Child;
using dialog_look::Fill;
using dialog_look::Place;

// Placed at the button's own position and size, 160 by 48, so OnUpdated can swap button and labels
// without moving the row.
engine::GameObject* StateLabel(engine::GameObject& root, const char* name, const char* key, glm::vec4 color) {
    engine::GameObject* object = Place(Child(root, name), {0.0f, 0.0f}, {160.0f, 48.0f});
    dialog_look::Caption(*object, key, 20.0f, color);
    return object;
}

void BuildButton(engine::GameObject& root) {
    engine::RectOf(root).Place({0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 48.0f});
    auto* join = root.AddComponent<JoinFriendButton>();
    join->powerupSelectionMenuPrefab = PowerupSelectionMenu::PREFAB;
    join->button = dialog_look::Button(root, "JoinButton", "JoinFriendButton", [join] { join->OnJoinClicked(); }, true,
                                       {0.0f, 0.0f}, {160.0f, 48.0f});
    join->stateBusy = StateLabel(root, "StateBusy", "JoinFriendStateBusy", {0.95f, 0.65f, 0.15f, 1.0f});
    join->stateOnline = StateLabel(root, "StateOnline", "JoinFriendStateOnline", {0.30f, 0.80f, 0.40f, 1.0f});
    join->stateOffline = StateLabel(root, "StateOffline", "JoinFriendStateOffline", dialog_look::kSecondaryColor);
    // Hidden until OnUpdated runs, so a friend without a presence record shows none of the four.
    for (engine::GameObject* object : {join->button, join->stateBusy, join->stateOnline, join->stateOffline})
        object->SetActive(false);
}

// MenuBase comes first because the close button's handler captures it. The name and message texts
// start empty; JoinFriendConnectionErrorMenu::Show fills them.
void BuildErrorMenu(engine::GameObject& root, const char* titleKey) {
    auto* menuBase = root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    dialog_look::Card(root);
    dialog_look::Title(root, "TitleText", titleKey);
    auto* menu = root.AddComponent<JoinFriendConnectionErrorMenu>();
    engine::GameObject* badge = Place(Child(root, "FriendBadge"), {0.0f, 70.0f}, {420.0f, 56.0f});
    Fill(*badge, dialog_look::kPanelColor);
    menu->friend_ = badge->AddComponent<PlayerBadge>();
    menu->friendNameText =
        dialog_look::Label(*badge, "FriendNameText", "", {0.0f, 0.0f}, {400.0f, 50.0f}, 24.0f, dialog_look::kTitleColor);
    menu->messageText = dialog_look::Message(root, "MessageText", "", dialog_look::kCardSize, -30.0f);
    dialog_look::ButtonRow({dialog_look::Button(root, "CloseButton", "OkButton", [menuBase] { menuBase->OnBackClick(); })});
}

}  // namespace
}  // namespace join_friend

void RegisterJoinFriendTemplates() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(JoinFriendButton::PREFAB, join_friend::BuildButton);
    // The two error templates share one builder and differ in the title key, so Show finds the
    // same fields wired in both.
    templates.Register(JoinFriendConnectionErrorMenu::ERROR_PREFAB,
                       [](engine::GameObject& root) { join_friend::BuildErrorMenu(root, "JoinFriendConnectionErrorMenuTitle"); });
    templates.Register(JoinFriendConnectionErrorMenu::FULL_PREFAB,
                       [](engine::GameObject& root) { join_friend::BuildErrorMenu(root, "JoinFriendServerFullErrorMenuTitle"); });
}

}  // namespace brenmoor
