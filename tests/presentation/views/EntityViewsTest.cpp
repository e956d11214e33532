/*
 * Checks how pooled and model-driven views come to life, follow their model and go away again.
 * Pellets and particle effects are borrowed from pools and must return to them parked or inactive.
 * Critter and power-up views are given a model first, then driven by direct calls or by engine
 * steps, and their objects are watched through weak references to see when they disappear. Time is
 * advanced by hand in short steps, so each wait can be compared with the durations set in the
 * descriptions.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/PowerUpDescriptions.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "presentation/assets/AssetTypes.h"
#include "presentation/preload/PowerUpPreloaders.h"
#include "presentation/views/EntityPools.h"
#include "presentation/views/ParticleSystemPool.h"
#include "presentation/views/PelletView.h"
#include "presentation/views/PowerUpCritterView.h"
#include "presentation/views/PowerUpViews.h"
#include "simulation/critters/PowerUpCritterModel.h"
#include "simulation/models/PelletModel.h"
#include "simulation/powerups/PowerUpModel.h"
#include "simulation/time/INetworkTime.h"
#include "support/EngineTestSupport.h"
#include "tests/presentation/ScriptedContentStore.h"
#include "tests/presentation/snake/SnakeModelTestSupport.h"

namespace brenmoor {
namespace {

// Counts OnEnable calls, so a test can tell a plain first wake from an object that was switched
// off and on again.
class Activations : public engine::Component {
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

class EntityViewsTest : public engine::testing::EngineTest {
protected:
    EntityViewsTest() {
        engine::Templates::Get().Register("Test/Pellet", [](engine::GameObject& root) {
            root.AddComponent<PelletView>();
            root.AddComponent<Activations>();
        });
        engine::Templates::Get().Register("Test/Effect", [](engine::GameObject& root) {
            auto* system = root.AddComponent<engine::ParticleSystem>();
            // The effect is finite: it emits for 0.2 seconds and a particle lives 0.2 seconds, so
            // nothing is left after about 0.4 seconds.
            system->loop = false;
            system->duration = 0.2f;
            system->rateOverTime = 20.0f;
            system->startLifetime = 0.2f;
        });
        pellet.id = 0;
        pellet.suckedInTime = 0.4f;
        pellet.suckedInEndScaleMultiplier = 0.25f;
    }
    PelletDescription pellet;
    ObjectTemplate pelletTemplate{"Test/Pellet"};
};

TEST_F(EntityViewsTest, ABorrowFromAnEmptyPoolIsNewAndActiveWithoutAnActivationAndAReturnParksIt) {
    PelletPool pool(pellet, &pelletTemplate, nullptr, true);
    PelletView* view = pool.BorrowObject();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(view->gameObject().GetComponent<Activations>()->enables, 1);  // its own wake only
    ASSERT_NE(view->model(), nullptr);
    EXPECT_EQ(view->model()->templateName(), "Pellet");
    // Only the model is initialized here; the view's position in the next check shows that it
    // follows its model.
    view->model()->Initialize(7, glm::vec3(3.0f, 0.5f, 4.0f));
    EXPECT_EQ(view->transform().position(), glm::vec3(3.0f, 0.5f, 4.0f));
    // Both values come from the description: 0.4 is suckedInTime, and 0.25 is the end multiplier
    // applied to a scale of one.
    EXPECT_FLOAT_EQ(view->duration(), 0.4f);
    EXPECT_EQ(view->endScale(), glm::vec3(0.25f));
    engine::GameObject* parent = engine::GameObject::Create("Anchor");
    // The view is hung under another object so that the return has a parent to undo. A parked view
    // left there would go down with that parent when it is destroyed.
    view->transform().SetParent(&parent->transform(), true);
    pool.ReturnObject(view);
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_EQ(view->transform().parent(), nullptr);
    // Returned views are moved to 1000 on each axis as well as being deactivated.
    EXPECT_EQ(view->transform().position(), glm::vec3(1000.0f));
    // The pool hands the same instance out again instead of building a second one.
    EXPECT_EQ(pool.BorrowObject(), view);
}

// No pool or model ever touches this view, so its teardown has to cope with having no model.
TEST_F(EntityViewsTest, APelletViewNeverBoundIsDestroyedWithoutError) {
    engine::GameObject* object = engine::Templates::Get().Instantiate("Test/Pellet");
    engine::DestroyImmediate(object);
    SUCCEED();
}

TEST_F(EntityViewsTest, ABorrowedEffectReturnsItselfWhenItStopsAndOnlyOnce) {
    ObjectTemplate effect{"Test/Effect"};
    ParticleSystemPool pool(&effect, nullptr);
    pool.Prefill(1);
    ASSERT_EQ(pool.IdleCount(), 1u);
    engine::ParticleSystem* system = pool.BorrowObject();
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(pool.IdleCount(), 0u);
    // 20 steps of 0.05 make one second, well past the roughly 0.4 seconds the effect needs, so a
    // second return would have had time to show as an idle count above 1.
    for (int i = 0; i < 20; ++i) engine.Step(0.05f);
    EXPECT_EQ(pool.IdleCount(), 1u);
    EXPECT_FALSE(system->gameObject().activeSelf());
}

TEST_F(EntityViewsTest, ACritterWithAngleNinetyFacesYawMinusNinety) {
    engine::Templates::Get().Register("Test/Critter", [](engine::GameObject&) {});
    PowerUpCritterDescription critter;
    FixedNetworkTime clock(false);
    PowerUpCritterPreloader* noLoader = nullptr;
    PowerUpCritterPool pool(critter, nullptr, nullptr, nullptr, clock, noLoader);
    EXPECT_EQ(pool.BorrowObject(), nullptr);  // no template loaded: nothing to show

    engine::GameObject* object = engine::Templates::Get().Instantiate("Test/Critter");
    auto* view = object->AddComponent<PowerUpCritterView>();
    // The view takes ownership of this model through the unique_ptr, so the test keeps no pointer
    // to it and reaches it through view->model().
    view->SetOwnedModel(std::make_unique<PowerUpCritterModel>(critter, nullptr, nullptr, clock), "Critter");
    view->Initialize(3, 0.0f, glm::vec3(1.0f, 0.0f, 2.0f));
    // The angle and its target are set alike, so no turn is left to blend into the result.
    view->model()->angle = 90.0f;
    view->model()->targetAngle = 90.0f;
    view->DoUpdate();
    const glm::quat expected = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // A quaternion and its negation describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(view->transform().rotation(), expected)), 1.0f, 1e-5f);
}

TEST(GhostPowerUpViewTest, BodyEffectsFallEveryLOfBodyLengthFromTheFirstPosition) {
    // With pieces of 0.5 and a spacing of 1, two pieces make one interval, so every second index
    // is picked.
    EXPECT_EQ(GhostPowerUpView::BodyEffectIndices({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 1.0f),
              (std::vector<int>{0, 2, 4, 6}));
    // The 2.5 piece spans more than two intervals, yet no index is listed twice; the short pieces
    // after it take an effect each.
    EXPECT_EQ(GhostPowerUpView::BodyEffectIndices({2.5f, 0.2f, 0.2f}, 1.0f), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(GhostPowerUpView::BodyEffectIndices({}, 1.0f).empty());
}

// Adds nothing to the base fixture; it groups the power-up view tests under a name of their own
// while keeping the registered templates.
class MagnetViewTest : public EntityViewsTest {};

TEST_F(MagnetViewTest, AnEndedMagnetKeepsItsFieldForTheEndDurationThenLetsItsParticlesDie) {
    engine::Templates::Get().Register("Test/MagnetView",
                                      [](engine::GameObject& root) { root.AddComponent<MagnetPowerUpView>(); });
    MagnetPowerUpDescription magnet;
    magnet.id = 9;
    magnet.duration = 1.0f;
    magnet.endEffectDuration = 0.5f;
    magnet.prefabReference = "Test/MagnetView";
    magnet.effectPrefabReference = "Test/Effect";
    FixedNetworkTime clock(false);
    MagnetPowerUpModel model(magnet, clock);
    test::ScriptedContentStore store;
    MagnetPowerUpPreloader loader(magnet);
    // The scripted loads are completed and one frame is stepped before the preloader's effect is
    // expected to be there.
    store.CompleteAll();
    engine.Step(0.01f);
    ASSERT_NE(loader.effect(), nullptr);
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    engine::GameObject* object = engine::Templates::Get().Instantiate("Test/MagnetView", &holder->transform());
    auto* view = object->GetComponent<MagnetPowerUpView>();
    view->SetModel(model, nullptr, &loader);
    testing::SnakeModelWorld world;
    std::unique_ptr<SnakeModel> snake = world.MakeSnake();
    model.Use(*snake, 0.0f);
    ASSERT_NE(view->effect(), nullptr);
    // A weak reference sees the object's destruction without keeping it alive, so it can be tested
    // after the object is gone.
    engine::WeakRef<engine::GameObject> alive(object);
    // The event is raised by hand, so the model's own one-second duration plays no part. The view
    // counts as destroyed at once, while its object lives on for the end effect.
    model.DestroyedEvent(model);
    EXPECT_TRUE(view->isDestroyed());
    // 8 steps reach 0.4 seconds, short of the end duration of 0.5.
    for (int i = 0; i < 8; ++i) engine.Step(0.05f);
    EXPECT_TRUE(alive);  // still within the end duration
    // The total is now 0.8 seconds, beyond the 0.5 end duration plus the 0.2 seconds the last
    // particles may live.
    for (int i = 0; i < 8; ++i) engine.Step(0.05f);
    EXPECT_FALSE(alive);
}

// A timed view ends its own kind of power-up when its time is up, and leaves a model of
// another kind to whoever drives it.
TEST_F(MagnetViewTest, ATimedViewEndsOnlyAPowerUpOfItsOwnKindWhenItsTimeIsUp) {
    MagnetPowerUpDescription magnetDescription;
    magnetDescription.duration = 0.2f;
    MagnetBombPowerUpDescription bombDescription;
    bombDescription.duration = 0.2f;
    GhostPowerUpDescription ghostDescription;
    ghostDescription.duration = 0.2f;
    FixedNetworkTime clock(false);
    testing::SnakeModelWorld world;
    std::unique_ptr<SnakeModel> snake = world.MakeSnake();
    // magnetView picks the view to build, make builds the model, and ended says whether that view
    // should end it. The magnet bomb counts as the magnet view's own kind.
    struct Case {
        const char* name;
        bool magnetView;
        std::function<std::unique_ptr<TimedPowerUpModel>()> make;
        bool ended;
    };
    const std::vector<Case> cases = {
        {"magnet in a magnet view", true, [&] { return std::make_unique<MagnetPowerUpModel>(magnetDescription, clock); },
         true},
        {"magnet bomb in a magnet view", true,
         [&] { return std::make_unique<MagnetBombPowerUpModel>(bombDescription, clock); }, true},
        {"ghost in a magnet view", true, [&] { return std::make_unique<GhostPowerUpModel>(ghostDescription, clock); },
         false},
        {"ghost in a ghost view", false, [&] { return std::make_unique<GhostPowerUpModel>(ghostDescription, clock); },
         true},
        {"magnet in a ghost view", false,
         [&] { return std::make_unique<MagnetPowerUpModel>(magnetDescription, clock); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TimedPowerUpModel> model = c.make();
        int ended = 0;
        // Counting the events, rather than setting a flag, also catches a power-up that ends
        // twice.
        engine::Subscription counted = model->DestroyedEvent.Subscribe([&](PowerUpModel&) { ++ended; });
        engine::GameObject* root = engine::GameObject::Create("TimedView");
        // The two branches give unrelated pointer types, so one is cast to the base class to give
        // the conditional expression a common type.
        PowerUpView* view = c.magnetView ? static_cast<PowerUpView*>(root->AddComponent<MagnetPowerUpView>())
                                         : root->AddComponent<GhostPowerUpView>();
        engine::WeakRef<engine::GameObject> alive(root);
        view->SetModel(*model, nullptr, nullptr);
        // The model is attached before use, and the use starts at the engine's current time. Later
        // cases begin with the clock already advanced, so a start of 0 would make them look
        // expired.
        model->Use(*snake, engine::Time::time());
        // 3 steps make 0.15 seconds, still inside the 0.2 duration. The 4 steps that follow bring
        // it to 0.35, when a matching view must have ended its model once and any other must have
        // left it alone.
        for (int i = 0; i < 3; ++i) engine.Step(0.05f);
        EXPECT_EQ(ended, 0);
        for (int i = 0; i < 4; ++i) engine.Step(0.05f);
        EXPECT_EQ(ended, c.ended ? 1 : 0);
        // The count is already checked, so the counter is detached before any leftover view is
        // torn down.
        counted.Unsubscribe();
        // An ended power-up takes its view with it.
        if (engine::GameObject* left = alive.Get()) engine::DestroyImmediate(left);
    }
}

}  // namespace
}  // namespace brenmoor
