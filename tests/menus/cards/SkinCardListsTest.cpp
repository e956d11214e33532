// Which eggs and snakes the choosers list beyond the visible cards, through the parts of a skin
// the player collected, and where a snake with a new part goes among the unlocked ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemComponents.h"
#include "engine/GameObject.h"
#include "menus/cards/CardSelectionEntry.h"
#include "menus/cards/CardSelectionMenus.h"
#include "menus/cards/ViewedItems.h"
#include "support/EngineTestSupport.h"

namespace brenmoor {
namespace skin_card_lists_test {
namespace {

// Skins 100 and 101 (hidden) and 102, 103 (free), each with a colour, a segment and an egg;
// egg 204 belongs to no skin. Every egg is hidden.
std::string SkinDatabase() {
    std::string links, records, snakes;
    auto add = [&](int id, const char* type, bool hidden, bool free) {
        const std::string n = std::to_string(id);
        links += "{\"id\": " + n + ", \"path\": \"P/" + n + "\", \"typeName\": \"" + type +
                 "\", \"hidden\": " + (hidden ? "true" : "false") + ", \"isFree\": " + (free ? "true" : "false") + "},";
        records += "\"P/" + n + "\": {\"id\": " + n +
                   ", \"componentDescriptions\": [{\"_t\": \"ItemViewedComponentDescription\", \"id\": 1},"
                   " {\"_t\": \"CardComponentDescription\", \"id\": 2, \"isFree\": " +
                   (free ? "true" : "false") + "}]},";
    };
    for (int skin = 100; skin <= 103; ++skin) {
        const bool hidden = skin < 102;
        add(skin, "SnakeSkinItemDescription", hidden, !hidden);
        add(skin + 10, "SnakeSkinColorDescription", true, false);
        add(skin + 20, "SnakeSegmentDescription", true, false);
        add(skin + 100, "SnakeEggSkinDescription", true, false);
        snakes += "{\"id\": " + std::to_string(skin) + ", \"colorIds\": [" + std::to_string(skin + 10) +
                  "], \"segmentIds\": [" + std::to_string(skin + 20) + "], \"eggId\": " + std::to_string(skin + 100) +
                  "},";
    }
    add(204, "SnakeEggSkinDescription", true, false);
    links.pop_back();
    records.pop_back();
    snakes.pop_back();
    return "{\"version\": 1, \"links\": [" + links + "], \"snakeLinks\": [" + snakes + "], \"descriptions\": {" +
           records + "}}";
}

class SkinCardLists : public engine::testing::EngineTest {
protected:
    SkinCardLists() {
        RegisterCardSelectionTemplates();
        CardSelectionServices& services = CardSelectionServices::Get();
        services = {};
        services.localUser = [this] { return &user; };
        DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(SkinDatabase()));
    }
    ~SkinCardLists() override {
        CardSelectionServices::Get() = {};
        DescriptionDatabase::SetInstance(nullptr);
    }
    void Own(int id, bool seen = true) {
        const auto* description = DescriptionDatabase::instance().FindDescription<ItemDescription>(id);
        ASSERT_NE(description, nullptr) << id;
        for (BaseItem* item : user.AddItem(*description, 1))
            if (auto* viewed = item->FindComponent<ItemViewedComponent>()) viewed->viewed = seen;
    }
    template <class Menu>
    std::vector<int> Listed() {
        engine::GameObject* root = engine::GameObject::Create("Chooser");
        auto* menu = root->AddComponent<Menu>();
        BuildCardSelectionLayout(*root, *menu, 1);
        engine.Step(0.02f);
        std::vector<int> ids;
        for (CardSelectionEntry* entry : menu->entries()) ids.push_back(entry->descriptionLink()->id);
        engine::DestroyImmediate(root);
        return ids;
    }

    BrenmoorLocalUser user;
};

TEST_F(SkinCardLists, AHiddenEggIsListedForItsOwnerOrTheOwnerOfItsSkinOrAnyPartOfIt) {
    EXPECT_EQ(Listed<EggSkinSelectionMenu>(), std::vector<int>{});
    Own(200);  // the egg itself
    Own(111);  // a colour of skin 101
    Own(122);  // a segment of skin 102
    Own(103);  // skin 103
    EXPECT_EQ(Listed<EggSkinSelectionMenu>(), (std::vector<int>{200, 201, 202, 203}));
}

TEST_F(SkinCardLists, AHiddenSnakeStaysForACollectedPartAndANewPartListsASnakeEarlier) {
    EXPECT_EQ(Listed<CharacterMenu>(), (std::vector<int>{102, 103}));
    Own(110);  // a colour of hidden skin 100
    EXPECT_EQ(Listed<CharacterMenu>(), (std::vector<int>{102, 103, 100}));
    // Among the unlocked and seen snakes, one with a new colour comes first.
    Own(113, false);
    EXPECT_EQ(Listed<CharacterMenu>(), (std::vector<int>{103, 102, 100}));
}

}  // namespace
}  // namespace skin_card_lists_test
}  // namespace brenmoor
