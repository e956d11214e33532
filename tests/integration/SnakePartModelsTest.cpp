// The parts of a snake drawn as their own models in the started game, on the shipped data:
// the overview's customise button opens the strip, whose head, tail and segments list show
// the parts' models through small preview cameras; a colour dropped on the head redraws it
// in that colour, a segment dropped on the strip adds that segment's model, and after Done
// the overview draws the saved snake the same way. The unlock menu lists a locked snake's
// segments as models too. Compared with stored pictures (snake_customize_menu_edited.png,
// snake_overview_menu_customised.png, snake_unlock_menu_parts.png).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/ItemDescriptionUtils.h"
#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"
#include "menus/customize/SnakeCustomizeMenu.h"
#include "menus/customize/SnakeCustomizeShop.h"
#include "menus/customize/SnakeOverviewMenu.h"
#include "menus/customize/SnakeUnlockMenu.h"
#include "presentation/preview/SnakePartRender.h"
#include "presentation/snake/SnakeBodySegment.h"
#include "presentation/snake/SnakeView.h"
#include "support/StoredPicture.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor::testing {
namespace snake_part_models_test {
namespace {

constexpr int kClassic = 10400;
constexpr int kViper = 20320;
constexpr int kGreen = 10411;
constexpr int kSpike = 10421;

// The picture an element's part camera drew last.
const engine::Bitmap* PictureOf(engine::Component& element) {
    auto* render = element.gameObject().GetComponentInChildren<SnakePartRender>(true);
    return render != nullptr && render->renderTexture ? &render->renderTexture->bitmap() : nullptr;
}

// Whether some drawn pixel has the colour (the models are unlit: a part shows its colour as it is).
bool Shows(const engine::Bitmap* picture, const Color& colour) {
    if (picture == nullptr) return false;
    const auto near = [](std::uint8_t drawn, float wanted) { return std::abs(drawn - wanted * 255.0f) <= 6.0f; };
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) {
            const glm::u8vec4 p = picture->At(x, y);
            if (p.a > 200 && near(p.r, colour.r) && near(p.g, colour.g) && near(p.b, colour.b)) return true;
        }
    return false;
}

struct SnakePartModels : Startup {
    SnakePartModels() { BackendStandIn::Set(nullptr); }
    ~SnakePartModels() override {
        engine::Input::Reset();
        ui.Unsubscribe();
    }

    void Start() {
        ASSERT_TRUE(OpenScreen(display, ui, engine::Screen::kReferenceSize.x, engine::Screen::kReferenceSize.y, true));
        Launch();
        ASSERT_TRUE(RunUntil(AtMainMenu, 600));
    }
    template <class T>
    static const T& Record(int id) {
        return *DescriptionDatabase::instance().FindDescription<T>(id);
    }
    template <class Menu>
    static Menu* Top() {
        MenuBase* top = MenuBase::topMenu();
        return top != nullptr ? top->gameObject().GetComponent<Menu>() : nullptr;
    }
    static glm::vec2 Centre(engine::Component* c) { return engine::RectOf(c->gameObject()).screenRect().center(); }
    // A finger pressed on `from`, lifted upwards, carried to `to` and let go there.
    template <class To>
    void Drag(engine::Component* from, To to) {
        const glm::vec2 start = Centre(from);
        engine::Input::PointerDown(0, start);
        Frame();
        engine::Input::PointerMove(0, start + glm::vec2{0.0f, 20.0f});
        Frame();
        engine::Input::PointerMove(0, start + glm::vec2{0.0f, 60.0f});
        Frame();
        Frame();
        const glm::vec2 end = Centre(to());
        engine::Input::PointerMove(0, end);
        Frame();
        engine::Input::PointerUp(0, end);
        Frame();
        Frame();
    }
    static SnakeCustomizeShopEntry* ShopEntry(SnakeCustomizeMenu& menu, int id) {
        for (SnakeCustomizeShopPanel* panel : menu.gameObject().GetComponentsInChildren<SnakeCustomizeShopPanel>())
            for (SnakeCustomizeShopEntry* e : panel->Entries())
                if (e->part->id == id) return e;
        return nullptr;
    }
    static void ShowTab(SnakeCustomizeMenu& menu, const std::string& name) {
        for (engine::RectTransform* r : menu.gameObject().GetComponentsInChildren<engine::RectTransform>(true))
            if (r->gameObject().name() == name) r->gameObject().GetComponent<engine::Toggle>()->SetIsOn(true);
    }

    std::unique_ptr<engine::Display> display;
    engine::Subscription ui;
};

TEST_F(SnakePartModels, TheStripAndTheOverviewDrawThePartsModelsAndFollowAnEdit) {
    ASSERT_NO_FATAL_FAILURE(Start());
    BrenmoorLocalUser& user = *MainController::instance->localUser;
    // The spike segment owned, so the list lets it be dragged.
    user.AddItem(Record<SnakeSegmentDescription>(kSpike), 1);
    const Color white = Record<SnakeSkinColorDescription>(10410).color;
    const Color green = Record<SnakeSkinColorDescription>(kGreen).color;

    ItemDescriptionUtils::menus()->OpenSnakeOverview(Record<SnakeSkinItemDescription>(kClassic));
    SnakeOverviewMenu* overview = Top<SnakeOverviewMenu>();
    ASSERT_NE(overview, nullptr);
    engine::Transform* customize = overview->transform().Find("CustomizeButton");
    ASSERT_NE(customize, nullptr);
    customize->gameObject().GetComponent<engine::Button>()->Press();
    SnakeCustomizeMenu* menu = Top<SnakeCustomizeMenu>();
    ASSERT_NE(menu, nullptr) << "the overview's button opens the strip";
    for (int i = 0; i < 3; ++i) Frame();

    // Tail, wide gap, head: the ends are the body segment's and the head's own models.
    ASSERT_EQ(menu->EditEntries().size(), 3u);
    SnakeCustomizeEditEntry* head = menu->EditEntries().back();
    SnakeCustomizeEditEntry* tail = menu->EditEntries().front();
    ASSERT_NE(head->icon, nullptr);
    ASSERT_NE(tail->icon, nullptr);
    EXPECT_NE(head->icon->GetComponent<SnakeView>(), nullptr);
    EXPECT_NE(tail->icon->GetComponent<SnakeBodySegment>(), nullptr);
    EXPECT_TRUE(Shows(PictureOf(*head), white));
    EXPECT_FALSE(Shows(PictureOf(*head), green));
    SnakeCustomizeShopEntry* spike = ShopEntry(*menu, kSpike);
    ASSERT_NE(spike, nullptr);
    EXPECT_TRUE(Shows(PictureOf(*spike), white)) << "the list's entries draw their models too";

    // Green onto the head: the same model, drawn green.
    ShowTab(*menu, "ColorsTab");
    Frame();
    Frame();
    SnakeCustomizeShopEntry* greenEntry = ShopEntry(*menu, kGreen);
    ASSERT_NE(greenEntry, nullptr);
    engine::GameObject* headModel = head->icon;
    Drag(greenEntry, [menu] { return menu->EditEntries().back(); });
    EXPECT_EQ(head->icon, headModel);
    EXPECT_TRUE(Shows(PictureOf(*head), green));

    // The spike segment onto the wide gap: a new entry with the spike's own model.
    ShowTab(*menu, "SegmentsTab");
    Frame();
    Frame();
    Drag(ShopEntry(*menu, kSpike), [menu] { return menu->EditEntries().at(1); });
    ASSERT_EQ(menu->SegmentEntryCount(), 1);
    SnakeCustomizeEditEntry* added = menu->EditEntries().at(2);
    ASSERT_NE(added->icon, nullptr);
    EXPECT_NE(added->icon->transform().Find("Bone0/Spike"), nullptr);
    EXPECT_EQ(tail->icon->transform().Find("Bone0/Spike"), nullptr);
    Frame();
    EXPECT_TRUE(Shows(PictureOf(*added), white));
    brenmoor::testing::ExpectDrawnAsStored(display->renderer().ReadPixels(), {"snake_customize_menu_edited"});

    // Saved: the overview below draws tail, spike and a green head.
    menu->OnDoneClick();
    ASSERT_TRUE(RunUntil([] { return Top<SnakeOverviewMenu>() != nullptr; }, 30));
    ASSERT_EQ(Top<SnakeOverviewMenu>(), overview);
    Frame();
    Frame();
    std::vector<SnakeOverviewSegmentEntry*> drawn;
    for (size_t i = 0; i < overview->snakePanel->childCount(); ++i)
        drawn.push_back(overview->snakePanel->GetChild(i)->gameObject().GetComponent<SnakeOverviewSegmentEntry>());
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1]->shownTemplate, "Prefabs/Segments/Spike");
    ASSERT_EQ(drawn[1]->iconContainer->childCount(), 1u);
    EXPECT_NE(drawn[1]->iconContainer->GetChild(0)->Find("Bone0/Spike"), nullptr) << "the segment's own model";
    EXPECT_TRUE(Shows(PictureOf(*drawn[2]), green));
    EXPECT_TRUE(Shows(PictureOf(*drawn[0]), white));
    brenmoor::testing::ExpectDrawnAsStored(display->renderer().ReadPixels(), {"snake_overview_menu_customised"});
}

TEST_F(SnakePartModels, TheUnlockMenuListsALockedSnakesSegmentsAsModels) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto& viper = Record<SnakeSkinItemDescription>(kViper);
    ItemDescriptionUtils::menus()->OpenSnakeUnlock(viper);
    SnakeUnlockMenu* menu = Top<SnakeUnlockMenu>();
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 3; ++i) Frame();
    const Color white = Record<SnakeSkinColorDescription>(10410).color;
    std::vector<std::string> models;
    for (SnakeUnlockMenuSegmentEntry* entry : menu->gameObject().GetComponentsInChildren<SnakeUnlockMenuSegmentEntry>()) {
        ASSERT_NE(entry->segmentEntry, nullptr);
        ASSERT_NE(entry->segmentEntry->segmentDescription, nullptr);
        models.push_back(entry->segmentEntry->segmentDescription->GetIconPrefab());
        ASSERT_EQ(entry->segmentEntry->iconContainer->childCount(), 1u);
        EXPECT_NE(entry->segmentEntry->iconContainer->GetChild(0)->gameObject().GetComponent<SnakeBodySegment>(), nullptr);
        EXPECT_TRUE(Shows(PictureOf(*entry), white)) << "in the skin's default colour";
    }
    EXPECT_EQ(models, (std::vector<std::string>{"Prefabs/Segments/Plain", "Prefabs/Segments/Spike"}));
    brenmoor::testing::ExpectDrawnAsStored(display->renderer().ReadPixels(), {"snake_unlock_menu_parts"});
}

}  // namespace
}  // namespace snake_part_models_test
}  // namespace brenmoor::testing
