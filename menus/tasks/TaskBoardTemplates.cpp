/*
 * Builds the task board's screens in code rather than from stored assets. Register files one
 * builder per template name, and the name constants come from the component classes, so the code
 * that asks for a template and the builder that fills it share one string. A builder dresses the
 * root object it is given: it adds the components, lays out their children, and stores pointers to
 * those children in the components' public fields. Larger screens refer to smaller ones by
 * template name only, as the menu does with its slots. The three Add functions skip the registry,
 * build straight under an existing object and return the new component.
 */
#include "menus/tasks/TaskBoardTemplates.h"

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "core/app/GameConstants.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/common/ConfirmMenu.h"
#include "menus/tasks/TaskBoardInfoPanel.h"
#include "menus/tasks/TaskBoardMenus.h"
#include "presentation/snake/ClipAnimation.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/ResourceWidgets.h"

namespace brenmoor {

namespace task_board_templates {
namespace {

namespace look = dialog_look;

constexpr glm::vec2 kMenuCardSize{1120.0f, 620.0f};
// Three slots of 330 with two gaps of 24 take 1038 units of the 1080 wide panel. The layout does
// not shrink its children, so a wider slot or a fourth one would run past the panel. The height is
// also the panel's height, and the entries derive their inner widths from x.
constexpr glm::vec2 kSlotSize{330.0f, 440.0f};
constexpr glm::vec2 kInfoSize{420.0f, 150.0f};
constexpr glm::vec4 kSlotColor{0.13f, 0.16f, 0.27f, 1.0f};
constexpr glm::vec4 kCooldownColor{0.10f, 0.12f, 0.20f, 1.0f};
constexpr glm::vec4 kBarBackColor{0.05f, 0.06f, 0.1f, 1.0f};
constexpr glm::vec4 kBarFillColor{0.35f, 0.8f, 0.4f, 1.0f};
constexpr glm::vec4 kCoinColor{1.0f, 0.85f, 0.3f, 1.0f};
constexpr glm::vec4 kBadgeColor{0.85f, 0.2f, 0.2f, 1.0f};
constexpr float kAppearLength = 0.2f;
constexpr float kFinishLength = 0.3f;

// Makes a text that gets no wording here; the component holding the returned pointer has to write
// it at run time. It takes no raycasts, so a number lying on a button, such as the skip cost,
// leaves the click to that button.
engine::Text* CodeText(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size, float fontSize,
                       glm::vec4 color = look::kTextColor, bool wrap = false) {
    engine::GameObject* object = look::Place(look::Child(parent, name), position, size);
    auto* text = look::Style(object->AddComponent<engine::Text>(), fontSize, color, engine::TextAnchor::MiddleCenter, wrap);
    text->raycastTarget = false;
    return text;
}

// A clip of the entry's own scale: grown in from `from` or shrunk away to `to`.
std::shared_ptr<const engine::AnimationClip> ScaleClip(const std::string& name, float from, float to, float length) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    // The empty path aims the curve at the object that carries the ClipAnimation, so the whole
    // entry scales together with its children. An appear clip runs from 0.85 at 0 s to 1.0 at 0.2
    // s. X and Y need the same curve, or the entry would distort while it plays.
    clip->SetCurve("", engine::AnimatedProperty::LocalScaleX, engine::AnimationCurve::EaseInOut(0.0f, from, length, to));
    clip->SetCurve("", engine::AnimatedProperty::LocalScaleY, engine::AnimationCurve::EaseInOut(0.0f, from, length, to));
    return clip;
}

// Gives an entry its three clips: one growing in and two ways of shrinking to nothing. The names
// are read from the entry's fields when the builder runs, so a field changed later would name a
// clip that is not in this list.
ClipAnimation* EntryClips(engine::GameObject& root, const std::string& appear, const std::string& finishA,
                          const std::string& finishB) {
    auto* clips = root.AddComponent<ClipAnimation>();
    // Nothing may start by itself, since two of the three clips shrink the entry out of sight.
    clips->playAutomatically = false;
    clips->clips = {ScaleClip(appear, 0.85f, 1.0f, kAppearLength), ScaleClip(finishA, 1.0f, 0.0f, kFinishLength),
                    ScaleClip(finishB, 1.0f, 0.0f, kFinishLength)};
    return clips;
}

// Returns the component on the dark back, while the rect it drives is the fill inside it.
ProgressBar* Bar(engine::GameObject& parent, glm::vec2 position, glm::vec2 size) {
    engine::GameObject* back = look::Place(look::Child(parent, "ProgressBar"), position, size);
    look::Fill(*back, kBarBackColor)->raycastTarget = false;
    engine::GameObject* fill = look::Child(*back, "Fill");
    // Anchor and pivot both sit at the middle of the left edge, so a change of width moves only
    // the right end. The fill starts at the full size of the back.
    engine::RectOf(*fill).Place({0.0f, 0.5f}, {0.0f, 0.0f}, size, {0.0f, 0.5f});
    look::Fill(*fill, kBarFillColor)->raycastTarget = false;
    auto* bar = back->AddComponent<ProgressBar>();
    bar->progressBar = &engine::RectOf(*fill);
    return bar;
}

// The task's text, its bar and the bar's "count/target", placed from the top of `root`.
void InfoParts(TaskSlotInfoEntry& entry, engine::GameObject& root, float width, float top) {
    // For the active entry, with width 330 and top 130, the text is 300 wide at y 130 and the bar
    // 270 wide at y 60. The wrap flag lets a long task description break into lines within its 80
    // units of height.
    entry.description = CodeText(root, "Description", {0.0f, top}, {width - 30.0f, 80.0f}, 22.0f, look::kTitleColor, true);
    entry.progressBar = Bar(root, {0.0f, top - 70.0f}, {width - 60.0f, 24.0f});
    // Shares the bar's exact rectangle and is created after it, so the numbers are drawn over the
    // fill.
    entry.progressBarText = CodeText(root, "ProgressBarText", {0.0f, top - 70.0f}, {width - 60.0f, 24.0f}, 18.0f);
}

// The row keeps a fixed size of 90 by 60, because the rewards list that holds it positions its
// children without resizing them.
void RegisterRewardRow() {
    engine::Templates::Get().Register(RewardsDescriptionEntry::ROW_PREFAB, [](engine::GameObject& root) {
        look::Place(&root, {0.0f, 0.0f}, {90.0f, 60.0f});
        auto* row = root.AddComponent<RewardDescriptionEntry>();
        // The reward's own icon is made in here when the row is filled.
        engine::GameObject* icon = look::Place(look::Child(root, "IconContainer"), {-22.0f, 0.0f}, {36.0f, 36.0f});
        row->iconContainer = &icon->transform();
        row->countLabel = CodeText(root, "CountLabel", {22.0f, 0.0f}, {50.0f, 40.0f}, 22.0f, kCoinColor);
    });
}

// Builds the entry for a task in progress. The component is added before the parts, because
// InfoParts writes into its inherited fields and the button callbacks capture it. The buttons live
// under the entry's own root, beside the component they call.
void RegisterActiveEntry() {
    engine::Templates::Get().Register(TaskSlotEntry::ACTIVE_ENTRY_PREFAB, [](engine::GameObject& root) {
        engine::RectOf(root).StretchToParent();
        look::Fill(root, kSlotColor);
        auto* entry = root.AddComponent<TaskSlotActiveEntry>();
        InfoParts(*entry, root, kSlotSize.x, 130.0f);
        look::Label(root, "RewardsTitle", "TaskSlotRewardsTitle", {0.0f, -20.0f}, {kSlotSize.x - 30.0f, 30.0f}, 20.0f);
        engine::GameObject* rewards = look::Place(look::Child(root, "Rewards"), {0.0f, -70.0f}, {kSlotSize.x - 30.0f, 60.0f});
        auto* list = rewards->AddComponent<RewardsDescriptionEntry>();
        auto* layout = rewards->AddComponent<engine::HorizontalLayoutGroup>();
        // Three reward rows of 90 with two gaps of 8 take 286 of the 300 units available; a fourth
        // would make 384 and spill over both sides of the centred row.
        layout->spacing = 8.0f;
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        // Size control and forced expansion are both off, so the group only places the rows and
        // each keeps the size its own template gave it.
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        list->rewardsContainer = &rewards->transform();
        entry->rewardsDescriptionEntry = list;
        entry->rewardsContainer = &rewards->transform();
        // Complete and discard occupy the same spot, so only one of them should be active at a
        // time. With both active, the discard button, created later, would cover this one. Their
        // objects are kept in the entry so that it can switch them.
        entry->completeButton = look::Button(root, "CompleteButton", "TaskSlotCompleteButton",
                                             [entry] { entry->OnCompleteButtonClicked(); }, true, {0.0f, -170.0f});
        entry->discardButton = look::Button(root, "DiscardButton", "TaskSlotDiscardButton",
                                            [entry] { entry->OnDiscardButtonClicked(); }, false, {0.0f, -170.0f});
        entry->clips = EntryClips(root, entry->appearAnimation, entry->completeAnimation, entry->discardAnimation);
    });
}

// Builds the entry for a slot that is waiting. Its background is darker than the active entry's,
// and the remaining time and the skip price are code-written texts that the component fills.
void RegisterCooldownEntry() {
    engine::Templates::Get().Register(TaskSlotEntry::COOLDOWN_ENTRY_PREFAB, [](engine::GameObject& root) {
        engine::RectOf(root).StretchToParent();
        look::Fill(root, kCooldownColor);
        auto* entry = root.AddComponent<TaskSlotCooldownEntry>();
        look::Label(root, "Title", "TaskSlotCooldownTitle", {0.0f, 140.0f}, {kSlotSize.x - 30.0f, 60.0f}, 24.0f,
                    look::kTitleColor);
        entry->cooldown = CodeText(root, "Cooldown", {0.0f, 70.0f}, {kSlotSize.x - 30.0f, 50.0f}, 34.0f, look::kTitleColor);
        engine::GameObject* skip = look::Button(root, "SkipCooldownButton", "", [entry] { entry->OnSkipCooldownButtonClicked(); },
                                                true, {0.0f, -60.0f}, {260.0f, 68.0f});
        // Icon and price are children of the skip button, so hiding the button hides them too. The
        // icon sits left of the centre at -40, and the price is centred at 10.
        engine::GameObject* gem = look::Place(look::Child(*skip, "CostIcon"), {-40.0f, 0.0f}, {26.0f, 26.0f});
        gem->AddComponent<ResourceIcon>()->resourceItemDescriptionReference = GameConstants::PAID_CASH_CURRENCY_ID;
        entry->skipCooldownCost = CodeText(*skip, "SkipCooldownCost", {10.0f, 0.0f}, {120.0f, 50.0f}, 26.0f, look::kDarkTextColor);
        entry->skipCooldownButton = skip;
        // Unlike the active entry's pair, the two skip buttons have places of their own, 90 units
        // apart at a height of 68, so both can be shown together.
        entry->skipCooldownWithAdButton =
            look::Button(root, "SkipCooldownWithAdButton", "TaskSlotSkipWithAdButton",
                         [entry] { entry->OnSkipCooldownWithAdButtonClicked(); }, false, {0.0f, -150.0f}, {260.0f, 68.0f});
        entry->clips = EntryClips(root, entry->appearAnimation, entry->skipAnimation, entry->skipWithAdAnimation);
    });
}

// The slot has a fixed size, and its container stretches to fill it. The roots of both entry kinds
// stretch as well, so swapping a task for a cooldown leaves the row of slots where it is.
void RegisterSlotEntry() {
    engine::Templates::Get().Register(TaskBoardPanel::SLOT_ENTRY_PREFAB, [](engine::GameObject& root) {
        look::Place(&root, {0.0f, 0.0f}, kSlotSize);
        auto* slot = root.AddComponent<TaskSlotEntry>();
        engine::GameObject* container = look::Child(root, "EntryContainer");
        engine::RectOf(*container).StretchToParent();
        slot->entryContainer = &container->transform();
    });
}

// The MenuBase on the root is what the close button calls to go back; the TaskBoardMenu beside it
// only needs the pointer to the panel.
void RegisterMenu() {
    engine::Templates::Get().Register(TaskBoardMenu::PREFAB, [](engine::GameObject& root) {
        auto* base = root.AddComponent<MenuBase>();
        look::ScaledCanvas(root);
        auto* menu = root.AddComponent<TaskBoardMenu>();
        look::Card(root, kMenuCardSize);
        look::Title(root, "Title", "TaskBoardMenuTitle", kMenuCardSize);
        engine::GameObject* panelObject = look::Place(look::Child(root, "TaskBoardPanel"), {0.0f, -10.0f}, {1080.0f, kSlotSize.y});
        auto* panel = panelObject->AddComponent<TaskBoardPanel>();
        auto* layout = panelObject->AddComponent<engine::HorizontalLayoutGroup>();
        layout->spacing = 24.0f;
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        // The container is the panel object itself, the one that carries the layout group. Slots
        // must become its direct children, as the group arranges no deeper level.
        panel->slotsContainer = &panelObject->transform();
        menu->taskBoardPanel = panel;
        // Half the card is 560 by 310, so the button is centred at 470, 265. That leaves 15 units
        // to the card's right edge and 17 to its top.
        look::Button(root, "CloseButton", "TaskBoardMenuClose", [base] { base->OnBackClick(); }, false,
                     {kMenuCardSize.x / 2.0f - 90.0f, kMenuCardSize.y / 2.0f - 45.0f}, {150.0f, 56.0f});
    });
}

// Registers the two pieces the info panel is filled with: a task entry and a page dot. The entry
// uses the plain TaskSlotInfoEntry, which has the same text and bar as the active entry but no
// rewards, buttons or clips.
void RegisterInfoParts() {
    engine::Templates::Get().Register(TaskBoardInfoPanel::ENTRY_PREFAB, [](engine::GameObject& root) {
        engine::RectOf(root).StretchToParent();
        auto* entry = root.AddComponent<TaskSlotInfoEntry>();
        InfoParts(*entry, root, kInfoSize.x, 10.0f);
    });
    engine::Templates::Get().Register(TaskBoardInfoPanel::TOGGLE_PREFAB, [](engine::GameObject& root) {
        look::Place(&root, {0.0f, 0.0f}, {18.0f, 18.0f});
        look::Fill(root, look::kSecondaryColor);
        auto* toggle = root.AddComponent<engine::Toggle>();
        engine::GameObject* check = look::Place(look::Child(root, "Checkmark"), {0.0f, 0.0f}, {12.0f, 12.0f});
        // The toggle shows or hides this inner square with its state, while the outer square stays
        // visible as the empty dot. No group is set here, because the group belongs to the panel
        // and does not exist in the template.
        toggle->graphic = look::Fill(*check, look::kPrimaryColor);
        toggle->graphic->raycastTarget = false;
    });
}

// The dialog knows nothing about the task: its buttons only report yes or no to the ConfirmMenu,
// and what a yes leads to is up to whoever opens it.
void RegisterDiscardConfirm() {
    engine::Templates::Get().Register(TaskSlotActiveEntry::DISCARD_CONFIRM_PREFAB, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        look::ScaledCanvas(root);
        auto* menu = root.AddComponent<ConfirmMenu>();
        look::Card(root);
        look::Title(root, "Title", "DiscardTaskConfirmTitle");
        look::Message(root, "Message", "DiscardTaskConfirmText");
        engine::GameObject* yes = look::Button(root, "ConfirmButton", "DiscardTaskConfirmYes", [menu] { menu->OnConfirmClick(); });
        engine::GameObject* no = look::Button(root, "CancelButton", "DiscardTaskConfirmNo", [menu] { menu->OnCancelClick(); }, false);
        look::ButtonRow({no, yes});
    });
}

}  // namespace
}  // namespace task_board_templates

// Must run before any of these screens is created by name; TaskBoardMenu::Create, for one, yields
// none without its template. The order of the calls is free, since a builder refers to other
// templates only by name.
void TaskBoardTemplates::Register() {
    using namespace task_board_templates;
    RegisterRewardRow();
    RegisterActiveEntry();
    RegisterCooldownEntry();
    RegisterSlotEntry();
    RegisterMenu();
    RegisterInfoParts();
    RegisterDiscardConfirm();
}

// Builds the button directly under the menu root. The position is an offset from the parent's top
// left corner, so the button keeps its distance to that corner when the screen size changes.
TaskBoardMenuButton* TaskBoardTemplates::AddMainMenuButton(engine::GameObject& menuRoot, glm::vec2 position) {
    namespace look = dialog_look;
    engine::GameObject* object = look::Child(menuRoot, "TaskBoardButton");
    engine::RectOf(*object).Place({0.0f, 1.0f}, position, {150.0f, 64.0f});
    look::Fill(*object, look::kPanelColor);
    look::Caption(*object, "MainMenuTaskBoardButton", 22.0f, look::kTitleColor);
    auto* button = object->AddComponent<TaskBoardMenuButton>();
    // TaskBoardMenuButton is not an engine::Button, so the click is passed on to it from the one
    // added here.
    object->AddComponent<engine::Button>()->onClick.Add([button] { button->OnPointerClick(); });
    // The counter sits on the button object and not on the badge it controls. On the badge it
    // would be inactive whenever the badge is hidden, and could not show it again through its own
    // OnEnable.
    auto* counter = object->AddComponent<TaskBoardNotificationCounter>();
    engine::GameObject* badge = look::Place(look::Child(*object, "CounterBadge"), {70.0f, 26.0f}, {34.0f, 34.0f});
    look::Fill(*badge, task_board_templates::kBadgeColor)->raycastTarget = false;
    counter->countLabel = task_board_templates::CodeText(*badge, "CountLabel", {0.0f, 0.0f}, {34.0f, 34.0f}, 18.0f,
                                                         look::kTitleColor);
    counter->visibleContainer = badge;
    // Starts hidden so that no empty badge shows before there is a count.
    badge->SetActive(false);
    return button;
}

// Builds the panel with two containers that fill the same area, one for tasks and one for the
// cooldown. The panel keeps a pointer to each, and only one should be active at a time.
TaskBoardInfoPanel* TaskBoardTemplates::AddInfoPanel(engine::GameObject& galleries) {
    namespace look = dialog_look;
    using task_board_templates::CodeText;
    using task_board_templates::kInfoSize;
    engine::GameObject* object = look::Child(galleries, INFO_PANEL_NAME);
    engine::RectOf(*object).Place({0.5f, 0.5f}, {0.0f, 0.0f}, kInfoSize);
    look::Fill(*object, task_board_templates::kSlotColor);
    auto* panel = object->AddComponent<TaskBoardInfoPanel>();

    engine::GameObject* active = look::Child(*object, "ActiveContainer");
    engine::RectOf(*active).StretchToParent();
    // A fully transparent image draws nothing but still takes raycasts, which gives the button its
    // click area. The coloured background cannot serve for this: it belongs to the parent, and a
    // click on a parent does not reach a child's button.
    active->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};
    // A tap on the task area moves on to the next item. The handler hangs on this container, so it
    // is out of reach while the container is inactive.
    active->AddComponent<engine::Button>()->onClick.Add([panel] { panel->ShowNextItem(); });
    panel->title = CodeText(*active, "Title", {0.0f, 55.0f}, {kInfoSize.x - 20.0f, 30.0f}, 20.0f, look::kPrimaryColor);
    engine::GameObject* slots = look::Place(look::Child(*active, "SlotsContainer"), {0.0f, -5.0f}, {kInfoSize.x, 90.0f});
    panel->slotsContainer = &slots->transform();
    engine::GameObject* toggles = look::Place(look::Child(*active, "TogglesContainer"), {0.0f, -62.0f}, {kInfoSize.x, 20.0f});
    auto* row = toggles->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 8.0f;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    // The group shares the object with the layout, so the page dots that are placed in this row
    // sit right beside the group that is to link them.
    panel->toggleGroup = toggles->AddComponent<engine::ToggleGroup>();
    panel->togglesContainer = &toggles->transform();
    panel->activeContainer = active;

    engine::GameObject* cooling = look::Child(*object, "CooldownContainer");
    engine::RectOf(*cooling).StretchToParent();
    look::Label(*cooling, "Title", "TaskBoardInfoPanelCooldownTitle", {0.0f, 30.0f}, {kInfoSize.x - 20.0f, 40.0f}, 22.0f,
                look::kTitleColor);
    panel->cooldown = CodeText(*cooling, "Cooldown", {0.0f, -25.0f}, {kInfoSize.x - 20.0f, 44.0f}, 30.0f, look::kTitleColor);
    panel->cooldownContainer = cooling;
    // The task side starts visible and the cooldown side hidden, so the two never overlap before
    // the panel chooses.
    cooling->SetActive(false);
    return panel;
}

IngameTaskBoardMenuButton* TaskBoardTemplates::AddIngameButton(engine::GameObject& menuRoot, glm::vec2 position) {
    namespace look = dialog_look;
    engine::GameObject* object = look::Child(menuRoot, "IngameTaskBoardButton");
    engine::RectOf(*object).Place({1.0f, 0.0f}, position, {170.0f, 64.0f});
    // The component goes on the outer object, which stays active while the button and the loading
    // sign change places below it. On either container, hiding that container would disable the
    // component that has to bring it back.
    auto* ingame = object->AddComponent<IngameTaskBoardMenuButton>();
    engine::GameObject* button = look::Child(*object, "ButtonContainer");
    engine::RectOf(*button).StretchToParent();
    look::Fill(*button, look::kPanelColor);
    look::Caption(*button, "MainMenuTaskBoardButton", 22.0f, look::kTitleColor);
    auto* touch = button->AddComponent<TaskBoardMenuButton>();
    button->AddComponent<engine::Button>()->onClick.Add([touch] { touch->OnPointerClick(); });
    engine::GameObject* loading = look::Child(*object, "LoadingContainer");
    engine::RectOf(*loading).StretchToParent();
    look::Caption(*loading, "IngameTaskBoardButtonLoading", 20.0f, look::kTextColor);
    ingame->buttonContainer = button;
    ingame->loadingContainer = loading;
    // Begins in the waiting state, with the loading sign shown, so the board cannot be opened from
    // here until the component swaps the two.
    button->SetActive(false);
    return ingame;
}

}  // namespace brenmoor
