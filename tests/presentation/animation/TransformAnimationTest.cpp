/*
 * Tests transform animation from the bottom up: wrapping of clip time, evaluation of flattened
 * curves, then a manager driving real transforms. A component joins a group in Initialize, which
 * gives it a group id and a component id. Play or a queued cross fade fills its play queue, and
 * the jobs, run by RunJobs with a chosen time or by engine frames, write the local positions that
 * the tests read. Transforms and clips therefore have to be in place before Initialize.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "presentation/animation/AnimationClipValueTypeGroup.h"
#include "presentation/animation/AnimationTransformComponent.h"
#include "presentation/animation/AnimationTransformManager.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace transform_animation_test {
namespace {

using engine::Keyframe;
using engine::WrapMode;

// One curve's keys flattened as the library keeps them.
struct FlatCurve {
    // The curve itself holds only an index range and the wrap modes, so these keys must be passed
    // to every Evaluate and live as long as the curve is used.
    engine::NativeArray<Keyframe> keys;
    AnimationCurveValueType curve;
    FlatCurve(std::vector<Keyframe> list, WrapMode pre = WrapMode::Default, WrapMode post = WrapMode::Default)
        : keys(std::span<const Keyframe>(list), engine::Allocator::Persistent) {
        curve.keysStartIndex = 0;
        // The end index is one past the last key.
        curve.keysEndIndex = static_cast<int>(list.size());
        curve.preWrapMode = pre;
        curve.postWrapMode = post;
    }
    // Persistent memory is not freed on its own, so each curve gives its keys back here.
    ~FlatCurve() { keys.Dispose(); }
    // The fallback of -99 is a value no test expects, so a curve wrongly taken for unbound is
    // noticed.
    float operator()(float x, float d = -99.0f) const { return curve.Evaluate(keys, x, d); }
};

Keyframe Key(float time, float value, float in = 0.0f, float out = 0.0f) { return Keyframe{time, value, in, out}; }

TEST(AnimationClipWrapTest, TwoSecondClipInEachMode) {
    struct Case {
        WrapMode mode;
        float at;
        float expected;
    };
    // With a length of 2, Loop takes 5 to 5 - 4 = 1. PingPong runs back at 3, giving 4 - 3 = 1,
    // and forward again at 4.5, giving 0.5. Past the end, ClampForever and Default stay at 2 while
    // Once returns to 0. A mode outside these passes the time through unwrapped.
    for (const Case& c :
         {Case{WrapMode::Loop, 5.0f, 1.0f}, Case{WrapMode::PingPong, 3.0f, 1.0f}, Case{WrapMode::PingPong, 5.0f, 1.0f},
          Case{WrapMode::PingPong, 4.5f, 0.5f}, Case{WrapMode::ClampForever, 5.0f, 2.0f},
          Case{WrapMode::Once, 5.0f, 0.0f}, Case{WrapMode::Default, 5.0f, 2.0f}, Case{WrapMode::Loop, 1.5f, 1.5f},
          Case{static_cast<WrapMode>(16), 5.0f, 5.0f}}) {
        AnimationClipValueType clip;
        clip.length = 2.0f;
        clip.wrapMode = c.mode;
        EXPECT_FLOAT_EQ(clip.WrapTime(c.at), c.expected) << static_cast<int>(c.mode) << " at " << c.at;
    }
    AnimationClipValueType empty;
    empty.wrapMode = WrapMode::Loop;
    // A remainder by zero would give NaN, and that would spread into every pose.
    EXPECT_EQ(empty.WrapTime(3.0f), 0.0f);  // no length to loop over
}

TEST(AnimationCurveValueTypeTest, WrapModesOfTheCurve) {
    // A straight line from (1, 1) to (3, 3). Time 0 lies before the first key: the solver
    // keeps to the segment and answers the first key's value.
    const std::vector<Keyframe> line{Key(1, 1, 1, 1), Key(3, 3, 1, 1)};
    struct Case {
        WrapMode pre, post;
        float at;
        float expected;
    };
    // On this line value equals time, so each result between 1 and 3 also tells where the curve
    // was read. Loop moves -0.5 on by one span of 2 to 1.5, and takes 5, two spans after the first
    // key, back to 1. PingPong has gone there and back at 5 and is at 1 as well. Once answers the
    // first value after the end, where Default keeps the last.
    for (const Case& c : {
             Case{WrapMode::Default, WrapMode::Default, -3.0f, 1.0f},  // time 0, not the first key's time
             Case{WrapMode::ClampForever, WrapMode::Default, -3.0f, 1.0f},
             Case{WrapMode::Default, WrapMode::Default, 0.5f, 1.0f},
             Case{WrapMode::Loop, WrapMode::Default, -0.5f, 1.5f},
             Case{WrapMode::Default, WrapMode::Default, 7.0f, 3.0f},
             Case{WrapMode::Default, WrapMode::Once, 7.0f, 1.0f},
             Case{WrapMode::Default, WrapMode::Loop, 5.0f, 1.0f},
             Case{WrapMode::Default, WrapMode::PingPong, 5.0f, 1.0f},
             Case{WrapMode::Default, WrapMode::Default, 2.0f, 2.0f},
         }) {
        FlatCurve curve(line, c.pre, c.post);
        EXPECT_NEAR(curve(c.at), c.expected, 1e-5f) << c.at;
    }
}

TEST(AnimationCurveValueTypeTest, UnboundSingleKeyAndStepCurves) {
    // A curve without keys has nothing to evaluate and answers the caller's fallback, here 7.5.
    AnimationCurveValueType unbound;
    engine::NativeArray<Keyframe> none;
    EXPECT_EQ(unbound.Evaluate(none, 1.0f, 7.5f), 7.5f);

    FlatCurve single({Key(0.5f, 4.0f)});
    // One key makes no segment, so its value holds before, at and after its time.
    for (float x : {-1.0f, 0.5f, 10.0f}) EXPECT_EQ(single(x), 4.0f);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite out tangent holds the first value over the whole segment instead of
    // interpolating.
    FlatCurve step({Key(0, 1, 0, inf), Key(1, 5), Key(2, 6)});
    EXPECT_EQ(step(0.0f), 1.0f);
    EXPECT_EQ(step(0.99f), 1.0f);
    EXPECT_EQ(step(1.0f), 1.0f);  // an exact key ends the held segment
    // The second segment has finite tangents and interpolates again, from 5 toward 6.
    EXPECT_GT(step(1.5f), 5.0f);
}

TEST(AnimationCurveValueTypeTest, DefaultWeightsAreSolvedAtTheFirstGuess) {
    // Time control values at a third and two thirds: x(t) is linear and the guess is exact.
    const std::array<float, 4> xs{2.0f, 2.0f + 1.0f / 3.0f, 2.0f + 2.0f / 3.0f, 3.0f};
    // Here x(t) = 2 + t, so the guess x - 2 is the answer itself and the solver has to give it
    // back.
    for (float x : {2.0f, 2.25f, 2.5f, 2.9f}) EXPECT_FLOAT_EQ(engine::SolveBezierParameter(xs, x, x - 2.0f), x - 2.0f);
}

// The weighted segment in double precision, solved by bisection to the last bit.
double ReferenceSegment(const Keyframe& k0, const Keyframe& k1, double x) {
    const double dt = static_cast<double>(k1.time) - k0.time;
    // An unweighted side uses a third of the segment, which is what makes time run evenly along
    // the curve.
    const double w0 = k0.HasOutWeight() ? k0.outWeight : 1.0 / 3.0;
    const double w1 = k1.weightedMode != engine::WeightedMode::None ? k1.inWeight : 1.0 / 3.0;
    // Control times lie a weighted share of the segment inward from each key, and the control
    // values follow the key's tangent over that distance. For heavyOut over 2 seconds the first
    // control is at time 0.9 * 2 = 1.8 with value 1.8 * 3 = 5.4.
    const double X[4] = {k0.time, k0.time + dt * w0, k1.time - dt * w1, k1.time};
    const double Y[4] = {k0.value, k0.value + w0 * dt * k0.outTangent, k1.value - w1 * dt * k1.inTangent, k1.value};
    auto bezier = [](const double* p, double t) {
        const double u = 1.0 - t;
        return u * u * u * p[0] + 3 * t * u * u * p[1] + 3 * t * t * u * p[2] + t * t * t * p[3];
    };
    double lo = 0.0, hi = 1.0;
    // Bisection needs x to rise with t, which holds for weights from 0 to 1. Two hundred halvings
    // are far more than a double can resolve, so the interval is as small as it can get.
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (bezier(X, mid) > x ? hi : lo) = mid;
    }
    return bezier(Y, 0.5 * (lo + hi));
}

TEST(AnimationCurveValueTypeTest, WeightedSegmentsMatchADoublePrecisionReference) {
    struct Case {
        Keyframe k0, k1;
    };
    const Keyframe plain = Key(0, 0, 0, 2);
    Keyframe heavyOut = Key(0, 0, 0, 3);
    heavyOut.weightedMode = engine::WeightedMode::Out;
    heavyOut.outWeight = 0.9f;
    Keyframe heavyIn = Key(2, 1, -1, 0);
    heavyIn.weightedMode = engine::WeightedMode::In;
    heavyIn.inWeight = 0.05f;
    Keyframe both = Key(2, -1, 4, 0);
    both.weightedMode = engine::WeightedMode::Both;
    both.inWeight = 0.7f;
    // The plain first key falls back to a third, while each second key has a weight of its own.
    // The weights of 0.9, 0.7 and 0.05 bend time strongly, so the even-time guess is not enough
    // and the solver has to iterate.
    for (const Case& c : {Case{heavyOut, heavyIn}, Case{plain, heavyIn}, Case{heavyOut, both}, Case{plain, both}}) {
        FlatCurve curve({c.k0, c.k1});
        // Samples both end keys and 19 times between them. The tolerance leaves room for single
        // precision.
        for (int i = 0; i <= 20; ++i) {
            const float x = c.k0.time + (c.k1.time - c.k0.time) * static_cast<float>(i) / 20.0f;
            EXPECT_NEAR(curve(x), ReferenceSegment(c.k0, c.k1, x), 2e-4) << "at " << x;
        }
    }
}

std::shared_ptr<AnimationClipTransformData> MoveClip(float length, float from, float to,
                                                     const std::string& path = "Child0") {
    auto clip = std::make_shared<AnimationClipTransformData>();
    clip->length = length;
    clip->wrapMode = WrapMode::ClampForever;
    // Both tangents equal the slope of the line, so x moves at constant speed and expected
    // positions are simple products. The length must not be zero.
    const float slope = (to - from) / length;
    clip->animationCurveBindings.push_back(
        {path, "m_LocalPosition.x",
         engine::AnimationCurve({Key(0, from, slope, slope), Key(length, to, slope, slope)})});
    // A property the animation does not know. It has to be skipped when the clip is bound; its
    // value of 100 would stand out if it reached a transform.
    clip->animationCurveBindings.push_back({path, "m_Unknown", engine::AnimationCurve({Key(0, 100)})});
    return clip;
}

class TransformAnimationTest : public engine::testing::EngineTest {
protected:
    AnimationTransformManager* manager =
        engine::GameObject::Create("Manager")->AddComponent<AnimationTransformManager>();

    // Builds an object with children named Child0, Child1 and so on, the names that clip paths are
    // matched against. Initialize comes last because grouping depends on both the transforms and
    // the clips.
    AnimationTransformComponent* MakeComponent(const std::string& name, int transforms,
                                               std::vector<std::shared_ptr<const AnimationClipTransformData>> clips) {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* component = object->AddComponent<AnimationTransformComponent>();
        for (int i = 0; i < transforms; ++i)
            component->transforms.push_back(
                &engine::GameObject::Create("Child" + std::to_string(i), &object->transform())->transform());
        component->clipsData = std::move(clips);
        component->Initialize(*manager);
        return component;
    }
    float X(const AnimationTransformComponent* c, int t = 0) const {
        return c->transforms[static_cast<std::size_t>(t)]->localPosition().x;
    }
};

// Follows two clips through one queue: the overlap, the blend, the refusal of a third clip, and a
// new start after Stop.
TEST_F(TransformAnimationTest, CrossFadeStartsBeforeTheFirstClipEndsAndBlends) {
    auto three = MoveClip(3.0f, 0.0f, 3.0f);
    auto other = MoveClip(2.0f, 10.0f, 10.0f);
    AnimationTransformComponent* c = MakeComponent("A", 1, {three, other});
    AnimationTransformPlayQueue& queue = manager->GetPlayQueue(c->animationGroupId, c->animationComponentId);
    const AnimationClipValueTypeGroup& group = manager->animationClipTransformGroups[0].clipGroup;

    queue.CrossFadeQueued(group, 0, 10.0f, 1.0f);  // a free queue starts at once
    // Starts before the first clip ends by the length of the fade: 3 - 1 = 2. State start times
    // count from the start of the queue, which is 10, so the fade covers 12 to 13.
    queue.CrossFadeQueued(group, 1, 10.0f, 1.0f);
    EXPECT_EQ(queue.startTime, 10.0f);
    EXPECT_EQ(queue.states[1].startTime, 2.0f);
    EXPECT_EQ(queue.states[1].fadeLength, 1.0f);
    int slot = -1;
    // GetState takes time since the queue started and switches to the second slot exactly at 2.0,
    // not only after it.
    queue.GetState(1.99f, slot);
    EXPECT_EQ(slot, 0);
    queue.GetState(2.0f, slot);
    EXPECT_EQ(slot, 1);

    manager->RunJobs(11.0f);
    EXPECT_NEAR(X(c), 1.0f, 1e-5f);
    // The first clip is at 2.5 and the second stays at 10; half the fade has passed, so x is (2.5
    // + 10) / 2 = 6.25.
    manager->RunJobs(12.5f);  // halfway through the fade: 2.5 and 10
    EXPECT_NEAR(X(c), 6.25f, 1e-4f);
    manager->RunJobs(13.0f);
    EXPECT_NEAR(X(c), 10.0f, 1e-5f);

    try {
        // Both slots are still taken, although the first clip has ended by now. The queue must
        // refuse the clip without changing the states it holds.
        queue.CrossFadeQueued(group, 0, 13.0f, 1.0f);
        ADD_FAILURE() << "a third clip was queued";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Can't queue up more animations!");
    }
    EXPECT_EQ(queue.states[1].clipIndex, 1);  // unchanged

    c->Stop();
    EXPECT_TRUE(queue.states[0].isFree() && queue.states[1].isFree());
    manager->RunJobs(14.0f);
    EXPECT_NEAR(X(c), 10.0f, 1e-5f);  // idle: the last pose stays
    // Moves engine time on, so that a start time left over from the earlier run at 10 cannot be
    // taken for the new one.
    engine.Step(0.5f);
    // The component's version takes the clip itself, finds its index in the group and uses engine
    // time as the start.
    c->CrossFadeQueued(*three, 0.25f);
    EXPECT_EQ(queue.states[0].clipIndex, 0);
    EXPECT_EQ(queue.startTime, engine::Time::time());
}

// Forty components share one clip and the same child names, so they have to end up in one group
// and still each move their own transforms.
TEST_F(TransformAnimationTest, FramesRunTheGroupJobs) {
    auto clip = MoveClip(2.0f, 0.0f, 4.0f);
    std::vector<AnimationTransformComponent*> components;
    for (int i = 0; i < 40; ++i) components.push_back(MakeComponent("C" + std::to_string(i), 3, {clip}));
    const float start = engine::Time::time();
    for (auto* c : components) c->Play(*clip);
    for (int frame = 0; frame < 10; ++frame) engine.Step(0.1f);
    // The clip moves 2 units per second up to 4. The time is read from the engine instead of being
    // summed here, so rounding over ten steps does not matter.
    const float expected = std::min(2.0f * (engine::Time::time() - start), 4.0f);
    for (auto* c : components) {
        EXPECT_NEAR(X(c, 0), expected, 1e-3f);
        EXPECT_EQ(X(c, 1), 0.0f);  // its path binds only the first child
    }
    EXPECT_EQ(manager->animationClipTransformGroups.size(), 1u);
    EXPECT_EQ(manager->clipGroupsRegistry.size(), 1u);
}

// Bindings refer to a transform by its position in the component, so clips can be shared only by
// components whose transform names agree. a and b match and share a group; c has Child1 in another
// place and needs its own.
TEST_F(TransformAnimationTest, GroupsAreKeyedByClipsAndTransformNames) {
    // Neither component has a "Root" object; the last part of the path, Child1, is what finds the
    // transform.
    auto clip = MoveClip(1.0f, 0.0f, 1.0f, "Root/Child1");
    AnimationTransformComponent* a = MakeComponent("A", 2, {clip});
    AnimationTransformComponent* b = MakeComponent("B", 2, {clip});
    // Same clips, other transform names: bindings of its own.
    engine::GameObject* object = engine::GameObject::Create("C");
    auto* c = object->AddComponent<AnimationTransformComponent>();
    c->transforms = {&engine::GameObject::Create("Child1", &object->transform())->transform(),
                     &engine::GameObject::Create("Other", &object->transform())->transform()};
    c->clipsData = {clip};
    c->Initialize(*manager);

    EXPECT_EQ(a->animationGroupId, b->animationGroupId);
    EXPECT_NE(a->animationGroupId, c->animationGroupId);
    EXPECT_EQ(manager->clipGroupsRegistry.size(), 2u);
    a->Play(*clip);
    c->Play(*clip);
    manager->RunJobs(engine::Time::time() + 0.5f);
    EXPECT_NEAR(X(a, 1), 0.5f, 1e-5f);  // "Root/Child1" is a's second transform
    EXPECT_EQ(X(a, 0), 0.0f);
    EXPECT_NEAR(X(c, 0), 0.5f, 1e-5f);  // and c's first
    EXPECT_EQ(X(c, 1), 0.0f);
}

// The last component fills the gap, so the arrays stay dense without shifting everything. Its id,
// play queue and transforms have to move together, or it would play another component's animation.
TEST_F(TransformAnimationTest, RemovalMovesTheLastComponentInOrder) {
    auto clip = MoveClip(1.0f, 0.0f, 1.0f);
    AnimationTransformComponent* first = MakeComponent("First", 3, {clip});
    AnimationTransformComponent* middle = MakeComponent("Middle", 3, {clip});
    AnimationTransformComponent* last = MakeComponent("Last", 3, {clip});
    AnimationClipTransformGroup& group = manager->animationClipTransformGroups[0];
    // Starts clip 0 on component 2 of group 0, which gives the last queue contents that can be
    // recognised after the move.
    manager->PlayAnimation(0, 2, 0);
    const float lastQueueStart = group.playQueues[2].startTime;

    // Leaves slots 0 and 1: last comes down from 2 to 0, middle stays at 1, and the removed
    // component gets -1.
    manager->RemoveAnimationTransformComponent(*first);
    EXPECT_EQ(first->animationComponentId, -1);
    EXPECT_EQ(last->animationComponentId, 0);
    EXPECT_EQ(middle->animationComponentId, 1);
    ASSERT_EQ(group.transformAccessArray.length(), 6);
    // Transform t of the component in slot s sits at 3 * s + t. The order within a component has
    // to survive the move, because bindings address transforms by that offset.
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(group.transformAccessArray[t], last->transforms[static_cast<std::size_t>(t)]);
        EXPECT_EQ(group.transformAccessArray[3 + t], middle->transforms[static_cast<std::size_t>(t)]);
    }
    EXPECT_EQ(group.playQueues[0].startTime, lastQueueStart);
    EXPECT_EQ(group.playQueues[0].states[0].clipIndex, 0);

    // last now holds slot 0, so its removal moves middle from 1 to 0 and leaves three transforms
    // and one queue.
    engine::DestroyImmediate(&last->gameObject());  // leaves its group as it goes
    EXPECT_EQ(middle->animationComponentId, 0);
    EXPECT_EQ(group.transformAccessArray.length(), 3);
    EXPECT_EQ(group.playQueues.Length(), 1);
}

}  // namespace
}  // namespace transform_animation_test
}  // namespace brenmoor
