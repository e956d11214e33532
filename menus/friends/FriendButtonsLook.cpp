/*
 * Builds the two buttons in code, each as a game object with its look, its behaviour component and
 * a click handler that calls that component. The Facebook button's child objects are handed to
 * FacebookConnectButton, which from then on decides which of them show.
 */
#include "menus/friends/FriendButtonsLook.h"

#include <glm/vec4.hpp>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/friends/FacebookConnectButton.h"
#include "menus/friends/FriendMenu.h"
#include "ui/menus/DialogLook.h"

namespace brenmoor::friends_look {
engine::GameObject* AddFriendWithCodeButton(engine::GameObject& parent, glm::vec2 at) {
    // Built with an empty click action, because the component that handles the tap can only be
    // added once the button object exists.
    engine::GameObject* add = dialog_look::Button(parent, "InviteFriendWithCodeButton", "InviteFriendWithCodeButton",
                                                  [] {}, true, at, {260.0f, 60.0f});
    auto* code = add->AddComponent<InviteFriendWithCodeButton>();
    add->GetComponent<engine::Button>()->onClick.Add([code] { code->OnClick(); });
    return add;
}

engine::GameObject* FacebookConnectButtonLook(engine::GameObject& parent, glm::vec2 at) {
    engine::GameObject* facebook = dialog_look::Place(dialog_look::Child(parent, "FacebookConnectButton"), at,
                                                      {260.0f, 52.0f});
    dialog_look::Fill(*facebook, {0.23f, 0.35f, 0.6f, 1.0f});
    auto* connect = facebook->AddComponent<FacebookConnectButton>();
    connect->deactivateOnLinked = true;
    facebook->AddComponent<engine::Button>()->onClick.Add([connect] { connect->OnClick(); });
    connect->notConnectedState = &dialog_look::Stretched(*facebook, "NotConnected");
    // Offsets are from the centre: this text spans -125 to 65 and the reward box below, 60 wide at
    // 95, spans 65 to 125, so they meet without overlapping.
    dialog_look::Caption(
        *dialog_look::Place(dialog_look::Child(*connect->notConnectedState, "Text"), {-30.0f, 0.0f}, {190.0f, 52.0f}),
        "FacebookConnectButtonConnect", 20.0f, dialog_look::kTitleColor);
    connect->connectedState = &dialog_look::Stretched(*facebook, "Connected");
    dialog_look::Caption(*connect->connectedState, "FacebookConnectButtonConnected", 20.0f, dialog_look::kTitleColor);
    connect->rewardContainer = dialog_look::Place(dialog_look::Child(*facebook, "Reward"), {95.0f, 0.0f}, {60.0f, 40.0f});
    // Keeps the reward's fill from catching taps meant for the button underneath.
    dialog_look::Fill(*connect->rewardContainer, dialog_look::kPrimaryColor)->raycastTarget = false;
    // Starts empty; RefreshButton writes the amount.
    connect->rewardText = dialog_look::Caption(dialog_look::Stretched(*connect->rewardContainer, "Text"), "", 20.0f,
                                               dialog_look::kDarkTextColor);
    return facebook;
}

}  // namespace brenmoor::friends_look
