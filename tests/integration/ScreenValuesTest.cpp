// What the meta-game screens write into their labels for a player on the shipped content, read
// from the labels themselves: every offer's title in each language, the piggy bank's price as
// the device's store lists it, and the level the battle pass level-up names (a level-up that
// cannot be taken opens no menu at all).
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "core/localization/ILocalization.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/items/MetaDescriptions.h"
#include "data/items/PiggyBankItems.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "menus/piggybank/PiggyBankScreens.h"
#include "menus/rewards/RewardsFlowMenus.h"
#include "menus/shop/ShopOfferEntry.h"
#include "menus/shop/ShopOfferTemplates.h"
#include "meta/BattlePassManager.h"
#include "meta/PiggyBankManager.h"
#include "meta/shop/ShopOffers.h"
#include "ui/localization/Localization.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace screen_values_test {

// A price tier in US cents as the device's store writes it.
std::string Dollars(int32_t cents) {
    char text[32];
    std::snprintf(text, sizeof text, "$%d.%02d", cents / 100, cents % 100);
    return text;
}

struct ScreenValues : Startup {
    ScreenValues() {
        BackendStandIn::Set(nullptr);
        InstallDatabase();
    }

    // The offer's entry as the shop shows it, on a canvas of its own.
    static ShopOfferEntry* OfferEntry(ShopOfferItem& offer) {
        engine::GameObject* host = engine::GameObject::Create("OfferHost");
        dialog_look::ScaledCanvas(*host);
        const std::string address =
            offer.shopEntryPrefab().empty() ? ShopOfferTemplates::SHOP_ENTRY : offer.shopEntryPrefab();
        engine::GameObject* made = engine::Templates::Get().TryInstantiate(address, &host->transform());
        auto* entry = made != nullptr ? made->GetComponentInChildren<ShopOfferEntry>() : nullptr;
        if (entry == nullptr) return nullptr;
        entry->SetShopOfferItem(&offer, OfferUISource::Shop, nullptr);
        return entry;
    }
};

TEST_F(ScreenValues, EachScreenShowsItsValueAndNeverAKeyOrAPlaceholder) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    MainController& mc = *MainController::instance;
    auto* localization = dynamic_cast<Localization*>(ILocalization::instance());
    ASSERT_NE(localization, nullptr);

    // What a label shows, what it should show, and the wrong value it showed when broken.
    struct Case {
        std::string what;
        std::function<std::string()> shown;
        std::string expected;
        std::string wrong;
    };
    std::vector<Case> cases;

    for (const char* language : {"en", "fr"}) {
        localization->LoadLanguage(language);
        for (ShopOfferItemDescription& description :
             DescriptionDatabase::instance().FindDescriptions<ShopOfferItemDescription>()) {
            auto* offer = mc.localUser->FindOrCreateItem<ShopOfferItem>(description);
            ASSERT_NE(offer, nullptr) << description.name;
            ShopOfferEntry* entry = OfferEntry(*offer);
            ASSERT_NE(entry, nullptr) << description.name;
            ASSERT_NE(entry->titleText, nullptr) << description.name << " has a title on its entry";
            // Read in its language: the entries follow the next language loaded.
            cases.push_back({description.name + " title in " + language, [shown = entry->titleText->text] { return shown; },
                             localization->Get(offer->title()), offer->title()});
            // Each content line's label on its reward row.
            for (size_t i = 0; i < offer->contents().size() && i < entry->rewardEntries.size(); ++i) {
                if (!offer->contents()[i].labelIsValid() || entry->rewardEntries[i]->labelText == nullptr) continue;
                const std::string key = "shopOffer_label_" + offer->contents()[i].label;
                cases.push_back({description.name + " label in " + language,
                                 [shown = entry->rewardEntries[i]->labelText->text] { return shown; },
                                 localization->Get(key), key});
            }
        }
    }
    localization->LoadLanguage("en");

    // The piggy bank, full enough to be bought: its price is the store product's.
    PiggyBankManager& piggy = *mc.piggyBankManager;
    ASSERT_TRUE(RunUntil([&] { return piggy.isReady(); }, 100));
    const PiggyBankItemDescription* bank = piggy.piggyBankItem()->piggyBankItemDescription();
    ASSERT_NE(bank, nullptr);
    piggy.piggyBankItem()->stackableComponent()->count(bank->minClaimable);
    ASSERT_NE(piggy.piggyBankIapDescription(), nullptr);
    MenuBase::Create(PiggyBankMenu::PREFAB_PATH, MenuBase::topMenu(), false);
    ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<PiggyBankPriceText>() != nullptr; }, 10));
    PiggyBankPriceText* price = engine::FindObjectOfType<PiggyBankPriceText>();
    cases.push_back({"piggy bank price", [price] { return price->text(); },
                     Dollars(piggy.piggyBankIapDescription()->defaultUsd), PiggyBankPriceText::UNKNOWN_PRICE});

    // The battle pass: without the experience of its level no level-up menu opens; with it the
    // menu names the level being completed.
    BattlePassItem* pass = mc.battlePassManager->battlePass();
    ASSERT_NE(pass, nullptr);
    ASSERT_NE(pass->levelDescription, nullptr);
    int flowsEnded = 0;
    EXPECT_EQ(BattlePassLevelUpMenu::Create(*mc.battlePassManager, true, [&] { ++flowsEnded; }), nullptr);
    EXPECT_EQ(flowsEnded, 1) << "the flow moves on without the menu";
    pass->stackableComponent()->count(pass->levelDescription->exp);
    BattlePassLevelUpMenu* levelUp = BattlePassLevelUpMenu::Create(*mc.battlePassManager, true, [&] { ++flowsEnded; });
    ASSERT_NE(levelUp, nullptr);
    ASSERT_TRUE(RunUntil([&] { return levelUp->answered(); }, 120));
    cases.push_back({"battle pass level-up", [levelUp] { return levelUp->subtitleText->text; },
                     "You reached level 1", "You reached level 0"});
    EXPECT_EQ(pass->level(), 2);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shown = c.shown();
        EXPECT_EQ(shown, c.expected);
        EXPECT_NE(shown, c.wrong);
    }
}

}  // namespace screen_values_test
}  // namespace brenmoor::testing
