// Breadcrumb stamps, the queues before crash reporting is ready, and the reporter's start.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/ThreadDispatcher.h"
#include "core/diagnostics/CrashlyticsLogger.h"
#include "services/crash/CrashReporterPlatform.h"
#include "services/crash/FirebaseAppManager.h"

using namespace brenmoor;

namespace {

class Breadcrumbs : public ::testing::Test {
protected:
    // The logger's state is static and survives from test to test, so it is cleared before this
    // fixture's reporter and clock go in. The clock reads now at each call, so a test changes the
    // stamps by assigning that field.
    Breadcrumbs() {
        CrashlyticsLogger::Clear();
        CrashlyticsLogger::SetReporter(&reporter);
        CrashlyticsLogger::SetClock([this] { return now; });
    }
    // The logger holds a pointer to reporter and a clock that captures this object. Both must be
    // taken back before the fixture is gone.
    ~Breadcrumbs() override {
        CrashlyticsLogger::SetClock(nullptr);
        CrashlyticsLogger::SetReporter(nullptr);
        CrashlyticsLogger::Clear();
    }
    CrashReporterPlatform reporter;
    // One millisecond before midnight, so a small step forward crosses into the next day.
    DateTime now = DateTime(2026, 5, 6, 23, 59, 59, DateTimeKind::Utc).AddMilliseconds(999);
};

TEST_F(Breadcrumbs, LinesHeldBeforeTheReporterIsReadyKeepTheirOrderAndTheTimesOfTheirCalls) {
    CrashlyticsLogger::Log("[A.B] first");
    // The second line's stamp, 00:00:00:005, sorts before the first one's 23:59:59:999. The
    // expected list therefore shows that lines are written in the order of their calls and not by
    // their stamps.
    now = DateTime(2026, 5, 7, 0, 0, 0, DateTimeKind::Utc).AddMilliseconds(5);
    CrashlyticsLogger::Log("[A.B] second");
    CrashlyticsLogger::LogException(std::runtime_error("broken"));
    EXPECT_TRUE(reporter.lines().empty());
    // An hour passes before reporting is enabled. The held lines still keep their own times, while
    // the line logged afterwards gets 00:00:00:005 plus 3600 seconds, 01:00:00:005.
    now = now.AddSeconds(3600);
    CrashlyticsLogger::SetEnabled(true);
    EXPECT_EQ(reporter.lines(), (std::vector<std::string>{"<23:59:59:999> [A.B] first", "<00:00:00:005> [A.B] second"}));
    ASSERT_EQ(reporter.exceptions().size(), 1u);
    EXPECT_EQ(reporter.exceptions()[0].message, "broken");
    CrashlyticsLogger::Log("now");
    EXPECT_EQ(reporter.lines().back(), "<01:00:00:005> now");
}

TEST_F(Breadcrumbs, WhileReportingIsOffTheNewestAreHeldUpToTheCapAndTheDroppedCountIsWrittenOnce) {
    const size_t extra = 7;
    // Seven lines too many are logged, numbered from 0, so 0 to 6 are pushed out and the oldest
    // one held is "7". The exceptions run one over the cap, so "0" is lost and "1" comes first.
    for (size_t i = 0; i < CrashlyticsLogger::MaxQueued + extra; ++i) CrashlyticsLogger::Log(std::to_string(i));
    for (size_t i = 0; i < CrashlyticsLogger::MaxQueued + 1; ++i)
        CrashlyticsLogger::LogException(ReportedException{"E", std::to_string(i)});
    EXPECT_EQ(CrashlyticsLogger::queuedLineCount(), CrashlyticsLogger::MaxQueued);
    EXPECT_EQ(CrashlyticsLogger::queuedExceptionCount(), CrashlyticsLogger::MaxQueued);
    CrashlyticsLogger::SetEnabled(true);
    const std::vector<std::string> lines = reporter.lines();
    // The extra line is the summary of what was dropped. It comes ahead of the held lines and
    // gives both counts, 7 and 1.
    ASSERT_EQ(lines.size(), CrashlyticsLogger::MaxQueued + 1);
    EXPECT_EQ(lines[0], "<23:59:59:999> [CrashlyticsLogger.SetEnabled] 7 lines and 1 exceptions were dropped before "
                        "crash reporting started");
    EXPECT_EQ(lines[1], "<23:59:59:999> " + std::to_string(extra));
    EXPECT_EQ(reporter.exceptions().front().message, "1");
    EXPECT_EQ(CrashlyticsLogger::queuedLineCount(), 0u);
}

TEST(CrashReportingStart, TheStartEnablesTheLogOnlyWhenThePlatformIsAvailable) {
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available);
        // Logger and platform are shared by the whole process, so the lines of the pass before
        // must be cleared or the count below would be off.
        CrashlyticsLogger::Clear();
        CrashReporterPlatform::Instance().Clear();
        CrashReporterPlatform::Instance().SetDependencyStatus(
            available ? CrashReporterDependencyStatus::Available : CrashReporterDependencyStatus::UnavailableOther);
        // Logged before the start, so it is held. It reaches the platform when the start enables
        // the log, giving one line, and stays unwritten when the platform is unavailable, giving
        // none.
        CrashlyticsLogger::Log("before");
        FirebaseAppManager manager;
        std::vector<bool> finished;
        engine::Subscription done = manager.InitializationFinished.Subscribe([&](bool ok) { finished.push_back(ok); });
        manager.Initialize();
        EXPECT_TRUE(finished.empty()) << "the answer comes back on the main thread";
        // The result is queued for the main thread, so InitializationFinished is raised during
        // this call and not inside Initialize.
        ThreadDispatcher::Drain();
        EXPECT_EQ(finished, std::vector<bool>{available});
        EXPECT_EQ(manager.isInitialized(), available);
        EXPECT_EQ(CrashlyticsLogger::isEnabled(), available);
        EXPECT_EQ(CrashReporterPlatform::Instance().lines().size(), available ? 1u : 0u);
    }
    // The shared platform is put back to available and the logger loses its reporter, so the last
    // pass doesn't affect later tests.
    CrashReporterPlatform::Instance().SetDependencyStatus(CrashReporterDependencyStatus::Available);
    CrashlyticsLogger::SetReporter(nullptr);
    CrashlyticsLogger::Clear();
}

}  // namespace
