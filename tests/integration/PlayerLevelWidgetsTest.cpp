// The main menu's level panel on the offline backend: the level text and the experience bar
// follow the user's experience and a level-up, in English and in French.
#include <string>

#include "StartupFixture.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemComponents.h"
#include "data/items/PlayerItems.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"
#include "ui/widgets/PlayerLevelWidgets.h"

namespace brenmoor::testing {
namespace player_level_widgets_test {
namespace {

// The shipped database with a level table of two levels on the experience item.
void InstallLevels() {
    std::string text = brenmoor::testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json");
    ASSERT_TRUE(Startup::ReplacePlayerLevels(text, R"([{"level": 1, "exp": 1000}, {"level": 2, "exp": 2500}])"));
    DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(text));
}

struct PlayerLevelWidgets : Startup {
    template <class T>
    static T* Widget() {
        auto found = engine::FindObjectsOfType<T>(false);
        return found.empty() ? nullptr : found.front();
    }
};

TEST_F(PlayerLevelWidgets, TheMainMenuShowsTheLevelAndTheExperienceAcrossALevelUp) {
    InstallLevels();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    Frame();
    auto* levelText = Widget<PlayerLevelText>();
    auto* bar = Widget<PlayerLevelProgressBar>();
    ASSERT_NE(levelText, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(levelText->text, nullptr);
    ASSERT_NE(bar->text, nullptr);
    // A new player's experience item comes with the first experience; the panel shown again
    // follows it.
    BrenmoorLocalUser& user = *MainController::instance->localUser;
    const auto* description = DescriptionDatabase::instance().FindDescription<PlayerLevelItemDescription>();
    ASSERT_NE(description, nullptr);
    PlayerLevelItem* level = user.FindOrCreateItem<PlayerLevelItem>(*description);
    ASSERT_NE(level, nullptr);
    engine::GameObject& panel = levelText->transform().parent()->gameObject();
    panel.SetActive(false);
    panel.SetActive(true);
    ASSERT_EQ(levelText->playerLevelItem(), level);
    StackableComponent* stack = level->stackableComponent();
    ASSERT_NE(stack, nullptr);

    const struct {
        int32_t exp;
        std::string reads;
        float progress;
    } steps[] = {{350, "350/1000", 0.35f}, {1000, "1000/1000", 1.0f}, {1200, "1200/1000", 1.0f}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.reads);
        stack->count(step.exp);
        EXPECT_EQ(bar->text->text, step.reads);
        EXPECT_FLOAT_EQ(bar->shown(), step.progress);
        EXPECT_NEAR(bar->GetProgress(), step.progress, 1e-4f);
    }
    EXPECT_EQ(levelText->text->text, "Level 1");

    // The surplus carries over into the next level's bar; the stack changes before the level
    // does, so the bar reads the new threshold only from the confirmation.
    level->CompleteLevelUp(nullptr);
    level->LevelUpEvent.Invoke();
    EXPECT_EQ(levelText->text->text, "Level 2");
    EXPECT_EQ(bar->text->text, "200/2500");
    EXPECT_FLOAT_EQ(bar->shown(), 0.08f);

    // The text follows the language when the panel is shown again.
    auto* localization = dynamic_cast<Localization*>(ILocalization::instance());
    ASSERT_NE(localization, nullptr);
    localization->LoadLanguage("fr");
    levelText->gameObject().SetActive(false);
    levelText->gameObject().SetActive(true);
    EXPECT_EQ(levelText->text->text, "Niveau 2");
    localization->LoadLanguage("en");
}

}  // namespace
}  // namespace player_level_widgets_test
}  // namespace brenmoor::testing
