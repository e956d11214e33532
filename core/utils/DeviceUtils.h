#pragma once
// Device-model tests and the quality fixes some devices need.
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/app/GameConstants.h"

namespace brenmoor {

class DeviceUtils {
public:
    // True when the model text contains any of the identifiers (exact, case-sensitive).
    static bool Is(std::string_view deviceModel, std::initializer_list<std::string_view> deviceIdentifiers);
    static bool IsOnePlus6(std::string_view deviceModel);
    static bool IsOnePlus7(std::string_view deviceModel);
};

class GameQualityUtils {
public:
    static constexpr const char* GAME_QUALITY_TEXT_ID = "GameQuality{0}SettingsMenu";
    // High quality on the devices whose shadows misdraw turns shadow cascades off.
    static void ApplyDeviceSpecificQualitySettings(GameQuality gameQuality);
    // "GameQualityLowSettingsMenu" and the like.
    static std::string GetLocalizationId(GameQuality gameQuality);
};

// The device default quality from its memory and processor count.
class AndroidGameQuality {
public:
    static constexpr int LOW_QUALITY_MEMORY_THRESHOLD = 2048;
    static constexpr int HIGH_QUALITY_CPU_COUNT_THRESHOLD = 8;
    static constexpr int HIGH_QUALITY_MEMORY_THRESHOLD = 3000;
    static GameQuality GetDefaultGameQuality(int systemMemoryMb, int processorCount);
    static GameQuality GetDefaultGameQuality();
};

}  // namespace brenmoor
