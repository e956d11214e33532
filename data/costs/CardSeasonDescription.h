#pragma once
// A card season: a description with a start and an optional end date. Cards and shop packs
// name their first and last season.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/time/DateTime.h"
#include "data/costs/Appointment.h"
#include "data/descriptions/Description.h"

namespace brenmoor {

class CardSeasonDescription : public Description {
public:
    int32_t seasonId = 0;
    bool hide = false;
    // Date texts as prepared in the asset; the end may be empty. A text without a zone is UTC.
    std::string startDateValue;
    std::string endDateValue;
    int32_t warningDays = 0;
    int32_t hallOfFameLeaderboardSize = 0;

    // Parsed on first use and cached; none for an empty or unreadable text (reported).
    std::optional<DateTime> startDate() const;
    std::optional<DateTime> endDate() const;
    // A timer over the whole season, made once; none when the season has no end.
    const Appointment* appointment() const;
    bool IsActive(DateTime now) const;
    // Parses both texts again and replaces the cached dates.
    void ForceUpdateDates();

    // UTC date of a season text: round-trip ISO text, "yyyy-MM-dd HH:mm:ss" or
    // "MM/dd/yyyy HH:mm:ss" (time optional). None when it does not parse.
    static std::optional<DateTime> ParseSeasonDate(const std::string& text);

    BRENMOOR_REFLECT(CardSeasonDescription, Description, seasonId, hide, startDateValue, endDateValue, warningDays,
                     hallOfFameLeaderboardSize)

private:
    std::optional<DateTime> ParseOrReport(const std::string& text) const;

    mutable std::optional<DateTime> _startDate;
    mutable std::optional<DateTime> _endDate;
    mutable bool startParsed_ = false;
    mutable bool endParsed_ = false;
    mutable std::unique_ptr<Appointment> _appointment;
};
BRENMOOR_REGISTER(CardSeasonDescription)

}  // namespace brenmoor
