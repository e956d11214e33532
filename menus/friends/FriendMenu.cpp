/*
 * Runs the friend card, the removal dialog and the add-by-code panel. The card and the code panel
 * both end in FriendsUtils::TryInviteFriend, which checks the user and the cap before it sends.
 * The card rereads the friends data on friend events instead of tracking clicks, while the code
 * panel first turns a code into a profile through a lookup that answers in a callback. The card's
 * add handler copies what it needs before closing its menu, and the lookup's callback holds its
 * panel weakly.
 */
#include "menus/friends/FriendMenu.h"

#include <vector>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/requests/WebServiceRequest.h"
#include "backend/services/IUserService.h"
#include "core/localization/ILocalization.h"
#include "core/utils/ShareUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/FriendsDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/nodes/ISocialEntry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "menus/friends/FriendsServices.h"
#include "menus/guilds/GuildDialogs.h"
#include "social/FriendsManager.h"
#include "social/friends/InviteFriendFailureMenu.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

namespace friend_menu {
namespace {

void ShowIf(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Without a localization service the key itself comes back, so a label shows its key rather than
// nothing.
std::string Localized(const std::string& key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->GetWithReplacementTokens(key) : key;
}

void SetToken(const std::string& token, const std::string& value) {
    if (ILocalization* localization = ILocalization::instance()) localization->SetReplacementToken(token, value);
}

MenuBase* MenuOf(engine::Component& component) { return component.gameObject().GetComponent<MenuBase>(); }

}  // namespace
}  // namespace friend_menu

// ---- the invite flow ----

bool FriendsUtils::TryInviteFriend(FriendsManager* friendsManager, const std::string& userId, InviteFriendSource source,
                                   const std::string& localUserId, bool hidePrevMenu) {
    // Checked before the manager, so inviting oneself gets its dialog even when there is no
    // manager. A missing manager, by contrast, ends the call with false and no dialog.
    if (userId == localUserId) {
        InviteFriendFailureMenu::CreateAddLocalUserFailure();
        return false;
    }
    if (friendsManager == nullptr) return false;
    if (InviteFriendFailureMenu::TryCreateFriendLimitReached(friendsManager->friends(), hidePrevMenu)) return false;
    friendsManager->SendFriendInvite(userId, source);
    // Opens right after the send call without looking at its outcome, so true means the invite was
    // handed to the manager, not that it was accepted.
    MenuBase::Create(SUCCESS_MENU_PREFAB_NAME, MenuBase::topMenu(), hidePrevMenu);
    return true;
}

void FriendsUtils::TryInviteFriend(FriendsManager* friendsManager, const SocialsResultNode* result,
                                   InviteFriendSource source, const std::string& localUserId, bool hidePrevMenu) {
    const SocialNode* found = nullptr;
    // An error that is present but empty counts as success. Null entries in the list are skipped
    // and the first real one wins, so a null result, a filled error, a missing list and a list of
    // nulls all end in the not-found dialog.
    if (result != nullptr && (!result->error || result->error->empty()) && result->socials.has_value())
        for (const auto& social : *result->socials)
            if (social != nullptr) {
                found = social.get();
                break;
            }
    if (found == nullptr) {
        InviteFriendFailureMenu::Create("AddFriendFailureMenuTitleNotFound", "AddFriendFailureMenuDescriptionNotFound",
                                        hidePrevMenu);
        return;
    }
    // The found user still passes every check of the other overload, so a lookup that leads back
    // to the local user ends in that failure dialog.
    TryInviteFriend(friendsManager, found->GetUserId(), source, localUserId, hidePrevMenu);
}

// ---- the friend card ----

FriendMenu* FriendMenu::Create(std::shared_ptr<const ISocialEntry> entry) {
    auto* menu = MenuBase::Create<FriendMenu>(PREFAB_NAME, MenuBase::topMenu(), false);
    if (menu != nullptr) menu->Show(std::move(entry));
    return menu;
}

void FriendMenu::Show(std::shared_ptr<const ISocialEntry> entry) {
    // The card shares ownership of the entry, which keeps the raw pointer given to the player
    // badge valid while the card holds it.
    socialEntry = std::move(entry);
    friendsManager = FriendsServices::FriendsManagerOrNull();
    if (socialEntry == nullptr) return;
    // The card is only opened for players, never for bots.
    if (guildBadge != nullptr) guildBadge->Initialize(socialEntry->GetUserId(), false);
    if (playerBadge != nullptr) playerBadge->Initialize(nameText, socialEntry.get(), false);
    if (flagIconContainer != nullptr) {
        // Icons from an earlier Show are removed first, or a second call would add its flag beside
        // the old one. The list is copied because each destruction changes it.
        const std::vector<engine::Transform*> old = flagIconContainer->children();
        for (engine::Transform* child : old) engine::DestroyImmediate(&child->gameObject());
        if (const FlagDescription* flag = socialEntry->flag()) flag->CreateSpriteIcon(*flagIconContainer);
    }
    // Only an entry that came from a leaderboard carries points; for any other kind the cast gives
    // null and the score is hidden.
    const auto* leaderboardEntry = dynamic_cast<const ISocialLeaderboardEntry*>(socialEntry.get());
    friend_menu::ShowIf(scoreContainer, leaderboardEntry != nullptr);
    if (leaderboardEntry != nullptr && scoreText != nullptr) scoreText->text = std::to_string(leaderboardEntry->GetPoints());
    // OnEnable does nothing while there is no entry, so an already active card starts following
    // here. An inactive one starts from OnEnable when it is activated.
    if (gameObject().activeInHierarchy()) Follow();
}

void FriendMenu::OnEnable() {
    if (socialEntry != nullptr) Follow();
}

void FriendMenu::OnDisable() {
    added_.Unsubscribe();
    removed_.Unsubscribe();
}

// Can be reached from both Show and OnEnable, so old subscriptions are dropped before new ones are
// made and an event is not handled twice. The buttons are refreshed before the manager check, so
// without a manager the card still shows its add button.
void FriendMenu::Follow() {
    RefreshButtons();
    added_.Unsubscribe();
    removed_.Unsubscribe();
    if (friendsManager == nullptr) return;
    added_ = friendsManager->FriendAddedEvent().Subscribe([this](const std::string& userId) {
        if (socialEntry != nullptr && userId == socialEntry->GetUserId()) RefreshButtons();
    });
    // No filter by user is needed: RefreshButtons asks the data again, so the removal of somebody
    // else leaves the buttons as they were.
    removed_ = friendsManager->FriendRemovedEvent().Subscribe([this](const std::string&) { RefreshButtons(); });
}

void FriendMenu::RefreshButtons() {
    const bool friendOfMine =
        friendsManager != nullptr && socialEntry != nullptr && friendsManager->friends().IsFriend(socialEntry->GetUserId());
    friend_menu::ShowIf(addButton, !friendOfMine);
    friend_menu::ShowIf(removeButton, friendOfMine);
}

void FriendMenu::OnAddButtonClicked() {
    if (socialEntry == nullptr) return;
    // The id and the manager are copied to locals because going back closes this card, and its
    // members should not be read after that. Closing first also means that a dialog opens over the
    // menu beneath the card.
    const std::string userId = socialEntry->GetUserId();
    FriendsManager* manager = friendsManager;
    if (MenuBase* menu = friend_menu::MenuOf(*this)) menu->OnBackClick();
    FriendsUtils::TryInviteFriend(manager, userId, InviteFriendSource::Leaderboard, FriendsServices::LocalUserId(),
                                  false);
}

void FriendMenu::OnRemoveButtonClicked() {
    if (socialEntry != nullptr) RemoveFriendConfirmationMenu::Create(socialEntry->GetUserId());
}

// ---- the removal's confirmation ----

RemoveFriendConfirmationMenu* RemoveFriendConfirmationMenu::Create(const std::string& userId) {
    auto* menu = MenuBase::Create<RemoveFriendConfirmationMenu>(PREFAB_NAME, MenuBase::topMenu(), true);
    if (menu != nullptr) menu->userId = userId;
    return menu;
}

void RemoveFriendConfirmationMenu::OnConfirmButtonClicked() {
    // The friend is removed before the menus close, while userId is still there to read. The menus
    // close even when there is no manager.
    if (FriendsManager* manager = FriendsServices::FriendsManagerOrNull()) manager->RemoveFriend(userId);
    if (MenuBase* menu = friend_menu::MenuOf(*this)) menu->OnBackClick(2, true);
}

void RemoveFriendConfirmationMenu::OnCancelButtonClicked() {
    if (MenuBase* menu = friend_menu::MenuOf(*this)) menu->OnBackClick();
}

// ---- adding by friend code ----

void InviteFriendPanel::Awake() {
    if (DescriptionDatabase::HasInstance())
        friendsDescription = DescriptionDatabase::instance().FindDescription<FriendsDescription>();
    localUser = FriendsServices::LocalUserOrNull();
    // The service source is a callable that may be unset, so it is tested before the call. A null
    // userService leaves the panel usable for sharing, but a lookup then stops before the loading
    // view appears.
    const auto& service = FriendsServices::Get().userService;
    userService = service ? service() : nullptr;
}

void InviteFriendPanel::OnEnable() {
    // Default rules stand in when no description was found, so the length limits are always
    // defined. CanSubmit falls back in the same way, which keeps the field's limit and the
    // button's rule in agreement.
    static const FriendsDescription defaults;
    const FriendsDescription& rules = friendsDescription != nullptr ? *friendsDescription : defaults;
    if (friendCodeInputField != nullptr) {
        friendCodeInputField->characterLimit = rules.maxFriendCodeCharacterCount;
        valueChanged_ = friendCodeInputField->onValueChanged.Subscribe(
            [this](const std::string& text) { OnFriendCodeValueChanged(text); });
    }
    if (friendCodeText != nullptr) {
        // The token has to be set right before the text is localized, since a substitution uses it
        // up. Without a local user the code is filled in as empty text.
        friend_menu::SetToken("friendCode", localUser != nullptr ? localUser->friendCode : std::string());
        friendCodeText->text = friend_menu::Localized("AddFriendMenuFriendCode");
    }
    RefreshAddButton();
    // Brings the content back if the panel was hidden while its loading view was up.
    ShowLoading(false);
}

// Only the field's subscription ends here. A lookup under way goes on while the panel is hidden
// and is cancelled in OnDestroy.
void InviteFriendPanel::OnDisable() { valueChanged_.Unsubscribe(); }

void InviteFriendPanel::OnDestroy() {
    if (request) request->Cancel();
    request.reset();
}

bool InviteFriendPanel::CanSubmit(const std::string& code) const {
    static const FriendsDescription defaults;
    const FriendsDescription& rules = friendsDescription != nullptr ? *friendsDescription : defaults;
    std::size_t units = 0;
    // Characters above U+FFFF take two UTF-16 units. Two Latin letters and one emoji such as
    // U+1F600 count as 1 + 1 + 2 = 4, although they are three characters. Both limits are
    // inclusive.
    for (char32_t c : engine::DecodeUtf8(code)) units += c > 0xFFFF ? 2 : 1;
    return static_cast<std::int64_t>(units) >= rules.minFriendCodeCharacterCount &&
           static_cast<std::int64_t>(units) <= rules.maxFriendCodeCharacterCount;
}

void InviteFriendPanel::OnFriendCodeValueChanged(const std::string&) { RefreshAddButton(); }

void InviteFriendPanel::RefreshAddButton() {
    if (addFriendButton == nullptr) return;
    addFriendButton->interactable = friendCodeInputField != nullptr && CanSubmit(friendCodeInputField->text());
}

void InviteFriendPanel::ShowLoading(bool loading) {
    friend_menu::ShowIf(contentPanel, !loading);
    friend_menu::ShowIf(loadingPanel, loading);
}

void InviteFriendPanel::OnAddFriendButtonClicked() {
    if (friendCodeInputField == nullptr) return;
    const std::string code = friendCodeInputField->text();
    // The button follows the rule; a click that slips through an outdated button still obeys it.
    if (!CanSubmit(code)) return;
    // The player's own code is caught here without a request. The friend cap is checked next, so a
    // full list does not cost a lookup either.
    if (localUser != nullptr && code == localUser->friendCode) {
        InviteFriendFailureMenu::CreateAddLocalUserFailure();
        return;
    }
    FriendsManager* manager = FriendsServices::FriendsManagerOrNull();
    if (manager != nullptr && InviteFriendFailureMenu::TryCreateFriendLimitReached(manager->friends(), true)) return;
    if (userService == nullptr) return;
    ShowLoading(true);
    // One lookup at a time: an earlier one is cancelled before its handle is replaced.
    if (request) request->Cancel();
    // The reply may come after the panel is gone. The weak reference then gives null and the
    // callback stops before it touches a member or opens a dialog.
    engine::WeakRef<InviteFriendPanel> self(this);
    request = userService->FindSocialByFriendCode(code, [self](SocialsResultNode* result) {
        InviteFriendPanel* panel = self.Get();
        if (panel == nullptr) return;
        panel->request.reset();
        panel->ShowLoading(false);
        // The manager and the local user are fetched anew, because either may have changed while
        // the lookup ran. The loading view is already closed, so the dialog opens over the normal
        // content.
        FriendsUtils::TryInviteFriend(FriendsServices::FriendsManagerOrNull(), result, InviteFriendSource::Code,
                                      FriendsServices::LocalUserId(), false);
    });
    friendCodeInputField->SetText("");
}

void InviteFriendPanel::OnShareCodeButtonClicked() {
    const std::string code = localUser != nullptr ? localUser->friendCode : std::string();
    friend_menu::SetToken("friendCode", code);
    const std::string title = friend_menu::Localized("FriendCodeShareTitle");
    const std::string subject = friend_menu::Localized("FriendCodeShareSubject");
    // Each substitution empties the token table.
    friend_menu::SetToken("friendCode", code);
    const std::string body = friend_menu::Localized("FriendCodeShareBody");
    ShareUtils::OpenShareComposer(title, subject, body);
}

void InviteFriendWithCodeButton::OnClick() { MenuBase::Create(PREFAB_NAME, MenuBase::topMenu(), false); }

}  // namespace brenmoor
