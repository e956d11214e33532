#pragma once
// What the meta managers' tests hand their managers for the application: a game clock the
// test sets by hand and a main controller that is nothing but its events.
#include "core/app/IMainController.h"
#include "core/time/IGameDateTime.h"
#include "engine/Routine.h"

namespace brenmoor::test {

class ManualClock final : public IGameDateTime {
public:
    explicit ManualClock(DateTime start) : now(start) {}
    DateTime now;
    DateTime Now() override { return now; }
    DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
    void SetServerDateTime(DateTime) override {}
    engine::Routine WaitUntilDateTimeUtc(DateTime) override { co_return; }
};

class EventsOnlyController final : public IMainController {};

}  // namespace brenmoor::test
