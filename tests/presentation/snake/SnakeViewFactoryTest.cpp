// The snake view factory: the view it clones from the skin is bound, hidden, and its head's
// parts wake when the snake is first shown (not while it is made, only to be put to sleep).

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/TemplateExtensions.h"
#include "presentation/snake/SnakeViewFactory.h"
#include "tests/presentation/snake/SnakeViewTestSupport.h"
#include "tests/support/EngineTestSupport.h"

namespace brenmoor {
namespace {

struct FactoryProbe : engine::Component {
    int awoken = 0, enabled = 0, disabled = 0;
    void Awake() override { ++awoken; }
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
};

// The fixture's loader, with the test snake as the skin template.
struct FactorySkinLoader : testing::FakeSkinLoader {
    ObjectTemplate view{"Test/Snake"};
    const ObjectTemplate* snakeSkin() const override { return &view; }
};

class SnakeViewFactoryTest : public engine::testing::EngineTest, public testing::ViewFixture {
protected:
    static constexpr const char* kProbe = "FactoryProbe";
    SnakeViewFactoryTest() {
        // A probe on the head of every test snake made while the test runs.
        engine::TemplateExtensions::Set("Test/Snake", kProbe, [](engine::GameObject& root) {
            root.GetComponent<SnakeView>()->headTransform->gameObject().AddComponent<FactoryProbe>();
        });
        engine::Templates::Get().Register("Test/NoView", [](engine::GameObject&) {});
        loader.prefabs = skin.loader.prefabs;
    }
    ~SnakeViewFactoryTest() override { engine::TemplateExtensions::Remove("Test/Snake", kProbe); }
    SnakeViewFactory Factory() {
        return SnakeViewFactory([this](SnakeModel&, IGameClient*, GamePreloader*) {
            return SnakeViewFactory::Resolved{&loader, Skin(), &client};
        });
    }
    FactorySkinLoader loader;
};

TEST_F(SnakeViewFactoryTest, MakesABoundHiddenViewWhoseHeadWakesWhenFirstShown) {
    model = world.MakeSnake(0.0f, 10.0f, &player);
    SnakeViewFactory factory = Factory();
    auto* made = dynamic_cast<SnakeView*>(factory.CreateView(*model, nullptr, nullptr, nullptr, nullptr, nullptr));
    ASSERT_NE(made, nullptr);
    view = made;
    EXPECT_EQ(view->model(), model.get());
    EXPECT_TRUE(view->enabled());
    EXPECT_FALSE(view->head()->gameObject().activeSelf());
    auto* probe = view->head()->gameObject().GetComponent<FactoryProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->awoken + probe->enabled + probe->disabled, 0);

    LateUpdate();
    EXPECT_TRUE(view->head()->gameObject().activeSelf());
    EXPECT_EQ(probe->awoken, 1);
    EXPECT_EQ(probe->enabled, 1);
    EXPECT_EQ(probe->disabled, 0);
    ASSERT_FALSE(view->pelletAudioPlayers.empty());
    EXPECT_NE(view->pelletAudioPlayers[0]->audioSource(), nullptr);
    EXPECT_TRUE(view->pelletAudioPlayers[0]->isActiveAndEnabled());

    // A skin template without a view gives none and leaves nothing behind.
    loader.view = ObjectTemplate("Test/NoView");
    EXPECT_EQ(factory.CreateView(*model, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
    engine.StepFrames(1, 0.1f);
    EXPECT_EQ(engine::FindObjectsOfType<SnakeView>(true).size(), 1u);
}

}  // namespace
}  // namespace brenmoor
