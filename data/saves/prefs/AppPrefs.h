#pragma once
// The stored settings of the application itself: the quality level and the first launch.
#include <functional>
#include <string>

#include "core/app/GameConstants.h"
#include "data/saves/Prefs.h"

namespace brenmoor {

class AppPrefs {
public:
    // Applies a newly chosen quality level at once (the launcher sets it).
    static void SetGameQualityApplier(std::function<void(GameQuality)> apply);
    static bool HasSetGameQuality() { return Prefs::Has(PrefName::GameQuality); }
    static GameQuality GetGameQuality();
    static void SetGameQuality(GameQuality gameQuality);
    static bool IsFirstLaunch() { return Prefs::GetInt(PrefName::FirstLaunch, 1) != 0; }
    static void SetIsFirstLaunch(bool isFirstLaunch) { Prefs::SetInt(PrefName::FirstLaunch, isFirstLaunch ? 1 : 0); }

    // E has AddParam(name, value).
    template <class E>
    static void AddGameQualityAnalyticsParam(E& analyticsEvent) {
        analyticsEvent.AddParam("graphics", std::string(GameQualityName(GetGameQuality())));
    }
};

}  // namespace brenmoor
