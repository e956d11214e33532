// The leaderboard screen in the running program, on the offline backend's seeded boards: the
// global season board with dense ranks and the local player's row, tabs that cancel the load
// in flight once, and the hall of fame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/items/BrenmoorLocalUser.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Display.h"
#include "engine/render/XvfbDisplay.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"
#include "integration/StartupFixture.h"
#include "menus/leaderboards/LeaderboardEntry.h"
#include "menus/leaderboards/LeaderboardMenu.h"
#include "menus/leaderboards/SeasonLeaderboardPanels.h"
#include "meta/BaseLeaderboardController.h"
#include "root/MainController.h"
#include "support/StoredPicture.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace leaderboard_screens_test {

class LeaderboardScreens : public brenmoor::testing::Startup {
protected:
    static LeaderboardMenu* OpenMenu() {
        return dynamic_cast<LeaderboardMenu*>(MenuBase::FindOpen(LeaderboardMenu::PREFAB));
    }
    static std::vector<LeaderboardEntry*> Rows(const BaseTokenLeaderboardPanel& panel) {
        std::vector<LeaderboardEntry*> rows;
        for (engine::Transform* child : panel.scrollRect->content->transform().children())
            if (auto* row = child->gameObject().GetComponent<LeaderboardEntry>()) rows.push_back(row);
        return rows;
    }
    void OpenFromTheMainMenu() {
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu));
        engine::GameObject* button = nullptr;
        for (engine::Button* candidate : engine::FindObjectsOfType<engine::Button>(true))
            if (candidate->gameObject().name() == "LeaderboardButton") button = &candidate->gameObject();
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::Button>()->Press();
        ASSERT_TRUE(RunUntil([] { return OpenMenu() != nullptr; }));
    }
};

TEST_F(LeaderboardScreens, TheGlobalBoardRanksDenselyAndTabsCancelTheirLoadOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenFromTheMainMenu());
    LeaderboardMenu* menu = OpenMenu();
    GlobalSeasonLeaderboardPanel* panel = menu->globalPanel;
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !Rows(*panel->tokenLeaderboardPanel).empty(); }, 300))
        << "the seeded board arrives";
    EXPECT_FALSE(panel->loadingPanel->activeSelf());
    std::vector<LeaderboardEntry*> rows = Rows(*panel->tokenLeaderboardPanel);
    int previousRank = 0, previousPoints = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int rank = std::stoi(rows[i]->rankLabel->text);
        const int points = rows[i]->socialLeaderboardEntry()->GetPoints();
        if (i > 0) {
            EXPECT_LE(points, previousPoints) << "highest first";
            EXPECT_EQ(rank, points == previousPoints ? previousRank : previousRank + 1) << "dense ranks";
        } else {
            EXPECT_EQ(rank, 1);
        }
        EXPECT_EQ(rows[i]->selectedContainer->activeSelf(),
                  rows[i]->socialLeaderboardEntry()->GetUserId() == MainController::instance->localUser->userId);
        previousRank = rank;
        previousPoints = points;
    }

    // Two tabs in a row: the first tab's request is cancelled and cleared, only the last one shows.
    panel->allTimeToggle->SetIsOn(true);
    ILeaderboardState* allTime = panel->state;
    ASSERT_NE(allTime, nullptr);
    EXPECT_EQ(allTime->season(), nullptr);
    for (engine::Toggle* toggle : engine::FindObjectsOfType<engine::Toggle>(true))
        if (toggle->gameObject().name() == "HallOfFameTab" && toggle->gameObject().activeInHierarchy()) toggle->SetIsOn(true);
    EXPECT_EQ(allTime->request(), nullptr) << "cancelled once and cleared";
    if (panel->hallOfFame != nullptr && panel->hallOfFameSelected) {
        ASSERT_TRUE(RunUntil([&] { return panel->hallOfFame->gameObject().activeSelf(); }, 300));
        EXPECT_FALSE(panel->tokenLeaderboardPanel->gameObject().activeSelf()) << "the ranked list stays hidden";
    }
    menu->OnBackClick();
    ASSERT_TRUE(RunUntil(AtMainMenu));
}

TEST_F(LeaderboardScreens, TheOpenGlBackendDrawsTheLeaderboardAsStored) {
    std::string why;
    if (!engine::testing::XvfbDisplay::Shared().Start(why)) GTEST_SKIP() << "no display for OpenGL: " << why;
    engine::DisplaySettings settings;
    settings.window = true;
    settings.width = 320;
    settings.height = 240;
    std::unique_ptr<engine::Display> display = engine::Display::Create(engine, settings, &why);
    if (!display) GTEST_SKIP() << "no OpenGL window: " << why;
    if (display->renderer().screenSize() != glm::ivec2(320, 240)) GTEST_SKIP() << "the window came with another size";
    engine::Subscription ui = engine::UiRenderer::Attach(display->sceneRenderer());
    ASSERT_NO_FATAL_FAILURE(OpenFromTheMainMenu());
    ASSERT_TRUE(RunUntil([] { return !Rows(*OpenMenu()->globalPanel->tokenLeaderboardPanel).empty(); }, 300));
    for (int i = 0; i < 5; ++i) Frame();
    const engine::Bitmap image = display->renderer().ReadPixels();
    brenmoor::testing::ExpectDrawnAsStored(image, {"leaderboard_menu", 8, 0.01});
    ui.Unsubscribe();
    display.reset();
}

}  // namespace leaderboard_screens_test
}  // namespace brenmoor
