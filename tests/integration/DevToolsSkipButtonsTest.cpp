// The testers' skip buttons in the menus they skip, through the root on the offline backend: a
// developer build puts the reveal menus' button (hidden as soon as it exists) and the level-up
// menu's into the game's templates, also after a restart registers those templates anew; the
// default build puts nothing there.
#include <algorithm>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "engine/Templates.h"
#include "menus/gifts/GiftMenus.h"
#include "menus/rewards/ChestRevealMenu.h"
#include "menus/rewards/RewardsFlowMenus.h"
#include "root/AppLauncher.h"
#include "root/DevToolsWiring.h"
#if BRENMOOR_DEVTOOLS
#include "devtools/MetaGameDebugScreens.h"
#endif

namespace brenmoor::testing {
namespace devtools_skip_buttons {
namespace {

struct SkipButtonCase {
    const char* menu;
    const char* button;
    bool shown;
};

constexpr SkipButtonCase kCases[] = {
    {ChestRevealMenu::PREFAB_PATH, "SkipChestRevealMenuButton", false},
    {CustomerServiceGiftRevealMenu::PREFAB_PATH, "SkipChestRevealMenuButton", false},
    {PromoGiftRevealMenu::PREFAB_PATH, "SkipChestRevealMenuButton", false},
    {LevelUpMenu::PREFAB_PATH, "SkipLevelUpMenuButton", true},
};

struct DevToolsSkipButtons : Startup {
    DevToolsSkipButtons() { BackendStandIn::Set(nullptr); }

    // Each menu made from its template as the game makes it, looked at, and destroyed.
    void ExpectSkipButtons(const char* when) {
        for (const SkipButtonCase& c : kCases) {
            engine::GameObject* menu = engine::Templates::Get().TryInstantiate(c.menu);
            ASSERT_NE(menu, nullptr) << c.menu;
            engine::Transform* found = menu->transform().Find(c.button);
            if (DevToolsBuilt()) {
                ASSERT_NE(found, nullptr) << when << ": " << c.menu << " holds no " << c.button;
                EXPECT_EQ(found->gameObject().activeSelf(), c.shown) << when << ": " << c.menu;
#if BRENMOOR_DEVTOOLS
                if (std::string(c.button) == "SkipLevelUpMenuButton")
                    EXPECT_NE(found->gameObject().GetComponent<SkipLevelUpMenuButton>(), nullptr);
                else
                    EXPECT_NE(found->gameObject().GetComponent<SkipChestRevealMenuButton>(), nullptr);
#endif
            } else {
                EXPECT_EQ(found, nullptr) << when << ": a default build's " << c.menu << " holds " << c.button;
            }
            engine::DestroyImmediate(menu);
        }
    }
};

TEST_F(DevToolsSkipButtons, TheRevealAndLevelUpMenusHoldTheSkipButtonsOnlyInADeveloperBuild) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    ExpectSkipButtons("at the first start");
    auto initializations = [this] {
        const std::vector<std::string> stages = Stages();
        return std::count(stages.begin(), stages.end(), "[MainController] Initialize");
    };
    const auto started = initializations();
    AppLauncher::instance()->RestartApp();
    ASSERT_TRUE(RunUntil([&] { return initializations() > started && AtMainMenu(); }, 300));
    ExpectSkipButtons("after a restart");
}

}  // namespace
}  // namespace devtools_skip_buttons
}  // namespace brenmoor::testing
