#include <gtest/gtest.h>

#include "data/items/ItemComponents.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "support/ItemTestDatabase.h"

namespace brenmoor {
namespace {

using namespace test;

class ItemIconTest : public ::testing::Test {
protected:
    ItemIconTest() : engine(Settings()) {
        // A template under the sprite's address too: a sprite icon must not make it.
        for (const char* address : {"Icons/Card", "Icons/Color", "Icons/Sprite"}) {
            engine::Templates::Get().Register(address, [address](engine::GameObject& root) {
                root.SetName(address);
                engine::GameObject::Create("Child", &root.transform());
            });
        }
        iconContainer = engine::GameObject::Create("IconContainer");
        spriteContainer = engine::GameObject::Create("SpriteContainer");
        iconContainer->SetLayer(5);
        spriteContainer->SetLayer(7);
        spriteContainer->SetActive(false);
    }
    static engine::EngineSettings Settings() {
        engine::EngineSettings s;
        s.createDataPath = false;
        return s;
    }

    engine::Engine engine;
    ItemTestDatabase db;
    engine::GameObject* iconContainer = nullptr;
    engine::GameObject* spriteContainer = nullptr;
};

TEST_F(ItemIconTest, ASpriteIconIsPreferredAndTheOtherContainerHidden) {
    EXPECT_TRUE(db.Item(kIconItem).CreateIcon(iconContainer->transform(), spriteContainer->transform()));
    EXPECT_TRUE(spriteContainer->activeSelf());  // activated for its icon
    EXPECT_FALSE(iconContainer->activeSelf());
    // The picture is loaded into the container's own image; no object is instantiated.
    EXPECT_NE(spriteContainer->GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(spriteContainer->transform().childCount(), 0u);
    EXPECT_EQ(iconContainer->transform().childCount(), 0u);
}

TEST_F(ItemIconTest, WithoutASpriteTheTemplateIconIsMade) {
    // Coins have no icon at all; the hat has none either: both report false.
    EXPECT_FALSE(db.Item(kCoins).CreateIcon(iconContainer->transform()));
    EXPECT_FALSE(db.Item(kCoins).CreateIcon(iconContainer->transform(), spriteContainer->transform()));
    EXPECT_FALSE(spriteContainer->activeSelf());

    const auto* colorIcon = db.Item(kIconItem).FindComponentDescription<SnakeColorIconComponentDescription>();
    ASSERT_NE(colorIcon, nullptr);
    engine::GameObject::Create("Old", &iconContainer->transform());
    colorIcon->CreateIcon(iconContainer->transform());
    engine.Step(1.0f / 30.0f);  // the old child goes at the end of the frame
    ASSERT_EQ(iconContainer->transform().childCount(), 1u);
    EXPECT_EQ(iconContainer->transform().GetChild(0)->gameObject().name(), "Icons/Color");
    EXPECT_EQ(iconContainer->transform().GetChild(0)->gameObject().layer(), 5);
}

}  // namespace
}  // namespace brenmoor
