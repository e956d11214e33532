#pragma once
// The dialog that says why a friend could not be added: a localised title and description and
// a button that closes it.
#include <string>

#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class Text;
}
class IFriendsData;

class InviteFriendFailureMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Socials/Friends/InviteFriendFailureMenu";

    engine::Text* titleText = nullptr;
    engine::Text* descriptionText = nullptr;
    // The identifiers shown, so that the texts follow a language change.
    std::string titleTextKey;
    std::string descriptionTextKey;

    // Opens the dialog over the top menu (hiding it when asked) with the two texts.
    static InviteFriendFailureMenu* Create(const std::string& titleTextKey, const std::string& descriptionTextKey,
                                           bool hidePrevMenu);
    // The player tried to add themself; the menu under it is always hidden.
    static InviteFriendFailureMenu* CreateAddLocalUserFailure();
    // The player is at the friend cap.
    static InviteFriendFailureMenu* CreateFriendLimitReached(bool hidePrevMenu);
    // The cap's dialog when the player is at it; whether it opened.
    static bool TryCreateFriendLimitReached(const IFriendsData& friends, bool hidePrevMenu);
    // The other player is at the friend cap.
    static InviteFriendFailureMenu* CreateSenderFriendLimitReached(bool hidePrevMenu);

    // Registers the template (once per engine; Create does it when needed).
    static void RegisterTemplate();
};

}  // namespace brenmoor
