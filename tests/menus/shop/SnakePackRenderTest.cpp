/*
 * Checks that the snake skin among a shop pack's rewards is found and passed to the preview panel
 * when the pack is set, and that this stops once the component passing it on is destroyed. The
 * descriptions are fixture members linked by raw pointers, so no database is needed.
 */
#include <gtest/gtest.h>

#include "data/items/CosmeticDescriptions.h"
#include "data/items/MetaDescriptions.h"
#include "engine/GameObject.h"
#include "menus/shop/ShopPack.h"
#include "menus/shop/SnakePackRender.h"
#include "meta/ShopPackDescription.h"
#include "presentation/preview/SnakeRender.h"
#include "support/EngineTestSupport.h"
#include "tests/presentation/ScriptedContentStore.h"

namespace brenmoor {
namespace {

class SnakePackRenderTest : public engine::testing::EngineTest {
protected:
    SnakePackRenderTest() {
        skin.id = 300;
        skin.prefabReference = "Skins/Pack";
        coins.id = 10031;
        // The skin comes second, behind a plain item, so a search that simply took the first
        // reward would fail.
        purchasable.rewards.resourceRewards = {{&coins, 500}, {&skin, 1}};
        pack.purchasable = &purchasable;
    }
    test::ScriptedContentStore store;
    SnakeSkinItemDescription skin;
    ItemDescription coins;
    PurchasableDescription purchasable;
    ShopPackDescription pack;
};

TEST_F(SnakePackRenderTest, TheEntrysSkinRewardGoesToItsPanel) {
    EXPECT_EQ(SnakePackRender::FindSnakeSkin(&pack), &skin);
    PurchasableDescription coinsOnly;
    coinsOnly.rewards.resourceRewards = {{&coins, 500}};
    ShopPackDescription other;
    other.purchasable = &coinsOnly;
    EXPECT_EQ(SnakePackRender::FindSnakeSkin(&other), nullptr);
    EXPECT_EQ(SnakePackRender::FindSnakeSkin(nullptr), nullptr);

    engine::GameObject* entry = engine::GameObject::Create("Entry");
    auto* shopPack = entry->AddComponent<ShopPack>();
    auto* render = engine::GameObject::Create("Panel", &entry->transform())->AddComponent<SnakeRender>();
    auto* packRender = entry->AddComponent<SnakePackRender>();
    packRender->container = render;
    packRender->shopPack = shopPack;
    engine.Step(0.016f);  // follows the entry from its start
    shopPack->Initialize(&pack);
    EXPECT_EQ(render->snakeSkin, &skin);
    EXPECT_TRUE(render->isLoading());
    store.CompleteAll();

    engine::Destroy(packRender);
    // Lets the destruction take effect before the next pack is set.
    engine.Step(0.016f);
    shopPack->Initialize(&other);  // no longer followed
    // The second pack has no skin, so the one still shown is left over from the first.
    EXPECT_EQ(render->snakeSkin, &skin);
}

}  // namespace
}  // namespace brenmoor
