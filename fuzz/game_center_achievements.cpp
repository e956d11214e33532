// Arbitrary bytes as the native bridge's answer to an achievements load: a map of finite
// percentages or a refusal, with no crash and no undefined behaviour.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "social/platforms/RemoteAchievements.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto map = brenmoor::GameCenterAchievementsPlugin::ParseAchievements(text))
        for (const auto& [id, percent] : *map)
            if (!std::isfinite(percent)) __builtin_trap();
    return 0;
}
