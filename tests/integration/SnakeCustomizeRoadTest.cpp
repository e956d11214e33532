// A skin customised through the running game on the offline backend: the menu opened for the
// shipped skin from the main menu, a segment and a colour dragged onto the strip by touches,
// Done; the save read afresh after a restart shows the edit, and "SaveSnakeSkin" went once.
// The menu is compared with a stored picture.
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "support/StoredPicture.h"
#include "data/descriptions/PelletDescription.h"
#include "data/items/CosmeticDescriptions.h"
#include "backend/services/IValidationService.h"
#include "data/items/IItemValidationService.h"
#include "data/items/SnakeSkinItem.h"
#include "data/saves/DataStorage.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"
#include "menus/customize/SnakeCustomizeMenu.h"
#include "menus/customize/SnakeCustomizeShop.h"
#include "menus/customize/SnakeUnlockMenu.h"
#include "menus/main/MainMenu.h"
#include "offline/backend/OfflineUserService.h"
#include "root/SnakeCustomizeWiring.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace snake_customize_road {
namespace {

constexpr int SKIN = 10400;
constexpr int PLAIN = 10420;
constexpr int WHITE = 10410, GREEN = 10411;

// Counts the skin saves on their way to the game's validation service.
class CountingSaves final : public IItemValidationService {
public:
    explicit CountingSaves(IItemValidationService* inner) : inner_(inner) {}
    void EquipSkin(int id) override { inner_->EquipSkin(id); }
    void EquipDeathPellet(int id) override { inner_->EquipDeathPellet(id); }
    void EquipDeathEffect(int id) override { inner_->EquipDeathEffect(id); }
    void EquipKillEmote(int id) override { inner_->EquipKillEmote(id); }
    void EquipSpeedUpEffect(int id) override { inner_->EquipSpeedUpEffect(id); }
    void EquipEgg(int id) override { inner_->EquipEgg(id); }
    void EquipFlag(int id) override { inner_->EquipFlag(id); }
    void EquipAvatar(int id) override { inner_->EquipAvatar(id); }
    void UpdateFacebookProfile(bool a, bool n) override { inner_->UpdateFacebookProfile(a, n); }
    void ChangeName(const std::string& name) override { inner_->ChangeName(name); }
    void DismissRateApp(bool forever) override { inner_->DismissRateApp(forever); }
    void SaveSnakeSkin(const SnakeSkinItem& item) override {
        ++saves;
        inner_->SaveSnakeSkin(item);
    }
    int saves = 0;

private:
    IItemValidationService* inner_;
};

struct SnakeCustomizeRoad : Startup {
    SnakeCustomizeRoad() { BackendStandIn::Set(nullptr); }
    ~SnakeCustomizeRoad() override {
        engine::Input::Reset();
        ui.Unsubscribe();
    }

    // The display takes the frame's input as each frame begins.
    void Step() { Frame(); }
    static glm::vec2 Centre(engine::Component* c) { return engine::RectOf(c->gameObject()).screenRect().center(); }
    // A finger pressed on `from`, lifted upwards, carried to where `to` lies once the strip has
    // settled, and let go there.
    template <class To>
    void Drag(engine::Component* from, To to) {
        const glm::vec2 start = Centre(from);
        engine::Input::PointerDown(0, start);
        Step();
        engine::Input::PointerMove(0, start + glm::vec2{0.0f, 20.0f});
        Step();
        engine::Input::PointerMove(0, start + glm::vec2{0.0f, 60.0f});
        Step();
        Step();
        const glm::vec2 end = Centre(to());
        engine::Input::PointerMove(0, end);
        Step();
        engine::Input::PointerUp(0, end);
        Step();
        Step();
    }
    static SnakeCustomizeShopEntry* Part(SnakeCustomizeMenu& menu, int id) {
        for (SnakeCustomizeShopPanel* panel : menu.gameObject().GetComponentsInChildren<SnakeCustomizeShopPanel>())
            for (SnakeCustomizeShopEntry* e : panel->Entries())
                if (e->part->id == id) return e;
        return nullptr;
    }

    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
};

TEST_F(SnakeCustomizeRoad, ASegmentAndAColourDraggedOnByTouchAreSavedOnceAndSurviveARestart) {
    ASSERT_TRUE(OpenScreen(display, ui));
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    MainController& mc = *MainController::instance;
    ASSERT_NE(mc.offlineUserService, nullptr);
    CountingSaves counting(IItemValidationService::current());
    IItemValidationService::SetCurrent(&counting);

    const auto* skin = DescriptionDatabase::instance().FindDescription<SnakeSkinItemDescription>(SKIN);
    ASSERT_NE(skin, nullptr);
    SnakeCustomizeMenu* menu = OpenSnakeCustomizeMenu(*skin);
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 3; ++i) Step();
    ASSERT_EQ(menu->EditEntries().size(), 3u);  // tail, wide gap, head
    brenmoor::testing::ExpectDrawnAsStored(display->ReadPixels(), {"snake_customize_menu"});

    // The plain segment from the segments list onto the wide gap.
    SnakeCustomizeShopEntry* plain = Part(*menu, PLAIN);
    ASSERT_NE(plain, nullptr);
    Drag(plain, [menu] { return menu->EditEntries().at(1); });
    ASSERT_EQ(menu->SegmentEntryCount(), 1);
    // Green from the colours list onto the new segment.
    for (engine::RectTransform* r : menu->gameObject().GetComponentsInChildren<engine::RectTransform>(true))
        if (r->gameObject().name() == "ColorsTab") r->gameObject().GetComponent<engine::Toggle>()->SetIsOn(true);
    Step();
    Step();
    SnakeCustomizeShopEntry* green = Part(*menu, GREEN);
    ASSERT_NE(green, nullptr);
    Drag(green, [menu] { return menu->EditEntries().at(2); });
    ASSERT_TRUE(menu->IsModified());

    menu->OnDoneClick();
    ASSERT_TRUE(RunUntil([] { return MenuBase::FindOpen(SnakeCustomizeMenu::PREFAB) == nullptr; }, 30));
    EXPECT_EQ(counting.saves, 1);
    IItemValidationService::SetCurrent(mc.validationService.get());
    auto* item = mc.localUser->FindItem<SnakeSkinItem>(SKIN);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->segments.size(), 1u);
    EXPECT_EQ(item->segments[0], (SnakeSkinSegment{GREEN, PLAIN}));

    // The save, read by a fresh offline backend over the same folder.
    OfflineUserService::Settings restartSettings;
    restartSettings.storage = std::make_shared<LocalDataStorage>(dataDir.string());
    OfflineUserService restarted(nullptr, std::move(restartSettings));
    restarted.GetOrCreateUser("analytics", nullptr);
    ASSERT_NE(restarted.localUserNode(), nullptr);
    SnakeSkinItemNode* saved = nullptr;
    if (restarted.localUserNode()->items)
        for (auto& node : *restarted.localUserNode()->items)
            if (node && node->id == SKIN) saved = dynamic_cast<SnakeSkinItemNode*>(node.get());
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->segments.has_value());
    ASSERT_EQ(saved->segments->size(), 1u);
    EXPECT_EQ((*saved->segments)[0]->segmentId, PLAIN);
    EXPECT_EQ((*saved->segments)[0]->colorId, GREEN);
    EXPECT_EQ(saved->headColorId, WHITE);
    EXPECT_EQ(saved->tailColorId, WHITE);
}

TEST_F(SnakeCustomizeRoad, AProfileWhoseSkinIdNamesAnotherRecordLeavesTheMainMenusCustomiseButtonWithoutASkin) {
    Launch();
    ASSERT_TRUE(RunUntil(AtMainMenu));
    ASSERT_NE(MainMenu::instance, nullptr);
    auto* button = MainMenu::instance->gameObject().GetComponentInChildren<CreateSnakeCustomizeMenuButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->skin, nullptr) << "the shipped player's snake";
    // A stored profile naming a shipped record that is no skin (the first pellet's, say).
    const Description* pellet = nullptr;
    for (const PelletDescription& d : DescriptionDatabase::instance().FindDescriptions<PelletDescription>()) {
        pellet = &d;
        break;
    }
    ASSERT_NE(pellet, nullptr);
    MainController::instance->localUser->playerProfileItem()->skinId = pellet->id;
    Frame();
    EXPECT_EQ(button->skin, nullptr);
    EXPECT_EQ(engine::SceneManager::Get().ActiveSceneName(), "MainMenu");
}

}  // namespace
}  // namespace snake_customize_road
}  // namespace brenmoor::testing
