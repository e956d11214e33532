// The purchase-failure menu through the root: the purchase flow's opener shows the fixed menu
// with the generic title or the restored-purchase text, and calls back once it is closed. The
// menu is compared with a stored picture (tests/integration/reference/purchase_fail_menu.png).
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "support/StoredPicture.h"
#include "engine/render/Display.h"
#include "engine/ui/UiRenderer.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "menus/shop/PurchaseFailMenu.h"
#include "meta/PurchaseEventManager.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace purchase_fail_menu_test {
namespace {

// Runs the purchase flow's opener four times in one running game, once per error string, after the
// main menu is reached. Each pass opens the menu, checks its label, closes it and confirms it is
// gone, so the next lookup by prefab cannot find the previous menu. OpenScreen gets the display
// and subscription, which the fixture keeps for the whole test.
struct PurchaseFailMenuRoad : Startup {
    PurchaseFailMenuRoad() { BackendStandIn::Set(nullptr); }
    // The destructor body runs before members and the base are destroyed, so the subscription ends
    // while the display still exists.
    ~PurchaseFailMenuRoad() override { ui.Unsubscribe(); }
    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
};

TEST_F(PurchaseFailMenuRoad, AFailedPurchaseShowsItsTextAndCallsBackWhenClosed) {
    ASSERT_TRUE(OpenScreen(display, ui));
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    struct Case {
        std::string error;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"RestoredPurchase", "Your purchase was restored"},
        {"UserCancelled", "The purchase did not go through"},
        {"purchaseManager_initialization_failed", "The purchase did not go through"},
        {"", "The purchase did not go through"},
    };
    for (const Case& c : cases) {
        // The callback captures this counter by reference, so it has to run before the iteration
        // ends.
        int closed = 0;
        PurchaseProductGameAction::OpenFailMenu(c.error, [&closed] { ++closed; });
        Frame();
        ASSERT_TRUE(engine::Templates::Get().Contains(PurchaseFailMenu::PREFAB));
        MenuBase* open = MenuBase::FindOpen(PurchaseFailMenu::PREFAB);
        ASSERT_NE(open, nullptr) << c.error;
        auto* menu = open->gameObject().GetComponent<PurchaseFailMenu>();
        ASSERT_NE(menu, nullptr) << c.error;
        EXPECT_EQ(menu->errorLabel->text, c.shown) << c.error;
        EXPECT_EQ(closed, 0);
        // One stored picture can match only one text, so the other cases check just the label.
        if (c.error == PurchaseFailMenu::RESTORED_PURCHASE_ERROR) {
            Frame();
            brenmoor::testing::ExpectDrawnAsStored(display->ReadPixels(), {"purchase_fail_menu"});
        }
        menu->OnOkClick();
        // The second click comes before the next frame; closed must still end at 1, not 2.
        menu->OnOkClick();
        Frame();
        EXPECT_EQ(closed, 1) << c.error;
        EXPECT_EQ(MenuBase::FindOpen(PurchaseFailMenu::PREFAB), nullptr);
    }
}

}  // namespace
}  // namespace purchase_fail_menu_test
}  // namespace brenmoor::testing
