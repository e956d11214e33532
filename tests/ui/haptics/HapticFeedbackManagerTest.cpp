/*
 * Checks when the haptic manager sends pulses, how strong they are and how the player's choice is
 * stored. Pulses land in a static record and permission lives in a static phone runtime, so the
 * fixture clears both around every test and attaches a preference store of its own. Each test sets
 * up permission and preference, triggers the four feedback kinds, then reads the record back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/saves/Prefs.h"
#include "engine/Preferences.h"
#include "engine/input/Haptics.h"
#include "engine/input/PhoneRuntime.h"
#include "ui/haptics/HapticFeedbackManager.h"

namespace brenmoor {
namespace {

class HapticFeedbackManagerTest : public ::testing::Test {
protected:
    HapticFeedbackManagerTest()
        : folder(std::filesystem::temp_directory_path() / ("brenmoor-haptics-" + std::to_string(getpid()))),
          store(folder) {
        Prefs::Attach(&store);
        engine::PhoneRuntime::Reset();
        engine::Haptics::ClearRecord();
    }
    ~HapticFeedbackManagerTest() override {
        Prefs::Attach(nullptr);
        engine::PhoneRuntime::Reset();
        engine::Haptics::ClearRecord();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // The order matters to the strength test, which finds the pulses by index: death 0, kill 1,
    // head hit 2, body hit 3.
    static void TriggerAll(HapticFeedbackManager& manager) {
        manager.TriggerDeathFeedback();
        manager.TriggerKillFeedback();
        manager.TriggerFireballHitHeadFeedback();
        manager.TriggerFireballHitBodyFeedback();
    }

    // Declared before the store, which is constructed from it.
    std::filesystem::path folder;
    engine::Preferences store;
};

TEST_F(HapticFeedbackManagerTest, PulsesFollowPermissionAndSetting) {
    struct Row {
        bool devicePermission;
        int storedChoice;  // -1: none stored
        bool pulses;
    };
    // Without a stored choice the device permission decides. A stored choice overrides it either
    // way: 0 silences a permitted device, and 1 pulses even where the permission is refused.
    const Row rows[] = {{true, -1, true}, {false, -1, false}, {true, 1, true}, {true, 0, false}, {false, 1, true}};
    for (const Row& row : rows) {
        engine::PhoneRuntime::Reset();
        engine::Haptics::ClearRecord();
        engine::PhoneRuntime::SetPermission(HapticFeedbackManager::PERMISSION_VIBRATE, row.devicePermission);
        if (row.storedChoice < 0)
            Prefs::DeletePref(PrefName::HapticFeedback);
        else
            Prefs::SetInt(PrefName::HapticFeedback, row.storedChoice);
        // Created after the permission and the preference are in place, so that it starts from
        // this row's state.
        HapticFeedbackManager manager;
        EXPECT_EQ(manager.IsHapticFeedbackActivated(), row.pulses);
        TriggerAll(manager);
        EXPECT_EQ(engine::Haptics::recorded().size(), row.pulses ? 4u : 0u)
            << row.devicePermission << " " << row.storedChoice;
        EXPECT_EQ(manager.deathFeedbackCount, row.pulses ? 1 : 0);
    }
}

TEST_F(HapticFeedbackManagerTest, ThePulsesAreHeavyForDeathMediumForAHeadHitAndLightOtherwise) {
    HapticFeedbackManager manager;
    TriggerAll(manager);
    const auto& pulses = engine::Haptics::recorded();
    ASSERT_EQ(pulses.size(), 4u);
    const auto strength = [](const engine::VibrationRequest& r) { return r.amplitudes.back(); };
    EXPECT_GT(strength(pulses[0]), strength(pulses[2]));  // death > head hit
    EXPECT_GT(strength(pulses[2]), strength(pulses[1]));  // head hit > kill
    EXPECT_EQ(strength(pulses[1]), strength(pulses[3]));  // kill == body hit
}

// The inner scope ends the first manager, so the second can know about the choice only through the
// store. Switching on while the permission is refused asks for it but leaves 0 stored; only a
// second attempt, once it is granted, stores 1.
TEST_F(HapticFeedbackManagerTest, SwitchingOffLastsAcrossARestartAndSwitchingOnAsksForThePermission) {
    {
        HapticFeedbackManager manager;
        manager.SetAllowHapticFeedback(false);
        EXPECT_FALSE(manager.IsHapticFeedbackActivated());
    }
    HapticFeedbackManager restarted;
    TriggerAll(restarted);
    EXPECT_TRUE(engine::Haptics::recorded().empty());

    engine::PhoneRuntime::SetPermission(HapticFeedbackManager::PERMISSION_VIBRATE, false);
    restarted.SetAllowHapticFeedback(true);
    ASSERT_FALSE(engine::PhoneRuntime::calls().empty());
    EXPECT_EQ(engine::PhoneRuntime::calls().back().method, "RequestPermission");
    EXPECT_FALSE(restarted.IsHapticFeedbackActivated());  // still refused
    EXPECT_EQ(Prefs::GetInt(PrefName::HapticFeedback, -1), 0);
    engine::PhoneRuntime::SetPermission(HapticFeedbackManager::PERMISSION_VIBRATE, true);
    restarted.SetAllowHapticFeedback(true);
    EXPECT_TRUE(restarted.IsHapticFeedbackActivated());
    EXPECT_EQ(Prefs::GetInt(PrefName::HapticFeedback, -1), 1);
}

}  // namespace
}  // namespace brenmoor
