#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Gradient.h"
#include "engine/anim/IColorable.h"
#include "engine/anim/TransformGlm.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace {

class Tinted : public Component, public IColorable {
public:
    glm::vec4 color{1.0f};
    glm::vec4 GetColor() const override { return color; }
    void SetColor(const glm::vec4& c) override { color = c; }
};

class EventLog : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string> names;
    void OnAnimationEvent(const AnimationEvent& e) override { names.push_back(e.functionName); }
};

AnimationEvent NamedEvent(float time, std::string name) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(name);
    return e;
}

TEST(AnimationCurveTest, ValuesAtTimes) {
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    AnimationCurve step({{0.0f, 1.0f, 0.0f, INFINITY}, {1.0f, 5.0f, INFINITY, 0.0f}});
    struct Case {
        const AnimationCurve* curve;
        float time;
        float expected;
    };
    for (const Case& c :
         {Case{&linear, -1.0f, 0.0f}, Case{&linear, 0.5f, 2.5f}, Case{&linear, 3.0f, 10.0f}, Case{&ease, 0.5f, 0.5f},
          Case{&ease, 0.25f, 0.15625f}, Case{&step, 0.99f, 1.0f}, Case{&step, 1.0f, 5.0f}}) {
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f) << c.time;
    }
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

// A flat stretch gives its value bit for bit at every time inside it (a pose held by a looping
// clip must not change from frame to frame), weighted or not; a sloped one still blends.
TEST(AnimationCurveTest, FlatSegmentsHoldTheirValueExactly) {
    AnimationCurve weighted({{0.0f, 0.7f, 0.0f, 0.0f, WeightedMode::Out, 0.3f, 0.9f},
                             {1.0f, 0.7f, 0.0f, 0.0f, WeightedMode::In, 0.8f, 0.2f}});
    for (const AnimationCurve& flat : {AnimationCurve::Constant(0.0f, 1.0f, 0.7f), weighted}) {
        for (int i = 0; i <= 1000; ++i) {
            const float t = static_cast<float>(i) / 1000.0f;
            ASSERT_EQ(flat.Evaluate(t), 0.7f) << t;
        }
    }
    EXPECT_NEAR(AnimationCurve::Linear(0.0f, 0.7f, 1.0f, 0.9f).Evaluate(0.5f), 0.8f, 1e-6f);
}

TEST(GradientTest, BlendsColourAndAlphaKeys) {
    const Gradient g({{{1, 0, 0}, 0.0f}, {{0, 0, 1}, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    EXPECT_EQ(g.Evaluate(0.5f), glm::vec4(0.5f, 0.0f, 0.5f, 0.0f));
    EXPECT_EQ(g.Evaluate(0.25f), glm::vec4(0.75f, 0.0f, 0.25f, 0.5f));
    EXPECT_EQ(Gradient().Evaluate(0.3f), glm::vec4(1.0f));
}

class AnimatorTest : public testing::EngineTest {
protected:
    AnimatorTest() {
        root = GameObject::Create("root");
        child = GameObject::Create("child", &root->transform());
        tint = child->AddComponent<Tinted>();
        events = root->AddComponent<EventLog>();

        auto idle = std::make_shared<AnimationClip>("idle");
        idle->SetLooping(true);
        idle->SetCurve("", "localPosition.y", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f));
        idle->AddEvent(NamedEvent(0.5f, "Half"));
        auto pop = std::make_shared<AnimationClip>("pop");
        pop->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 2.0f));
        pop->SetCurve("child", "color.a", AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.0f));
        pop->SetCurve("child", "active", AnimationCurve({{0.0f, 1.0f, 0.0f, INFINITY}, {0.5f, 0.0f, INFINITY, 0.0f}}));
        pop->AddEvent(NamedEvent(0.5f, "Popped"));

        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter("Pop", AnimatorParameterType::Trigger)
            .AddParameter("Speed", AnimatorParameterType::Float)
            .AddState("Idle", idle)
            .AddState("Pop", pop)
            .AddState("Fast", idle, 2.0f);
        controller->AddTransition({"Idle", "Pop", {{AnimatorConditionMode::If, "Pop"}}});
        controller->AddTransition({"Pop", "Idle", {}, true, 1.0f});
        controller->AddTransition({"", "Fast", {{AnimatorConditionMode::Greater, "Speed", 1.0f}}});
        animator = root->AddComponent<Animator>(controller);
    }
    GameObject* root;
    GameObject* child;
    Tinted* tint;
    EventLog* events;
    Animator* animator;
};

TEST_F(AnimatorTest, StatesParametersEventsAndSampledValues) {
    animator->Tick(0.25f);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Idle");
    EXPECT_NEAR(glmx::LocalPosition(root->transform()).y, 0.5f, 1e-5f);
    animator->Tick(1.0f);  // loops past 1: 1.25 -> 0.25 of the cycle, the event fired once
    EXPECT_NEAR(glmx::LocalPosition(root->transform()).y, 0.5f, 1e-5f);
    EXPECT_EQ(events->names, std::vector<std::string>({"Half"}));

    animator->SetTrigger("Pop");
    animator->Tick(0.0f);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Pop");
    EXPECT_FALSE(animator->GetBool("Pop"));  // a trigger is used up
    animator->Tick(0.25f);
    EXPECT_NEAR(glmx::LocalScale(root->transform()).x, 1.5f, 1e-5f);
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-5f);
    EXPECT_TRUE(child->activeSelf());
    animator->Tick(0.25f);  // reaches its end: its event fires and the exit time leads back to Idle
    EXPECT_EQ(events->names, std::vector<std::string>({"Half", "Popped"}));
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Idle");

    animator->SetFloat("Speed", 1.5f);
    animator->Tick(0.0f);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Fast");
    animator->Tick(0.1f);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.2f, 1e-5f);
    EXPECT_FALSE(animator->Play("Missing"));
    EXPECT_TRUE(animator->Play("Pop", 1.0f));
    animator->Sample();
    EXPECT_FALSE(child->activeSelf());
}

TEST_F(AnimatorTest, RunsWithEngineFrames) {
    engine.StepFrames(5, 0.1f);
    EXPECT_NEAR(glmx::LocalPosition(root->transform()).y, 1.0f, 1e-4f);
    EXPECT_EQ(events->names, std::vector<std::string>({"Half"}));
}

}  // namespace
}  // namespace brenmoor::engine
