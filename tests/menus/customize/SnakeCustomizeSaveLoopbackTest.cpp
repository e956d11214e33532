// Done in the customisation menu over the online validation service: a cpp-httplib server on
// loopback receives one "SaveSnakeSkin" whose body carries the edited strip, head first.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "backend/services/OnlineValidationService.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/items/SnakeSkinItem.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "menus/customize/SnakeCustomizeMenu.h"
#include "menus/customize/SnakeCustomizeShop.h"
#include "menus/customize/SnakeCustomizeTemplates.h"
#include "tests/backend/BackendLoopback.h"
#include "tests/support/TestPaths.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace snake_customize_save_loopback_test {
namespace {

// Drives the customisation menu with simulated pointer drags and checks the single request that
// Done produces. The fixture replaces process-wide state, namely the description database, the
// current item validation service and the menu's services, and tear-down puts empty values back so
// nothing leaks into the next test. Control runs from the drags through the event system into the
// edited strip, then from Done through the validation service to the scripted server, whose
// recorded call the test reads. Drags aim at screen rectangles, so a frame with layout has to run
// after the menu is created or changed and before the next drag.
class SnakeCustomizeSaveLoopback : public testing::BackendLoopbackTest {
protected:
    // The base set-up comes first, because the service built here is given the base fixture's
    // manager.
    void SetUp() override {
        BackendLoopbackTest::SetUp();
        DescriptionDatabase::SetInstance(
            DescriptionDatabase::FromJson(testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json")));
        user = std::make_unique<BrenmoorLocalUser>();
        validation = std::make_unique<OnlineValidationService>(server.Url("ValidationService"), "key", manager);
        manager->RegisterWebService(validation.get());
        IItemValidationService::SetCurrent(validation.get());
        // The getter captures the fixture and hands out a raw pointer, so it must not outlive
        // either the fixture or the user; tear-down replaces it before the user is released.
        SnakeCustomizeServices::Get().localUser = [this]() -> LocalUser* { return user.get(); };
        SnakeCustomizeTemplates::Register();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        events->readInput = false;
    }
    // Order matters: the menus go first, while the services and the user they were opened with
    // still stand. The service pointers are cleared next, then the user and the descriptions are
    // released, and the base closes down last. The validation object itself lives on until the
    // fixture is destroyed.
    void TearDown() override {
        for (MenuBase* open : MenuBase::OpenMenus()) engine::DestroyImmediate(&open->gameObject());
        SnakeCustomizeServices::Get() = SnakeCustomizeServices{};
        IItemValidationService::SetCurrent(nullptr);
        user.reset();
        DescriptionDatabase::SetInstance(nullptr);
        BackendLoopbackTest::TearDown();
    }
    // Steps the engine by a thirtieth of a second, then lays the canvases out, so that Centre
    // reads rectangles matching the state after the step.
    void Frame() {
        engine.Step(1.0f / 30.0f);
        engine::EventSystem::LayoutCanvases();
    }
    static glm::vec2 Centre(engine::Component* c) { return engine::RectOf(c->gameObject()).screenRect().center(); }
    // The target is a callable because it is looked up only after the pointer has moved 60 units
    // and a frame has run; the strip may hold other entries by then than it did at the press. The
    // source must not be null.
    void Drag(engine::Component* from, std::function<engine::Component*()> to) {
        const glm::vec2 start = Centre(from);
        events->PointerDown(0, start);
        events->PointerMove(0, start + glm::vec2{0.0f, 30.0f});
        events->PointerMove(0, start + glm::vec2{0.0f, 60.0f});
        Frame();
        const glm::vec2 end = Centre(to());
        events->PointerMove(0, end);
        events->PointerUp(0, end);
        Frame();
        Frame();
    }
    // Returns the first shop entry with this part id, or null when no panel holds it at this
    // moment, so the tab offering the part has to be open before the lookup.
    SnakeCustomizeShopEntry* Part(SnakeCustomizeMenu& menu, int id) {
        for (SnakeCustomizeShopPanel* panel : menu.gameObject().GetComponentsInChildren<SnakeCustomizeShopPanel>())
            for (SnakeCustomizeShopEntry* e : panel->Entries())
                if (e->part->id == id) return e;
        return nullptr;
    }

    testing::ScriptedBackendServer server;
    std::unique_ptr<BrenmoorLocalUser> user;
    std::unique_ptr<OnlineValidationService> validation;
    engine::EventSystem* events = nullptr;
};

TEST_F(SnakeCustomizeSaveLoopback, DoneSendsOneSaveSnakeSkinWithTheEditedStripHeadFirst) {
    const auto& skin = *DescriptionDatabase::instance().FindDescription<SnakeSkinItemDescription>(10400);
    auto* item = user->FindOrCreateItem<SnakeSkinItem>(skin);
    // The item starts with one segment, given as colour then shape: colour 10411 on segment 10420.
    // The second segment in the expected request can therefore only come from the first drag.
    item->segments = {{10411, 10420}};
    SnakeCustomizeMenu* menu = SnakeCustomizeMenu::Create(skin, nullptr);
    ASSERT_NE(menu, nullptr);
    menu->gameObject().GetComponent<engine::Canvas>()->screenSizeOverride = {1280, 720};
    Frame();
    Frame();
    // Strip: tail, gap, the green plain segment, gap, head. A white plain segment goes next to
    // the tail, then the head turns green.
    Drag(Part(*menu, 10420), [menu] { return menu->EditEntries().at(1); });
    // The colour part is looked up only after this switch and the two frames that follow it.
    for (engine::RectTransform* r : menu->gameObject().GetComponentsInChildren<engine::RectTransform>(true))
        if (r->gameObject().name() == "ColorsTab") r->gameObject().GetComponent<engine::Toggle>()->SetIsOn(true);
    Frame();
    Frame();
    // The strip runs from tail to head, so the last entry is the head, while the saved list runs
    // the other way.
    Drag(Part(*menu, 10411), [menu] { return menu->EditEntries().back(); });
    menu->OnDoneClick();
    // Both conditions are needed: the server can count the call before the client has finished
    // with the answer.
    ASSERT_TRUE(StepUntil([&] { return server.CallCount() >= 1 && manager->requests().empty(); }));
    // Ten more frames leave time for a second call to show up, so the count of one below means one
    // in total and not one so far.
    for (int i = 0; i < 10; ++i) Frame();
    const auto calls = server.Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].folder, "ValidationService");
    EXPECT_EQ(calls[0].function, "SaveSnakeSkin");
    // The request's own keys besides the ones every request carries.
    std::string keys;
    const JsonValue parameters = calls[0].Parameters();
    // The six shared keys are skipped and the rest joined with a trailing comma, so an extra or a
    // lost key of the request changes the string.
    for (const auto& [key, value] : parameters.AsObject())
        if (key != "now" && key != "balanceVersionFull" && key != "requestId" && key != "clientVersion" &&
            key != "sendTime" && key != "platform")
            keys += key + ",";
    EXPECT_EQ(keys, "headColorId,itemId,segments,tailColorId,");
    EXPECT_EQ(Json::Serialize(calls[0].Get("headColorId")), "10411");
    EXPECT_EQ(Json::Serialize(calls[0].Get("itemId")), "10400");
    // Head first: the original segment with colour 10411 leads, and the dropped one, with colour
    // 10410, comes last because it was placed beside the tail.
    EXPECT_EQ(Json::Serialize(calls[0].Get("segments")),
              R"([{"_t":"SnakeSkinSegmentNode","colorId":10411,"segmentId":10420},)"
              R"({"_t":"SnakeSkinSegmentNode","colorId":10410,"segmentId":10420}])");
    EXPECT_EQ(Json::Serialize(calls[0].Get("tailColorId")), "10410");
}

}  // namespace
}  // namespace snake_customize_save_loopback_test
}  // namespace brenmoor
