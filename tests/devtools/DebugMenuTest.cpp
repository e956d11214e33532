/*
 * Tests the debug menu and its parts on a stepped test engine: the single open menu, the button
 * that opens it, the row groups, the entries with their buttons, and two small helper components.
 * The code under test reaches the controller and the local user through the functions in
 * DebugMenuServices, which the fixture points at its own members. A test therefore changes the
 * surroundings by setting controllerAlive or loaded, even halfway through. Entries are built on
 * inactive rows and come up when the test activates them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/app/IMainController.h"
#include "data/items/BrenmoorLocalUser.h"
#include "devtools/DebugMenu.h"
#include "engine/Debugger.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace debug_menu_test {

class Controller final : public IMainController {};

// An entry that records what the base class asks of it and can be made available.
class Entry : public DebugEntry {
public:
    bool available = false;
    int refreshes = 0;
    bool IsAvailable() override { return available; }
    void Refresh() override { ++refreshes; }
};

// Leaves IsAvailable as the base class has it, so its buttons stay off even when a user has
// arrived.
class UserEntry : public UserDebugEntry {
public:
    int refreshes = 0;
    void Refresh() override { ++refreshes; }
};

// A row object, inactive while it is built, with two buttons under it.
template <class T>
T* MakeRow(std::vector<engine::Button*>* buttons = nullptr) {
    engine::GameObject* row = engine::GameObject::Create("Row");
    // Holds back the work an entry does on being enabled until the test calls SetActive(true),
    // which leaves time to set fields such as available. The buttons are made before T is added,
    // so they are there when it comes up.
    row->SetActive(false);
    for (const char* name : {"A", "B"}) {
        auto* button = engine::GameObject::Create(name, &row->transform())->AddComponent<engine::Button>();
        if (buttons != nullptr) buttons->push_back(button);
    }
    return row->AddComponent<T>();
}

class DebugMenuTest : public engine::testing::EngineTest {
protected:
    // The services and the row groups are shared by the whole process, so they are set here and
    // emptied in the destructor. The lambdas capture this and must not outlive the fixture. They
    // read controllerAlive and loaded at every call, not once.
    DebugMenuTest() {
        DebugMenuServices& services = DebugMenuServices::Get();
        services.controller = [this]() -> IMainController* { return controllerAlive ? &controller : nullptr; };
        services.localUser = [this]() -> BrenmoorLocalUser* { return loaded; };
        ClearDebugRowGroups();
        RegisterDebugMenuTemplate();
    }
    ~DebugMenuTest() override {
        DebugMenuServices::Get() = {};
        ClearDebugRowGroups();
    }
    void Frame() { engine.Step(1.0f / 60.0f); }

    Controller controller;
    bool controllerAlive = true;
    BrenmoorLocalUser user;
    BrenmoorLocalUser* loaded = nullptr;
};

TEST_F(DebugMenuTest, AtMostOneDebugMenuIsOpenAndClosingItLetsTheNextOneOpen) {
    // Opens the menu by its prefab path instead of through DebugMenu::Create, which shows that
    // instance is set on this way too and that Create respects it.
    auto* below = MenuBase::Create<MenuBase>("Prefabs/DebugMenu/DebugMenu", nullptr, false);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(DebugMenu::instance, below->gameObject().GetComponent<DebugMenu>());
    EXPECT_EQ(DebugMenu::Create(), nullptr) << "one is open already";
    EXPECT_EQ(MenuBase::OpenMenus().size(), 1u);

    DebugMenu::instance->Close();
    Frame();
    EXPECT_EQ(DebugMenu::instance, nullptr);
    DebugMenu* opened = DebugMenu::Create();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(DebugMenu::instance, opened);
    EXPECT_EQ(DebugMenu::Create(), nullptr);
    EXPECT_EQ(MenuBase::OpenMenus().size(), 1u);
}

TEST_F(DebugMenuTest, TheDebugButtonHidesItselfAndItsClickOpensTheMenu) {
    engine::GameObject* object = engine::GameObject::Create("DebugButton");
    auto* button = object->AddComponent<DebugButton>();
    EXPECT_FALSE(object->activeSelf());
    // OnClick is called directly, so it works although the button's object is inactive. The second
    // click finds the menu open and adds none.
    button->OnClick();
    ASSERT_NE(DebugMenu::instance, nullptr);
    button->OnClick();
    EXPECT_EQ(MenuBase::OpenMenus().size(), 1u);
}

TEST_F(DebugMenuTest, RowGroupsFillTheScrollingColumnInOrderAndANameIsReplacedInItsPlace) {
    // Gives the row the same name and label, so the object names collected below tell which
    // function built it. The pointer is captured by value, which is fine for string literals.
    const auto rows = [](const char* first) {
        return [first](engine::GameObject& column) { debug_rows::Row(column, first, first); };
    };
    AddDebugRowGroup("One", rows("A"));
    AddDebugRowGroup("Two", rows("B"));
    AddDebugRowGroup("One", rows("C"));
    EXPECT_EQ(DebugRowGroupNames(), (std::vector<std::string>{"One", "Two"}));

    DebugMenu* menu = DebugMenu::Create();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->rowsContainer, nullptr);
    std::vector<std::string> names;
    for (engine::Transform* child : menu->rowsContainer->children()) names.push_back(child->gameObject().name());
    // Each group puts a heading named after it above its rows. The second "One" swaps the row A
    // for C but keeps the first place, ahead of "Two".
    EXPECT_EQ(names, (std::vector<std::string>{"OneHeading", "C", "TwoHeading", "B"}));
}

TEST_F(DebugMenuTest, AnEntryComesUpWithItsButtonsAndItselfSetByItsAvailability) {
    struct Case {
        bool available;
        bool toggle;  // ToggleButtons after enabling
        bool expected;
    };
    // The first case shows that ToggleButtons(true) cannot switch on an unavailable entry, the
    // last that ToggleButtons(false) switches off an available one. The entry's own enabled flag
    // follows the buttons in both. Refresh runs once on enabling, even when the entry is
    // unavailable.
    for (const Case c : {Case{false, true, false}, Case{true, true, true}, Case{true, false, false}}) {
        std::vector<engine::Button*> buttons;
        auto* entry = MakeRow<Entry>(&buttons);
        entry->available = c.available;
        entry->gameObject().SetActive(true);
        EXPECT_EQ(entry->refreshes, 1);
        EXPECT_EQ(entry->enabled(), c.available);
        entry->ToggleButtons(c.toggle);
        for (engine::Button* button : buttons) EXPECT_EQ(button->interactable, c.expected) << c.available << c.toggle;
        EXPECT_EQ(entry->enabled(), c.expected);
    }
    auto* plain = MakeRow<DebugEntry>();
    EXPECT_TRUE(plain->availableOnline);
    EXPECT_FALSE(plain->IsAvailable());
    auto* game = MakeRow<GameDebugEntry>();
    EXPECT_FALSE(game->IsAvailable());
}

TEST_F(DebugMenuTest, AUserEntryEnabledBeforeTheAccountWaitsForTheUserAndRedrawsOnEveryUserReady) {
    std::vector<engine::Button*> buttons;
    auto* entry = MakeRow<UserEntry>(&buttons);
    entry->gameObject().SetActive(true);
    EXPECT_EQ(entry->user, nullptr);
    EXPECT_EQ(entry->refreshes, 0);
    for (engine::Button* button : buttons) EXPECT_FALSE(button->interactable);
    // With no user loaded the entry subscribes to the controller and puts off its first Refresh
    // until the event comes.
    EXPECT_EQ(controller.UserReadyEvent.Count(), 1u);

    controller.UserReadyEvent.Invoke(&user);
    EXPECT_EQ(entry->user, &user);
    EXPECT_EQ(entry->refreshes, 1);
    for (engine::Button* button : buttons) EXPECT_FALSE(button->interactable) << "never available";
    // The entry keeps a plain pointer to this local, which is why the entry is destroyed before
    // the test ends.
    BrenmoorLocalUser next;
    controller.UserReadyEvent.Invoke(&next);
    EXPECT_EQ(entry->user, &next) << "a later account runs it again";
    EXPECT_EQ(entry->refreshes, 2);

    engine::DestroyImmediate(&entry->gameObject());
    EXPECT_EQ(controller.UserReadyEvent.Count(), 0u);
}

TEST_F(DebugMenuTest, AUserEntryWithTheUserLoadedDrawsAtOnceAndOutlivingTheControllerIsHarmless) {
    loaded = &user;
    auto* ready = MakeRow<UserEntry>();
    ready->gameObject().SetActive(true);
    EXPECT_EQ(ready->user, &user);
    EXPECT_EQ(ready->refreshes, 1);
    // An entry that finds its user at once does not subscribe, so it would not hear of a later
    // account.
    EXPECT_EQ(controller.UserReadyEvent.Count(), 0u);

    loaded = nullptr;
    auto* waiting = MakeRow<UserEntry>();
    waiting->gameObject().SetActive(true);
    waiting->gameObject().SetActive(false);
    waiting->gameObject().SetActive(true);
    EXPECT_EQ(controller.UserReadyEvent.Count(), 1u) << "one listener however often it is enabled";
    // The service now returns null, so the entry has no controller to unsubscribe from. The
    // fixture's controller still exists, which lets the count of 1 show that it was left alone.
    controllerAlive = false;
    engine::DestroyImmediate(&waiting->gameObject());
    EXPECT_EQ(controller.UserReadyEvent.Count(), 1u) << "the controller is gone: nothing is touched";
}

TEST_F(DebugMenuTest, TheDestroyedEventIsRaisedOnceWithItsOwnObject) {
    engine::GameObject* object = engine::GameObject::Create("Label");
    auto* destroyed = object->AddComponent<OnSceneObjectDestroyedEvent>();
    std::vector<engine::GameObject*> raised;
    destroyed->onSceneObjectDestroyed.Add([&](engine::GameObject* o) { raised.push_back(o); });
    engine::Destroy(object);
    // Destroy is followed by two frames, so an event raised a second time would show up in the
    // list. The object may be gone by then; only its address is compared.
    Frame();
    Frame();
    EXPECT_EQ(raised, (std::vector<engine::GameObject*>{object}));
}

TEST_F(DebugMenuTest, ThePauseShortcutAsksForABreakOnlyInTheFrameItsKeyGoesDown) {
    engine::GameObject::Create("Shortcut")->AddComponent<PauseGameShortcut>();
    // The counter is static and may already hold requests from elsewhere, so only the difference
    // counts.
    const int before = engine::Debugger::breakRequests();
    engine::Input::KeyDown(engine::KeyCode::P);
    // BeginFrame takes over the key changes made since the last one. The key goes down in the
    // first frame, is held in the second and is up in the third, so just the first may ask for a
    // break.
    engine::Input::BeginFrame();
    Frame();
    engine::Input::BeginFrame();
    Frame();
    engine::Input::KeyUp(engine::KeyCode::P);
    engine::Input::BeginFrame();
    Frame();
    EXPECT_EQ(engine::Debugger::breakRequests(), before + 1);
}

}  // namespace debug_menu_test
}  // namespace brenmoor
