#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/utils/DebugUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LevelDescription.h"
#include "devtools/MatchDebugEntries.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "offline/server/CollisionManager.h"
#include "offline/server/OfflineFakeServer.h"
#include "support/EngineTestSupport.h"
#include "support/ScopedTempDir.h"
#include "support/TestPaths.h"

namespace brenmoor {
namespace match_debug_entries_test {

class MatchDebugEntriesTest : public engine::testing::EngineTest {
protected:
    MatchDebugEntriesTest() {
        DescriptionDatabase::SetInstance(
            DescriptionDatabase::FromJson(testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json")));
        ClearDebugRowGroups();
        AddDebugRowGroup("Match", AddMatchDebugRows);
        RegisterDebugMenuTemplate();
        menu = DebugMenu::Create();
    }
    ~MatchDebugEntriesTest() override {
        OfflineFakeServer::overrideNextLevelDescription = nullptr;
        engine::Time::SetTimeScale(1.0f);
        ClearDebugRowGroups();
        DescriptionDatabase::SetInstance(nullptr);
    }
    void Frame() { engine.Step(1.0f / 60.0f); }
    template <class T>
    T* Row() const {
        return menu->gameObject().GetComponentInChildren<T>(true);
    }

    DebugMenu* menu = nullptr;
};

TEST_F(MatchDebugEntriesTest, GatedRowsComeUpDisabledAndComponentRowsActWhenShown) {
    ASSERT_NE(menu, nullptr);
    Frame();
    auto* pellets = Row<SetPelletCountDebugEntry>();
    ASSERT_NE(pellets, nullptr);
    EXPECT_FALSE(pellets->enabled());
    EXPECT_FALSE(pellets->pelletCountInput->interactable);
    for (DebugEntry* entry : std::vector<DebugEntry*>{Row<ToggleCollision>(), Row<ToggleLevelGreenScreenDebugEntry>(),
                                                      Row<TimeScaleDebugEntry>(), Row<SelectNextLevelDebugEntry>()}) {
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->enabled()) << entry->name();
        for (engine::Button* button : entry->gameObject().GetComponentsInChildren<engine::Button>(true))
            EXPECT_FALSE(button->interactable) << entry->name();
    }
    EXPECT_FALSE(Row<SelectNextLevelDebugEntry>()->availableOnline);

    // The spectator toggle and the tutorial row switch themselves off; the channel row works.
    EXPECT_FALSE(Row<ToggleStartGameSpectatorModeDebugEntry>()->toggle->enabled());
    auto* tutorial = Row<StartTutorialDebugEntry>();
    EXPECT_FALSE(tutorial->enabled());
    EXPECT_FALSE(tutorial->gameObject().GetComponentInChildren<engine::Button>(true)->interactable);
    auto* channels = Row<ToggleDebugChannelDebugEntry>();
    EXPECT_TRUE(channels->enabled());
    for (engine::Button* button : channels->gameObject().GetComponentsInChildren<engine::Button>(true))
        EXPECT_TRUE(button->interactable);
}

TEST_F(MatchDebugEntriesTest, ThePelletCountInputKeepsAWholeUnsignedNumber) {
    auto* entry = Row<SetPelletCountDebugEntry>();
    ASSERT_NE(entry, nullptr);
    struct Case {
        const char* typed;
        const char* shown;
    };
    for (const Case c : {Case{"120", "120"}, Case{"12a", "12"}, Case{"-5", "5"}, Case{"abc", "0"}, Case{"", "0"},
                         Case{"99999999999", "0"}, Case{"4294967295", "4294967295"}}) {
        entry->pelletCountInput->SetText(c.typed);
        EXPECT_EQ(entry->pelletCountInput->text(), c.shown) << c.typed;
    }
    entry->pelletCountInput->SetText("77");
    EXPECT_EQ(entry->TryGetPelletCount(), 77u);
}

TEST_F(MatchDebugEntriesTest, TheTimeScaleIsClampedAndResetShowsOne) {
    auto* entry = Row<TimeScaleDebugEntry>();
    ASSERT_NE(entry, nullptr);
    entry->timeScaleText->text = "";
    struct Case {
        const char* typed;
        float scale;
        const char* text;
    };
    for (const Case c : {Case{"0", 0.1f, "Current Time Scale: 0.1"}, Case{"500", 100.0f, "Current Time Scale: 100"},
                         Case{"2.5", 2.5f, "Current Time Scale: 2.5"}, Case{"fast", 2.5f, "Current Time Scale: 2.5"}}) {
        entry->timeScaleInputField->SetText(c.typed);
        entry->SetTimeScale();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scale) << c.typed;
        EXPECT_EQ(entry->timeScaleText->text, c.text) << c.typed;
    }
    entry->ResetTimeScale();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(entry->timeScaleText->text, "Current Time Scale: 1");
    EXPECT_EQ(entry->timeScaleInputField->text(), "");
}

TEST_F(MatchDebugEntriesTest, TheNextLevelRowSetsAndClearsTheOfflineOverride) {
    auto* entry = Row<SelectNextLevelDebugEntry>();
    ASSERT_NE(entry, nullptr);
    ASSERT_GE(entry->levelDescriptions.size(), 2u);
    std::vector<std::string> shown;
    for (const auto& option : entry->levelsDropdown->options) shown.push_back(option.text);
    ASSERT_EQ(shown.size(), entry->levelDescriptions.size() + 1);
    EXPECT_EQ(shown[0], "None");
    EXPECT_EQ(shown[1], entry->levelDescriptions[0]->name);

    entry->levelsDropdown->SetValue(2);
    entry->OnCompleteClick();
    EXPECT_EQ(OfflineFakeServer::overrideNextLevelDescription, entry->levelDescriptions[1]);
    entry->levelsDropdown->SetValueWithoutNotify(0);
    entry->Refresh();
    EXPECT_EQ(entry->levelsDropdown->value(), 2) << "the override is shown";

    LevelDescription elsewhere;
    OfflineFakeServer::overrideNextLevelDescription = &elsewhere;
    entry->Refresh();
    EXPECT_EQ(entry->levelsDropdown->value(), 0) << "an override outside the list shows None";
    entry->OnCompleteClick();
    EXPECT_EQ(OfflineFakeServer::overrideNextLevelDescription, nullptr);
}

TEST_F(MatchDebugEntriesTest, TheChannelRowListsEveryChannelAndSwitchesTheChosenOne) {
    testing::ScopedTempDir folder("brenmoor-debug-channels");
    engine::Preferences preferences(folder.path());
    DebugUtils::SetPreferences(&preferences);
    DebugUtils::channels(static_cast<int32_t>(DebugChannel::Server));
    Frame();
    auto* entry = Row<ToggleDebugChannelDebugEntry>();
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->channels.size(), 17u);
    EXPECT_EQ(entry->channels.front(), DebugChannel::Analytics);
    EXPECT_EQ(entry->channels.back(), DebugChannel::Crashlytics);
    const auto text = [&](int i) { return entry->channelsDropdown->options[i].text; };
    EXPECT_EQ(text(0), "- Analytics");
    EXPECT_EQ(text(5), "+ Server");

    entry->channelsDropdown->SetValue(5);
    entry->OnCompleteClick();
    EXPECT_EQ(text(5), "- Server");
    EXPECT_EQ(entry->channelsDropdown->value(), 5) << "the choice stays";
    entry->channelsDropdown->SetValue(0);
    entry->OnCompleteClick();
    EXPECT_EQ(text(0), "+ Analytics");
    EXPECT_EQ(preferences.GetInt(DebugUtils::ChannelsKey, -1), static_cast<int32_t>(DebugChannel::Analytics));
    DebugUtils::SetPreferences(nullptr);
}

TEST_F(MatchDebugEntriesTest, MatchRowsWithoutAMatchChangeNothingAndSayWhy) {
    engine::LogCapture log;
    Row<ToggleInvincibilityDebugEntry>()->OnClick();
    engine::GameObject* row = engine::GameObject::Create("Row");
    row->SetActive(false);
    EXPECT_FALSE(row->AddComponent<ToggleInvincibilityDebugEntry>()->IsAvailable());
    std::vector<std::string> errors;
    for (const auto& record : log.Records())
        if (record.level == engine::LogLevel::Error) errors.push_back(record.message);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "[ToggleInvincibilityDebugEntry] Either the SnakeManager or player Snake is null",
                          "[ToggleInvincibilityDebugEntry] GhostPowerUpDescription is null"}));

    // Collisions flip only where an offline referee runs.
    Row<ToggleCollision>()->OnClick();
    auto* referee = engine::GameObject::Create("Referee")->AddComponent<CollisionManager>();
    Row<ToggleCollision>()->OnClick();
    EXPECT_FALSE(referee->harmfulCollisionActive);
    Row<ToggleCollision>()->OnClick();
    EXPECT_TRUE(referee->harmfulCollisionActive);
}

TEST_F(MatchDebugEntriesTest, TheGreenScreenHidesTheLevelWithHarmfulCollisionsAndBringsBothBack) {
    auto* entry = Row<ToggleLevelGreenScreenDebugEntry>();
    entry->OnClick();  // no level: nothing
    engine::GameObject* level = engine::GameObject::Create("Level");
    auto* referee = engine::GameObject::Create("Referee")->AddComponent<CollisionManager>();
    entry->OnClick();
    EXPECT_FALSE(level->activeSelf());
    EXPECT_FALSE(referee->harmfulCollisionActive);
    entry->OnClick();
    EXPECT_TRUE(level->activeSelf());
    EXPECT_TRUE(referee->harmfulCollisionActive);
}

}  // namespace match_debug_entries_test
}  // namespace brenmoor
