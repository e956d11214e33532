#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/anim/AnimationClip.h"
#include "presentation/snake/ClipAnimation.h"
#include "presentation/snake/ClipAnimationStates.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace {

constexpr std::uint32_t kClipTableNone = ClipStateTable::kNone;

// Each run's first row carries its owner's number in its time, so a moved run shows whose it is.
TEST(ClipStateTableTest, RunsStayInStepWithTheirOwnersAcrossHolesAndClosingUp) {
    engine::AnimationClip a("a"), b("b");
    const std::array<const engine::AnimationClip*, 2> two{&a, &b};
    ClipStateTable table;
    constexpr int kOwners = 48;
    std::vector<std::uint32_t> places(kOwners, kClipTableNone);
    for (int i = 0; i < kOwners; ++i) {
        table.Add(&places[i], two);
        ASSERT_EQ(places[i], static_cast<std::uint32_t>(2 * i));
        table.row(places[i]).time = static_cast<float>(i);
        table.row(places[i] + 1).speed = -static_cast<float>(i);
    }
    EXPECT_EQ(table.size(), 96u);
    EXPECT_FALSE(table.row(0).enabled);
    EXPECT_EQ(table.row(1).clip, &b);
    EXPECT_EQ(table.row(1).time, 0.0f);
    // Eleven runs removed leave holes (22 of 96 rows); the twelfth makes a quarter and closes up.
    std::vector<bool> removed(kOwners, false);
    for (int i = 0; i < 11; ++i) {
        table.Remove(&places[2 * i]);
        removed[2 * i] = true;
        EXPECT_EQ(places[2 * i], kClipTableNone);
    }
    EXPECT_EQ(table.holes(), 22u);
    EXPECT_EQ(table.size(), 96u);
    EXPECT_EQ(places[23], 46u);  // not moved yet
    table.Remove(&places[22]);
    removed[22] = true;
    EXPECT_EQ(table.holes(), 0u);
    EXPECT_EQ(table.size(), 72u);
    std::uint32_t expected = 0;
    for (int i = 0; i < kOwners; ++i) {
        if (removed[i]) continue;
        // Kept in the order added, side by side, each run's rows moved together.
        EXPECT_EQ(places[i], expected) << i;
        EXPECT_EQ(table.row(places[i]).time, static_cast<float>(i));
        EXPECT_EQ(table.row(places[i]).clip, &a);
        EXPECT_EQ(table.row(places[i] + 1).speed, -static_cast<float>(i));
        EXPECT_EQ(table.row(places[i] + 1).clip, &b);
        expected += 2;
    }
    // A run added after closing up goes to the end; removing twice or an empty run changes nothing.
    std::uint32_t late = kClipTableNone;
    table.Add(&late, std::array<const engine::AnimationClip*, 1>{&b});
    EXPECT_EQ(late, 72u);
    std::uint32_t empty = 7;
    table.Add(&empty, {});
    EXPECT_EQ(empty, kClipTableNone);
    table.Remove(&empty);
    table.Remove(&places[0]);
    EXPECT_EQ(table.size(), 73u);
    EXPECT_EQ(table.holes(), 0u);
    // The last run gone empties the table.
    for (int i = 0; i < kOwners; ++i)
        if (!removed[i]) table.Remove(&places[i]);
    table.Remove(&late);
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.holes(), 0u);
}

std::shared_ptr<engine::AnimationClip> RampClip(const char* name, float end, bool loop) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetLooping(loop);
    clip->SetCurve("", engine::AnimatedProperty::LocalPositionX, engine::AnimationCurve::Linear(0.0f, 0.0f, end, end));
    return clip;
}

class ClipAnimationTableTest : public engine::testing::EngineTest {};

// Animations made and destroyed among others (which moves the others' rows) keep their own
// times, speeds and poses, and what holds an animation by handle sees its states.
TEST_F(ClipAnimationTableTest, StatesFollowTheirAnimationWhileOthersAreMadeAndDestroyed) {
    auto ramp = RampClip("Ramp", 100.0f, false);
    auto idle = RampClip("Idle", 1.0f, true);
    constexpr int kAnimated = 80;
    std::vector<engine::GameObject*> objects;
    std::vector<engine::WeakRef<ClipAnimation>> animations;
    for (int i = 0; i < kAnimated; ++i) {
        // Woken once its clips are set, as a template's clone is.
        engine::GameObject* object = engine::GameObject::Create("Animated");
        object->SetActive(false);
        auto* animation = object->AddComponent<ClipAnimation>();
        animation->clips = {ramp, idle};
        animation->playAutomatically = false;
        object->SetActive(true);
        ASSERT_TRUE(animation->Play("Ramp"));
        animation->GetState("Ramp")->SetSpeed(static_cast<float>(i % 7 + 1));
        objects.push_back(object);
        animations.emplace_back(animation);
    }
    const std::size_t rowsBefore = ClipStateTable::Shared().size();
    engine.Step(0.5f);
    // Every third one goes: enough holes to close the table up at the end of the frame.
    for (int i = 0; i < kAnimated; i += 3) engine::Destroy(objects[i]);
    engine.Step(0.5f);
    EXPECT_LT(ClipStateTable::Shared().size(), rowsBefore);
    // One made after the table closed up plays on from its own rows.
    engine::GameObject* late = engine::GameObject::Create("Late");
    late->SetActive(false);
    auto* lateAnimation = late->AddComponent<ClipAnimation>();
    lateAnimation->clips = {idle, ramp};
    late->SetActive(true);
    engine.Step(0.5f);
    EXPECT_TRUE(lateAnimation->states()[0].enabled());
    EXPECT_FLOAT_EQ(lateAnimation->states()[0].time(), 0.5f);
    EXPECT_FALSE(lateAnimation->states()[1].enabled());
    for (int i = 0; i < kAnimated; ++i) {
        ClipAnimation* animation = animations[i].Get();
        if (i % 3 == 0) {
            EXPECT_EQ(animation, nullptr);
            continue;
        }
        ASSERT_NE(animation, nullptr);
        const float speed = static_cast<float>(i % 7 + 1);
        // The same sums a single animation makes, frame after frame.
        float expected = 0.0f;
        for (int f = 0; f < 3; ++f) expected += 0.5f * speed;
        ClipAnimationStates states = animation->states();
        ASSERT_EQ(states.size(), 2u);
        EXPECT_EQ(states[0].name(), "Ramp");
        EXPECT_EQ(states[0].time(), expected) << i;
        EXPECT_EQ(states[0].speed(), speed);
        EXPECT_TRUE(states[0].enabled());
        EXPECT_FALSE(states[1].enabled());
        EXPECT_EQ(states[1].time(), 0.0f);
        EXPECT_EQ(objects[i]->transform().localPosition().x, ramp->bindings()[0].curve.Evaluate(expected)) << i;
    }
}

std::shared_ptr<engine::AnimationClip> RestingScaleClip(const char* name, float from, float to, float length,
                                                        bool loop) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    for (auto property : {engine::AnimatedProperty::LocalScaleX, engine::AnimatedProperty::LocalScaleY,
                          engine::AnimatedProperty::LocalScaleZ})
        clip->SetCurve("", property, engine::AnimationCurve::Linear(0.0f, from, length, to));
    clip->SetLength(length);
    clip->SetLooping(loop);
    return clip;
}

class ClipAnimationRestTest : public engine::testing::EngineTest {
protected:
    ClipAnimation* Make(std::vector<std::shared_ptr<const engine::AnimationClip>> clips, bool automatically) {
        engine::GameObject* object = engine::GameObject::Create("Animated");
        object->SetActive(false);
        auto* animation = object->AddComponent<ClipAnimation>();
        animation->clips = std::move(clips);
        animation->playAutomatically = automatically;
        object->SetActive(true);
        return animation;
    }
    static float ScaleOf(const ClipAnimation& animation) { return animation.transform().localScale().x; }
    static void Disturb(ClipAnimation& animation) { animation.transform().SetLocalScale(glm::vec3(0.25f)); }
};

// An animation with nothing to do leaves the update walk, and each way back to work brings it back.
TEST_F(ClipAnimationRestTest, NothingToDoRestsAndPlayResumeAndKeepPosingWakeIt) {
    auto appear = RestingScaleClip("Appear", 0.0f, 1.0f, 0.3f, false);
    auto hold = RestingScaleClip("Hold", 1.0f, 1.0f, 1.0f, true);
    auto ramp = RampClip("Ramp", 10.0f, true);
    ClipAnimation* animation = Make({appear, hold, ramp}, false);
    engine.Step(0.1f);
    EXPECT_TRUE(animation->resting());  // nothing played

    // Appear runs to its end, then the queued held pose is written once and rests.
    ASSERT_TRUE(animation->Play("Appear"));
    ASSERT_TRUE(animation->CrossFadeQueued("Hold", 0.3f));
    EXPECT_FALSE(animation->resting());
    engine.Step(0.1f);
    EXPECT_FALSE(animation->resting());
    EXPECT_FLOAT_EQ(ScaleOf(*animation), 1.0f / 3.0f);
    engine.Step(0.25f);  // ends: Hold starts
    EXPECT_FALSE(animation->resting());
    engine.Step(0.1f);
    EXPECT_TRUE(animation->resting());
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_EQ(ScaleOf(*animation), 1.0f);
    Disturb(*animation);
    engine.Step(0.1f);
    EXPECT_EQ(ScaleOf(*animation), 0.25f);  // resting: not written again

    // Something else writes the posed values from now on: the pose is written every frame.
    animation->KeepPosing();
    engine.Step(0.1f);
    EXPECT_EQ(ScaleOf(*animation), 1.0f);
    for (int frame = 0; frame < 3; ++frame) {
        Disturb(*animation);
        engine.Step(0.1f);
        EXPECT_EQ(ScaleOf(*animation), 1.0f);
        EXPECT_FALSE(animation->resting());
    }
    // Even across a new clip, until it stops.
    ASSERT_TRUE(animation->Play("Hold"));
    engine.Step(0.1f);
    EXPECT_FALSE(animation->resting());
    animation->Stop();
    EXPECT_TRUE(animation->resting());
    EXPECT_FALSE(animation->isPlaying());

    // A stopped clip resumes from its own time; a moving clip never rests.
    ASSERT_TRUE(animation->Play("Ramp"));
    engine.Step(0.5f);
    animation->Stop();
    engine.Step(0.5f);
    ASSERT_TRUE(animation->Resume("Ramp"));
    EXPECT_FALSE(animation->resting());
    engine.Step(0.5f);
    engine.Step(0.5f);
    EXPECT_FALSE(animation->resting());
    EXPECT_FLOAT_EQ(animation->GetState("Ramp")->time(), 1.5f);
    EXPECT_FLOAT_EQ(animation->transform().localPosition().x, 1.5f);

    // Played backwards to its start: rests there.
    ASSERT_TRUE(animation->Play("Appear"));
    engine.Step(0.1f);
    animation->GetState("Appear")->SetSpeed(-1.0f);
    engine.Step(0.2f);
    EXPECT_TRUE(animation->resting());
    EXPECT_EQ(ScaleOf(*animation), 0.0f);
    EXPECT_FALSE(animation->isPlaying());
}

// Played on waking, and stopped before waking then played on waking: both run.
TEST_F(ClipAnimationRestTest, AClipPlayedOnWakeRunsEvenAfterAStopBeforeIt) {
    auto ramp = RampClip("Ramp", 10.0f, true);
    ClipAnimation* played = Make({ramp}, true);
    engine::GameObject* object = engine::GameObject::Create("Stopped");
    object->SetActive(false);
    auto* stopped = object->AddComponent<ClipAnimation>();
    stopped->clips = {ramp};
    stopped->Stop();
    object->SetActive(true);
    engine.Step(0.5f);
    for (ClipAnimation* animation : {played, stopped}) {
        EXPECT_FALSE(animation->resting());
        EXPECT_FLOAT_EQ(animation->transform().localPosition().x, 0.5f);
    }
    // No clips at all: nothing ever to do.
    ClipAnimation* empty = Make({}, true);
    engine.Step(0.5f);
    EXPECT_TRUE(empty->resting());
    EXPECT_FALSE(empty->Play("Ramp"));
    EXPECT_TRUE(empty->resting());
}

}  // namespace
}  // namespace brenmoor
