/*
 * Drives the inbox menu, its tab toggles and the main-menu button. Both screens fetch the inbox
 * manager and friends data in Awake, then on enable go through an InboxUserWait before they
 * subscribe to the manager, and on disable they drop the wait and the subscriptions. The menu
 * answers an update by destroying and rebuilding its rows for the active tab. The button keeps no
 * rows: it derives its visibility and its unseen mark from the message list.
 */
#include "menus/inbox/InboxMenu.h"

#include <vector>

#include "core/app/IMainController.h"
#include "data/items/IFriendsData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Toggle.h"
#include "social/InboxManager.h"
#include "social/InboxMessage.h"
#include "ui/widgets/Tooltip.h"

namespace brenmoor {

namespace {

// Without friends data nobody counts as a friend, so the Friends tab stays empty and the Others
// tab takes every message.
bool SenderIsFriend(const IFriendsData* friends, const std::string& userId) {
    return friends != nullptr && friends->IsFriend(userId);
}

}  // namespace

// ---------------------------------------------------------------- waiting for the user

void InboxUserWait::Run(std::function<void()> step) {
    // Dropping the old subscription first means a second Run replaces a pending step instead of
    // adding to it.
    ready_ = {};
    const InboxServices& services = InboxServices::Get();
    const bool ready = !services.userReady || services.userReady();
    IMainController* controller = services.controller ? services.controller() : nullptr;
    // With no controller there is no event to wait for, so the step runs at once even if the user
    // is not ready. Steps must therefore cope with being called inside Run itself.
    if (ready || controller == nullptr) {
        step();
        return;
    }
    ready_ = controller->UserReadyEvent.Subscribe([this, step](BrenmoorLocalUser*) {
        ready_ = {};
        step();
    });
}

// ---------------------------------------------------------------- tab toggle

void InboxFilterToggle::Start() {
    if (toggle != nullptr) changed_ = toggle->onValueChanged.Subscribe([this](bool on) { OnChange(on); });
}

// SetIsOnWithoutNotify raises no change event, so the faces are matched to the toggle's current
// state here.
void InboxFilterToggle::OnEnable() { OnChange(toggle != nullptr && toggle->isOn()); }

void InboxFilterToggle::OnChange(bool isOn) {
    if (onChild != nullptr) onChild->SetActive(isOn);
    if (offChild != nullptr) offChild->SetActive(!isOn);
}

// ---------------------------------------------------------------- menu

InboxMenu* InboxMenu::Create() {
    // Returns null when RegisterInboxTemplates has not registered the path yet, so callers have to
    // check the result.
    if (!engine::Templates::Get().Contains(PREFAB)) {
        engine::Log::Error(std::string("InboxMenu.Create: no template at ") + PREFAB);
        return nullptr;
    }
    return MenuBase::Create<InboxMenu>(PREFAB, MenuBase::topMenu(), false);
}

void InboxMenu::Awake() {
    MenuBase::Awake();
    const InboxServices& services = InboxServices::Get();
    friendsManager = services.friends ? services.friends() : nullptr;
    inboxManager = services.inboxManager ? services.inboxManager() : nullptr;
}

void InboxMenu::OnEnable() {
    MenuBase::OnEnable();
    userWait_.Run([this] { Enable(); });
}

void InboxMenu::Enable() {
    if (allowInviteOthersToggle != nullptr) {
        // Set before the handler listens, so that showing the setting does not change it.
        allowInviteOthersToggle->SetIsOnWithoutNotify(inboxManager != nullptr && !inboxManager->allowInvitesFromOthers());
        toggleHandler_ =
            allowInviteOthersToggle->onValueChanged.Subscribe([this](bool on) { ToggleAllowInviteOthers(on); });
    }
    if (inboxManager != nullptr) inboxUpdated_ = inboxManager->InboxUpdatedEvent.Subscribe([this] { OnInboxUpdate(); });
    // The first fill happens one frame later, and the handle is kept so that OnDisable can stop it
    // if the menu closes before then.
    refresh_ = StartCoroutine(RefreshNextFrame());
}

engine::Routine InboxMenu::RefreshNextFrame() {
    co_await engine::NextFrame{};
    OnInboxUpdate();
}

void InboxMenu::OnDisable() {
    // Cancelling the wait keeps Enable from running on a closed menu when the user becomes ready
    // afterwards.
    userWait_.Cancel();
    inboxUpdated_ = {};
    toggleHandler_ = {};
    StopCoroutine(refresh_);
    MenuBase::OnDisable();
}

// The first active toggle that carries an InboxFilterToggle decides; active toggles without one
// are passed over.
InboxFilterValue InboxMenu::filterValue() const {
    if (options != nullptr)
        for (engine::Toggle* toggle : options->toggles())
            if (toggle != nullptr && toggle->isOn())
                if (auto* filter = toggle->gameObject().GetComponent<InboxFilterToggle>()) return filter->value;
    return InboxFilterValue::Friends;
}

void InboxMenu::OnInboxUpdate() {
    if (entriesContainer != nullptr) {
        // Works on its own list of the children, because destroying them changes the container
        // during the loop.
        const std::vector<engine::Transform*> children = entriesContainer->children();
        for (engine::Transform* child : children) engine::DestroyImmediate(&child->gameObject());
    }
    const InboxFilterValue filter = filterValue();
    if (allowInviteOthersToggle != nullptr)
        allowInviteOthersToggle->gameObject().SetActive(filter == InboxFilterValue::Others);
    // This check comes after the clearing, so a missing manager leaves an empty list and not stale
    // rows.
    if (inboxManager == nullptr || entriesContainer == nullptr) return;
    for (const std::shared_ptr<InboxMessage>& message : inboxManager->messages()) {
        const bool fromFriend = SenderIsFriend(friendsManager, message->originUserId());
        // One comparison serves both tabs: a friend's message gives true == true on Friends and
        // true == false on Others, so it gets a row only on the first.
        if (fromFriend == (filter == InboxFilterValue::Friends)) message->CreateInboxEntry(entriesContainer);
    }
}

void InboxMenu::ToggleAllowInviteOthers(bool blockOthers) {
    // The switch says "block" while the manager stores "allow", hence the negation here and in
    // Enable: switch on stores false.
    if (inboxManager != nullptr) inboxManager->SetAllowInvitesFromOthers(!blockOthers);
    OnInboxUpdate();
}

// ---------------------------------------------------------------- main-menu button

void InboxButton::Awake() {
    const InboxServices& services = InboxServices::Get();
    friendsManager = services.friends ? services.friends() : nullptr;
    inboxManager = services.inboxManager ? services.inboxManager() : nullptr;
    // Starts hidden and out of the layout, since Refresh may not run until the user is ready.
    if (button != nullptr) button->SetActive(false);
    if (layoutElement != nullptr) layoutElement->ignoreLayout = true;
}

void InboxButton::OnEnable() {
    userWait_.Run([this] {
        if (inboxManager != nullptr)
            countUpdated_ = inboxManager->MessageCountUpdatedEvent.Subscribe([this] { Refresh(); });
        Refresh();
    });
}

void InboxButton::OnDisable() {
    userWait_.Cancel();
    countUpdated_ = {};
}

void InboxButton::Refresh() {
    // Without a manager the list is empty, and the code below then hides the button and the mark
    // with no special case.
    const std::vector<std::shared_ptr<InboxMessage>> messages =
        inboxManager != nullptr ? inboxManager->messages() : std::vector<std::shared_ptr<InboxMessage>>{};
    const bool any = !messages.empty();
    if (button != nullptr) button->SetActive(any);
    if (layoutElement != nullptr) layoutElement->ignoreLayout = !any;
    bool showNew = false;
    const bool othersAllowed = inboxManager != nullptr && inboxManager->allowInvitesFromOthers();
    // Unseen messages from blocked senders do not raise the mark. With one unseen message from a
    // non-friend and others blocked, the button shows but the new indicator stays off.
    for (const std::shared_ptr<InboxMessage>& message : messages)
        if (!message->seen && (othersAllowed || SenderIsFriend(friendsManager, message->originUserId()))) showNew = true;
    if (newIndicator != nullptr) newIndicator->SetActive(showNew);
    // The tooltip appears only when the mark goes from off to on, so further updates with unseen
    // messages do not show it again. hasNew must be updated after this test.
    if (showNew && !hasNew && tooltip != nullptr) tooltip->Show();
    hasNew = showNew;
}

}  // namespace brenmoor
