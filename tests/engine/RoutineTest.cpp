/*
 * Starts coroutines on components, steps the engine by hand and compares what they logged with the
 * exact order and frame numbers expected. A routine runs inside StartCoroutine up to its first
 * wait; after that, engine.Step resumes it according to the kind of wait. The tests share the
 * fixture's log, and since frames count from 0 in a new test, each number in an expected entry can
 * be worked out from the steps before it. The later tests cover the ways a routine ends: by
 * handle, by owner, by exception or from within itself.
 */
#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Time.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace routine_test {
namespace {

using testing::EngineTest;
using Log = std::vector<std::string>;

// Adds nothing to Component; it is there to own routines.
class Host : public Component {};

class RoutineTest : public EngineTest {
protected:
    RoutineTest() {
        object = GameObject::Create("Host");
        host = object->AddComponent<Host>();
    }
    GameObject* object;
    Host* host;
};

// Logs one line per frame waited and a last one on finishing: with frames = 2, started in frame 0,
// that is "frame 0", "frame 1", "done 2". The coroutine keeps only the pointer, so the log must
// outlive the last resumption.
Routine Frames(Log* log, int frames) {
    for (int i = 0; i < frames; ++i) {
        log->push_back("frame " + std::to_string(Time::frameCount()));
        co_await NextFrame{};
    }
    log->push_back("done " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, FirstStepRunsAtOnceAndEachNextFrameCostsOneFrame) {
    RoutineHandle handle = host->StartCoroutine(Frames(&log, 2));
    EXPECT_EQ(log, (Log{"frame 0"}));
    EXPECT_TRUE(handle.IsRunning());
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"frame 0", "frame 1", "done 2"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(handle);  // still refers to the (finished) routine
}

Routine Empty(Log* log) {
    log->push_back("inner");
    co_return;
}

Routine Outer(Log* log) {
    // Empty never waits, so it finishes inside this co_await and Outer goes on without losing a
    // frame.
    co_await Empty(log);
    log->push_back("after inner");
    co_await Frames(log, 1);
    log->push_back("outer done");
}

TEST_F(RoutineTest, NestedRoutinesStartAtOnceAndResumeTheirCaller) {
    RoutineHandle handle = host->StartCoroutine(Outer(&log));
    EXPECT_EQ(log, (Log{"inner", "after inner", "frame 0"}));
    engine.Step(0.1f);
    // One step yields both lines: the caller resumes in the very frame in which its nested routine
    // ends.
    EXPECT_EQ(log, (Log{"inner", "after inner", "frame 0", "done 1", "outer done"}));
    EXPECT_FALSE(handle.IsRunning());
}

Routine Timed(Log* log, float seconds, bool real) {
    if (real) {
        co_await WaitRealSeconds{seconds};
    } else {
        co_await WaitSeconds{seconds};
    }
    log->push_back("woke " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndRealWaitsDoNot) {
    Log scaled, real;
    Time::SetTimeScale(0.5f);
    host->StartCoroutine(Timed(&scaled, 1.0f, false));
    host->StartCoroutine(Timed(&real, 1.0f, true));
    engine.StepFrames(4, 0.25f);  // 1 real second, 0.5 game seconds
    EXPECT_EQ(real, (Log{"woke 4"}));
    EXPECT_TRUE(scaled.empty());
    // Game time reaches 8 * 0.25 * 0.5 = 1 second at frame 8.
    engine.StepFrames(4, 0.25f);
    EXPECT_EQ(scaled, (Log{"woke 8"}));

    // Frozen game time: only real time moves.
    Log frozen;
    Time::SetTimeScale(0.0f);
    host->StartCoroutine(Timed(&frozen, 0.1f, false));
    engine.StepFrames(10, 1.0f);
    EXPECT_TRUE(frozen.empty());

    // Real time that passes without frames (in the background) counts.
    Log background;
    host->StartCoroutine(Timed(&background, 30.0f, true));
    // Moves the real clock past the 30 seconds but runs no frame, so the routine wakes only in the
    // Step that follows.
    engine.AdvanceRealTime(31.0);
    engine.Step(0.0f);
    // Frame 19 is 4 + 4 + 10 + 1 steps since the start of the test.
    EXPECT_EQ(background, (Log{"woke 19"}));
}

TEST_F(RoutineTest, ZeroSecondWaitStillWaitsAFrame) {
    host->StartCoroutine(Timed(&log, 0.0f, false));
    EXPECT_TRUE(log.empty());
    // No time passes in this step, which shows that the frame itself ends the wait.
    engine.Step(0.0f);
    EXPECT_EQ(log, (Log{"woke 1"}));
}

Routine Until(Log* log, const bool* flag) {
    // The condition holds a pointer, so it reads the caller's flag afresh each time it is tested.
    co_await WaitUntil{[flag] { return *flag; }};
    log->push_back("until " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, WaitUntilTestsFromTheNextFrame) {
    bool flag = true;
    host->StartCoroutine(Until(&log, &flag));
    EXPECT_TRUE(log.empty());  // even a true condition waits for the next frame
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"until 1"}));

    log.clear();
    flag = false;
    host->StartCoroutine(Until(&log, &flag));
    engine.StepFrames(3, 0.1f);
    EXPECT_TRUE(log.empty());
    flag = true;
    engine.Step(0.1f);
    // One step in the first half, three with the flag false and one with it true make frame 5.
    EXPECT_EQ(log, (Log{"until 5"}));
}

// Marks LateUpdate in the log. LateUpdate uses the pointer unchecked, so log must be set before
// the first step.
class EndOfFrameProbe : public Component {
public:
    Log* log = nullptr;
    void LateUpdate() override { log->push_back("late"); }
};

Routine AtEndOfFrame(Log* log) {
    co_await EndOfFrame{};
    log->push_back("end of frame " + std::to_string(Time::frameCount()));
    // A wait begun at the end of a frame lasts until the end of the next one; it is not met again
    // in the same frame.
    co_await EndOfFrame{};
    log->push_back("end of frame " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, EndOfFrameResumesAfterDrawing) {
    object->AddComponent<EndOfFrameProbe>()->log = &log;
    engine.DrawEvent.Add([this] { log.push_back("draw"); });
    host->StartCoroutine(AtEndOfFrame(&log));
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(log, (Log{"late", "draw", "end of frame 1", "late", "draw", "end of frame 2"}));
}

TEST_F(RoutineTest, StopHandleEndsTheRoutineAndItsNestedOnes) {
    RoutineHandle handle = host->StartCoroutine(Outer(&log));
    // Outer is suspended inside Frames here. Ending only the outer routine would still let "done
    // 1" appear in the next step.
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    handle.Stop();  // again: nothing
    engine.StepFrames(2, 0.1f);
    EXPECT_EQ(log, (Log{"inner", "after inner", "frame 0"}));
    EXPECT_EQ(engine.routines().RunningCount(), 0u);

    // A handle that never referred to a routine is accepted by both ways of stopping.
    RoutineHandle empty;
    empty.Stop();
    host->StopCoroutine(empty);
}

TEST_F(RoutineTest, RoutinesStopWithTheirComponent) {
    RoutineHandle handle = host->StartCoroutine(Frames(&log, 100));
    engine.Step(0.1f);
    Destroy(host);
    engine.Step(0.1f);  // still there during this frame
    EXPECT_FALSE(handle.IsRunning());
    // Taken after the frame of the destruction, because the routine may still have logged during
    // it; from here on the log must not grow.
    std::size_t seen = log.size();
    engine.StepFrames(3, 0.1f);
    EXPECT_EQ(log.size(), seen);
}

TEST_F(RoutineTest, RoutinesStopWhenTheObjectIsDeactivatedAndDoNotStartOnInactiveOnes) {
    RoutineHandle handle = host->StartCoroutine(Frames(&log, 100));
    object->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    // The returned handle is empty and the body does not run at all: the log still has just the
    // "frame 0" of the first routine.
    EXPECT_FALSE(host->StartCoroutine(Frames(&log, 1)));
    EXPECT_EQ(log.size(), 1u);
}

class SelfDestroyInRoutine : public Component {
public:
    Log* log = nullptr;
    Routine Run() {
        co_await NextFrame{};
        log->push_back("destroying");
        DestroyImmediate(&gameObject());
        // The routine is running when its owner goes, so it carries on to this wait and is never
        // resumed. Nothing after it may count on the component, whose log pointer the next line
        // would read.
        co_await NextFrame{};
        log->push_back("never");
    }
};

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnerStopsAtItsNextWait) {
    auto* c = GameObject::Create("Self")->AddComponent<SelfDestroyInRoutine>();
    c->log = &log;
    RoutineHandle handle = c->StartCoroutine(c->Run());
    engine.StepFrames(3, 0.1f);
    EXPECT_EQ(log, (Log{"destroying"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, AConditionMayStopItsOwnRoutine) {
    // Declared ahead because the routine takes its address. It is still empty while StartCoroutine
    // runs, but the condition is first tested a frame later, when the handle has been assigned.
    RoutineHandle handle;
    // The pointers are parameters, not captures: parameters are copied into the coroutine's frame,
    // while the closure is a temporary that is gone before the first resumption.
    handle = host->StartCoroutine([](RoutineHandle* self, Log* log) -> Routine {
        co_await WaitUntil{[self] {
            self->Stop();
            // Returning true does not undo the stop: the routine must not resume.
            return true;
        }};
        log->push_back("resumed after stop");
    }(&handle, &log));
    engine.StepFrames(2, 0.1f);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.empty());
}

// Logs its label every frame until stopped.
Routine Labelled(Log* log, std::string label) {
    // label is taken by value and so lives in the coroutine's frame for as long as the loop runs.
    for (;;) {
        log->push_back(label);
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, StoppingOneOwnersRoutinesLeavesTheOthersRunningInTheOrderStarted) {
    Host* a = host;
    Host* b = object->AddComponent<Host>();
    Host* c = GameObject::Create("Other")->AddComponent<Host>();
    a->StartCoroutine(Labelled(&log, "a1"));
    b->StartCoroutine(Labelled(&log, "b1"));
    engine.routines().Start(Labelled(&log, "free"));
    a->StartCoroutine(Labelled(&log, "a2"));
    c->StartCoroutine(Labelled(&log, "c1"));
    b->StartCoroutine(Labelled(&log, "b2"));
    // Clears first, so the result holds one frame's lines without those logged when the routines
    // were started.
    const auto frame = [&] {
        log.clear();
        engine.Step(0.1f);
        return log;
    };
    // The order is that of starting across all owners, not grouped by owner; "free" has no owner.
    EXPECT_EQ(frame(), (Log{"a1", "b1", "free", "a2", "c1", "b2"}));

    DestroyImmediate(b);
    // Both of b's routines go from the middle of the list and the rest keep their order.
    EXPECT_EQ(frame(), (Log{"a1", "free", "a2", "c1"}));
    c->StopAllCoroutines();
    EXPECT_EQ(frame(), (Log{"a1", "free", "a2"}));
    EXPECT_EQ(engine.routines().RunningCount(), 3u);

    // An owner whose routines all went starts new ones, which run after the older ones.
    c->StartCoroutine(Labelled(&log, "c2"));
    a->StartCoroutine(Labelled(&log, "a3"));
    EXPECT_EQ(frame(), (Log{"a1", "free", "a2", "c2", "a3"}));
    a->StopAllCoroutines();
    c->StopAllCoroutines();
    EXPECT_EQ(frame(), (Log{"free"}));
}

// Starts a routine for its owner when its routine's frame is destroyed (stopped).
struct StartsOnDrop {
    Host* owner;
    Log* log;
    // Labelled logs in its first step, so the line appears even though the new routine is stopped
    // straight afterwards.
    ~StartsOnDrop() { owner->StartCoroutine(Labelled(log, "started while stopping")); }
};

Routine HoldsStartsOnDrop(Host* owner, Log* log) {
    // The loop below never ends, so this local is destroyed only when the suspended coroutine's
    // frame is.
    StartsOnDrop guard{owner, log};
    for (;;) co_await NextFrame{};
}

class StartsInOnDestroy : public Host {
public:
    Log* log = nullptr;
    void OnDestroy() override { StartCoroutine(Labelled(log, "started in OnDestroy")); }
};

TEST_F(RoutineTest, RoutinesStartedWhileAComponentsRoutinesStopAreStoppedToo) {
    host->StartCoroutine(HoldsStartsOnDrop(host, &log));
    host->StopAllCoroutines();
    EXPECT_EQ(log, (Log{"started while stopping"}));

    auto* dying = GameObject::Create("Dying")->AddComponent<StartsInOnDestroy>();
    dying->log = &log;
    dying->StartCoroutine(HoldsStartsOnDrop(dying, &log));
    log.clear();
    DestroyImmediate(dying);
    engine.StepFrames(2, 0.1f);
    // The running routine is dropped before OnDestroy is called. Each late routine gets its first
    // step and no more, as the two frames stepped add nothing.
    EXPECT_EQ(log, (Log{"started while stopping", "started in OnDestroy"}));
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

Routine Throws(Log* log) {
    // With this wait the exception leaves the routine during engine.Step rather than inside
    // StartCoroutine.
    co_await NextFrame{};
    log->push_back("throwing");
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AFailingRoutineEndsAndReportsWithoutStoppingOthers) {
    std::string reported;
    engine.routines().onRoutineFailed = [&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            reported = ex.what();
        }
    };
    Log other;
    RoutineHandle failing = host->StartCoroutine(Throws(&log));
    // Started after the failing routine, so it comes later in the same frame and would be missed
    // if the exception cut the pass short.
    host->StartCoroutine(Frames(&other, 2));
    engine.StepFrames(2, 0.1f);
    EXPECT_EQ(reported, "boom");
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_EQ(other.back(), "done 2");
}

Routine SwitchesWaits(Log* log, const char* name) {
    for (int i = 0; i < 2; ++i) {
        co_await EndOfFrame{};
        log->push_back(std::string(name) + " end " + std::to_string(Time::frameCount()));
        // Awaited at the end of frame 1, this resumes in frame 2, early enough for the next
        // EndOfFrame wait to be met in frame 2 as well.
        co_await NextFrame{};
        log->push_back(std::string(name) + " next " + std::to_string(Time::frameCount()));
    }
}

// The end of the frame looks at the routines only while some wait for it: the count of those
// follows routines that switch waits, end at the end of a frame or are stopped while waiting, and
// one that waits after all others went is still resumed.
TEST_F(RoutineTest, EndOfFrameWaitsAreCountedThroughSwitchesEndsAndStops) {
    host->StartCoroutine(SwitchesWaits(&log, "a"));
    RoutineHandle stopped = host->StartCoroutine(AtEndOfFrame(&log));
    host->StartCoroutine(AtEndOfFrame(&log));
    stopped.Stop();
    engine.StepFrames(3, 0.1f);
    EXPECT_EQ(log, (Log{"a end 1", "end of frame 1", "a next 2", "a end 2", "end of frame 2", "a next 3"}));
    EXPECT_EQ(engine.routines().RunningCount(), 0u);

    log.clear();
    host->StartCoroutine(SwitchesWaits(&log, "d"));
    engine.Step(0.1f);
    // Frame 4 follows the three steps above. By then no routine was left waiting for the end of a
    // frame, so the count had to rise from zero again.
    EXPECT_EQ(log, (Log{"d end 4"}));
}

}  // namespace
}  // namespace routine_test
}  // namespace brenmoor::engine
