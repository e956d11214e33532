/*
 * Drives a chain of menus through opening, hiding, going back and failing to open, and checks
 * after each step which menu is on top and which ones are visible. Menus come from templates
 * registered by the fixture, are linked through the previous menu handed to MenuBase::Create, and
 * are inspected through topMenu, prevMenu, hidden and their child canvas. The chain is updated at
 * once by a back click, while destruction waits for the end of the frame, so tests step the engine
 * before they check what is left. The last tests reach the same menus through asset references and
 * buttons, and dim parts of a menu by layer mask.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/utils/AssetReference.h"
#include "core/utils/PointerClickFrame.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/ShowMenuButton.h"
#include "ui/menus/UICamera.h"
#include "ui/menus/UILayer.h"

using namespace brenmoor;

namespace {

// Gives every test the same three addresses to open. Each template is a root with a MenuBase and a
// canvas on a child object, so the stacking values can be read separately for each menu.
class MenuChain : public engine::testing::EngineTest {
protected:
    MenuChain() {
        for (const char* name : {"Prefabs/A", "Prefabs/B", "Prefabs/C"}) {
            engine::Templates::Get().Register(name, [](engine::GameObject& root) {
                root.AddComponent<MenuBase>();
                engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", &root.transform());
                canvasObject->AddComponent<engine::Canvas>();
            });
        }
    }
    // Searches the children because the templates put the canvas below the menu's root, not on it.
    static engine::Canvas* CanvasOf(MenuBase* menu) {
        return menu->gameObject().GetComponentInChildren<engine::Canvas>(true);
    }
    // Steps one frame, which lets pending destruction finish and lets buttons accept the next
    // click.
    void EndFrame() { engine.Step(1.0 / 60.0); }
};

}  // namespace

TEST_F(MenuChain, ThreeMenusStackTheirCanvasesAndGoBack) {
    MenuBase* a = MenuBase::Create("Prefabs/A", nullptr, false);
    // Handing in the current top as the previous menu is what links the new menu above it; the
    // false keeps that menu visible.
    MenuBase* b = MenuBase::Create("Prefabs/B", MenuBase::topMenu(), false);
    MenuBase* c = MenuBase::Create("Prefabs/C", MenuBase::topMenu(), false);
    EXPECT_EQ(MenuBase::topMenu(), c);
    EXPECT_EQ(c->prevMenu(), b);
    EXPECT_EQ(b->prevMenu(), a);
    // Each menu opened over a visible one sorts 10 higher and lies 5 nearer than the one beneath.
    // So the orders run 0, 10, 20, and the plane distance goes from 95 for b to 90 for c.
    EXPECT_EQ(CanvasOf(a)->sortingOrder, 0);
    EXPECT_EQ(CanvasOf(b)->sortingOrder, 10);
    EXPECT_FLOAT_EQ(CanvasOf(b)->planeDistance, 95.0f);
    EXPECT_EQ(CanvasOf(c)->sortingOrder, 20);
    EXPECT_FLOAT_EQ(CanvasOf(c)->planeDistance, 90.0f);
    EXPECT_EQ(CanvasOf(a)->renderMode, engine::CanvasRenderMode::ScreenSpaceOverlay) << "no UI camera registered";

    c->OnBackClick();
    c->OnBackClick();  // twice in one frame: destroys once
    // The top is already b before the frame ends. If the second click had counted as another step
    // back, it would be a here.
    EXPECT_EQ(MenuBase::topMenu(), b);
    EndFrame();
    EXPECT_EQ(MenuBase::topMenu(), b);
    EXPECT_FALSE(b->hidden());
    EXPECT_FALSE(a->hidden());
}

TEST_F(MenuChain, HiddenPreviousMenuIsShownAgainAndBackToRoot) {
    MenuBase* a = MenuBase::Create("Prefabs/A", nullptr, false);
    MenuBase* b = MenuBase::Create("Prefabs/B", a, true);
    // The true passed for b hides a during Create itself; no frame has to pass.
    EXPECT_TRUE(a->hidden());
    EXPECT_EQ(b->prevMenu(), a);
    EXPECT_EQ(CanvasOf(b)->sortingOrder, 0) << "over a hidden menu the template values stay";
    MenuBase* c = MenuBase::Create("Prefabs/C", b, false);
    // Two steps back from c pass over b and reach a. The false leaves a as it is, so it becomes
    // the top while still hidden.
    c->OnBackClick(2, false);
    EXPECT_EQ(MenuBase::topMenu(), a);
    EXPECT_TRUE(a->hidden()) << "not shown when asked not to";
    EndFrame();
    EXPECT_EQ(MenuBase::topMenu(), a);

    // The menu a is still hidden from the part above, so the check at the end shows that going
    // back to the root makes it visible again.
    b = MenuBase::Create("Prefabs/B", a, true);
    c = MenuBase::Create("Prefabs/C", b, false);
    c->BackToRootMenu();
    EndFrame();
    EXPECT_EQ(MenuBase::topMenu(), a);
    EXPECT_FALSE(a->hidden());
}

TEST_F(MenuChain, TopMenuNeverPointsAtADestroyedMenu) {
    MenuBase* a = MenuBase::Create("Prefabs/A", nullptr, false);
    MenuBase* b = MenuBase::Create("Prefabs/B", a, false);
    // The menu a is the bottom of the chain and b still lies above it, so asking for three steps
    // runs out of menus. Closing a from below must leave b as the top.
    a->OnBackClick(3, true);  // more than the chain holds
    EndFrame();
    EXPECT_EQ(MenuBase::topMenu(), b);
    // By now a is destroyed, so closing b has nothing to return to and the top must become null
    // instead of the old pointer to a.
    b->OnBackClick();
    EndFrame();
    EXPECT_EQ(MenuBase::topMenu(), nullptr);

    // A new chain bottom opened while another menu is on top.
    MenuBase* d = MenuBase::Create("Prefabs/A", nullptr, false);
    // With no previous menu given, e takes the top but gets no link to d, although d is still
    // open.
    MenuBase* e = MenuBase::Create("Prefabs/B", nullptr, false);
    EXPECT_EQ(MenuBase::topMenu(), e);
    EXPECT_EQ(e->prevMenu(), nullptr);
    (void)d;
}

TEST_F(MenuChain, ShowAndHidePrevMenuFollowsTheMenu) {
    MenuBase* a = MenuBase::Create("Prefabs/A", nullptr, false);
    MenuBase* b = MenuBase::Create("Prefabs/B", a, false);
    // The flag makes b pass hiding and showing on to its own previous menu. a was visible until
    // now because b was opened without hiding it; hiding b for c therefore hides both, and going
    // back shows both.
    b->showAndHidePrevMenu = true;
    MenuBase* c = MenuBase::Create("Prefabs/C", b, true);
    EXPECT_TRUE(b->hidden());
    EXPECT_TRUE(a->hidden()) << "hidden together with b";
    c->OnBackClick();
    // Checked without stepping a frame, since the menus beneath are shown again within the back
    // click, before c is destroyed.
    EXPECT_FALSE(b->hidden());
    EXPECT_FALSE(a->hidden());
}

TEST_F(MenuChain, MenusRenderWithTheFirstUICamera) {
    // The camera is in place before the first menu is created, so the canvas takes camera mode
    // instead of the overlay mode used when none is registered.
    engine::GameObject* cameraObject = engine::GameObject::Create("UICamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<UICamera>();
    MenuBase* a = MenuBase::Create("Prefabs/A", nullptr, false);
    EXPECT_EQ(CanvasOf(a)->renderMode, engine::CanvasRenderMode::ScreenSpaceCamera);
    EXPECT_EQ(CanvasOf(a)->worldCamera, camera);
    // A fixed menu takes its own stacking values, 200 and 10, whatever is open. At 10 per step in
    // the chain, it sorts above a menu at 10 or 20.
    MenuBase* fixed = FixedMenu::Create("Prefabs/B");
    EXPECT_EQ(CanvasOf(fixed)->sortingOrder, 200);
    EXPECT_FLOAT_EQ(CanvasOf(fixed)->planeDistance, 10.0f);
    EXPECT_EQ(MenuBase::topMenu(), a) << "fixed menus stay outside the chain";
}

TEST_F(MenuChain, UnknownTemplateOfAFixedMenuKeepsNoHalfState) {
    // Prefabs/C is one of the fixture's templates, so this menu does open. It is marked as fixed
    // and leaves the top null, and a chain menu opened afterwards becomes the top as usual.
    MenuBase* fixed = FixedMenu::Create("Prefabs/C");
    EXPECT_TRUE(fixed->isFixed());
    EXPECT_EQ(MenuBase::topMenu(), nullptr);
    MenuBase* a = MenuBase::Create("Prefabs/A", nullptr, false);
    EXPECT_EQ(MenuBase::topMenu(), a);
}

TEST_F(MenuChain, AnAddressWithoutATemplateThrowsAndChangesNothing) {
    MenuBase* a = MenuBase::Create("Prefabs/A", nullptr, false);
    // The calls for chain menus all ask to hide a, so the later check on a shows that the template
    // is looked up before the previous menu is touched.
    EXPECT_THROW(MenuBase::Create("Prefabs/Missing", a, true), engine::TemplateNotFoundError);
    EXPECT_THROW(FixedMenu::Create("Prefabs/Missing"), engine::TemplateNotFoundError);
    AssetReference missing("Prefabs/Missing");
    EXPECT_THROW(MenuBase::Create(missing, a, true), engine::TemplateNotFoundError);
    // A reference that was never given an address fails with the same error as one whose address
    // is unknown.
    AssetReference empty;
    EXPECT_THROW(MenuBase::Create(empty, a, true), engine::TemplateNotFoundError);
    EXPECT_FALSE(a->hidden()) << "the previous menu is not hidden for a menu that never opened";
    EXPECT_EQ(MenuBase::topMenu(), a);
    // Only a is listed, so none of the failed attempts, the fixed one included, left an entry
    // behind.
    EXPECT_EQ(MenuBase::OpenMenus().size(), 1u);
}

TEST_F(MenuChain, MenusOpenFromAssetReferencesAndButtons) {
    MenuBase* a = MenuBase::Create("Prefabs/A", nullptr, false);
    AssetReference reference("Prefabs/B");
    MenuBase* b = MenuBase::Create(reference, a, false);
    EXPECT_EQ(b->address(), "Prefabs/B");
    EXPECT_EQ(b->prevMenu(), a);
    EXPECT_EQ(CanvasOf(b)->sortingOrder, 10);

    // A button inside b opens C over b, hiding it; one click a frame, only while interactable.
    engine::GameObject* buttonObject = engine::GameObject::Create("ShopButton", &b->gameObject().transform());
    auto* button = buttonObject->AddComponent<ShowMenuButton>();
    button->menuPrefabReference = AssetReference("Prefabs/C");
    button->hideCurrentMenu = true;
    int clicks = 0, shops = 0;
    button->onClick.Add([&] { ++clicks; });
    // The hook belongs to the class and not to one button, and it captures a local by reference,
    // so it is cleared at the end of the test.
    ShowMenuButton::EnterShopHook() = [&] { ++shops; };
    // Sends the click through the event system's handler interface, as a pointer would, instead of
    // calling the button directly.
    auto press = [&] {
        engine::PointerEventData data;
        return engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(
            buttonObject, [&](engine::IPointerClickHandler& h) { h.OnPointerClick(data); });
    };
    EndFrame();
    // The ignored press must not use up the frame's one click: the next press comes in the same
    // frame and has to work.
    button->interactable = false;
    press();
    EXPECT_EQ(MenuBase::topMenu(), b);
    button->interactable = true;
    press();
    MenuBase* c = MenuBase::topMenu();
    ASSERT_NE(c, b);
    EXPECT_EQ(c->address(), "Prefabs/C");
    EXPECT_EQ(c->prevMenu(), b);
    EXPECT_TRUE(b->hidden());
    // One for two presses, because the press on the button that was not interactable reached
    // neither the listener nor the hook.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(shops, 1);

    // A button outside any menu opens over the top menu; a missing template is logged and
    // leaves the chain as it was.
    engine::GameObject* loose = engine::GameObject::Create("Loose");
    auto* looseButton = loose->AddComponent<ShowMenuButton>();
    engine::PointerEventData data;
    looseButton->menuPrefabReference = AssetReference("Prefabs/A");
    // The limit of one click a frame is shared between buttons. This one has not been pressed
    // before, yet the press on the other button blocks it.
    looseButton->OnPointerClick(data);  // the frame's click was taken already
    EXPECT_EQ(MenuBase::topMenu(), c);
    {
        engine::LogCapture capture;
        looseButton->menuPrefabReference = AssetReference("Prefabs/Missing");
        // Without a new frame the click limit would drop this press, and the missing template
        // would never be tried.
        EndFrame();
        looseButton->OnPointerClick(data);
        EXPECT_EQ(MenuBase::topMenu(), c);
        // The hook counts menus that opened, not presses, so a failed attempt leaves it at 1.
        EXPECT_EQ(shops, 1);
    }
    looseButton->menuPrefabReference = AssetReference("Prefabs/A");
    EndFrame();
    looseButton->OnPointerClick(data);
    EXPECT_EQ(MenuBase::topMenu()->prevMenu(), c);
    EXPECT_EQ(shops, 2);
    ShowMenuButton::EnterShopHook() = nullptr;
}

TEST_F(MenuChain, LayersDimByMaskAndComeBack) {
    engine::GameObject* root = engine::GameObject::Create("Menu");
    auto* menu = root->AddComponent<MenuBase>();
    // Takes raw flags so that a block can have none, or a combination such as 2 | 16 that belongs
    // to two layers at once.
    auto makeLayer = [&](const char* name, int32_t flags) {
        engine::GameObject* block = engine::GameObject::Create(name, &root->transform());
        auto* layer = block->AddComponent<UILayer>();
        layer->layer = static_cast<UILayerName>(flags);
        return layer;
    };
    UILayer* main = makeLayer("Main", 2);
    UILayer* untagged = makeLayer("Untagged", 0);
    UILayer* right = makeLayer("Right", 4);
    UILayer* mainTop = makeLayer("MainTop", 2 | 16);
    // Left is 1 and Main is 2, so the mask is 1 | 2 = 3. All five layers together give 1 + 2 + 4 +
    // 8 + 16 = 31.
    const int32_t mask = UILayerMask::GetMask({UILayerName::Left, UILayerName::Main});
    EXPECT_EQ(mask, 3);
    EXPECT_EQ(UILayerMask::All(), 31);

    // Enabling a block that was never disabled adds no group.
    right->Enable();
    EXPECT_EQ(right->gameObject().GetComponent<engine::CanvasGroup>(), nullptr);

    menu->Disable(UILayerMask(mask));
    // Repeated so that the size check below can show that the block's existing group is reused and
    // no second one is added.
    menu->Disable(UILayerMask(mask));
    auto group = [](UILayer* l) { return l->gameObject().GetComponent<engine::CanvasGroup>(); };
    ASSERT_NE(group(main), nullptr);
    EXPECT_EQ(main->gameObject().GetComponents<engine::CanvasGroup>().size(), 1u);
    EXPECT_FLOAT_EQ(group(main)->alpha, 0.5f);
    EXPECT_FALSE(group(main)->interactable);
    // A block is dimmed when all its bits lie in the mask. For mask 3 that holds for main with 2
    // and for the untagged block with 0. It fails for right with 4, and for mainTop with 18, since
    // 18 & 3 is only 2.
    ASSERT_NE(group(untagged), nullptr);
    EXPECT_EQ(group(right), nullptr);
    EXPECT_EQ(group(mainTop), nullptr);

    // Called without a mask, this brings the dimmed blocks back. The group stays on the object and
    // only its values are restored.
    menu->Enable();
    EXPECT_FLOAT_EQ(group(main)->alpha, 1.0f);
    EXPECT_TRUE(group(main)->interactable);
}
