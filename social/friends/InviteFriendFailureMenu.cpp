/*
 * Builds the dialog from a template registered in code and fills it with a title and a description
 * for each use. The named openers differ in their text keys and all go through Create, which
 * registers the template on first need, opens it over the current top menu and then sets the
 * texts. A caller may therefore use any opener without setup.
 */
#include "social/friends/InviteFriendFailureMenu.h"

#include "data/items/IFriendsData.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {

void InviteFriendFailureMenu::RegisterTemplate() {
    engine::Templates::Get().Register(PREFAB_NAME, [](engine::GameObject& root) {
        // The menu component comes first because the button's handler below captures its pointer
        // to close the dialog.
        MenuBase* menu = root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        dialog_look::Card(root);
        auto* dialog = root.AddComponent<InviteFriendFailureMenu>();
        // Both texts start empty; Create gives them their keys once the dialog exists.
        dialog->titleText = dialog_look::Title(root, "TitleText", "");
        dialog->descriptionText = dialog_look::Message(root, "DescriptionText", "");
        dialog_look::ButtonRow({dialog_look::Button(root, "OkButton", "OkButton", [menu] { menu->OnBackClick(); })});
    });
}

InviteFriendFailureMenu* InviteFriendFailureMenu::Create(const std::string& titleTextKey,
                                                         const std::string& descriptionTextKey, bool hidePrevMenu) {
    // Checking first keeps a second opening from registering the same name again.
    if (!engine::Templates::Get().Contains(PREFAB_NAME)) RegisterTemplate();
    auto* dialog = MenuBase::Create<InviteFriendFailureMenu>(PREFAB_NAME, MenuBase::topMenu(), hidePrevMenu);
    // Null is passed on to the caller, so the openers can return null too.
    if (dialog == nullptr) return nullptr;
    dialog->titleTextKey = titleTextKey;
    dialog->descriptionTextKey = descriptionTextKey;
    if (dialog->titleText) dialog_look::Localized(dialog->titleText, titleTextKey);
    if (dialog->descriptionText) dialog_look::Localized(dialog->descriptionText, descriptionTextKey);
    return dialog;
}

InviteFriendFailureMenu* InviteFriendFailureMenu::CreateAddLocalUserFailure() {
    return Create("AddFriendFailureMenuTitleLocalPlayer", "AddFriendFailureMenuDescriptionLocalPlayer", true);
}

bool InviteFriendFailureMenu::TryCreateFriendLimitReached(const IFriendsData& friends, bool hidePrevMenu) {
    // The result follows the cap check alone. With a cap of 50, 49 friends give false and no
    // dialog, while 50 give true.
    if (!friends.HasMaxFriendCount()) return false;
    CreateFriendLimitReached(hidePrevMenu);
    return true;
}

InviteFriendFailureMenu* InviteFriendFailureMenu::CreateFriendLimitReached(bool hidePrevMenu) {
    return Create("AddFriendFailureMenuTitleFriendLimitReached", "AddFriendFailureMenuDescriptionFriendLimitReached",
                  hidePrevMenu);
}

InviteFriendFailureMenu* InviteFriendFailureMenu::CreateSenderFriendLimitReached(bool hidePrevMenu) {
    return Create("AddFriendFailureMenuTitleSenderFriendLimitReached",
                  "AddFriendFailureMenuDescriptionSenderFriendLimitReached", hidePrevMenu);
}

}  // namespace brenmoor
