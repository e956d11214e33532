#pragma once
// The two buttons that bring new friends, as the friends screen and the social screen's players
// tab both draw them: adding a friend by code, and connecting to Facebook until the account is
// linked to it.

#include <glm/vec2.hpp>

namespace brenmoor::engine {
class GameObject;
}

namespace brenmoor::friends_look {

// "InviteFriendWithCodeButton" centred at `at` (260 by 60), opening the add-by-code menu.
engine::GameObject* AddFriendWithCodeButton(engine::GameObject& parent, glm::vec2 at);
// "FacebookConnectButton" centred at `at` (260 by 52), with its not-connected and connected
// states and the reward it shows; it hides itself once the account is linked.
engine::GameObject* FacebookConnectButtonLook(engine::GameObject& parent, glm::vec2 at);

}  // namespace brenmoor::friends_look
