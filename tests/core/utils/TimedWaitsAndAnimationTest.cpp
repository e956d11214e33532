/*
 * Covers request parameter checks and the coroutine helpers that wait for time, animation states
 * or sound. Time moves only when a test steps the engine, mostly in frames of 0.1 seconds, so a
 * wait is tested by stepping to just before its end and then past it. Most routines run on a host
 * component and report back through a counter or flag in the test body. The animator tests share
 * one small controller with a looping Idle and a Jump that plays once.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/app/CoroutineManager.h"
#include "core/utils/AnimationUtils.h"
#include "core/utils/AnimatorUtils.h"
#include "core/utils/CoroutineUtils.h"
#include "core/utils/RequestUtils.h"
#include "core/utils/SoundUtils.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

// Only the presence of a name is checked, so the empty value of game_mode still counts. An empty
// list of requirements is met by any map, even an empty one.
TEST(RequestUtilsTest, RequiredParametersAreChecked) {
    const std::map<std::string, std::string> onlyCode = {{"game_code", "ABCD"}};
    EXPECT_TRUE(RequestUtils::IsMissingParameters({"game_code", "friend_name"}, onlyCode));
    EXPECT_FALSE(RequestUtils::IsMissingParameters({"game_code"}, onlyCode));
    EXPECT_FALSE(RequestUtils::IsMissingParameters({}, onlyCode));
    EXPECT_FALSE(RequestUtils::IsMissingParameters({}, std::map<std::string, std::string>{}));
    EXPECT_TRUE(RequestUtils::IsMissingParameters({"x"}, std::unordered_map<std::string, std::string>{}));
    const std::unordered_map<std::string, std::string> full = {
        {"game_code", "A"}, {"friend_name", "B"}, {"game_mode", ""}};
    EXPECT_FALSE(RequestUtils::IsMissingParameters({"game_code", "friend_name", "game_mode"}, full));
}

class TimedWaitsTest : public engine::testing::EngineTest {
protected:
    // The fixture is constructed for each test, so this static state is cleared before each one,
    // after the base class has been set up.
    TimedWaitsTest() { CoroutineManager::ClearDestroyed(); }
};

TEST_F(TimedWaitsTest, CallbackAfterAFixedOrRandomWait) {
    int calls = 0;
    auto* host = engine::GameObject::Create("host")->AddComponent<engine::Component>();
    host->StartCoroutine(CoroutineUtils::WaitForSecondsAndCallback(0.5f, [&] { ++calls; }));
    // A null callback is allowed; the wait simply ends.
    host->StartCoroutine(CoroutineUtils::WaitForSecondsAndCallback(0.1f, nullptr));
    // Four frames make 0.4 seconds, short of 0.5, and two more make 0.6. Stepping past the limit
    // rather than onto it keeps float rounding out of the result.
    engine.StepFrames(4, 0.1f);
    EXPECT_EQ(calls, 0);
    engine.StepFrames(2, 0.1f);
    EXPECT_EQ(calls, 1);

    engine::ScriptedRandomSource scripted;
    scripted.PushFloat(1.0f);
    // The scripted source has to be in place before the call below, because the duration is drawn
    // during that call and not on the first frame, as the draw count shows.
    engine::ScopedRandomSource scope(scripted);
    // Takes no host. With both limits at 1 the wait is one second: nothing after 0.9, the callback
    // by 1.1.
    engine::RoutineHandle handle = CoroutineUtils::WaitForRandomDurationAndCallback(1.0f, 1.0f, [&] { ++calls; });
    ASSERT_TRUE(handle);
    ASSERT_EQ(scripted.Draws().size(), 1u);
    EXPECT_EQ(scripted.Draws()[0].kind, engine::ScriptedRandomSource::Kind::FloatRange);
    engine.StepFrames(9, 0.1f);
    EXPECT_EQ(calls, 1);
    engine.StepFrames(2, 0.1f);
    EXPECT_EQ(calls, 2);
}

TEST_F(TimedWaitsTest, StopAndClearOnlyWithAHostAndAHandle) {
    int calls = 0;
    auto* host = engine::GameObject::Create("host")->AddComponent<engine::Component>();
    engine::RoutineHandle handle =
        host->StartCoroutine(CoroutineUtils::WaitForSecondsAndCallback(0.2f, [&] { ++calls; }));
    engine::RoutineHandle empty;
    // An empty handle is accepted and stays empty.
    CoroutineUtils::StopCoroutineAndSetToNull(host, empty);
    EXPECT_FALSE(empty);
    // Without a host nothing is stopped, and the handle keeps its routine so that it can still be
    // stopped later.
    CoroutineUtils::StopCoroutineAndSetToNull(nullptr, handle);
    EXPECT_TRUE(handle);
    CoroutineUtils::StopCoroutineAndSetToNull(host, handle);
    EXPECT_FALSE(handle);
    // Half a second is well beyond the 0.2 second wait, so a count of 0 shows that the routine was
    // stopped and not merely forgotten.
    engine.StepFrames(5, 0.1f);
    EXPECT_EQ(calls, 0);

    // Held weakly because the object is destroyed below; the reference then reads as empty, where
    // a raw pointer would dangle.
    engine::WeakRef<engine::Component> gone(engine::GameObject::Create("gone")->AddComponent<engine::Component>());
    engine::RoutineHandle other = gone->StartCoroutine(CoroutineUtils::WaitForSecondsAndCallback(5.0f, nullptr));
    engine::Destroy(&gone->gameObject());
    engine.Step(0.1f);
    CoroutineUtils::StopCoroutineAndSetToNull(gone, other);
    EXPECT_TRUE(other);  // a destroyed host: nothing
}

// Builds the shared controller. The trigger and the state are both called Jump, so one name can
// fire the transition and identify the state it leads to. There is no transition back to Idle, so
// a finished Jump stays the current state.
std::shared_ptr<engine::AnimatorController> Controller() {
    auto idle = std::make_shared<engine::AnimationClip>("Idle");
    idle->SetLength(1.0f);
    idle->SetLooping(true);
    auto jump = std::make_shared<engine::AnimationClip>("Jump");
    jump->SetLength(1.0f);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Jump", engine::AnimatorParameterType::Trigger);
    controller->AddParameter("Speed", engine::AnimatorParameterType::Float);
    controller->AddState("Idle", idle).AddState("Jump", jump);
    engine::AnimatorTransition toJump;
    toJump.to = "Jump";
    toJump.conditions = {{engine::AnimatorConditionMode::If, "Jump", 0.0f}};
    controller->AddTransition(toJump);
    return controller;
}

// The enumerators are spelled like the controller's states, which lets the helpers take an enum
// value where a state name is needed.
enum class PlayerState : int { Idle = 0, Jump = 1 };
BRENMOOR_ENUM(PlayerState, Idle, Jump)

class AnimatorUtilsTest : public engine::testing::EngineTest {
protected:
    // The animator starts in Idle without being told to; the tests rely on that.
    AnimatorUtilsTest() {
        animator = engine::GameObject::Create("snake")->AddComponent<engine::Animator>(Controller());
        host = engine::GameObject::Create("host")->AddComponent<engine::Component>();
    }
    engine::Animator* animator = nullptr;
    engine::Component* host = nullptr;
};

TEST_F(AnimatorUtilsTest, PlayingStatesAreNotTriggeredAgain) {
    EXPECT_TRUE(AnimatorUtils::IsAnimationPlaying(*animator, "Idle"));
    EXPECT_TRUE(AnimatorUtils::IsAnimationLooping(*animator));
    EXPECT_FALSE(AnimatorUtils::PlayAnimation(*animator, "Idle"));  // looping and playing
    EXPECT_TRUE(AnimatorUtils::PlayAnimation(*animator, "Jump"));
    // PlayAnimation only requests the change; the animator enters Jump during the next step.
    engine.Step(0.1f);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Jump");
    EXPECT_FALSE(AnimatorUtils::PlayAnimation(*animator, "Jump"));  // still below one loop
    // A normalised time of 1 is the end of a clip. Jump does not loop, so it no longer counts as
    // playing and may be started again.
    animator->Play("Jump", 1.0f);                                   // finished
    EXPECT_FALSE(AnimatorUtils::IsAnimationPlaying(*animator, "Jump"));
    EXPECT_TRUE(AnimatorUtils::PlayAnimation(*animator, "Jump"));

    EXPECT_TRUE(AnimatorUtils::SetParameter(*animator, "Speed", 2.5f));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    // A null animator is answered with false.
    EXPECT_FALSE(AnimatorUtils::PlayAnimationNonInterrupting(static_cast<engine::Animator*>(nullptr), PlayerState::Jump,
                                                             PlayerState::Idle));
    animator->Play("Idle");
    // The last argument names the state that may be left. The animator is in Idle, so naming Jump
    // refuses the change and naming Idle allows it.
    EXPECT_FALSE(AnimatorUtils::PlayAnimationNonInterrupting(animator, PlayerState::Jump, PlayerState::Jump));
    EXPECT_TRUE(AnimatorUtils::PlayAnimationNonInterrupting(animator, PlayerState::Jump, PlayerState::Idle));
    // Switches at once, without a Step, and the final 0.25 becomes the normalised time at which
    // the state starts.
    AnimatorUtils::ForceState(*animator, PlayerState::Jump, 0.0f, 0.25f);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Jump");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.25f);
    // This overload takes a hash of the state name instead of an enum value.
    AnimatorUtils::ForceState(*animator, AnimatorUtils::StringToHash("Idle"), 0.2f, 0.5f, 0);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Idle");
}

TEST_F(AnimatorUtilsTest, LastFrameBeforeTheNextLoop) {
    engine::AnimatorStateInfo info;
    info.length = 1.0f;
    // The whole part counts finished loops and the fraction is the place in the current one: 2.99
    // leaves 0.01 seconds of a one second clip, 2.5 leaves half a second.
    info.normalizedTime = 2.99f;
    EXPECT_TRUE(AnimatorUtils::IsLastFrameBeforeNextLoop(info));
    info.normalizedTime = 2.5f;
    EXPECT_FALSE(AnimatorUtils::IsLastFrameBeforeNextLoop(info));
}

TEST_F(AnimatorUtilsTest, WaitsForAStateToPlayAndStop) {
    bool stopped = false;
    // The lambda captures nothing and takes pointers as parameters. The closure is a temporary
    // that dies after this statement, while parameters are copied into the coroutine frame and
    // survive each suspension.
    host->StartCoroutine([](engine::Animator* a, bool* done) -> engine::Routine {
        co_await AnimatorUtils::WaitForAnimationToStop(a, "Jump");
        *done = true;
    }(animator, &stopped));
    engine.StepFrames(3, 0.1f);
    EXPECT_FALSE(stopped);  // never started yet
    animator->SetTrigger("Jump");
    // Jump lasts one second: five frames are about half of it, and eight more go past its end.
    engine.StepFrames(5, 0.1f);
    EXPECT_FALSE(stopped);
    engine.StepFrames(8, 0.1f);
    EXPECT_TRUE(stopped);
}

TEST_F(AnimatorUtilsTest, PlayLengthCountsTheLoopsAlreadyPlayed) {
    // Starts within the third loop. The two finished loops are added to the requested length, so
    // the wait ends at 2 + 1.0 = 3.
    animator->Play("Idle", 2.2f);
    bool done = false;
    host->StartCoroutine([](engine::Animator* a, bool* flag) -> engine::Routine {
        co_await AnimatorUtils::WaitAnimationToPlayLength(a, "Idle", 1.0f);
        *flag = true;
    }(animator, &done));
    engine.StepFrames(7, 0.1f);  // normalised time 2.9
    EXPECT_FALSE(done);
    engine.StepFrames(3, 0.1f);  // past 3
    EXPECT_TRUE(done);
}

// Offers the isPlaying query that the wait polls, with the answer set by the test.
struct FakeAnimation : engine::Component {
    bool playing = true;
    bool isPlaying() const { return playing; }
};

TEST_F(AnimatorUtilsTest, ClipAndSoundWaitsEndWhenPlaybackEnds) {
    auto* clip = engine::GameObject::Create("clip")->AddComponent<FakeAnimation>();
    bool clipDone = false, soundDone = false;
    // Weak references as parameters let the routine outlive the object it watches without holding
    // a dangling pointer.
    host->StartCoroutine([](engine::WeakRef<FakeAnimation> a, bool* flag) -> engine::Routine {
        co_await AnimationUtils::WaitForAnimationToStop(a);
        *flag = true;
    }(clip, &clipDone));
    engine::GameObject* speaker = engine::GameObject::Create("speaker");
    speaker->AddComponent<engine::AudioSource>();
    host->StartCoroutine([](engine::WeakRef<engine::GameObject> object, bool* flag) -> engine::Routine {
        co_await SoundUtils::WaitForAudioPlayerToStop(object);
        *flag = true;
    }(speaker, &soundDone));
    engine.StepFrames(2, 0.1f);
    EXPECT_TRUE(soundDone);  // nothing plays
    EXPECT_FALSE(clipDone);
    // The change is noticed on the next frame, so a Step has to follow.
    clip->playing = false;
    engine.Step(0.1f);
    EXPECT_TRUE(clipDone);
}

}  // namespace
}  // namespace brenmoor
