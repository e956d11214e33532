#include "data/saves/prefs/AppPrefs.h"

namespace brenmoor {

namespace {
std::function<void(GameQuality)>& QualityApplier() {
    static std::function<void(GameQuality)> apply;
    return apply;
}
}  // namespace

void AppPrefs::SetGameQualityApplier(std::function<void(GameQuality)> apply) { QualityApplier() = std::move(apply); }

GameQuality AppPrefs::GetGameQuality() {
    const int32_t stored = Prefs::GetInt(PrefName::GameQuality, static_cast<int32_t>(GameQuality::Medium));
    switch (stored) {
        case 0:
        case 1:
        case 2: return static_cast<GameQuality>(stored);
        default: return GameQuality::Medium;  // not a declared member
    }
}

void AppPrefs::SetGameQuality(GameQuality gameQuality) {
    Prefs::SetInt(PrefName::GameQuality, static_cast<int32_t>(gameQuality));
    if (QualityApplier()) QualityApplier()(gameQuality);
}

}  // namespace brenmoor
