/*
 * Tests the descriptions of recurring and one-off time windows, and the group that combines them.
 * Given a moment in UTC, a description finds the window running then, the next start and the
 * previous start. The helpers build descriptions from a duration in seconds, a start and an
 * optional end date. The expectations mostly sit on window edges, where the kinds differ in
 * whether a start at exactly the queried moment still counts as upcoming.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/time/TimeDescription.h"

using namespace brenmoor;

namespace {

DateTime U(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

// Sets the fields the kinds share; a date passed as nullopt stays unset, which the tests for
// missing dates rely on.
template <class T>
std::unique_ptr<T> Make(int duration, std::optional<DateTime> start, std::optional<DateTime> end = std::nullopt) {
    auto t = std::make_unique<T>();
    t->duration = duration;
    t->startDate = NullableDateTime(start);
    t->endDate = NullableDateTime(end);
    return t;
}

std::unique_ptr<TimeEveryDaysDescription> EveryDays(int interval, int duration, DateTime start,
                                                    std::optional<DateTime> end = std::nullopt) {
    auto t = Make<TimeEveryDaysDescription>(duration, start, end);
    t->daysInterval = interval;
    return t;
}

std::unique_ptr<TimeEveryWeekDescription> Weekly(int weekDay, int duration, DateTime start) {
    auto t = Make<TimeEveryWeekDescription>(duration, start);
    t->weekDay = weekDay;
    return t;
}

}  // namespace

TEST(TimeDescription, EveryDaysWindowsAcrossDayBoundaries) {
    // One hour every seven days, so the windows start on 10, 17 and 24 January at 06:00.
    auto t = EveryDays(7, 3600, U(2024, 1, 10, 6));
    const auto frame = t->GetActiveTimeFrame(U(2024, 1, 17, 6, 30));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->startDateTime, U(2024, 1, 17, 6));
    EXPECT_EQ(frame->endDateTime, U(2024, 1, 17, 7));
    EXPECT_EQ(frame->startDateTime.Kind(), DateTimeKind::Utc);
    // The end is exclusive: at 07:00 the window is already over.
    EXPECT_FALSE(t->IsActive(U(2024, 1, 17, 7)));
    // Three hours before the start, the next window is on the same day while the previous one lies
    // a whole cycle back.
    EXPECT_EQ(t->GetUpcomingStartDateTime(U(2024, 1, 17, 3)), U(2024, 1, 17, 6));
    EXPECT_EQ(t->GetPreviousStartDateTime(U(2024, 1, 17, 3)), U(2024, 1, 10, 6));
    EXPECT_TRUE(t->IsUpcoming(U(2024, 1, 17, 3)));
    // A window starting exactly now is upcoming.
    EXPECT_EQ(t->GetUpcomingStartDateTime(U(2024, 1, 17, 6)), U(2024, 1, 17, 6));
    // Before the start date: not active (the projected cycle is rejected), the start is next.
    EXPECT_FALSE(t->IsActive(U(2024, 1, 5, 12)));
    // Counting back seven days from the 10th would put a window on 3 January from 06:00 to 07:00,
    // and this moment falls inside it.
    EXPECT_FALSE(t->IsActive(U(2024, 1, 3, 6, 30)));
    EXPECT_EQ(t->GetUpcomingStartDateTime(U(2024, 1, 5, 12)), U(2024, 1, 10, 6));
    EXPECT_FALSE(t->GetPreviousStartDateTime(U(2024, 1, 5, 12)));
    // A window that has just ended counts as previous.
    EXPECT_EQ(t->GetPreviousStartDateTime(U(2024, 1, 17, 7)), U(2024, 1, 17, 6));
}

TEST(TimeDescription, EndDateCutsWindowsAndRefusesStarts) {
    auto t = EveryDays(1, 7200, U(2024, 1, 1, 23), U(2024, 1, 3, 0));
    // The window of the 2nd at 23:00 would run to 01:00 but ends at the end date.
    EXPECT_EQ(t->GetActiveEndDateTime(U(2024, 1, 2, 23, 30)), U(2024, 1, 3, 0));
    // Inside the uncut window of 23:00 to 01:00, but past the end date.
    EXPECT_FALSE(t->IsActive(U(2024, 1, 3, 0, 30)));
    EXPECT_FALSE(t->GetUpcomingStartDateTime(U(2024, 1, 3, 0)));
    EXPECT_FALSE(t->GetUpcomingStartDateTime(U(2024, 1, 2, 23, 30)));  // the 3rd at 23:00 is after the end
    // Long after the end, the answer is the last start that was still allowed, not the latest day
    // on the daily grid.
    EXPECT_EQ(t->GetPreviousStartDateTime(U(2024, 2, 1)), U(2024, 1, 2, 23));

    // A start at exactly the end date is invalid.
    auto edge = EveryDays(1, 3600, U(2024, 1, 1, 0), U(2024, 1, 3, 0));
    // The window would start at 00:00 on the 3rd, exactly the end date, so ten minutes later
    // nothing runs.
    EXPECT_FALSE(edge->IsActive(U(2024, 1, 3, 0, 10)));
    EXPECT_TRUE(edge->IsActive(U(2024, 1, 2, 0, 10)));
}

TEST(TimeDescription, BackToBackGrid) {
    auto t = Make<TimeEveryDescription>(600, U(2024, 1, 1, 12));
    // 930.7 s after the start holds one whole step of 600 s, so the window is 12:10 to 12:20.
    const auto frame = t->GetActiveTimeFrame(U(2024, 1, 1, 12, 15, 30, 700));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->startDateTime, U(2024, 1, 1, 12, 10));
    EXPECT_EQ(frame->endDateTime, U(2024, 1, 1, 12, 20));
    EXPECT_EQ(t->GetUpcomingStartDateTime(U(2024, 1, 1, 12, 15, 30, 700)), U(2024, 1, 1, 12, 20));
    // The windows touch, so at 12:20 one has just begun and the next start is 12:30. The
    // every-days kind would return the current moment here.
    EXPECT_EQ(t->GetUpcomingStartDateTime(U(2024, 1, 1, 12, 20)), U(2024, 1, 1, 12, 30));
    // The running window began at 12:10 and does not count as previous.
    EXPECT_EQ(t->GetPreviousStartDateTime(U(2024, 1, 1, 12, 15)), U(2024, 1, 1, 12, 0));
    // Across midnight the grid continues.
    EXPECT_EQ(t->GetActiveStartDateTime(U(2024, 1, 2, 0, 5)), U(2024, 1, 2, 0, 0));
}

TEST(TimeDescription, WeeklyWindowsAcrossWeekBoundaries) {
    // Days are numbered around a seven-day week, so 1 and 8 must both mean Monday.
    for (int weekDay : {1, 8}) {
        SCOPED_TRACE(weekDay);
        auto t = Weekly(weekDay, 86400, U(2024, 1, 1));
        const auto frame = t->GetActiveTimeFrame(U(2024, 1, 15, 10));  // a Monday
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->startDateTime, U(2024, 1, 15));
        EXPECT_EQ(frame->endDateTime, U(2024, 1, 16));
        EXPECT_FALSE(t->IsActive(U(2024, 1, 17, 10)));  // Wednesday
        EXPECT_EQ(t->GetUpcomingStartDateTime(U(2024, 1, 17, 10)), U(2024, 1, 22));
        EXPECT_EQ(t->GetPreviousStartDateTime(U(2024, 1, 17, 10)), U(2024, 1, 15));
        // Sunday night belongs to the week before the next Monday.
        EXPECT_EQ(t->GetUpcomingStartDateTime(U(2024, 1, 21, 23, 59)), U(2024, 1, 22));
    }
    // A two-day Saturday window seen on the Sunday after: this week's Saturday lies ahead, so
    // the window one week back is the one that is running.
    auto sat = Weekly(6, 2 * 86400, U(2024, 1, 1));
    // The window runs from Saturday the 20th at 00:00 for 48 hours, so it covers Sunday and is
    // over by Monday at 10:00.
    EXPECT_EQ(sat->GetActiveStartDateTime(U(2024, 1, 21, 10)), U(2024, 1, 20));
    EXPECT_FALSE(sat->IsActive(U(2024, 1, 22, 10)));
}

TEST(TimeDescription, SpecificWindow) {
    // The duration is 0 because the two dates alone bound this kind of window.
    auto t = Make<TimeSpecificDescription>(0, U(2024, 3, 1), U(2024, 3, 8));
    EXPECT_TRUE(t->IsActive(U(2024, 3, 1)));
    EXPECT_FALSE(t->IsActive(U(2024, 3, 8)));
    EXPECT_EQ(t->GetActiveEndDateTime(U(2024, 3, 2)), U(2024, 3, 8));
    EXPECT_EQ(t->GetUpcomingStartDateTime(U(2024, 2, 1)), U(2024, 3, 1));
    // Unlike the every-days kind, a start at exactly this moment is no longer upcoming.
    EXPECT_FALSE(t->GetUpcomingStartDateTime(U(2024, 3, 1)));
    // A running window is not previous; it becomes so at its end, on the 8th.
    EXPECT_FALSE(t->GetPreviousStartDateTime(U(2024, 3, 7)));
    EXPECT_EQ(t->GetPreviousStartDateTime(U(2024, 3, 8)), U(2024, 3, 1));
    // A one-off window has no cycle, so the cycle functions throw. The int64_t argument selects
    // the overload that takes ticks.
    EXPECT_THROW(t->GetAdjacentStartTime(int64_t{0}), std::logic_error);
    EXPECT_THROW(t->AddCycleLengthTime(U(2024, 1, 1), 1), std::logic_error);
}

TEST(TimeDescription, UnsetDatesFailWhereTheyAreRead) {
    auto days = Make<TimeEveryDaysDescription>(60, std::nullopt);
    EXPECT_THROW(days->IsActive(U(2024, 1, 1)), std::logic_error);
    auto week = Make<TimeEveryWeekDescription>(60, std::nullopt);
    EXPECT_NO_THROW(week->IsActive(U(2024, 1, 1)));  // the tick form does not read the start
    // The weekly kind needs its start date only here, so an unset one goes unnoticed while just
    // IsActive is asked.
    EXPECT_THROW(week->GetUpcomingStartDateTime(U(2024, 1, 1)), std::logic_error);
    auto specific = Make<TimeSpecificDescription>(0, U(2024, 1, 1), std::nullopt);
    // Whether the window has ended cannot be decided without the end date.
    EXPECT_THROW(specific->GetPreviousStartDateTime(U(2024, 1, 2)), std::logic_error);
}

TEST(TimeGroupDescription, MembersAnswerInOrder) {
    TimeGroupDescription empty;
    // A group without members counts as active, yet has no active member or frame. Code that sees
    // IsActive return true must still check the frame before using it.
    EXPECT_TRUE(empty.IsActive(U(2024, 1, 1)));
    EXPECT_FALSE(empty.GetActiveTime(U(2024, 1, 1)));
    EXPECT_FALSE(empty.GetActiveTimeFrame(U(2024, 1, 1)));
    EXPECT_FALSE(empty.GetUpcomingStartDateTime(U(2024, 1, 1)));
    EXPECT_FALSE(empty.GetPreviousStartDateTime(U(2024, 1, 1)));

    TimeGroupDescription group;
    group.specificTimes.emplace();
    // The specific time is filled in first but comes second in times(), so the order follows the
    // kind of time and not the order of filling.
    group.specificTimes->push_back(Make<TimeSpecificDescription>(0, U(2024, 1, 17, 6), U(2024, 1, 18)));
    group.everyDaysTimes.emplace();
    group.everyDaysTimes->push_back(EveryDays(7, 3600, U(2024, 1, 10, 6)));
    ASSERT_EQ(group.times().size(), 2u);
    EXPECT_EQ(group.times()[0], group.everyDaysTimes->front().get());

    const DateTime now = U(2024, 1, 17, 3);
    EXPECT_FALSE(group.IsActive(now));
    EXPECT_EQ(group.GetUpcomingStartDateTime(now), U(2024, 1, 17, 6));
    EXPECT_EQ(group.GetUpcomingTime(now), group.everyDaysTimes->front().get());  // the tie goes to the first
    // Only the weekly member has an earlier window; the specific one has not begun yet.
    EXPECT_EQ(group.GetPreviousStartDateTime(now), U(2024, 1, 10, 6));
    // Inside both windows the first member's frame answers.
    EXPECT_EQ(group.GetActiveEndDateTime(U(2024, 1, 17, 6, 30)), U(2024, 1, 17, 7));
    // The first member's window ended at 07:00, so the second one answers and gives its own end.
    EXPECT_EQ(group.GetActiveTime(U(2024, 1, 17, 8)), group.specificTimes->front().get());
    EXPECT_EQ(group.GetActiveEndDateTime(U(2024, 1, 17, 8)), U(2024, 1, 18));
}
