/*
 * Covers animation from single curves up to a running state machine. Curves and gradients are
 * evaluated directly, clips write their curves into the transforms, colours and active flags of a
 * small object tree, and an Animator picks the clip to sample from its states, parameters and
 * transitions. Many checks compare bits or use exact equality, since a held pose must not drift;
 * the others allow a small rounding error. The clip and animator tests create their objects inside
 * the engine fixture.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Gradient.h"
#include "engine/anim/IColorable.h"
#include "engine/anim/TransformGlm.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace {

// Stands in for a drawable with a colour: clips reach it through IColorable when they animate the
// ColorR to ColorA channels of its object. It starts white and opaque, so a channel that no curve
// drives stays at 1.
class Tinted : public Component, public IColorable {
public:
    glm::vec4 color{1.0f};
    glm::vec4 GetColor() const override { return color; }
    void SetColor(const glm::vec4& c) override { color = c; }
};

// Keeps the names of animation events in the order they arrive, so a test can check both that an
// event fired and that it did not fire twice.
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
    // The infinite slopes facing each other between the keys make a step: the first value holds up
    // to the second key and changes on it, so 0.99 gives 1 and 1.0 already gives 5.
    AnimationCurve step({{0.0f, 1.0f, 0.0f, INFINITY}, {1.0f, 5.0f, INFINITY, 0.0f}});
    struct Case {
        const AnimationCurve* curve;
        float time;
        float expected;
    };
    // Times outside the keys take the nearest end value: -1 gives 0 and 3 gives 10. Inside, the
    // line gives 0.5 / 2 * 10 = 2.5, and the ease follows 3t^2 - 2t^3, which at 0.25 is 0.1875 -
    // 0.03125 = 0.15625.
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
            // Runs over 1001 times with both ends included. The comparison is exact because a
            // blend of two equal values can still miss 0.7 by a last bit at some of them.
            const float t = static_cast<float>(i) / 1000.0f;
            ASSERT_EQ(flat.Evaluate(t), 0.7f) << t;
        }
    }
    EXPECT_NEAR(AnimationCurve::Linear(0.0f, 0.7f, 1.0f, 0.9f).Evaluate(0.5f), 0.8f, 1e-6f);
}

// A curve that says it holds one value answers exactly that value at every time, wrapped, out
// of range or not a number; one whose keys differ in any bit, or whose equal keys have slopes
// between them, does not say so.
TEST(AnimationCurveTest, HeldCurvesAnswerTheirValueAtEveryTime) {
    AnimationCurve looped = AnimationCurve::Constant(0.0f, 1.0f, 0.7f);
    looped.preWrapMode = looped.postWrapMode = WrapMode::PingPong;
    // The last two keys share the time 1, so the slope of 5 going into the last one spans no time
    // and cannot move the value.
    const AnimationCurve steps({{0.0f, 2.0f, 0.0f, INFINITY}, {1.0f, 2.0f, INFINITY, 0.0f}, {1.0f, 2.0f, 5.0f, 0.0f}});
    const AnimationCurve weighted({{0.0f, 0.7f, 0.0f, 0.0f, WeightedMode::Out, 0.3f, 0.9f},
                                   {1.0f, 0.7f, 0.0f, 0.0f, WeightedMode::In, 0.8f, 0.2f}});
    // Equal end values are not enough: slopes of 2 and -2 lift the middle to 1 + 0.125 * 2 + 0.125
    // * 2 = 1.5.
    const AnimationCurve bump({{0.0f, 1.0f, 0.0f, 2.0f}, {1.0f, 1.0f, -2.0f, 0.0f}});
    // The two zeros compare equal as floats but differ in the sign bit, so only a comparison of
    // bits tells these keys apart.
    const AnimationCurve signedZero({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, -0.0f, 0.0f, 0.0f}});
    // Both keys have the same value here, yet a value that is not a number does not count as held.
    const AnimationCurve notANumber({{0.0f, NAN, 0.0f, 0.0f}, {1.0f, NAN, 0.0f, 0.0f}});
    struct Case {
        const char* name;
        AnimationCurve curve;
        bool held;
        float value;
    };
    // The value in a row that is not held is unused, as the loop goes on before reading it.
    const Case cases[] = {
        {"no keys", AnimationCurve(), true, 0.0f},
        {"one key", AnimationCurve({{0.5f, 3.0f, 1.0f, 1.0f}}), true, 3.0f},
        {"from a value to itself", AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f), true, 1.0f},
        {"looped", looped, true, 0.7f},
        {"steps and a repeated time", steps, true, 2.0f},
        {"weighted but flat", weighted, true, 0.7f},
        {"sloped", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), false, 0.0f},
        {"equal ends, sloped between", bump, false, 0.0f},
        {"zero and minus zero", signedZero, false, 0.0f},
        {"not a number", notANumber, false, 0.0f},
    };
    for (const Case& c : cases) {
        // No case expects -1, so a held curve has to write its value for the check below to pass.
        float value = -1.0f;
        ASSERT_EQ(c.curve.IsConstant(value), c.held) << c.name;
        if (!c.held) continue;
        // Compared as bits because a float comparison would let 0 and -0 pass as equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(c.value)) << c.name;
        // The times lie before, on, between and after the keys, and the last is not a number; a
        // held curve has to answer without letting the time into the result.
        for (float t : {-3.5f, 0.0f, 0.25f, 0.5f, 0.999f, 1.0f, 7.25f, NAN})
            EXPECT_EQ(std::bit_cast<std::uint32_t>(c.curve.Evaluate(t)), std::bit_cast<std::uint32_t>(value))
                << c.name << " at " << t;
    }
    EXPECT_NE(bump.Evaluate(0.5f), 1.0f);  // the sloped case really moves

    AnimationCurve same = bump;
    EXPECT_TRUE(same.SameAs(bump));
    // The wrap mode counts as part of a curve, so equal keys alone do not make two curves the
    // same.
    same.postWrapMode = WrapMode::Loop;
    EXPECT_FALSE(same.SameAs(bump));
    // One slope differs, -2.5 against -2, while times and values agree; the next line has a key
    // fewer.
    EXPECT_FALSE(AnimationCurve({{0.0f, 1.0f, 0.0f, 2.0f}, {1.0f, 1.0f, -2.5f, 0.0f}}).SameAs(bump));
    EXPECT_FALSE(AnimationCurve({{0.0f, 1.0f, 0.0f, 2.0f}}).SameAs(bump));
}

// Clips sample shared and held curves once, yet every binding gets what its own curve gives at
// that time: axes with one curve, a held axis, a colour on a child, a path that finds nothing
// between bindings that share a curve, more bindings than are kept while sampling.
class AnimationClipTest : public testing::EngineTest {};

TEST_F(AnimationClipTest, SharedAndHeldCurvesSampleAsTheirOwn) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    auto* tint = child->AddComponent<Tinted>();
    const AnimationCurve grow = AnimationCurve::EaseInOut(0.0f, 0.5f, 2.0f, 3.0f);
    const AnimationCurve fade = AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 0.25f);
    const AnimationCurve turn = AnimationCurve::Linear(0.0f, 10.0f, 2.0f, 80.0f);
    // The first round has bindings on the root alone, the second adds the child, so sharing is
    // tried both within one object and across several.
    for (const bool withChild : {false, true}) {
        AnimationClip clip("clip");
        clip.SetCurve("", AnimatedProperty::LocalScaleX, grow);
        clip.SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::Constant(0.0f, 2.0f, 4.0f));
        clip.SetCurve("", AnimatedProperty::LocalScaleZ, grow);
        clip.SetCurve("", AnimatedProperty::LocalPositionX, fade);
        if (withChild) {
            // This path finds no object, but its curve is shared with the scale before it and the
            // colour after it. Skipping the binding must not upset the value those two get.
            clip.SetCurve("missing", AnimatedProperty::LocalPositionY, grow);
            clip.SetCurve("child", AnimatedProperty::ColorA, grow);
            clip.SetCurve("child", AnimatedProperty::ColorR, fade);
            // Past the values kept while sampling, bindings with one curve evaluate it each.
            for (int i = 0; i < 16; ++i) {
                // Each start value differs, so none of these 16 curves can be shared with another.
                // Their paths name children that do not exist: they take up room while sampling
                // and write nothing.
                const float from = static_cast<float>(i);
                clip.SetCurve("child/x" + std::to_string(i), AnimatedProperty::LocalPositionZ,
                              AnimationCurve::Linear(0.0f, from, 1.0f, from + 1.0f));
            }
            // Bound after the 16 curves above and used twice, so both channels must still get the
            // right value when it is no longer kept.
            clip.SetCurve("child", AnimatedProperty::ColorB, turn);
            clip.SetCurve("child", AnimatedProperty::ColorG, turn);
        }
        EXPECT_FALSE(clip.isConstant());
        // The curves end at 2, so the sample at 5 also covers times past the last key.
        for (float t : {0.0f, 0.3f, 1.1f, 2.0f, 5.0f}) {
            clip.SampleAnimation(*root, t);
            const glm::vec3 scale = glmx::LocalScale(root->transform());
            // Equality is exact, as both sides should come from the same evaluation at the same
            // time. The held Y axis stays at 4 throughout.
            EXPECT_EQ(scale, glm::vec3(grow.Evaluate(t), 4.0f, grow.Evaluate(t))) << t;
            EXPECT_EQ(glmx::LocalPosition(root->transform()).x, fade.Evaluate(t)) << t;
            if (!withChild) continue;
            EXPECT_EQ(tint->color.a, grow.Evaluate(t)) << t;
            EXPECT_EQ(tint->color.r, fade.Evaluate(t)) << t;
            EXPECT_EQ(tint->color.b, turn.Evaluate(t)) << t;
            EXPECT_EQ(tint->color.g, turn.Evaluate(t)) << t;
        }
    }
    AnimationClip held("held");
    for (auto property : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY, AnimatedProperty::LocalScaleZ})
        held.SetCurve("", property, AnimationCurve::Linear(0.0f, 1.5f, 1.0f, 1.5f));
    EXPECT_TRUE(held.isConstant());
    held.SampleAnimation(*root, 123.0f);
    EXPECT_EQ(glmx::LocalScale(root->transform()), glm::vec3(1.5f));
    // Replaces the curve of a binding in a clip that has already been asked and sampled: both the
    // earlier answer and the held pose must give way to the new curve.
    held.SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0.0f, 1.5f, 1.0f, 2.5f));
    EXPECT_FALSE(held.isConstant());
}

// A sample writes the axes it gathers over what the object holds, keeping the others, and a
// held pose's rotation, worked out once, has the bits of one worked out at each sample.
TEST_F(AnimationClipTest, AxesLeftOutKeepTheirValuesAndAHeldRotationIsTheSampledOne) {
    GameObject* object = GameObject::Create("posed");
    // The clip below drives X and Z only. Y is left out and comes from the identity rotation set
    // in each round, so the expected angles are 30, 0 and 45.
    const glm::quat turned = glmx::FromEulerDegrees({30.0f, 0.0f, 45.0f});
    for (const bool moving : {false, true}) {
        // The object is shared by both rounds, so its pose is reset first; otherwise the second
        // would start from what the first one wrote.
        object->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        object->transform().SetLocalScale({4.0f, 5.0f, 6.0f});
        object->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        AnimationClip clip("pose");
        clip.SetCurve("", AnimatedProperty::LocalPositionY, AnimationCurve::Constant(0.0f, 1.0f, 7.0f));
        clip.SetCurve("", AnimatedProperty::LocalEulerX, AnimationCurve::Constant(0.0f, 1.0f, 30.0f));
        clip.SetCurve("", AnimatedProperty::LocalEulerZ, AnimationCurve::Constant(0.0f, 1.0f, 45.0f));
        const AnimationCurve grow = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
        // One moving axis makes the whole clip count as not constant, so the same rotation is
        // checked in a held clip and in one that moves.
        if (moving) clip.SetCurve("", AnimatedProperty::LocalScaleX, grow);
        ASSERT_EQ(clip.isConstant(), !moving);
        clip.SampleAnimation(*object, 0.5f);
        EXPECT_EQ(glmx::LocalPosition(object->transform()), glm::vec3(1.0f, 7.0f, 3.0f)) << moving;
        // Scale X is 1.5 when its curve is bound, halfway from 1 to 2, and otherwise keeps the 4
        // set above.
        EXPECT_EQ(glmx::LocalScale(object->transform()), glm::vec3(moving ? grow.Evaluate(0.5f) : 4.0f, 5.0f, 6.0f))
            << moving;
        const glm::quat rotation = glmx::LocalRotation(object->transform());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(rotation[i]), std::bit_cast<std::uint32_t>(turned[i])) << moving;
    }
}

TEST(GradientTest, BlendsColourAndAlphaKeys) {
    // Colour and alpha have separate keys at separate times. At 0.25 the colour is a quarter of
    // the way from red to blue while alpha is already halfway from 1 to 0; at 0.5 alpha has
    // reached its last key. A gradient without keys gives opaque white.
    const Gradient g({{{1, 0, 0}, 0.0f}, {{0, 0, 1}, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.5f}});
    EXPECT_EQ(g.Evaluate(0.5f), glm::vec4(0.5f, 0.0f, 0.5f, 0.0f));
    EXPECT_EQ(g.Evaluate(0.25f), glm::vec4(0.75f, 0.0f, 0.25f, 0.5f));
    EXPECT_EQ(Gradient().Evaluate(0.3f), glm::vec4(1.0f));
}

// Sets up one rig for the animator tests: a root with the Animator and the event log, and a child
// with the colour. "Idle" loops over one second, "Pop" runs once over half a second, and "Fast"
// plays the idle clip at twice the speed.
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
        // A step from 1 to 0 at the clip's end, so the child stays active during the clip and goes
        // inactive on its last key.
        pop->SetCurve("child", "active", AnimationCurve({{0.0f, 1.0f, 0.0f, INFINITY}, {0.5f, 0.0f, INFINITY, 0.0f}}));
        pop->AddEvent(NamedEvent(0.5f, "Popped"));

        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter("Pop", AnimatorParameterType::Trigger)
            .AddParameter("Speed", AnimatorParameterType::Float)
            .AddState("Idle", idle)
            .AddState("Pop", pop)
            .AddState("Fast", idle, 2.0f);
        controller->AddTransition({"Idle", "Pop", {{AnimatorConditionMode::If, "Pop"}}});
        // Has no condition and waits for the exit time instead: 1.0 is one full run of the clip.
        controller->AddTransition({"Pop", "Idle", {}, true, 1.0f});
        // Names no source state, so it is not tied to one; the test below takes it from "Idle"
        // once Speed is above 1.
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
    // A quarter of the one second clip, which rises from 0 to 2, puts the root at 0.5.
    animator->Tick(0.25f);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Idle");
    EXPECT_NEAR(glmx::LocalPosition(root->transform()).y, 0.5f, 1e-5f);
    animator->Tick(1.0f);  // loops past 1: 1.25 -> 0.25 of the cycle, the event fired once
    EXPECT_NEAR(glmx::LocalPosition(root->transform()).y, 0.5f, 1e-5f);
    EXPECT_EQ(events->names, std::vector<std::string>({"Half"}));

    animator->SetTrigger("Pop");
    // A tick of no length still takes transitions, so the state changes while the new clip stays
    // at its start.
    animator->Tick(0.0f);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Pop");
    EXPECT_FALSE(animator->GetBool("Pop"));  // a trigger is used up
    // Halfway through the half second clip: scale X is 1.5 and alpha 0.5, while the active step
    // still holds 1.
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
    // At speed 2, a tenth of a second covers 0.2 of the one second clip.
    animator->Tick(0.1f);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.2f, 1e-5f);
    EXPECT_FALSE(animator->Play("Missing"));
    // Starting at 1.0 reaches the end of the clip, where the active curve has stepped to 0. Sample
    // then writes that pose without a Tick in between.
    EXPECT_TRUE(animator->Play("Pop", 1.0f));
    animator->Sample();
    EXPECT_FALSE(child->activeSelf());
}

TEST_F(AnimatorTest, RunsWithEngineFrames) {
    // The engine's frames drive the animator here, with no call to Tick. Five steps of 0.1 end at
    // 0.5, halfway up to 2 and right on the event's time, so an event at the very end of a frame
    // fires in that frame.
    engine.StepFrames(5, 0.1f);
    EXPECT_NEAR(glmx::LocalPosition(root->transform()).y, 1.0f, 1e-4f);
    EXPECT_EQ(events->names, std::vector<std::string>({"Half"}));
}

}  // namespace
}  // namespace brenmoor::engine
