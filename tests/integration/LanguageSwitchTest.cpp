// French chosen in the settings while other screens are open: every text shown afterwards is
// the shipped French text, those the screens' code writes (pack cards, remove-ads rows, the
// level, the pass's name ...) as well as their fixed ones. A screen the settings cover is
// shown again when they close; a screen shown while the language loads (the settings
// themselves, or any screen when the language loads under it) follows the switch at once.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "LanguageFaults.h"
#include "StartupFixture.h"
#include "core/localization/ILocalization.h"
#include "data/items/PlayerItems.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/main/MainMenu.h"
#include "menus/settings/SettingsMenu.h"
#include "menus/shop/RemoveAdEntries.h"
#include "menus/shop/ShopMenu.h"
#include "menus/shop/ShopPack.h"
#include "offline/backend/OfflineUserService.h"
#include "ui/localization/Localization.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace language_switch_test {
namespace {

struct LanguageSwitch : Startup {
    LanguageSwitch() { BackendStandIn::Set(nullptr); }
    ~LanguageSwitch() override {
        saved.Unsubscribe();
        ui.Unsubscribe();
    }

    // At the main menu in English; at `level` (3: the first levels' offers are on) when given.
    void StartAtMainMenu(int level = 0) {
        if (level > 0)
            saved = engine::SceneManager::Get().SceneLoadedEvent.Subscribe([level](engine::Scene& scene, engine::LoadSceneMode) {
                MainController* mc = MainController::instance;
                if (scene.name() != GameConstants::APPLICATION_LOADING_SCENE || mc == nullptr) return;
                auto id = std::make_shared<engine::HandlerId>(0);
                *id = mc->UserReadyEvent.Add([mc, id, level](BrenmoorLocalUser* user) {
                    mc->UserReadyEvent.Remove(*id);
                    auto* item = user != nullptr ? user->FindItem<PlayerLevelItem>() : nullptr;
                    if (item == nullptr || item->playerLevelItemDescription() == nullptr) return;
                    item->level = level;
                    item->levelDescription = item->playerLevelItemDescription()->GetLevelDescription(level);
                    if (auto* node = LocalUserNodeExtensions::FindOrCreateItem<PlayerLevelItemNode>(
                            *mc->offlineUserService->localUserNode(), *item->playerLevelItemDescription(),
                            mc->offlineUserService->uidPool()))
                        node->level = level;
                });
            });
        ASSERT_TRUE(OpenScreen(display, ui));
        Launch();
        ASSERT_TRUE(RunUntil([] { return AtMainMenu() && MainMenu::instance != nullptr; }));
        ASSERT_EQ(ILocalization::instance()->languageCode(), "en");
        for (int i = 0; i < 10; ++i) Frame();
    }

    // Presses the button at `path` under the menu on top, and lets what it opens settle.
    void Press(const std::string& path) {
        MenuBase* top = MenuBase::topMenu();
        ASSERT_NE(top, nullptr);
        engine::Transform* found = top->transform().Find(path);
        ASSERT_NE(found, nullptr) << path;
        auto* button = found->gameObject().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Press();
        for (int i = 0; i < 20; ++i) Frame();
        ASSERT_NE(MenuBase::topMenu(), top) << path << " opened nothing";
    }

    // Every text shown anywhere that is still English, with where it is.
    std::vector<std::string> EnglishShown() const {
        std::vector<std::string> left;
        for (engine::GameObject* root : Roots())
            for (const std::string& text : french.Under(*root)) left.push_back(text);
        return left;
    }
    static std::vector<engine::GameObject*> Roots() {
        std::vector<engine::GameObject*> roots;
        for (engine::Scene* scene : engine::SceneManager::Get().GetLoadedScenes())
            for (engine::GameObject* root : scene->GetRootGameObjects()) roots.push_back(root);
        return roots;
    }

    // The settings opened over the screen on top and the language's toggle switched on: what
    // the settings show is in the language at once. Then they close.
    void SwitchThroughTheSettings(const std::string& code) {
        MenuBase* under = MenuBase::topMenu();
        ASSERT_NE(SettingsMenu::TryCreate(under), nullptr);
        Frame();
        auto* settings = engine::FindObjectOfType<SettingsMenu>();
        ASSERT_NE(settings, nullptr);
        LanguageToggle* chosen = nullptr;
        for (LanguageToggle* toggle : settings->gameObject().GetComponentsInChildren<LanguageToggle>(true))
            if (toggle->languageCode == code) chosen = toggle;
        ASSERT_NE(chosen, nullptr) << code;
        chosen->toggle->SetIsOn(true);
        ASSERT_EQ(ILocalization::instance()->languageCode(), code);
        if (code == "fr") {
            EXPECT_EQ(EnglishShown(), std::vector<std::string>{}) << "while the settings show";
        }
        settings->gameObject().GetComponent<MenuBase>()->OnBackClick();
        ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<SettingsMenu>() == nullptr; }, 30));
        for (int i = 0; i < 5; ++i) Frame();
        ASSERT_EQ(MenuBase::topMenu(), under) << "back on the screen the settings opened over";
    }

    static std::vector<std::string> TextsOf(const std::vector<ShopPack*>& packs, engine::Text* ShopPack::*field) {
        std::vector<std::string> texts;
        for (ShopPack* pack : packs)
            if (pack->*field != nullptr && (pack->*field)->gameObject().activeInHierarchy()) texts.push_back((pack->*field)->text);
        return texts;
    }

    const language_faults::EnglishLeft french{"fr"};
    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
    engine::Subscription saved;
};

TEST_F(LanguageSwitch, FrenchChosenInTheSettingsOverTheShopShowsTheShopInFrench) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
    ASSERT_NO_FATAL_FAILURE(Press("ShopButton"));
    PurchaseMenu* shop = PurchaseMenu::instance;
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(RunUntil([&] { return shop->built(); }, 30));
    ASSERT_NE(EnglishShown(), std::vector<std::string>{}) << "the check sees English";

    ASSERT_NO_FATAL_FAILURE(SwitchThroughTheSettings("fr"));
    EXPECT_EQ(french.Under(shop->gameObject()), std::vector<std::string>{});
    // The cards and rows the shop's code writes, as the French records have them.
    const std::vector<ShopPack*> packs = shop->gameObject().GetComponentsInChildren<ShopPack>();
    ASSERT_FALSE(packs.empty());
    const std::vector<std::string> labels = TextsOf(packs, &ShopPack::labelField);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Moitié prix"), labels.end());
    const std::vector<std::string> names = TextsOf(packs, &ShopPack::nameField);
    EXPECT_NE(std::find(names.begin(), names.end(), "Gemmes"), names.end());
    auto* removeAds = shop->gameObject().GetComponentInChildren<RemoveInterstitialsEntry>();
    ASSERT_NE(removeAds, nullptr) << "the first remove-ads row shows";
    EXPECT_EQ(language_faults::Plain(removeAds->description->text),
              "dépense encore $4.99 dans la boutique et les pubs disparaissent");

    // Back on the main menu, it is French too.
    shop->gameObject().GetComponent<MenuBase>()->OnBackClick();
    for (int i = 0; i < 5; ++i) Frame();
    ASSERT_NE(MainMenu::instance, nullptr);
    EXPECT_EQ(EnglishShown(), std::vector<std::string>{});
}

// Each screen shown while French loads (as the settings load it for what they show): every
// widget that writes its texts from code writes them again in French.
TEST_F(LanguageSwitch, EveryScreenShownWhileTheLanguageLoadsFollowsIt) {
    ASSERT_NO_FATAL_FAILURE(StartAtMainMenu(3));
    auto* localization = dynamic_cast<Localization*>(ILocalization::instance());
    ASSERT_NE(localization, nullptr);
    const struct {
        const char* name;
        const char* press;  // from the main menu; none: the main menu itself
    } screens[] = {
        {"main menu", nullptr},
        {"shop", "ShopButton"},
        {"battle pass", "BattlePassButton/Content"},
        {"profile", "PlayerLevelPanel"},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.name);
        if (screen.press != nullptr) {
            ASSERT_NO_FATAL_FAILURE(Press(screen.press));
        }
        MenuBase* shown = MenuBase::topMenu();
        ASSERT_NE(EnglishShown(), std::vector<std::string>{}) << "the check sees English";
        localization->LoadLanguage("fr");
        Frame();
        EXPECT_EQ(EnglishShown(), std::vector<std::string>{});
        localization->LoadLanguage("en");
        Frame();
        if (screen.press != nullptr) shown->OnBackClick();
        for (int i = 0; i < 5; ++i) Frame();
    }
}

}  // namespace
}  // namespace language_switch_test
}  // namespace brenmoor::testing
