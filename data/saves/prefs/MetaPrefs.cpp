/*
 * Counts games per local day from a stored number and the stored start of its day. Reading is also
 * what resets an outdated count, so adding a game has to go through the read.
 */
#include "data/saves/prefs/MetaPrefs.h"

#include "core/time/GameDateTime.h"

namespace brenmoor {

namespace {
std::function<DateTime()>& LocalNow() {
    static std::function<DateTime()> now;
    return now;
}
}  // namespace

void MetaPrefs::SetLocalClock(std::function<DateTime()> now) { LocalNow() = std::move(now); }

int32_t MetaPrefs::GetGamesPlayedToday() {
    const int32_t count = Prefs::GetInt(PrefName::GamesPlayedToday, 0);
    const std::optional<DateTime> day = Prefs::GetDateTime(PrefName::GamesPlayedTodayDate);
    const DateTime now = LocalNow()               ? LocalNow()()
                         : GameDateTime::instance ? GameDateTime::instance->Now()
                                                  : DateTime::Now();
    // A clock that went backwards counts as the same day.
    if (day && (now - *day) < TimeSpan(TimeSpan::TicksPerDay)) return count;
    // Midnight is stored rather than the time, so a count begun at 15:00 lapses 9 hours later, not
    // 24.
    Prefs::SetDateTime(PrefName::GamesPlayedTodayDate, now.Date());
    Prefs::SetInt(PrefName::GamesPlayedToday, 0);
    return 0;
}

}  // namespace brenmoor
