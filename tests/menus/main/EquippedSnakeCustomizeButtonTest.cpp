// The main menu's customise button follows the player's snake, and a profile whose skin id
// names no snake skin (a profile saved without one: 0, or a record of another kind) leaves
// the button without a skin rather than throwing out of the main menu.
#include <gtest/gtest.h>

#include <memory>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/PlayerItems.h"
#include "engine/GameObject.h"
#include "menus/customize/SnakeUnlockMenu.h"
#include "menus/main/MainMenu.h"
#include "menus/main/MainMenuServices.h"
#include "support/EngineTestSupport.h"

namespace brenmoor::test {
namespace equipped_snake_button_test {
namespace {

class EquippedSnakeCustomizeButtonTest : public engine::testing::EngineTest {
protected:
    EquippedSnakeCustomizeButtonTest() {
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(
            R"({"links": [{"id": 10006, "path": "Profile", "typeName": "PlayerProfileItemDescription"},
                          {"id": 10029, "path": "PaidGems", "typeName": "ItemDescription"}],
                "descriptions": {"Profile": {"id": 10006}, "PaidGems": {"id": 10029}}})"));
        user.AddItem(*DescriptionDatabase::instance().FindDescription<PlayerProfileItemDescription>(10006), 1);
        MainMenuServices::Get() = {};
        MainMenuServices::Get().localUser = [this] { return &user; };
    }
    ~EquippedSnakeCustomizeButtonTest() override {
        MainMenuServices::Get() = {};
        DescriptionDatabase::SetInstance(nullptr);
    }
    BrenmoorLocalUser user;
};

TEST_F(EquippedSnakeCustomizeButtonTest, AProfileWhoseSkinIdNamesNoSnakeSkinShowsNone) {
    engine::GameObject* object = engine::GameObject::Create("Customize");
    auto* opener = object->AddComponent<CreateSnakeCustomizeMenuButton>();
    auto* equipped = object->AddComponent<EquippedSnakeCustomizeButton>();
    equipped->button = opener;
    PlayerProfileItem* profile = user.playerProfileItem();
    ASSERT_NE(profile, nullptr);
    for (const int skinId : {10029, 0, 424242}) {  // another kind, nothing saved, unknown
        profile->skinId = skinId;
        EXPECT_NO_THROW(equipped->Refresh()) << skinId;
        EXPECT_EQ(opener->skin, nullptr) << skinId;
    }
    engine::DestroyImmediate(object);
}

}  // namespace
}  // namespace equipped_snake_button_test
}  // namespace brenmoor::test
