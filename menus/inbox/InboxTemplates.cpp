/*
 * Builds the inbox menu's object tree in code and registers the builder under the path that
 * InboxMenu::Create looks up, so registration has to come before the first Create. The builder
 * adds the InboxMenu component first and then hands it the toggle group, the block switch and the
 * list content it works with. Each tab pairs a toggle with an InboxFilterToggle, whose value tells
 * the menu which messages to list.
 */
#include <glm/vec2.hpp>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/inbox/InboxMenu.h"
#include "ui/menus/DialogLook.h"

namespace brenmoor {

namespace inbox_templates {

// Tab, switch, list and button positions are computed from this size, so changing it moves them
// along with the card.
constexpr glm::vec2 kInboxCard{900.0f, 620.0f};
constexpr glm::vec2 kTabSize{260.0f, 56.0f};

// A tab: its toggle in the group, a bright face while on and a dim one while off.
InboxFilterToggle* Tab(engine::GameObject& root, engine::ToggleGroup* group, const char* name, const char* key,
                       InboxFilterValue value, float x, bool on) {
    engine::GameObject* object = dialog_look::Child(root, name);
    // The tab row sits at y = 620 * 0.5 - 120 = 190.
    dialog_look::Place(object, {x, kInboxCard.y * 0.5f - 120.0f}, kTabSize);
    // This fill is fully transparent. Both faces opt out of raycasts, which leaves it as the
    // surface that takes the pointer.
    dialog_look::Fill(*object, glm::vec4(0.0f, 0.0f, 0.0f, 0.0f));
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->SetGroup(group);
    toggle->SetIsOnWithoutNotify(on);
    auto* tab = object->AddComponent<InboxFilterToggle>();
    tab->value = value;
    tab->toggle = toggle;
    engine::GameObject* onFace = dialog_look::Child(*object, "On");
    engine::RectOf(*onFace).StretchToParent();
    dialog_look::Fill(*onFace, dialog_look::kPrimaryColor)->raycastTarget = false;
    dialog_look::Caption(dialog_look::Stretched(*onFace, "Text"), key, 24.0f, dialog_look::kDarkTextColor);
    // The two faces cover the same area with the same caption key and differ only in colours;
    // InboxFilterToggle::OnChange keeps just one of them active.
    engine::GameObject* offFace = dialog_look::Child(*object, "Off");
    engine::RectOf(*offFace).StretchToParent();
    dialog_look::Fill(*offFace, dialog_look::kSecondaryColor)->raycastTarget = false;
    dialog_look::Caption(dialog_look::Stretched(*offFace, "Text"), key, 24.0f);
    tab->onChild = onFace;
    tab->offChild = offFace;
    return tab;
}

}  // namespace inbox_templates

void RegisterInboxTemplates() {
    using namespace inbox_templates;
    auto& templates = engine::Templates::Get();
    templates.Register(InboxMenu::PREFAB, [](engine::GameObject& root) {
        auto* menu = root.AddComponent<InboxMenu>();
        dialog_look::ScaledCanvas(root);
        dialog_look::Card(root, kInboxCard);
        dialog_look::Title(root, "Title", "InboxMenuTitle", kInboxCard);

        auto* group = root.AddComponent<engine::ToggleGroup>();
        menu->options = group;
        // The tab that starts on matches the Friends fallback in InboxMenu::filterValue.
        Tab(root, group, "FriendsTab", "InboxFriendsTab", InboxFilterValue::Friends, -140.0f, true);
        Tab(root, group, "OthersTab", "InboxOthersTab", InboxFilterValue::Others, 140.0f, false);

        // The block switch: a box with its check mark and its label.
        engine::GameObject* block = dialog_look::Child(root, "BlockOthersToggle");
        dialog_look::Place(block, {-kInboxCard.x * 0.5f + 80.0f, -kInboxCard.y * 0.5f + 50.0f}, {44.0f, 44.0f});
        dialog_look::Fill(*block, dialog_look::kPanelColor);
        auto* toggle = block->AddComponent<engine::Toggle>();
        engine::GameObject* mark = dialog_look::Child(*block, "Checkmark");
        dialog_look::Place(mark, {0.0f, 0.0f}, {28.0f, 28.0f});
        dialog_look::Fill(*mark, dialog_look::kPrimaryColor)->raycastTarget = false;
        // The switch hands its mark to the toggle as its graphic, whereas the tabs swap two faces
        // through InboxFilterToggle.
        toggle->graphic = mark->GetComponent<engine::Image>();
        dialog_look::Label(*block, "Text", "InboxBlockOthers", {230.0f, 0.0f}, {400.0f, 44.0f}, 22.0f)->alignment =
            engine::TextAnchor::MiddleLeft;
        menu->allowInviteOthersToggle = toggle;

        // The list measures 820 by 340: 900 - 80 wide and 620 - 280 high, which leaves room for
        // the tabs above and the switch and close button below.
        dialog_look::ScrollColumn list = dialog_look::ScrollingColumn(
            root, "Scroll", {0.0f, -20.0f}, {kInboxCard.x - 80.0f, kInboxCard.y - 280.0f}, "Entries");
        list.column->spacing = 10.0f;
        list.column->childControlHeight = false;
        // InboxMenu::OnInboxUpdate destroys every child of this object, so nothing permanent may
        // be placed in it.
        menu->entriesContainer = &list.content->transform();

        engine::GameObject* close =
            dialog_look::Button(root, "CloseButton", "InboxMenuClose", [menu] { menu->OnBackClick(); }, false);
        dialog_look::Place(close, {kInboxCard.x * 0.5f - 150.0f, -kInboxCard.y * 0.5f + 50.0f}, {200.0f, 60.0f});
    });
}

}  // namespace brenmoor
