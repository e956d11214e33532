// Shop packs in the started game on the device's backend: a pack section lists the packs of
// its type valid now (up to its limit), a snake card leaves the list once bought while a
// resource card stays marked, a pack the player owns opens as bought; the main menu's snake
// pack button opens the pack menu, whose card sells the snake, and hides once it is bought.
// The pack menu is compared with a stored picture (tests/integration/reference/snake_pack_menu.png).
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "data/items/CosmeticDescriptions.h"
#include "core/collections/IdPool.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/reflection/EnumInfo.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "menus/shop/PurchasableShopEntry.h"
#include "menus/shop/ShopConfirmMenus.h"
#include "menus/shop/ShopPack.h"
#include "menus/shop/SnakePackMenu.h"
#include "meta/PurchaseManager.h"
#include "meta/ShopPackDescription.h"
#include "offline/backend/OfflineUserService.h"
#include "presentation/obstacles/MaterialProperties.h"
#include "engine/render/Material.h"
#include "presentation/preview/SnakeRender.h"
#include "presentation/preview/SnakeRenderColorSelectionButton.h"
#include "support/StoredPicture.h"
#include "ui/widgets/CostFields.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace shop_packs_offline_test {

// Ids used by both tests. 10031 is what the three products below are priced in and what GiveCoins
// hands out. 20950 is added by the constructor's own records, while 10031 and 10400 are not, so
// the rest of the database has to hold them.
constexpr int kCoins = 10031;
constexpr int kClassicSkin = 10400;
constexpr int kViperSkin = 20950;

// A locked Viper skin sold in a snake pack, five resource packs of 40 gems, and a deal pack of
// the Classic skin the player starts with.
struct ShopPacksOffline : Startup {
    ShopPacksOffline() {
        BackendStandIn::Set(nullptr);
        // Each entry pairs an id and path with a body stored under the same path in `records`, so
        // a change to either has to be made in both strings.
        std::string links =
            R"({"id": 20950, "path": "Cosmetics/Skins/TestViper", "typeName": "SnakeSkinItemDescription"},
               {"id": 20951, "path": "Shop/TestViperProduct", "typeName": "ShopProductDescription"},
               {"id": 20952, "path": "Shop/TestGemsProduct", "typeName": "ShopProductDescription"},
               {"id": 20953, "path": "Shop/TestClassicProduct", "typeName": "ShopProductDescription"},
               {"id": 20954, "path": "Items/TestShopTransactions", "typeName": "ShopProductTransactionItemDescription"},
               {"id": 20960, "path": "Packs/TestViper", "typeName": "ShopPackDescription"},
               {"id": 20961, "path": "Packs/TestClassic", "typeName": "ShopPackDescription"})";
        // A pack points to a product, and the product's reward names what is sold: pack 20960
        // leads to product 20951, which gives skin 20950 for 100 coins. The pack types 0, 1 and 2
        // are the ones the first test looks up as Snake, Deal and Resource.
        std::string records =
            R"("Cosmetics/Skins/TestViper": {"id": 20950, "prefabReference": "Prefabs/Skins/Classic",
                 "segmentDescriptions": [10420], "genericSegmentDescription": 10420, "tailSegmentDescription": 10420,
                 "colors": [10410, 10412],
                 "componentDescriptions": [{"_t": "CardComponentDescription", "id": 1, "isFree": false, "order": 5}]},
               "Shop/TestViperProduct": {"id": 20951,
                 "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 100}], "cashCosts": []},
                 "rewards": {"resourceRewards": [{"resourceItemDescription": 20950, "count": 1}]}},
               "Shop/TestGemsProduct": {"id": 20952,
                 "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 50}], "cashCosts": []},
                 "rewards": {"resourceRewards": [{"resourceItemDescription": 10029, "count": 40}]}},
               "Shop/TestClassicProduct": {"id": 20953,
                 "costs": {"resourceCosts": [{"resourceItemDescription": 10031, "count": 10}], "cashCosts": []},
                 "rewards": {"resourceRewards": [{"resourceItemDescription": 10400, "count": 1}]}},
               "Items/TestShopTransactions": {"id": 20954},
               "Packs/TestViper": {"id": 20960, "type": 0, "purchasable": 20951},
               "Packs/TestClassic": {"id": 20961, "type": 1, "purchasable": 20953})";
        // Adds packs 20970 to 20974, all selling product 20952 (40 of item 10029 for 50 coins).
        // Both strings already hold entries, hence the leading commas.
        for (int i = 0; i < 5; ++i) {
            const std::string id = std::to_string(20970 + i);
            links += R"(, {"id": )" + id + R"(, "path": "Packs/TestGems)" + id + R"(", "typeName": "ShopPackDescription"})";
            records += R"(, "Packs/TestGems)" + id + R"(": {"id": )" + id + R"(, "type": 2, "purchasable": 20952})";
        }
        // The test's own packs in place of the shipped ones.
        InstallDatabaseWithout({"ShopPackDescription"}, links, records);
    }
    // Runs before the members are destroyed, so the subscription ends while the display still
    // exists. The first test opens no display and leaves `ui` as it was constructed.
    ~ShopPacksOffline() override { ui.Unsubscribe(); }

    void OpenDisplay() {
        ASSERT_TRUE(OpenScreen(display, ui));
    }
    // Coins on the device and in the backend's record alike.
    static void GiveCoins(int count) {
        // Needs a launched game with its user ready, as nothing here is checked for null. The id
        // pool is made afresh from the same number on each call; each test calls this once.
        MainController* mc = MainController::instance;
        const auto& coins = *DescriptionDatabase::instance().FindDescription<ItemDescription>(kCoins);
        mc->localUser->AddItem(coins, count);
        IdPoolInt32 uids(900000);
        LocalUserNodeExtensions::AddItem(*mc->offlineUserService->localUserNode(), coins, uids, count);
    }
    // Asks the running game's user, not the backend's record. The id must be in the installed
    // database, because the description found is dereferenced unchecked.
    static bool Owns(int id) {
        return MainController::instance->localUser->HasItem(
            *DescriptionDatabase::instance().FindDescription<ItemDescription>(id));
    }
    // A section of the type in the top menu, laid out as a column.
    static ShopPackContainer* Section(ShopPackType type, int limit) {
        engine::GameObject* object = engine::GameObject::Create("Section");
        // Kept inactive until type, template and limit are set, so that the section first becomes
        // active with its final values. Callers read the cards straight after this returns,
        // without running a frame.
        object->SetActive(false);
        object->transform().SetParent(&MenuBase::topMenu()->gameObject().transform());
        object->AddComponent<engine::VerticalLayoutGroup>();
        auto* section = object->AddComponent<ShopPackContainer>();
        section->type = type;
        section->uiSource = TransactionUISource::Shop;
        section->packTemplate = ShopPack::PREFAB;
        section->limit = limit;
        object->SetActive(true);
        return section;
    }
    // Looks at direct children only and keeps their order, which the first test compares with the
    // expected pack ids. Children without a ShopPack are passed over.
    static std::vector<ShopPack*> Cards(ShopPackContainer& section) {
        std::vector<ShopPack*> cards;
        for (size_t i = 0; i < section.transform().childCount(); ++i)
            if (auto* card = section.transform().GetChild(i)->gameObject().GetComponent<ShopPack>()) cards.push_back(card);
        return cards;
    }
    // Presses the card's buy button and confirms the price.
    void Buy(ShopPack& card) {
        // The confirm menu is looked up right after the press, with no frame between. This returns
        // once the price is confirmed, not once the purchase is through, so callers wait with
        // RunUntil. A failed assertion leaves only this function, which is why they wrap the call
        // in ASSERT_NO_FATAL_FAILURE.
        card.buyButton->Press();
        MenuBase* open = MenuBase::FindOpen(BuyShopProductConfirmMenu::PREFAB);
        ASSERT_NE(open, nullptr);
        open->gameObject().GetComponent<BuyShopProductConfirmMenu>()->OnConfirmClick();
    }

    // Declared before `ui`, so it is destroyed after it.
    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
};

TEST_F(ShopPacksOffline, SectionsListTheirPacksAndCardsEndTheirPurchaseByType) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    // Enough for both purchases of this test: 50 for the gems and 100 for the Viper skin.
    GiveCoins(1000);
    struct Case {
        ShopPackType type;
        int limit;
        std::vector<int> packs;
    };
    // A limit of -1 lists all five resource packs and 2 lists the first two. A limit of 0 does not
    // mean an empty list: the one snake pack still shows. No pack has the Chest type, so that
    // section is empty.
    const std::vector<Case> cases = {
        {ShopPackType::Resource, -1, {20970, 20971, 20972, 20973, 20974}},
        {ShopPackType::Resource, 2, {20970, 20971}},
        {ShopPackType::Snake, 0, {20960}},
        {ShopPackType::Deal, -1, {20961}},
        {ShopPackType::Chest, -1, {}},
    };
    for (const Case& c : cases) {
        ShopPackContainer* section = Section(c.type, c.limit);
        // Holds for the Resource, Deal and Chest cases with -1. The template's name is the prefix
        // followed by the enum value's name, and only the number of cards is compared.
        if (c.limit < 0) {
            // The root's section of the type lists the same.
            engine::GameObject* made = engine::Templates::Get().Instantiate(
                std::string(SHOP_PACK_SECTION_PREFAB) + std::string(engine::EnumName(c.type)),
                &MenuBase::topMenu()->gameObject().transform());
            EXPECT_EQ(Cards(*made->GetComponent<ShopPackContainer>()).size(), c.packs.size());
            engine::DestroyImmediate(made);
        }
        std::vector<int> shown;
        for (ShopPack* card : Cards(*section)) shown.push_back(card->shopPackDescription()->id);
        EXPECT_EQ(shown, c.packs) << static_cast<int>(c.type) << " limit " << c.limit;
        // Removed at once, so the next case does not start with this section still in the menu.
        engine::DestroyImmediate(&section->gameObject());
    }

    // The Classic skin is the player's already: its deal opens bought, labelled by its kind.
    ShopPackContainer* deals = Section(ShopPackType::Deal, -1);
    ShopPack* classic = Cards(*deals).at(0);
    EXPECT_TRUE(Owns(kClassicSkin));
    EXPECT_TRUE(classic->owned->activeSelf());
    EXPECT_TRUE(classic->purchased->activeSelf());
    EXPECT_FALSE(classic->buyButton->interactable);
    EXPECT_TRUE(classic->label->activeSelf());
    EXPECT_EQ(classic->labelField->text, "SnakeSkin");
    // The name comes from the skin that is sold: the pack's path ends in TestClassic and the
    // product's in TestClassicProduct.
    EXPECT_EQ(classic->nameField->text, "Classic");

    // A resource card stays, marked bought, its button no longer reacting.
    ShopPackContainer* resources = Section(ShopPackType::Resource, 2);
    ShopPack* gems = Cards(*resources).at(0);
    EXPECT_FALSE(gems->purchased->activeSelf());
    EXPECT_FALSE(gems->label->activeSelf());
    ASSERT_NO_FATAL_FAILURE(Buy(*gems));
    // The purchase ends some frames after the confirmation. `gems` can still be used afterwards
    // because a resource card is kept in the section.
    ASSERT_TRUE(RunUntil([&] { return gems->isPurchased(); }, 60));
    EXPECT_EQ(Cards(*resources).size(), 2u);
    EXPECT_TRUE(gems->purchased->activeSelf());
    EXPECT_FALSE(gems->buyButton->interactable);
    EXPECT_FALSE(gems->costField->gameObject().activeSelf());

    // A snake card leaves the list at once.
    ShopPackContainer* snakes = Section(ShopPackType::Snake, -1);
    // The card is not kept in a variable, since the purchase removes it.
    ASSERT_NO_FATAL_FAILURE(Buy(*Cards(*snakes).at(0)));
    ASSERT_TRUE(RunUntil([&] { return Owns(kViperSkin); }, 60));
    EXPECT_TRUE(Cards(*snakes).empty());
    // Cards counts only children with a ShopPack, while childCount counts every child, so the
    // check after this frame also shows that nothing else is left behind.
    Frame();
    EXPECT_EQ(snakes->transform().childCount(), 0u);
}

TEST_F(ShopPacksOffline, TheSnakePackButtonOpensThePackMenuAndHidesOnceTheSnakeIsBought) {
    OpenDisplay();
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    GiveCoins(500);
    // Taken while the main menu is on top; the pack menu opened later takes that place, and the
    // button has to be read again at the end.
    MenuBase* mainMenu = MenuBase::topMenu();
    auto* button = mainMenu->gameObject().GetComponentInChildren<ShopPackButton>();
    ASSERT_NE(button, nullptr) << "the main menu holds the snake pack button";
    EXPECT_TRUE(button->content->activeSelf());
    EXPECT_EQ(button->snakePack->id, 20960);
    EXPECT_EQ(button->snakeSkin->id, kViperSkin);

    // Only a skin some pack on sale holds has a pack menu.
    const auto& classic = *DescriptionDatabase::instance().FindDescription<ItemDescription>(kClassicSkin);
    const auto& coins = *DescriptionDatabase::instance().FindDescription<ItemDescription>(kCoins);
    // Classic is the reward of deal pack 20961, but the player owns it already; coins are no skin
    // at all. Neither call may leave a menu open.
    EXPECT_FALSE(SnakePackMenu::TryCreate(classic, TransactionUISource::Snakes, mainMenu));
    EXPECT_FALSE(SnakePackMenu::TryCreate(coins, TransactionUISource::Snakes, mainMenu));
    EXPECT_EQ(MenuBase::FindOpen(SnakePackMenu::PREFAB), nullptr);

    button->content->GetComponent<engine::Button>()->Press();
    MenuBase* open = MenuBase::FindOpen(SnakePackMenu::PREFAB);
    ASSERT_NE(open, nullptr);
    auto* menu = open->gameObject().GetComponent<SnakePackMenu>();
    EXPECT_EQ(menu->itemDescription->id, kViperSkin);
    EXPECT_EQ(menu->shopPack->shopPackDescription()->id, 20960);
    EXPECT_EQ(menu->shopPack->nameField->text, "TestViper");
    std::vector<int> colours;
    for (size_t i = 0; i < menu->colorButtons->childCount(); ++i)
        if (auto* colour = menu->colorButtons->GetChild(i)->gameObject().GetComponent<SnakeRenderColorSelectionButton>())
            colours.push_back(colour->colorDescription->id);
    // The same colours in the same order as the Viper record's `colors`.
    EXPECT_EQ(colours, (std::vector<int>{10410, 10412}));
    // The pack's snake stands in the menu's preview, drawn once loaded.
    SnakeRender* render = menu->snakeRender;
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->snakeSkin, menu->itemDescription);
    // Waiting for loading to end is not enough, as the container must also hold exactly one child.
    // On a timeout the message prints both values and whether the load was given up.
    ASSERT_TRUE(RunUntil([&] { return !render->isLoading() && render->container->childCount() == 1; }, 120))
        << render->isLoading() << " " << render->container->childCount() << " " << render->loadGivenUp();
    EXPECT_FALSE(render->loadGivenUp());
    Frame();
    // Compared before any colour button is pressed, because a press changes the snake in the
    // picture.
    brenmoor::testing::ExpectDrawnAsStored(display->ReadPixels(), {"snake_pack_menu"});

    // Each colour button puts its colour's gradient on the preview's snake.
    auto gradients = [&] {
        // Collects texture addresses, which are only compared and never followed. Equal lists
        // therefore mean the very same texture objects in the same material order, not merely
        // textures that look alike.
        std::vector<const engine::Texture*> out;
        for (const auto& material : MaterialProperties::GetInstanceMaterials(render->container->gameObject()))
            if (material->hasGradientProperty) out.push_back(material->mainTexture.get());
        return out;
    };
    const std::vector<const engine::Texture*> first = gradients();
    ASSERT_FALSE(first.empty());
    // The second colour goes first: the preview starts with the look of colour 0, so pressing 0 at
    // the start would change nothing. Pressing 1 must differ from `first`, and pressing 0 must
    // then match it again.
    for (size_t i : {size_t{1}, size_t{0}}) {
        auto* colour = menu->colorButtons->GetChild(i)->gameObject().GetComponent<SnakeRenderColorSelectionButton>();
        Frame();
        colour->OnPointerClick();
        EXPECT_EQ(render->appliedColor(), colour->colorDescription);
        const std::vector<const engine::Texture*> now = gradients();
        ASSERT_EQ(now.size(), first.size());
        if (i == 1) {
            EXPECT_NE(now, first) << "the second colour changes the snake";
        } else {
            EXPECT_EQ(now, first) << "the first colour brings the first look back";
        }
    }

    ASSERT_NO_FATAL_FAILURE(Buy(*menu->shopPack));
    ASSERT_TRUE(RunUntil([&] { return Owns(kViperSkin); }, 60));
    // Pack 20960 was the only one of the Snake type, so buying its skin leaves the button nothing
    // to offer.
    EXPECT_FALSE(button->content->activeSelf()) << "no snake pack is left on sale";
}

}  // namespace shop_packs_offline_test
}  // namespace brenmoor::testing
