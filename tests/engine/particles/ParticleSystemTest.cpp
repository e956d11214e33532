/*
 * Checks emission, ageing, stopping and repeatability of ParticleSystem with time advanced by
 * hand. Make returns a stopped, empty system with plain settings; a test changes what it needs,
 * starts it with Play or adds particles with Emit, and moves time on with Tick, Simulate or whole
 * engine frames. Expected counts follow from rate, bursts and lifetime, so the step sizes matter
 * as much as the settings.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::engine {
namespace {

class ParticleSystemTest : public testing::EngineTest {
protected:
    // With no rate, no looping and a point shape, particles appear only when a test asks for them.
    // The fixed seed gives every system made here the same random sequence.
    ParticleSystem* Make(const char* name) {
        GameObject* object = GameObject::Create(name);
        auto* system = object->AddComponent<ParticleSystem>();
        system->Stop(false, ParticleStopBehavior::StopEmittingAndClear);  // played on awake with no settings yet
        system->loop = false;
        system->duration = 1.0f;
        system->rateOverTime = 0.0f;
        system->startLifetime = 0.5f;
        system->startSpeed = 2.0f;
        system->shape = ParticleShape::Point;
        system->randomSeed = 7;
        return system;
    }
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitExpectedCounts) {
    ParticleSystem* system = Make("rate");
    system->rateOverTime = 10.0f;
    system->startLifetime = 5.0f;
    // The second burst emits 3 particles at 0.5 s and again 0.2 s later. At 0.25 s the rate has
    // given 2.5, counted as 2, plus the first burst's 5. At 0.5 s it is 5 + 5 + 3, and at 1 s 5 +
    // 10 + 6 = 21. The lifetime of 5 s keeps any from dying meanwhile.
    system->bursts = {{0.0f, 5}, {0.5f, 3, 2, 0.2f}};
    system->Play();
    system->Tick(0.25f);
    EXPECT_EQ(system->particleCount(), 5 + 2);
    system->Tick(0.25f);
    EXPECT_EQ(system->particleCount(), 5 + 5 + 3);
    system->Tick(0.5f);
    EXPECT_EQ(system->particleCount(), 5 + 10 + 6);
    EXPECT_FALSE(system->isEmitting());  // not looping: one second of emission
    // The limit equals the current count, so there is no room for any of the 10.
    system->maxParticles = 21;
    system->Emit(10);
    EXPECT_EQ(system->particleCount(), 21);
}

TEST_F(ParticleSystemTest, ParticlesMoveAgeAndTintOverLife) {
    ParticleSystem* system = Make("motion");
    system->startColor = {1, 1, 1, 1};
    system->colorOverLifetimeEnabled = true;
    system->colorOverLifetime = Gradient::Between({1, 1, 1, 1}, {1, 0, 0, 0});
    system->sizeOverLifetimeEnabled = true;
    system->sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    system->gravityModifier = 0.0f;
    system->Emit(1);
    // Half of the 0.5 s lifetime, so colour and size stand at the middle of their curves.
    system->Tick(0.25f);
    ASSERT_EQ(system->particleCount(), 1);
    const Particle& p = system->particles().front();
    EXPECT_NEAR(p.position.y, 0.5f, 1e-5f);  // +Y at 2 units a second
    EXPECT_NEAR(p.remainingLifetime, 0.25f, 1e-6f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(p.size, 0.5f, 1e-5f);
    // The lifetime runs out exactly here and the particle is removed; p must not be used after
    // this.
    system->Tick(0.25f);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopCallsBackOnceWhenTheLastParticleDies) {
    ParticleSystem* system = Make("stopping");
    system->bursts = {{0.0f, 4}};
    system->stopAction = ParticleStopAction::Callback;
    int stopped = 0;
    Subscription sub = system->StoppedEvent.Subscribe([&](ParticleSystem&) { ++stopped; });
    system->Play();
    system->Tick(0.1f);
    system->Stop();
    EXPECT_FALSE(system->isEmitting());
    EXPECT_EQ(system->particleCount(), 4);
    EXPECT_EQ(stopped, 0);  // particles still alive
    // The particles are now 0.4 s old with a lifetime of 0.5 s; the next step takes them to 0.6 s.
    system->Tick(0.3f);
    EXPECT_EQ(stopped, 0);
    system->Tick(0.2f);
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(system->isStopped());
    system->Tick(1.0f);
    EXPECT_EQ(stopped, 1);

    // Playing through its duration ends the same way; clearing at stop calls back at once.
    system->Play();
    // At 0.2 s the particles would still be alive, so the second callback comes from the clearing
    // and not from their age.
    system->Simulate(0.2f, true, false);
    system->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(stopped, 2);
}

TEST_F(ParticleSystemTest, StopActionsDisableOrDestroyAndChildrenFollow) {
    ParticleSystem* parent = Make("parent");
    GameObject* childObject = GameObject::Create("child", &parent->transform());
    auto* child = childObject->AddComponent<ParticleSystem>();
    child->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    child->loop = false;
    child->duration = 0.2f;
    child->rateOverTime = 0.0f;
    child->startLifetime = 0.1f;
    child->bursts = {{0.0f, 1}};
    parent->stopAction = ParticleStopAction::Disable;
    parent->duration = 0.2f;
    parent->bursts = {{0.0f, 1}};
    child->stopAction = ParticleStopAction::Destroy;
    // The child is destroyed during the frames below, so its fate is checked through a weak
    // reference; child and childObject dangle afterwards.
    const WeakRef<GameObject> childRef(childObject);
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // One second in all, longer than the 0.2 s of emission plus 0.5 s of lifetime the parent needs
    // to finish.
    engine.StepFrames(20, 0.05f);
    EXPECT_FALSE(parent->gameObject().activeSelf());
    EXPECT_FALSE(IsAlive(childRef));
}

TEST_F(ParticleSystemTest, LoopingSystemKeepsEmittingAndIsDeterministic) {
    ParticleSystem* a = Make("a");
    ParticleSystem* b = Make("b");
    for (ParticleSystem* s : {a, b}) {
        s->loop = true;
        s->rateOverTime = 20.0f;
        s->shape = ParticleShape::Cone;
        // A speed range and a cone make each particle depend on random numbers, so equal positions
        // show that equal seeds give equal results.
        s->startSpeed = MinMaxFloat(1.0f, 3.0f);
        s->startLifetime = 5.0f;
        s->Simulate(3.0f);
    }
    EXPECT_TRUE(a->isEmitting());
    // 20 a second for 3 s, none older than the 5 s lifetime. Without looping, emission would end
    // after the 1 s duration. The tolerance allows for rounding when the steps are summed.
    EXPECT_NEAR(a->particleCount(), 60, 1);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    for (int i = 0; i < a->particleCount(); ++i) EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
}

}  // namespace
}  // namespace brenmoor::engine
