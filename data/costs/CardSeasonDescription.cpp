/*
 * Turns a season's two date texts into UTC dates, answers whether a moment falls inside the
 * season, and builds a timer over its whole length. Each date is parsed on first request, and a
 * flag records the attempt rather than its success, so an unreadable text is logged once instead
 * of on every query. The activity test and the timer both read the dates through these cached
 * getters.
 */
#include "data/costs/CardSeasonDescription.h"

#include <cstdio>

#include "engine/Log.h"

namespace brenmoor {

std::optional<DateTime> CardSeasonDescription::ParseSeasonDate(const std::string& text) {
    if (text.empty()) return std::nullopt;
    DateTime parsed;
    if (DateTime::TryParseIso(text, parsed)) {
        // Without a zone the text is UTC: a season starts at the same instant on every device.
        if (parsed.Kind() == DateTimeKind::Unspecified) return DateTime(parsed.Ticks(), DateTimeKind::Utc);
        return parsed.ToUniversalTime();
    }
    int a = 0, b = 0, c = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    int year = 0, month = 0, day = 0;
    // The trailing %c catches leftovers after a full date and time: the count becomes 7 and the
    // text is refused. A count of 5, as for "2024-03-05 10:30", is refused too.
    int n = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &a, &b, &c, &h, &mi, &s, &tail);
    if (n == 6 || n == 3) {
        year = a, month = b, day = c;
    } else {
        h = mi = s = 0;
        n = std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &a, &b, &c, &h, &mi, &s, &tail);
        if (n != 6 && n != 3) return std::nullopt;
        month = a, day = b, year = c;
    }
    // The order matters: DaysInMonth is only asked once year and month are in range. "02/30/2024"
    // fails here because 30 exceeds 29.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) ||
        h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    return DateTime(year, month, day, h, mi, s, DateTimeKind::Utc);
}

std::optional<DateTime> CardSeasonDescription::ParseOrReport(const std::string& text) const {
    std::optional<DateTime> date = ParseSeasonDate(text);
    if (!date && !text.empty())
        engine::Log::Error(engine::Log::Format("Card season {0} has an unreadable date '{1}'", id, text));
    return date;
}

std::optional<DateTime> CardSeasonDescription::startDate() const {
    if (!startParsed_) {
        _startDate = ParseOrReport(startDateValue);
        startParsed_ = true;
    }
    return _startDate;
}

std::optional<DateTime> CardSeasonDescription::endDate() const {
    if (!endParsed_) {
        _endDate = ParseOrReport(endDateValue);
        endParsed_ = true;
    }
    return _endDate;
}

void CardSeasonDescription::ForceUpdateDates() {
    startParsed_ = endParsed_ = false;
    startDate();
    endDate();
}

bool CardSeasonDescription::IsActive(DateTime now) const {
    const std::optional<DateTime> start = startDate();
    // A missing start does not hold the season back, and the end itself is already outside.
    if (start && now < *start) return false;
    const std::optional<DateTime> end = endDate();
    if (!end) return true;
    return now < *end;
}

const Appointment* CardSeasonDescription::appointment() const {
    const std::optional<DateTime> end = endDate();
    const std::optional<DateTime> start = startDate();
    if (!end || !start) return _appointment.get();
    if (!_appointment) {
        _appointment = std::make_unique<Appointment>(static_cast<float>((*end - *start).TotalSeconds()));
        // Restarting at the season's start, not the present moment, makes the timer complete at
        // its end.
        _appointment->Restart(*start, 0.0f);
    }
    return _appointment.get();
}

}  // namespace brenmoor
