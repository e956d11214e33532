#pragma once
// The mirror of the game's achievements on a sign-in platform's achievement service. The
// achievement manager reports progress to it; the mirror loads the platform's view once the
// platform user is known and skips reports the platform already has.
#include <string>

#include "engine/Event.h"

namespace brenmoor {

class Achievement;

class IRemoteAchievements {
public:
    virtual ~IRemoteAchievements() = default;

    // The end of a load: success, and the mirror that loaded.
    engine::Event<bool, IRemoteAchievements*> achievementsLoaded;

    virtual bool ready() const = 0;
    virtual void LoadAchievements(const std::string& userId) = 0;
    virtual void ReportProgress(const Achievement& achievement) = 0;
    virtual void ResetAllAchievements() = 0;
};

}  // namespace brenmoor
