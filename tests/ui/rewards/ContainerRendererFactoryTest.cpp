/*
 * Checks that a factory renders each item's model into a texture of its own, keeps that texture by
 * item id for later requests, and sets the models apart so that each camera sees just one. The
 * single test asks for one item twice, makes an icon for another, and then inspects the two
 * renderers the factory holds as children.
 */
#include <gtest/gtest.h>

#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemDescription.h"
#include "engine/GameObject.h"
#include "engine/physics/LayerNames.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineTestSupport.h"
#include "ui/rewards/ContainerRendererFactory.h"
#include "ui/rewards/RewardTemplates.h"

namespace brenmoor {
namespace container_renderer_factory_test {
namespace {

using Factory = ContainerRendererFactory;

TEST(ContainerRenderers, EachItemGetsOneTextureOfItsOwnSeenOnlyByItsCamera) {
    // There is no fixture here, so the test holds its own engine, created before any object and
    // destroyed after the last use.
    engine::Engine engine(engine::testing::QuietSettings());
    RewardTemplates::Register();
    ItemDescription hat;
    hat.id = 501;
    DeathPelletSkinDescription pellet;
    pellet.id = 502;
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    Factory* factory = Factory::Create(&screen->transform());
    ASSERT_NE(factory, nullptr);
    const int layer = engine::LayerNames::NameToLayer(Factory::REWARD_MODEL_LAYER_NAME);
    ASSERT_GE(layer, 0);

    const auto first = factory->FindOrCreate(hat);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 256);
    EXPECT_EQ(first->height(), 256);
    EXPECT_TRUE(first->hasDepth());
    EXPECT_EQ(factory->FindOrCreate(hat), first) << "made once per item";
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    factory->CreateIcon(pellet, icon->transform());
    // An icon request stores its texture under the item's id just as a direct request does; at
    // would throw if the entry were missing.
    const auto second = factory->renderers.at(502);
    EXPECT_NE(second, first);
    ASSERT_NE(icon->GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite->texture, second);

    // Three requests made two children, since the repeated one for the hat added none.
    ASSERT_EQ(factory->transform().childCount(), 2u);
    const auto* hatModel = factory->transform().GetChild(0)->gameObject().GetComponent<ContainerRenderer>();
    const auto* pelletModel = factory->transform().GetChild(1)->gameObject().GetComponent<ContainerRenderer>();
    // Neighbouring models stand exactly one spacing apart along x, in the order in which they were
    // requested.
    EXPECT_EQ(pelletModel->transform().position().x - hatModel->transform().position().x, Factory::SPACING);
    EXPECT_EQ(pelletModel->container->localScale(), glm::vec3(1.5f)) << "death pellets are shown larger";
    EXPECT_EQ(hatModel->container->localScale(), glm::vec3(1.0f));
    // The camera draws the reward layer and nothing else, so the rest of the scene stays out of
    // the texture.
    EXPECT_EQ(hatModel->modelCamera->cullingMask, engine::LayerBit(layer));
    engine.Step(1.0f / 30.0f);
    EXPECT_EQ(pelletModel->container->gameObject().layer(), layer) << "the models take the layer in the next frame";
}

}  // namespace
}  // namespace container_renderer_factory_test
}  // namespace brenmoor
