/*
 * Drives the inbox from the main menu: an invite from a sender who is no friend brings up the
 * hidden inbox button, and pressing it opens the menu. The invite stays out of the list until the
 * Others filter is on. The steps share one running game, so their order matters.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "integration/StartupFixture.h"
#include "menus/inbox/InboxMenu.h"
#include "menus/lobby/InboxLobbyInviteEntry.h"
#include "root/MainController.h"
#include "social/InboxManager.h"
#include "social/InboxMessage.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace inbox_main_menu_test {

class InboxMainMenu : public brenmoor::testing::Startup {};

TEST_F(InboxMainMenu, TheButtonAppearsWithAnInviteAndOpensTheInboxListingIt) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    std::vector<InboxButton*> buttons = engine::FindObjectsOfType<InboxButton>(true);
    ASSERT_EQ(buttons.size(), 1u);
    InboxButton* button = buttons[0];
    ASSERT_NE(button->inboxManager, nullptr) << "the main controller's inbox";
    EXPECT_FALSE(button->button->activeSelf()) << "an empty inbox shows no button";

    MainController* mc = MainController::instance;
    mc->inboxManager->AddMessage(
        std::make_shared<LobbyInviteInboxMessage>("invite-1", "stranger", GameMode::DeathMatch, "ABCD"));
    mc->inboxManager->SetAllowInvitesFromOthers(true);
    // The button is read only after a frame has run on the changed inbox.
    Frame();
    EXPECT_TRUE(button->button->activeSelf());
    EXPECT_TRUE(button->newIndicator->activeSelf());

    button->button->GetComponent<engine::Button>()->Press();
    Frame();
    auto* menu = dynamic_cast<InboxMenu*>(MenuBase::FindOpen(InboxMenu::PREFAB));
    ASSERT_NE(menu, nullptr);
    Frame();
    Frame();
    EXPECT_EQ(menu->entriesContainer->children().size(), 0u) << "the friends tab: the sender is no friend";
    // The sender counts as an outsider, so the count should go from 0 to 1 once this filter is on.
    for (engine::Toggle* toggle : menu->options->toggles())
        if (toggle->gameObject().GetComponent<InboxFilterToggle>()->value == InboxFilterValue::Others)
            toggle->SetIsOn(true);
    // Called directly, as no frame runs between the toggle and the count below.
    menu->OnInboxUpdate();
    // Fatal on a mismatch, because the next check indexes the first child.
    ASSERT_EQ(menu->entriesContainer->children().size(), 1u);
    EXPECT_NE(menu->entriesContainer->children()[0]->gameObject().GetComponentInChildren<InboxLobbyInviteEntry>(true),
              nullptr)
        << "the invite draws its own row";
    menu->OnBackClick();
    ASSERT_TRUE(RunUntil(AtMainMenu));
}

}  // namespace inbox_main_menu_test
}  // namespace brenmoor
