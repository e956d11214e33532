#include "core/utils/DeviceUtils.h"

#include "engine/platform/PlatformRuntime.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/SystemInfo.h"

namespace brenmoor {

bool DeviceUtils::Is(std::string_view deviceModel, std::initializer_list<std::string_view> deviceIdentifiers) {
    for (std::string_view identifier : deviceIdentifiers)
        if (deviceModel.find(identifier) != std::string_view::npos) return true;
    return false;
}

bool DeviceUtils::IsOnePlus6(std::string_view deviceModel) { return Is(deviceModel, {"A6000", "A6003"}); }

bool DeviceUtils::IsOnePlus7(std::string_view deviceModel) {
    return Is(deviceModel, {"Pro7", "GM1910", "GM1911", "GM1913", "GM1915", "GM1917"});
}

void GameQualityUtils::ApplyDeviceSpecificQualitySettings(GameQuality gameQuality) {
    if (gameQuality != GameQuality::High) return;
    const std::string& model = engine::PlatformRuntime::Get().device.deviceModel;
    if (DeviceUtils::IsOnePlus6(model) || DeviceUtils::IsOnePlus7(model)) engine::QualitySettings::SetShadowCascades(0);
}

std::string GameQualityUtils::GetLocalizationId(GameQuality gameQuality) {
    return std::string("GameQuality") + GameQualityName(gameQuality) + "SettingsMenu";
}

GameQuality AndroidGameQuality::GetDefaultGameQuality(int systemMemoryMb, int processorCount) {
    if (systemMemoryMb < LOW_QUALITY_MEMORY_THRESHOLD) return GameQuality::Low;
    if (processorCount >= HIGH_QUALITY_CPU_COUNT_THRESHOLD && systemMemoryMb >= HIGH_QUALITY_MEMORY_THRESHOLD)
        return GameQuality::High;
    return GameQuality::Medium;
}

GameQuality AndroidGameQuality::GetDefaultGameQuality() {
    return GetDefaultGameQuality(engine::SystemInfo::SystemMemorySizeMb(), engine::SystemInfo::ProcessorCount());
}

}  // namespace brenmoor
