#pragma once
// Our templates of the gift, VIP and piggy-bank screens, and the main menu's gift, VIP and
// piggy-bank buttons.
namespace brenmoor {

namespace engine {
class GameObject;
}

struct GiftTemplates {
    static void Register();
    // The column of the three buttons on the main menu's right, under the settings column; each
    // button shows only while it has something to offer.
    static void AddMainMenuButtons(engine::GameObject& menuRoot);
};

}  // namespace brenmoor
