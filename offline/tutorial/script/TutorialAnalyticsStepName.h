/*
 * Two int-backed enums, each followed by a BRENMOOR_ENUM line that lists the same enumerators
 * again for the engine's enum reflection. Step names leave the program as text:
 * TutorialStepAnalyticsUtils::Create puts engine::EnumName of the step into the event's stepName
 * parameter. Renaming an enumerator therefore changes the reported data, not just the code.
 */
#pragma once
// The names of the tutorial's step analytics events, and when a step runs.
#include <cstdint>

#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

// Values start at 1, so a zero-initialised setting matches none of the three.
enum class ScriptReplaySetting : int32_t { FIRST_PLAY_ONLY = 1, REPLAY_ONLY = 2, ALWAYS = 3 };
BRENMOOR_ENUM(ScriptReplaySetting, FIRST_PLAY_ONLY, REPLAY_ONLY, ALWAYS)

enum class TutorialAnalyticsStepName : int32_t {
    // Zero, so a value-initialised step name reads as Undefined and not as a real step.
    Undefined = 0,
    Tutorial_0_1_DistantPast = 1,
    Tutorial_0_2_Appetites = 2,
    Tutorial_0_3_Strength = 3,
    Tutorial_0_4_Time = 4,
    Tutorial_0_5_Return = 5,
    Tutorial_1_BasicInstructions = 6,
    Tutorial_2_BasicMovement = 7,
    Tutorial_3_1_EatApples = 8,
    Tutorial_4_1_Boost = 9,
    Tutorial_4_2_BoostUsed = 10,
    Tutorial_5_1_CollectPowerUp = 11,
    Tutorial_5_2_ActivatePowerUp = 12,
    Tutorial_5_3_PowerUpUsage = 13,
    Tutorial_6_1_CombatIntro = 14,
    Tutorial_6_2_SnakeSuicide = 15,
    Tutorial_6_3_KillSnakesTaskStart = 16,
    Tutorial_6_3_KillSnakesTaskEnd = 17,
    Tutorial_6_4_Amazing = 18,
    Tutorial_7_1_NameSnakeStart = 19,
    Tutorial_7_1_NameSnakeEnd = 20,
    Tutorial_7_2_RewardsPopUp = 21,
    Tutorial_8_1_HighlightChest = 22,
    Tutorial_8_2_UnlockChest = 23,
    Tutorial_8_3_OpenFreeChest = 24,
    Tutorial_8_4_FreeSkipWelcome = 25,
    Tutorial_9_1_NotificationPrompt = 26,
    Tutorial_9_2_NotificationResponse = 27,
    Tutorial_10_1_WhatsNext = 28,
    Tutorial_10_2_WhatsNextRepsonse = 29,
    // Numbered after the last step although it belongs with the 6_3 group; placing it there by
    // number would shift every value from 18 on.
    Tutorial_6_3_KillSnakesTaskQuit = 30,
};
// Must name the same enumerators as the enum above; a step added there needs adding here too.
BRENMOOR_ENUM(TutorialAnalyticsStepName, Undefined, Tutorial_0_1_DistantPast, Tutorial_0_2_Appetites,
              Tutorial_0_3_Strength, Tutorial_0_4_Time, Tutorial_0_5_Return, Tutorial_1_BasicInstructions,
              Tutorial_2_BasicMovement, Tutorial_3_1_EatApples, Tutorial_4_1_Boost, Tutorial_4_2_BoostUsed,
              Tutorial_5_1_CollectPowerUp, Tutorial_5_2_ActivatePowerUp, Tutorial_5_3_PowerUpUsage,
              Tutorial_6_1_CombatIntro, Tutorial_6_2_SnakeSuicide, Tutorial_6_3_KillSnakesTaskStart,
              Tutorial_6_3_KillSnakesTaskEnd, Tutorial_6_4_Amazing, Tutorial_7_1_NameSnakeStart,
              Tutorial_7_1_NameSnakeEnd, Tutorial_7_2_RewardsPopUp, Tutorial_8_1_HighlightChest,
              Tutorial_8_2_UnlockChest, Tutorial_8_3_OpenFreeChest, Tutorial_8_4_FreeSkipWelcome,
              Tutorial_9_1_NotificationPrompt, Tutorial_9_2_NotificationResponse, Tutorial_10_1_WhatsNext,
              Tutorial_10_2_WhatsNextRepsonse, Tutorial_6_3_KillSnakesTaskQuit)

}  // namespace brenmoor
