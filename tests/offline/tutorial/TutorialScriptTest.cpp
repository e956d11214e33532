/*
 * Tests how a tutorial script runs its steps: which ones play in each mode, in what order, how
 * often they report their end and what the analytics events say. Most tests add probe steps under
 * an inactive root, activate it, then alternate engine frames with calls to Finish, and compare
 * the fixture's log and finish count. The last test also drives a game action queue by hand, to
 * show how a step gives way to popups and takes its turn afterwards.
 */
#include "core/app/GameActionQueue.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "offline/tutorial/screens/TutorialTemplates.h"
#include "services/AnalyticsTestSupport.h"
#include "tests/offline/tutorial/TutorialScriptFixture.h"
#include "ui/hud/SpeedUpBackground.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace {

using Setting = ScriptReplaySetting;

// One play mode with the tags of the steps that should start in it, in order.
struct ReplayCase {
    bool replay;
    std::vector<std::string> expected;
};
// Printed as its mode: the default prints the case's bytes, heap addresses and all, which
// would rename the test at every discovery.
void PrintTo(const ReplayCase& c, std::ostream* os) { *os << (c.replay ? "replay" : "first play"); }

class ReplayFilterTest : public TutorialScriptTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ReplayFilterTest, RunsTheStepsOfThePlayMode) {
    // Set before the root is activated, since the manager works out the play mode from it.
    replay = GetParam().replay;
    auto* manager = MakeManager();
    // Weak references, because a step may be destroyed while the loop below still goes over the
    // list.
    std::vector<engine::WeakRef<ProbeStep>> steps{AddStep(*root, "first", Setting::FIRST_PLAY_ONLY),
                                                  AddStep(*root, "replay", Setting::REPLAY_ONLY),
                                                  AddStep(*root, "always", Setting::ALWAYS)};
    root->SetActive(true);
    EXPECT_EQ(manager->isReplay(), GetParam().replay);
    // Each frame finishes whichever probe is active and not already finishing. Eight frames leave
    // room to spare for the two steps that play in either mode.
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        for (const auto& step : steps)
            if (ProbeStep* s = step.Get(); s != nullptr && s->gameObject().activeInHierarchy() && !s->finishing())
                s->Finish();
    }
    // A filtered step must not start at all, so its tag has to be missing from the log.
    EXPECT_EQ(log, GetParam().expected);
    EXPECT_EQ(finishCalls, 1);
}

INSTANTIATE_TEST_SUITE_P(PlayModes, ReplayFilterTest,
                         ::testing::Values(ReplayCase{false, {"first", "always"}},
                                           ReplayCase{true, {"replay", "always"}}));

TEST_F(TutorialScriptTest, AnInterruptedStepMarksTheNextStartSkipUsed) {
    MakeManager();
    ProbeStep* closed = AddStep(*root, "closed");
    ProbeStep* next = AddStep(*root, "next");
    closed->analyticsEndEventName = TutorialAnalyticsStepName::Tutorial_9_1_NotificationPrompt;
    next->analyticsStartEventName = TutorialAnalyticsStepName::Tutorial_10_1_WhatsNext;
    root->SetActive(true);
    Frames(2);
    closed->Interrupt();
    Frames(2);
    // The interruption is recorded on the step that follows: its start event carries "SkipUsed",
    // while the interrupted step's own end event has no such option.
    EXPECT_TRUE(next->skipUsed);
    EXPECT_FALSE(closed->gameObject().activeSelf());
    const SentAnalyticsEvent* start = LastStepEvent("Tutorial_10_1_WhatsNext");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->parameters.at("miscOption"), "SkipUsed");
    EXPECT_EQ(LastStepEvent("Tutorial_9_1_NotificationPrompt")->parameters.count("miscOption"), 0u);
}

TEST_F(TutorialScriptTest, FinishingTwiceRaisesFinishedOnce) {
    MakeManager();
    ProbeStep* step = AddStep(*root, "only");
    AddStep(*root, "second");
    step->analyticsEndEventName = TutorialAnalyticsStepName::Tutorial_2_BasicMovement;
    int raised = 0;
    engine::Subscription counting = step->FinishedEvent.Subscribe([&raised](bool) { ++raised; });
    root->SetActive(true);
    Frames(2);
    step->Finish();
    // A second call in the same frame, before the step has been able to end.
    step->Finish();
    Frames(3);
    // A third call after the script has moved on, which must not raise the event again either.
    step->Finish();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(StepNames(), std::vector<std::string>{"Tutorial_2_BasicMovement"});
    EXPECT_EQ(log, (std::vector<std::string>{"only", "second"}));
}

TEST_F(TutorialScriptTest, StepEventsCarryTheTimeAndTapsSinceThePreviousOne) {
    brenmoor::testing::RecordingAnalyticsSuite recorder;
    engine::GameObject* host = engine::GameObject::Create("MainController");
    // The touch counter is attached to this object when the manager starts, so it has to be set
    // before the root is activated.
    TutorialScriptServices::current().mainControllerObject = host;
    MakeManager();
    ProbeStep* first = AddStep(*root, "first");
    ProbeStep* second = AddStep(*root, "second");
    first->analyticsEndEventName = TutorialAnalyticsStepName::Tutorial_1_BasicInstructions;
    second->analyticsEndEventName = TutorialAnalyticsStepName::Tutorial_2_BasicMovement;
    root->SetActive(true);
    Frames(1, 0.5f);  // the manager starts: the stopwatch and the touch counter
    ASSERT_NE(host->GetComponent<TouchCounter>(), nullptr);
    // Each tap takes two frames of half a second, one for the press and one for the release, so
    // three taps take 3 seconds.
    for (int tap = 0; tap < 3; ++tap) {
        engine::Input::PointerDown(tap, {100.0f, 100.0f});
        // Called after each pointer event so that the engine step that follows sees it.
        engine::Input::BeginFrame();
        Frames(1, 0.5f);
        engine::Input::PointerUp(tap, {100.0f, 100.0f});
        engine::Input::BeginFrame();
        Frames(1, 0.5f);
    }
    // Steps that began with the player alive end on the next frame's check.
    first->Finish();
    Frames(1, 0.5f);
    // Four quarter seconds, then the half second after the second Finish, make 1.5 seconds since
    // the first event.
    Frames(4, 0.25f);
    second->Finish();
    Frames(1, 0.5f);
    const SentAnalyticsEvent* one = LastStepEvent("Tutorial_1_BasicInstructions");
    const SentAnalyticsEvent* two = LastStepEvent("Tutorial_2_BasicMovement");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // 3 seconds of taps plus the half-second frame in which the step ends. The frame that started
    // the stopwatch does not count.
    EXPECT_EQ(one->parameters.at("stepTime"), "3.5");
    EXPECT_EQ(one->parameters.at("tapsSinceLastStep"), "3");
    EXPECT_EQ(one->parameters.at("firstSession"), "False");
    EXPECT_EQ(two->parameters.at("stepTime"), "1.5");
    // The count begins again after each event, so the three taps reported with the first step are
    // not repeated here.
    EXPECT_EQ(two->parameters.at("tapsSinceLastStep"), "0");
    // On the way out the time is a float and the taps an integer, in the order they were added.
    const brenmoor::testing::RecordingAnalyticsSuite::Sent* wire = nullptr;
    // Looks at what reached the analytics suite, where values keep their types; the parameters
    // compared above are text.
    for (const auto& sent : recorder.sent)
        if (const JsonValue* step = sent.Find("stepName"); step != nullptr && step->AsString() == "Tutorial_2_BasicMovement")
            wire = &sent;
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire->Keys(), (std::vector<std::string>{"stepName", "firstSession", "stepTime", "tapsSinceLastStep",
                                                      "clientVersion"}));
    EXPECT_EQ(wire->Find("stepTime")->GetKind(), JsonValue::Kind::Float32);
    EXPECT_EQ(wire->Find("tapsSinceLastStep")->GetKind(), JsonValue::Kind::Int);
    // The tear-down at the end removes the counter and the stopwatch.
    Frames(2);
    EXPECT_EQ(finishCalls, 1);
    EXPECT_FALSE(TutorialStepAnalyticsUtils::hasStopwatch());
    EXPECT_EQ(host->GetComponent<TouchCounter>(), nullptr);
}

TEST_F(TutorialScriptTest, NestedScriptsRunInOrderAndTheRootCompletesOnce) {
    MakeManager();
    AddStep(*root, "a");
    engine::GameObject* inner = engine::GameObject::Create("Inner", &root->transform());
    // The inner object is a script of its own, sitting between "a" and "d", so the outer script
    // has to wait for both of its steps.
    inner->AddComponent<Script>();
    AddStep(*inner, "b");
    AddStep(*inner, "c");
    AddStep(*root, "d");
    std::vector<engine::WeakRef<ProbeStep>> steps;
    // Passing true includes inactive objects; the root is still inactive at this point, so the
    // search would otherwise come back empty.
    for (ProbeStep* step : root->GetComponentsInChildren<ProbeStep>(true)) steps.emplace_back(step);
    root->SetActive(true);
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        for (const auto& step : steps)
            if (ProbeStep* s = step.Get(); s != nullptr && s->gameObject().activeInHierarchy() && !s->finishing())
                s->Finish();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
    // The end of the inner script must not finish the tutorial; only the end of the root does.
    EXPECT_EQ(finishCalls, 1);
    EXPECT_EQ(finished, &tutorial);
}

}  // namespace
}  // namespace brenmoor::testing

namespace brenmoor::testing {
namespace {

// The tutorial's own action: its start runs the given step; it ends when told.
class HoldingAction : public IGameAction {
public:
    // The function may be empty, as for the first action queued below, which then only occupies
    // the queue.
    explicit HoldingAction(std::function<void()> onStart) : onStart_(std::move(onStart)) {}
    void Start() override {
        if (onStart_) onStart_();
    }
    // Raises the end event with itself as the argument, which tells the queue that this action is
    // over.
    void End() { EndEvent.Invoke(this); }

private:
    std::function<void()> onStart_;
};

// A popup that closes when the test says so.
class Popup : public IGameAction {
public:
    bool started = false;
    void Start() override { started = true; }
    void Close() { EndEvent.Invoke(this); }
};

TEST_F(TutorialScriptTest, AStepWaitingForGameActionsShowsAfterThePopupsQueuedBeforeIt) {
    // The black screen that covers the wait is looked up below by its prefab path, so the
    // templates have to be registered.
    RegisterTutorialTemplates();
    GameActionQueue queue;
    TutorialScriptServices& services = TutorialScriptServices::current();
    services.gameActionQueue = &queue;
    // Lets the script queue an action of its own whose start shows the waiting step.
    services.makeTutorialAction = [](std::function<void()> onStart) {
        return std::make_shared<HoldingAction>(std::move(onStart));
    };
    // Told apart by type. A null action gives false, so this can be asked while the queue is idle.
    services.isTutorialAction = [](IGameAction* a) { return dynamic_cast<HoldingAction*>(a) != nullptr; };
    // The cast is unchecked, so this may only be given an action that isTutorialAction accepts.
    services.endTutorialAction = [](IGameAction* a) { static_cast<HoldingAction*>(a)->End(); };
    // The running tutorial holds the queue, with a popup waiting behind it.
    queue.EnqueueGameAction(std::make_shared<HoldingAction>(nullptr));
    // The test keeps its own share of the popup, so it can read the flag and close it whatever the
    // queue does with its copy.
    auto popup = std::make_shared<Popup>();
    queue.EnqueueGameAction(popup);
    // Starts the holding action; the popup stays queued behind it.
    queue.Update();

    MakeManager();
    ProbeStep* first = AddStep(*root, "first");
    ProbeStep* chest = AddStep(*root, "chest");
    // Makes this step let the waiting game actions run before it starts.
    chest->processGameActions = true;
    root->SetActive(true);
    // The engine goes first, so an action ended by a step during the frame can be replaced in the
    // same round.
    auto frame = [&] {
        Frames(1);
        queue.Update();
    };
    frame();
    first->Finish();
    frame();
    frame();
    // The tutorial's action ended, the popup runs under the black screen; the step waits.
    EXPECT_TRUE(popup->started);
    EXPECT_NE(MenuBase::FindOpen("Prefabs/BlackScreenMenu"), nullptr);
    // The chest step has not started, although the step before it is over.
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    popup->Close();
    frame();
    frame();
    // Closing the popup frees the queue for the tutorial's new action, whose start lets the step
    // begin and the black screen go.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "chest"}));
    EXPECT_EQ(MenuBase::FindOpen("Prefabs/BlackScreenMenu"), nullptr);
    // The tutorial holds the queue again, so a popup queued from now on waits behind the step.
    EXPECT_TRUE(services.isTutorialAction(queue.currentGameAction()));
}

}  // namespace
}  // namespace brenmoor::testing
