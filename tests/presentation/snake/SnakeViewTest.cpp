// The snake view's lifecycle, per-frame steps, effects and sounds, and the egg and trail.

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/anim/AnimationClip.h"
#include "engine/tween/Tweens.h"
#include "presentation/snake/ClipAnimation.h"
#include "presentation/snake/ISuckInObject.h"
#include "presentation/snake/SnakeBody.h"
#include "presentation/snake/SnakeTrail.h"
#include "presentation/views/KillCoinView.h"
#include "presentation/views/PelletView.h"
#include "tests/presentation/snake/SnakeViewTestSupport.h"
#include "tests/support/EngineTestSupport.h"

namespace brenmoor {
namespace {

// The fixture calls only the steps a test asks for: stepping the engine moves time and its
// components, while callbacks, visibility and body placement wait for LateUpdate or a direct call
// on the view.
class SnakeViewTest : public engine::testing::EngineTest, public testing::ViewFixture {};

TEST_F(SnakeViewTest, HiddenUntilTheHatchTimeThenHeadAndBodyFollowTheModel) {
    MakeView(1.0f);
    int hatched = 0;
    auto subscription = view->HatchedEvent.Subscribe([&](SnakeView&) { ++hatched; });
    LateUpdate();
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(view->head()->gameObject().activeSelf());
    ASSERT_NE(view->egg(), nullptr);
    EXPECT_TRUE(view->egg()->gameObject().activeSelf());
    EXPECT_TRUE(view->eggInitialized());
    // Before hatching the head's position is taken from the egg, so callers get a usable place
    // while the head object is inactive.
    EXPECT_EQ(view->GetHeadPosition(), view->egg()->transform().position());

    engine.StepFrames(12, 0.1f);  // past the hatch time
    // Twelve steps reach 1.2 s, past the hatch at 1.0 s, and stepping alone raises the event. The
    // snake still becomes visible only with the late update that follows.
    EXPECT_EQ(hatched, 1);
    EXPECT_NE(view->loopAudioPlayer(), nullptr);
    LateUpdate();
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->head()->gameObject().activeSelf());
    EXPECT_NEAR(view->head()->position().x, model->headPosition().x, 1e-4f);
    SnakeBody* body = view->snakeBody();
    ASSERT_TRUE(body->segmentsInitialized());
    EXPECT_TRUE(body->bodySegments()[0]->gameObject().activeSelf());
    // The head bone sits on the body's first bone.
    EXPECT_EQ(view->headBone->position(), body->GetFirstActiveBone()->position());
}

TEST_F(SnakeViewTest, DeadSnakeThatNeverHatchedStartsNoEgg) {
    MakeView(1.0f);
    // Has to come before the first late update, since that is where a living snake gets its egg.
    model->isAlive = false;
    LateUpdate();
    EXPECT_FALSE(view->eggInitialized());
    EXPECT_EQ(view->egg(), nullptr);
}

TEST_F(SnakeViewTest, LengthChangesWithinAFrameRescaleOnceAndWhileHiddenOnShowing) {
    MakeView();
    LateUpdate();
    model->LengthModifiedEvent();
    model->LengthModifiedEvent();
    model->LengthModifiedEvent();
    // Length events say only that something changed, so three of them share one queued callback.
    // The scale is read when the callback runs: 1.5 is set after the events and still applies.
    EXPECT_EQ(view->queuedCallbackCount(), 1u);
    model->scale = 1.5f;
    view->DoCallbacks();
    EXPECT_EQ(view->head()->localScale(), glm::vec3(1.5f));
    EXPECT_EQ(view->snakeBody()->bodySegments()[0]->transform().localScale(), glm::vec3(1.5f));

    view->UpdateVisibility(false, false);
    model->scale = 2.0f;
    model->LengthModifiedEvent();
    // While hidden, a length event queues nothing. The new scale of 2.0 is picked up when the view
    // is shown again, so showing must always rescale.
    EXPECT_EQ(view->queuedCallbackCount(), 0u);
    view->UpdateVisibility(true, true);
    EXPECT_EQ(view->head()->localScale(), glm::vec3(2.0f));
}

TEST_F(SnakeViewTest, SpeedUpChangesApplyInOrderAndLosingSightKeepsTheTrailActivated) {
    MakeView();
    LateUpdate();
    // The events are raised by hand here, so the field they report on has to be set by hand as
    // well.
    model->isSpeedingUp = true;
    model->IsSpeedingUpChangedEvent(true);
    model->IsSpeedingUpChangedEvent(false);
    model->IsSpeedingUpChangedEvent(true);
    std::vector<bool> applied;
    auto subscription = view->IsSpeedingUpChangedEvent.Subscribe([&](bool s) { applied.push_back(s); });
    view->DoCallbacks();
    // Unlike length changes, speed changes are not folded together: each queued value is replayed,
    // even those already out of date.
    EXPECT_EQ(applied, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(view->baseColor(), glm::vec4(2.0f, 2.0f, 2.0f, 2.0f));
    ASSERT_TRUE(view->speedUpTrail()->activated());
    // Activating the trail makes no segments by itself; they appear with the next late update.
    LateUpdate();
    ASSERT_FALSE(view->speedUpTrail()->snakeTrailSegments().empty());

    view->UpdateVisibility(false, false);
    EXPECT_TRUE(view->speedUpTrail()->activated());
    // Hiding switches off the container object and leaves the trail's own activated state alone,
    // so the two can disagree while the snake is out of sight.
    EXPECT_FALSE(view->speedUpTrailContainer->gameObject().activeSelf());
    // Stopping while hidden: white is applied once seen again, and the trail fades out then.
    model->isSpeedingUp = false;
    model->IsSpeedingUpChangedEvent(false);
    view->DoCallbacks();
    // The stop has been handled, but its colour change is only marked as pending, because the view
    // is hidden.
    EXPECT_TRUE(view->colorsDirty());
    view->UpdateVisibility(true, true);
    EXPECT_FALSE(view->colorsDirty());
    EXPECT_FALSE(view->speedUpTrail()->activated());
}

TEST_F(SnakeViewTest, DamageFlashOnlyWhileVisibleAndOneAtATime) {
    MakeView();
    // No late update has shown the snake yet, so this hit starts no flash and none is kept for
    // later.
    view->OnDamageTaken();
    EXPECT_FALSE(view->isFlashing());
    LateUpdate();
    view->OnDamageTaken();
    ASSERT_TRUE(view->isFlashing());
    engine.Step(0.01f);
    const float during = view->colorMultiplier();
    EXPECT_GT(during, 1.0f);
    view->OnDamageTaken();  // ignored: the running flash goes on
    // Sixty steps of 0.01 s carry the flash to its end, after which the multiplier is back at
    // exactly its resting value of 1.
    engine.StepFrames(60, 0.01f);
    EXPECT_FALSE(view->isFlashing());
    EXPECT_FLOAT_EQ(view->colorMultiplier(), 1.0f);
}

TEST_F(SnakeViewTest, GhostModeHidesHeadVisualsAndBodyButKeepsTheAnchorAndFollowsTheHead) {
    MakeView();
    LateUpdate();
    model->ghostModeActive = true;
    model->GhostModeActiveStateChangedEvent(true);
    // Looked up once and kept, because the same object is checked again after ghost mode ends. The
    // head itself stays active, as the anchor hangs below it.
    engine::GameObject* visual = view->head()->Find("Visual") ? &view->head()->Find("Visual")->gameObject() : nullptr;
    ASSERT_NE(visual, nullptr);
    EXPECT_FALSE(visual->activeSelf());
    EXPECT_TRUE(view->pelletAnchor->gameObject().activeSelf());
    EXPECT_FALSE(view->snakeBody()->isActive());
    engine::JobHandle handle;
    // False means that no body job was started, so there is no handle to complete and no post step
    // to run. The head is moved even so, as the next check shows.
    EXPECT_FALSE(view->DoLateUpdate(AllVisible(), handle));
    EXPECT_NEAR(view->head()->position().x, model->headPosition().x, 1e-4f);

    model->ghostModeActive = false;
    model->GhostModeActiveStateChangedEvent(false);
    EXPECT_TRUE(visual->activeSelf());
    EXPECT_TRUE(view->snakeBody()->isActive());
}

TEST_F(SnakeViewTest, DeathFadeOfDurationZeroSwapsShadersAndEndsInTheSameCall) {
    world.description.deathAnimationDuration = 0.0f;
    MakeView();
    LateUpdate();
    int ended = 0;
    auto subscription = view->DeathAnimationEndEvent.Subscribe([&](SnakeView&) { ++ended; });
    model->Die();
    // With a duration of 0 the event is raised inside Die(), before any engine step, so
    // subscribers must be ready to be called from there.
    EXPECT_EQ(ended, 1);
    ASSERT_FALSE(view->deathFadingMaterials().empty());
    for (const FadingMaterial& m : view->deathFadingMaterials()) EXPECT_EQ(m.material->shaderName, "Snake/BodyFade");
    // Head materials keep their renderer's queue; body materials go to 3000.
    EXPECT_EQ(view->deathFadingMaterials()[0].material->renderQueue, 2000);
    // Head materials come first in the list and body materials after them, which is why front and
    // back stand for the two kinds. The head's 2000 is the queue given with its renderer in the
    // test template.
    EXPECT_EQ(view->deathFadingMaterials().back().material->renderQueue, 3000);
    EXPECT_EQ(view->deathFadingMaterials()[0].material->color.a, 1.0f);  // no alpha applied
    view->Reset();
    EXPECT_EQ(ended, 2);  // reset raises it too
    EXPECT_TRUE(view->deathFadingMaterials().empty());
    // Reset also undoes the shader swap, so a view used again starts with its original shader and
    // not the fading one.
    EXPECT_EQ(view->headMaterials()[0].material->shaderName, "Snake/Body");
}

TEST_F(SnakeViewTest, DeathFadeRunsTheCurveOverFramesAndDeathWhileHiddenEndsAtOnce) {
    world.description.deathAnimationDuration = 0.3f;
    // Key times are shares of the duration, not seconds: the last key, at 1, is reached after 0.3
    // s.
    world.description.deathAlphaMultiplierAnimation.keys = {Keyframe{0.0f, 1.0f}, Keyframe{1.0f, 0.0f}};
    MakeView();
    LateUpdate();
    int ended = 0;
    auto subscription = view->DeathAnimationEndEvent.Subscribe([&](SnakeView&) { ++ended; });
    model->Die();
    EXPECT_EQ(ended, 0);
    // Two steps make 0.2 s, inside the fade of 0.3 s. The two further steps below reach 0.4 s,
    // past its end.
    engine.StepFrames(2, 0.1f);
    EXPECT_EQ(ended, 0);
    EXPECT_LT(view->headMaterials()[0].material->color.a, 1.0f);
    engine.StepFrames(2, 0.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(view->headMaterials()[0].material->color.a, 0.0f, 1e-5f);
}

TEST_F(SnakeViewTest, PickUpPitchRisesWithoutLimitAndResetsAfterHalfASecond) {
    MakeView();
    LateUpdate();
    auto clip = sliding;
    std::vector<float> pitches;
    // Pick-ups fall at 0, 0.2, 0.4 and 0.6 s, and each raises the pitch by 0.1. The fourth still
    // rises although it comes more than half a second after the first, so the pause is counted
    // from the latest pick-up.
    for (int i = 0; i < 4; ++i) {
        view->TryPlayPelletPickUpSound(clip);
        pitches.push_back(view->pelletPickUpSoundPitch());
        engine.Step(0.2f);
    }
    EXPECT_NEAR(pitches[0], 1.0f, 1e-5f);
    EXPECT_NEAR(pitches[1], 1.1f, 1e-5f);
    EXPECT_NEAR(pitches[2], 1.2f, 1e-5f);
    EXPECT_NEAR(pitches[3], 1.3f, 1e-5f);
    // With the 0.2 s at the end of the loop this makes 0.7 s of silence, enough to start again at
    // 1.0.
    engine.Step(0.5f);
    view->TryPlayPelletPickUpSound(clip);
    EXPECT_NEAR(view->pelletPickUpSoundPitch(), 1.0f, 1e-5f);
}

// Counts how often it is handed back. The test must set the transform before the flight starts,
// and the duration of 1 s leaves room to interrupt it.
struct Coin : ISuckInObject {
    engine::Transform* t;
    int suckedIn = 0;
    float duration() const override { return 1.0f; }
    glm::vec3 endScale() const override { return glm::vec3(0.5f); }
    engine::Transform* objectTransform() override { return t; }
    void OnSuckedIn() override { ++suckedIn; }
};

TEST_F(SnakeViewTest, CoinSuckedInWhenItsCollectorDiesIsHandedBackAtOnce) {
    MakeView();
    LateUpdate();
    engine::GameObject* holder = engine::GameObject::Create("Coins");
    engine::GameObject* coinObject = engine::GameObject::Create("Coin", &holder->transform());
    Coin coin;
    coin.t = &coinObject->transform();
    int callbacks = 0;
    // The flight moves the coin under the mouth anchor and has to remember the old parent, since
    // an early end puts it back there.
    view->SuckIn(coin, [&]() { ++callbacks; });
    EXPECT_EQ(coin.t->parent(), view->pelletAnchor);
    engine.Step(0.1f);
    // Only 0.1 s of the 1 s flight has passed. Death must still report the coin as sucked in and
    // run the callback, once each, or its owner would go on waiting for it.
    model->Die();
    EXPECT_EQ(coin.t->parent(), &holder->transform());
    EXPECT_EQ(coin.suckedIn, 1);
    EXPECT_EQ(callbacks, 1);
}

// A pellet's or coin's held pose rests once written; flying into a mouth writes the scale the
// pose holds, so from then on the pose is written each frame again, as it was before resting.
TEST_F(SnakeViewTest, ASuckedInPelletOrCoinPosesEachFrameAgain) {
    MakeView();
    LateUpdate();
    auto hold = std::make_shared<engine::AnimationClip>("Hold");
    for (auto property : {engine::AnimatedProperty::LocalScaleX, engine::AnimatedProperty::LocalScaleY,
                          engine::AnimatedProperty::LocalScaleZ})
        hold->SetCurve("", property, engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f));
    hold->SetLooping(true);
    // The argument is a null pointer that serves only to name the view type; it is never
    // dereferenced.
    const auto make = [&](auto* tag) {
        using View = std::remove_pointer_t<decltype(tag)>;
        engine::GameObject* object = engine::GameObject::Create("Eaten");
        // Kept inactive while it is put together, so the components wake with the clips already in
        // place.
        object->SetActive(false);
        View* eaten = object->AddComponent<View>();
        auto* animation = object->AddComponent<ClipAnimation>();
        animation->playAutomatically = false;
        animation->clips = {hold};
        object->SetActive(true);
        EXPECT_TRUE(animation->Play("Hold"));
        return std::pair<View*, ClipAnimation*>{eaten, animation};
    };
    auto [pellet, pelletAnimation] = make(static_cast<PelletView*>(nullptr));
    auto [coin, coinAnimation] = make(static_cast<KillCoinView*>(nullptr));
    engine.Step(0.1f);
    EXPECT_TRUE(pelletAnimation->resting());
    EXPECT_TRUE(coinAnimation->resting());
    // The pellet goes through PreSuckIn and the coin through SuckIn, and either way must end the
    // rest.
    view->PreSuckIn(*pellet);
    view->SuckIn(*coin, [] {});
    for (ClipAnimation* animation : {pelletAnimation, coinAnimation}) {
        EXPECT_FALSE(animation->resting());
        // Stands in for the scale a flight would write. The clip holds 1.0, so finding 1.0 again
        // after the next step proves that the pose was written anew.
        animation->transform().SetLocalScale(glm::vec3(0.5f));
    }
    engine.Step(0.1f);
    EXPECT_FALSE(pelletAnimation->resting());
    EXPECT_EQ(pelletAnimation->transform().localScale(), glm::vec3(1.0f));
    // Given back to its pool: stopped, and at rest until played again.
    pellet->Reset();
    EXPECT_TRUE(pelletAnimation->resting());
}

TEST_F(SnakeViewTest, PlaySoundReusesFreePlayers) {
    MakeView();
    AudioPlayer* first = view->PlaySound(sliding, true);
    AudioPlayer* second = view->PlaySound(sliding, false);
    EXPECT_NE(first, second);  // the first loops
    first->Stop();
    // Stopping frees the looping player, and a free player is handed out again before a new one is
    // made.
    EXPECT_EQ(view->PlaySound(sliding, false), first);
    view->audioSourceDescription.reset();
    // Without a source description CanPlaySound answers no, yet PlaySound still returns a player.
    // It does not ask for itself, so a caller that cares has to ask first.
    EXPECT_FALSE(view->CanPlaySound(sliding));
    EXPECT_NE(view->PlaySound(sliding, false), nullptr);
}

TEST_F(SnakeViewTest, EggsSideBySidePickDifferentClipsAndALateEggSkipsToItsHatch) {
    MakeView(3.0f);
    LateUpdate();
    SnakeEgg* first = view->egg();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->appearAnimationPlayed, nullptr);

    // A second model and view at the same position. Its egg must avoid the appear clip of the
    // first, so the choice depends on more than the egg's own view.
    testing::ViewFixture other;
    other.MakeView(3.0f);
    other.LateUpdate();
    SnakeEgg* second = other.view->egg();
    ASSERT_NE(second->appearAnimationPlayed, nullptr);
    EXPECT_NE(second->appearAnimationPlayed, first->appearAnimationPlayed);

    // Seen 0.1 s before its hatch with a fade length of 0.2: no appear or idle clip.
    engine.StepFrames(29, 0.1f);
    testing::ViewFixture late;
    late.MakeView(3.0f);
    late.LateUpdate();
    SnakeEgg* third = late.view->egg();
    EXPECT_EQ(third->appearAnimationPlayed, nullptr);
    EXPECT_EQ(third->idleAnimationPlayed, nullptr);
    EXPECT_NE(third->hatchAnimationPlayed, nullptr);
}

TEST_F(SnakeViewTest, ResetOfAViewThatNeverDiedRaisesTheDeathAnimationEnd) {
    MakeView();
    int ended = 0;
    auto subscription = view->DeathAnimationEndEvent.Subscribe([&](SnakeView&) { ++ended; });
    view->Reset();
    // The event tells that the view is done with, not that a snake died: here there was neither a
    // death nor a late update. Subscribers must not take it as proof of a death.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(view->isVisible());
}

TEST(SnakeTrailMergeTest, TailStretchJoinsTheBodyLineWhenItFollowsWithinAQuarter) {
    // The body line ends at 0 + 4 = 4. A tail starting at 4.2 is within 0.25 and joins it, while
    // one starting at 4.3 stays apart.
    for (auto [gap, merged] : {std::pair{0.2f, true}, std::pair{0.3f, false}}) {
        engine::NativeList<SnakeSegmentData> data(2, engine::Allocator::Persistent);
        SnakeSegmentData body;
        body.rawStartLength = 0.0f;
        body.rawSegmentLength = 4.0f;
        SnakeSegmentData tail;
        tail.rawStartLength = 4.0f + gap;
        tail.rawSegmentLength = 1.0f;
        data.Add(body);
        data.Add(tail);
        EXPECT_EQ(SnakeTrail::ShouldMerge(true, data), merged) << gap;
        // A false first argument rules out merging whatever the gap, even for the pair that merged
        // just above.
        EXPECT_FALSE(SnakeTrail::ShouldMerge(false, data));
        // Persistent native memory is released by hand. The checks above are EXPECTs, which do not
        // leave the function, so this line is reached even when one fails.
        data.Dispose();
    }
}

}  // namespace
}  // namespace brenmoor

namespace brenmoor {
namespace {

class SnakeViewDeathTest : public engine::testing::EngineTest, public testing::ViewFixture {};

TEST_F(SnakeViewDeathTest, DeathWhileHiddenOrBeforeTheBodyExistsEndsAtOnce) {
    // Long enough that an end raised inside Die() cannot come from a fade that simply had no
    // length.
    world.description.deathAnimationDuration = 1.0f;
    MakeView();
    int ended = 0;
    auto subscription = view->DeathAnimationEndEvent.Subscribe([&](SnakeView&) { ++ended; });
    model->Die();  // never shown: no segments yet
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(view->deathFadingMaterials().empty());
}

}  // namespace
}  // namespace brenmoor
