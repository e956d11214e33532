/*
 * Drives tweens with hand-fed time steps and checks the values they write, the callbacks they fire
 * and when they leave the manager. The fixture installs its own manager behind the static Tweens
 * calls, so a tween created in a test advances when Run or Update is called. The easing test needs
 * no manager, and the last test hands control back to the default one, which the engine's frames
 * advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/anim/IColorable.h"
#include "engine/anim/TransformGlm.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace tween_test {
namespace {

// The smallest component that colour tweens can drive; its colour is public so that tests can read
// single channels.
class Tinted : public Component, public IColorable {
public:
    glm::vec4 color{1.0f, 0.5f, 0.25f, 1.0f};
    glm::vec4 GetColor() const override { return color; }
    void SetColor(const glm::vec4& c) override { color = c; }
};

class TweenTest : public testing::EngineTest {
protected:
    TweenTest() { Tweens::SetManager(&manager); }
    ~TweenTest() override { Tweens::SetManager(nullptr); }
    // Advances scaled and unscaled time alike. The 1e-4 margin absorbs the rounding error that
    // builds up in t: 0.5 seconds in steps of 0.1 gives five updates, not a sixth for a t just
    // under 0.5.
    void Run(float seconds, float step = 0.1f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step) manager.Update(step, step);
    }
    TweenManager manager;
};

TEST(EaseTest, EndsAndKnownMidpoints) {
    // Relies on the easing values being consecutive and on InOutBounce being the last of them; one
    // added after it would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_FLOAT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f) << e;
    }
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The expected values follow from the curves: InQuad gives 0.5² = 0.25, OutQuad 1 - 0.5² =
    // 0.75, InOutQuad 2 × 0.25² = 0.125. OutBounce first reaches 1 at t = 1 / 2.75.
    for (const Case& c :
         {Case{Ease::Linear, 0.25f, 0.25f}, Case{Ease::InQuad, 0.5f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f},
          Case{Ease::InOutQuad, 0.25f, 0.125f}, Case{Ease::InCubic, 0.5f, 0.125f}, Case{Ease::InOutSine, 0.5f, 0.5f},
          Case{Ease::OutBounce, 1.0f / 2.75f, 1.0f}}) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    }
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);  // backs off before going
}

TEST_F(TweenTest, MoveValuesAtGivenTimesAfterDelay) {
    GameObject* object = GameObject::Create("mover");
    glmx::SetLocalPosition(object->transform(), {0, 0, 0});
    auto tween = Tweens::LocalMove(object->transform(), {10, 0, -4}, 1.0f);
    tween->SetEase(Ease::Linear).SetDelay(0.5f);
    bool completed = false;
    tween->OnComplete([&] { completed = true; });
    // Uses up exactly the delay, so the object has not moved yet.
    Run(0.5f);
    EXPECT_FLOAT_EQ(glmx::LocalPosition(object->transform()).x, 0.0f);
    // 0.3 of the one-second move: x = 10 × 0.3 = 3 and z = -4 × 0.3 = -1.2.
    Run(0.3f);
    EXPECT_NEAR(glmx::LocalPosition(object->transform()).x, 3.0f, 1e-4f);
    EXPECT_NEAR(glmx::LocalPosition(object->transform()).z, -1.2f, 1e-4f);
    Run(0.7f);
    // Compared exactly, because the finished tween must land on its end value and not merely near
    // it.
    EXPECT_EQ(glmx::LocalPosition(object->transform()), glm::vec3(10, 0, -4));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(manager.ActiveCount(), 0u);
}

TEST_F(TweenTest, ScaleFadeColourAndValue) {
    GameObject* object = GameObject::Create("target");
    auto* tinted = object->AddComponent<Tinted>();
    Tweens::Scale(object->transform(), 3.0f, 1.0f)->SetEase(Ease::Linear);
    Tweens::Fade(*tinted, 0.0f, 2.0f)->SetEase(Ease::Linear);
    // Starts outside the range 10 to 20, so a callback that never ran would show.
    float value = -1.0f;
    Tweens::Value(10.0f, 20.0f, 1.0f, [&](float v) { value = v; })->SetEase(Ease::InQuad);
    Run(0.5f);
    // After half a second the scale is halfway from 1 to 3, the two-second fade has taken a
    // quarter off alpha, and InQuad gives 10 + 10 × 0.5² = 12.5.
    EXPECT_NEAR(glmx::LocalScale(object->transform()).y, 2.0f, 1e-5f);
    EXPECT_NEAR(tinted->color.a, 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(tinted->color.g, 0.5f);  // fade keeps the colour
    EXPECT_NEAR(value, 12.5f, 1e-4f);
    Tweens::Color(*tinted, {0, 0, 0, 1}, 0.5f)->SetEase(Ease::Linear);
    Run(2.0f);
    EXPECT_EQ(tinted->color, glm::vec4(0, 0, 0, 0));  // both write; the longer fade has the last word on alpha
}

TEST_F(TweenTest, LoopsYoyoAndStepCallbacks) {
    float value = 0.0f;
    int steps = 0;
    auto tween = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    tween->SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo).OnStepComplete([&] { ++steps; });
    // A quarter into the second cycle, which runs backwards: 1 - 0.25 = 0.75. Steps of 0.25 add up
    // without rounding, so the cycle boundaries are hit exactly.
    Run(1.25f, 0.25f);
    EXPECT_NEAR(value, 0.75f, 1e-5f);  // on its way back
    EXPECT_EQ(steps, 1);
    Run(1.75f, 0.25f);
    EXPECT_NEAR(value, 1.0f, 1e-5f);  // the third cycle goes forward again
    // The end of the last cycle counts as a step too.
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, SequenceAppendJoinIntervalAndCallbacks) {
    std::vector<std::string> log;
    float a = 0.0f, b = 0.0f;
    auto sequence = Tweens::NewSequence();
    auto first = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { a = v; });
    first->SetEase(Ease::Linear);
    auto joined = Tweens::Value(0.0f, 2.0f, 0.5f, [&](float v) { b = v; });
    joined->SetEase(Ease::Linear);
    // The joined tween starts together with the first at 0, and the interval follows the longer of
    // the two: 1 + 0.5 = 1.5 seconds. The appended callback sits at that very end.
    sequence->Append(first).Join(joined).AppendInterval(0.5f).AppendCallback([&] { log.push_back("end"); });
    // Placed at an absolute time inside the sequence, so it does not lengthen it.
    sequence->InsertCallback(0.75f, [&] { log.push_back("mid"); });
    sequence->OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(sequence->Duration(), 1.5f);
    Run(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_NEAR(b, 2.0f, 1e-5f);
    EXPECT_TRUE(log.empty());
    Run(0.5f);
    EXPECT_EQ(log, std::vector<std::string>({"mid"}));
    Run(0.5f);
    // A callback at the end of the sequence runs before the sequence reports its own completion.
    EXPECT_EQ(log, std::vector<std::string>({"mid", "end", "done"}));
    EXPECT_EQ(manager.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetCompleteAndLinkedDestroy) {
    GameObject* object = GameObject::Create("killed");
    int completions = 0;
    Tweens::LocalMove(object->transform(), {5, 0, 0}, 1.0f)->OnComplete([&] { ++completions; });
    EXPECT_TRUE(manager.IsTweening(&object->transform()));
    // The true argument completes before killing: the object jumps to its end value and OnComplete
    // fires. The result is the number of tweens killed for this target.
    EXPECT_EQ(Tweens::Kill(&object->transform(), true), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(glmx::LocalPosition(object->transform()).x, 5.0f);

    int killed = 0;
    auto tween = Tweens::Scale(object->transform(), 2.0f, 1.0f);
    tween->OnComplete([&] { ++completions; }).OnKill([&] { ++killed; });
    // A plain kill fires OnKill but not OnComplete, so completions stays at 1.
    tween->Kill();
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(completions, 1);

    // A tween of a destroyed object stops without touching it.
    auto orphan = Tweens::Scale(object->transform(), 4.0f, 1.0f);
    orphan->OnComplete([&] { ++completions; });
    DestroyImmediate(object);
    Run(2.0f);
    EXPECT_FALSE(orphan->IsActive());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DelayedCallUnscaledAndCallbackAddingTweens) {
    int calls = 0;
    Tweens::Delay(
        0.3f,
        [&] {
            ++calls;
            Tweens::Delay(0.0f, [&] { ++calls; });  // added during an update: runs on the next one
        },
        true);
    // Scaled time stands still here; the call created with true as its last argument counts the
    // second parameter, reaching 0.2 and then 0.4 against its delay of 0.3.
    manager.Update(0.0f, 0.2f);
    EXPECT_EQ(calls, 0);
    manager.Update(0.0f, 0.2f);
    EXPECT_EQ(calls, 1);
    manager.Update(0.0f, 0.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, DefaultManagerRunsWithTheEngine) {
    // Takes the fixture's manager away so that the tween below goes to the default one, which is
    // advanced by the engine's frames and not by Run.
    Tweens::SetManager(nullptr);
    GameObject* object = GameObject::Create("framed");
    Tweens::LocalMove(object->transform(), {1, 0, 0}, 0.5f)->SetEase(Ease::Linear);
    engine.StepFrames(5, 0.05f);
    // Five frames of 0.05 make 0.25 seconds, half of the move.
    EXPECT_NEAR(glmx::LocalPosition(object->transform()).x, 0.5f, 1e-4f);
    engine.StepFrames(10, 0.05f);
    EXPECT_FLOAT_EQ(glmx::LocalPosition(object->transform()).x, 1.0f);
    Tweens::SetManager(&manager);
}

}  // namespace
}  // namespace tween_test
}  // namespace brenmoor::engine
