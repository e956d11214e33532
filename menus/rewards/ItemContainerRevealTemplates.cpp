/*
 * Registers builders that assemble the objects of the reveal in code: the scene stand, the chest
 * model with its animator, the reward cards, the summary tiles and the unlocked-snake menu. Each
 * builder receives an empty root, adds components and children to it, and stores pointers to those
 * children in the component's fields, which the reveal classes then fill with rewards. Small
 * helpers shared by several builders make the scale clips, the common card layout and the coloured
 * rarity frames. The chest's animation names come from the scene class, so its triggers and this
 * animator controller stay in step.
 */
#include "menus/rewards/ItemContainerRevealTemplates.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/rewards/ItemContainerReveal.h"
#include "presentation/snake/ClipAnimation.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace item_container_reveal_templates {
namespace {

using T = ItemContainerRevealTemplates;

// Indexed by card rarity, Common to Legendary. The loops that use it run to a fixed 4, so a
// further rarity needs a colour here and a higher bound in those loops.
constexpr glm::vec4 kRarityColors[] = {
    {0.55f, 0.58f, 0.62f, 1.0f}, {0.2f, 0.5f, 0.95f, 1.0f}, {0.62f, 0.3f, 0.9f, 1.0f}, {0.98f, 0.66f, 0.14f, 1.0f}};
// Laid over the frame colour as the inner panel; at alpha 0.96 a trace of the frame still shows
// through.
constexpr glm::vec4 kRevealCardColor{0.12f, 0.14f, 0.24f, 0.96f};

// Makes a clip that eases one uniform scale from one value to another. All three axes get the same
// curve, so the object keeps its proportions: 1.0 to 1.25 passes 1.125 halfway through.
std::shared_ptr<const engine::AnimationClip> ScaleClip(const char* name, float length, float from, float to) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    for (auto axis : {engine::AnimatedProperty::LocalScaleX, engine::AnimatedProperty::LocalScaleY,
                      engine::AnimatedProperty::LocalScaleZ})
        clip->SetCurve("", axis, engine::AnimationCurve::EaseInOut(0.0f, from, length, to));
    clip->SetLength(length);
    return clip;
}

// One controller serves every chest model: it is built on the first call, and later calls return
// the same shared, read-only object.
std::shared_ptr<const engine::AnimatorController> ChestController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddParameter(ItemContainerRevealScene::ANIMATION_OPEN_FIRST, engine::AnimatorParameterType::Trigger);
        c->AddParameter(ItemContainerRevealScene::ANIMATION_OPEN, engine::AnimatorParameterType::Trigger);
        // A state without a clip, so the chest keeps its own scale until a trigger fires.
        c->AddState("Idle", nullptr);
        c->AddState(ItemContainerRevealScene::ANIMATION_OPEN_FIRST, ScaleClip("ChestOpenFirst", T::OPEN_DURATION, 1.0f, 1.25f));
        // Starts at 1.1 rather than 1.0, so a chest already resting at 1.25 dips and swells again
        // on each further opening. Both opening clips end at 1.25, the scale OpenIdle holds, so
        // the change to rest does not jump.
        c->AddState(ItemContainerRevealScene::ANIMATION_OPEN, ScaleClip("ChestOpen", T::OPEN_DURATION, 1.1f, 1.25f));
        // A zero-length clip with equal ends: it only holds the opened scale.
        c->AddState(ItemContainerRevealScene::ANIMATION_OPEN_IDLE, ScaleClip("ChestOpenIdle", 0.0f, 1.25f, 1.25f));
        c->defaultState = "Idle";
        // Each name is parameter, state and transition target at once, so one loop wires both
        // openings: the trigger enters its state, and that state then falls through to OpenIdle.
        for (const char* trigger : {ItemContainerRevealScene::ANIMATION_OPEN_FIRST, ItemContainerRevealScene::ANIMATION_OPEN}) {
            engine::AnimatorTransition t;
            t.to = trigger;
            t.conditions.push_back({engine::AnimatorConditionMode::If, trigger, 0.0f});
            c->AddTransition(t);
            engine::AnimatorTransition rest;
            rest.from = trigger;
            rest.to = ItemContainerRevealScene::ANIMATION_OPEN_IDLE;
            rest.hasExitTime = true;
            // Exit time is a fraction of the clip, so 1.0 lets the opening play to its end before
            // resting.
            rest.exitTime = 1.0f;
            c->AddTransition(rest);
        }
        return c;
    }();
    return controller;
}

// A reward card: a framed tile with the icon, the count, the name, and a closing clip.
template <class Entry>
Entry* BuildCard(engine::GameObject& root, glm::vec4 frameColor) {
    // The inner panel is 16 units smaller each way than this 300 by 360 root, which leaves an
    // 8-unit border of the frame colour.
    engine::RectOf(root).sizeDelta = {300.0f, 360.0f};
    dialog_look::Fill(root, frameColor);
    dialog_look::Fill(*dialog_look::Place(dialog_look::Child(root, "Inner"), {0.0f, 0.0f}, {284.0f, 344.0f}), kRevealCardColor);
    auto* entry = root.AddComponent<Entry>();
    auto* animation = root.AddComponent<ClipAnimation>();
    // The only clip here shrinks the card to nothing, so it must wait to be asked for; played on
    // its own it would close the card as it appears.
    animation->playAutomatically = false;
    // The clip's name equals the default of closeAnimation in the entry; change the two together.
    animation->clips = {ScaleClip("ChestRewardClose", T::CLOSE_DURATION, 1.0f, 0.0f)};
    entry->animation = animation;
    // The blocks stack downwards without overlap: the well spans y 140 to -20, the count -28 to
    // -72, the name -79 to -111. What lies below is left for the row each kind of card adds
    // itself.
    engine::GameObject* well = dialog_look::Place(dialog_look::Child(root, "IconWell"), {0.0f, 60.0f}, {160.0f, 160.0f});
    entry->iconContainer = &dialog_look::Place(dialog_look::Child(*well, "IconContainer"), {0.0f, 0.0f}, {160.0f, 160.0f})->transform();
    entry->spriteIconContainer = &dialog_look::Place(dialog_look::Child(*well, "SpriteIconContainer"), {0.0f, 0.0f}, {130.0f, 130.0f})->transform();
    entry->countText = dialog_look::Style(dialog_look::Place(dialog_look::Child(root, "CountText"), {0.0f, -50.0f}, {280.0f, 44.0f})->AddComponent<engine::Text>(),
                             36.0f, dialog_look::kPrimaryColor);
    entry->nameText = dialog_look::Style(dialog_look::Place(dialog_look::Child(root, "NameText"), {0.0f, -95.0f}, {280.0f, 32.0f})->AddComponent<engine::Text>(),
                            22.0f, dialog_look::kTitleColor);
    return entry;
}

// Adds the progress row to a card already laid out by BuildCard. It spans y -122 to -158, the
// strip where card rewards put their rarity text, so a card can carry one or the other.
void BuildNonCard(NonCardChestRewardEntry& entry, engine::GameObject& root) {
    engine::GameObject* progress = dialog_look::Place(dialog_look::Child(root, "Progress"), {0.0f, -140.0f}, {260.0f, 36.0f});
    entry.smallIconContainer = &dialog_look::Place(dialog_look::Child(*progress, "SmallIcon"), {-100.0f, 0.0f}, {32.0f, 32.0f})->transform();
    entry.progressText = dialog_look::Style(dialog_look::Place(dialog_look::Child(*progress, "ProgressText"), {20.0f, 0.0f}, {200.0f, 32.0f})
                                   ->AddComponent<engine::Text>(),
                               22.0f, dialog_look::kTextColor);
}

// Returns the frames in rarity order, so the index in the vector is the rarity. Call it before
// adding the content that has to lie on top, since later children are drawn over earlier ones.
std::vector<engine::GameObject*> RarityFrames(engine::GameObject& root, glm::vec2 size) {
    std::vector<engine::GameObject*> frames;
    for (int k = 0; k < 4; ++k) {
        engine::GameObject* frame = dialog_look::Place(dialog_look::Child(root, "RarityFrame" + std::to_string(k)), {0.0f, 0.0f}, size);
        dialog_look::Fill(*frame, kRarityColors[k]);
        // All frames have the same place and size, so they start hidden and one is to be switched
        // on for the rarity shown.
        frame->SetActive(false);
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace
}  // namespace item_container_reveal_templates

// Has to run before anything is instantiated from these addresses.
void ItemContainerRevealTemplates::Register() {
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(REVEAL_SCENE, [](engine::GameObject& root) {
        auto* scene = root.AddComponent<ChestRevealScene>();
        engine::GameObject* container = engine::GameObject::Create("Container", &root.transform());
        container->transform().SetLocalPosition({0.0f, 0.0f, 6.0f});
        // The scene's containerAnimator stays null here, because the Animator belongs to the chest
        // model, a template of its own that is placed under this container later.
        scene->container = &container->transform();
    });
    templates.Register(CHEST_MODEL, [](engine::GameObject& root) {
        auto* renderer = root.AddComponent<engine::MeshRenderer>();
        renderer->mesh = engine::Mesh::Cube(1.4f);
        // Unlit, so the chest looks the same whatever lights are on in the scene.
        renderer->material = engine::Material::Make(engine::ShaderKind::Unlit, {0.62f, 0.38f, 0.16f, 1.0f});
        // The clips scale this same object: the 1.4 cube rests at 1.75 once opened.
        root.AddComponent<engine::Animator>(item_container_reveal_templates::ChestController());
    });
    // Same order as kRarityColors, since one index picks both address and colour.
    const char* rarityEntries[] = {COMMON_ENTRY, RARE_ENTRY, EPIC_ENTRY, LEGENDARY_ENTRY};
    for (int k = 0; k < 4; ++k) {
        // k is captured by value because the builder can run long after the loop has ended.
        templates.Register(rarityEntries[k], [k](engine::GameObject& root) {
            auto* entry = item_container_reveal_templates::BuildCard<CardChestRewardEntry>(root, item_container_reveal_templates::kRarityColors[k]);
            entry->rarityText = dialog_look::Style(dialog_look::Place(dialog_look::Child(root, "RarityText"), {0.0f, -135.0f}, {280.0f, 28.0f})
                                          ->AddComponent<engine::Text>(),
                                      18.0f, item_container_reveal_templates::kRarityColors[k]);
            engine::GameObject* icon = dialog_look::Place(dialog_look::Child(root, "SnakeIcon"), {105.0f, 140.0f}, {56.0f, 56.0f});
            entry->snakeIcon = icon->AddComponent<SnakeCustomizablePartSnakeIcon>();
            entry->snakeIcon->snakeIconContainer = &icon->transform();
            // Hidden until activated, so a reward without a snake of its own shows no empty badge.
            icon->SetActive(false);
        });
    }
    for (const char* address : {POWERUP_ENTRY, DEFAULT_ENTRY}) {
        templates.Register(address, [](engine::GameObject& root) {
            item_container_reveal_templates::BuildNonCard(*item_container_reveal_templates::BuildCard<NonCardChestRewardEntry>(root, dialog_look::kSecondaryColor), root);
        });
    }
    templates.Register(CONVERTED_ENTRY, [](engine::GameObject& root) {
        engine::RectOf(root).sizeDelta = {300.0f, 360.0f};
        // Made before BuildCard so that the inner panel and the texts lie over the frames; an
        // active frame then covers the root's neutral colour and shows as the card's border.
        std::vector<engine::GameObject*> frames = item_container_reveal_templates::RarityFrames(root, {300.0f, 360.0f});
        auto* entry = item_container_reveal_templates::BuildCard<ConvertedChestRewardEntry>(root, dialog_look::kSecondaryColor);
        item_container_reveal_templates::BuildNonCard(*entry, root);
        entry->rarityFrames = std::move(frames);
    });
    templates.Register(SUMMARY_ENTRY, [](engine::GameObject& root) {
        engine::RectOf(root).sizeDelta = {110.0f, 110.0f};
        auto* entry = root.AddComponent<ChestSummaryEntry>();
        entry->rarityFrames = item_container_reveal_templates::RarityFrames(root, {110.0f, 110.0f});
        // Active from the start and placed over the rarity frames at the same size, so it has to
        // be switched off for a rarity colour to be seen. The 100-unit inner panel leaves 5 units
        // of either as a border.
        entry->defaultFrame = dialog_look::Place(dialog_look::Child(root, "DefaultFrame"), {0.0f, 0.0f}, {110.0f, 110.0f});
        dialog_look::Fill(*entry->defaultFrame, dialog_look::kSecondaryColor);
        dialog_look::Fill(*dialog_look::Place(dialog_look::Child(root, "Inner"), {0.0f, 0.0f}, {100.0f, 100.0f}), item_container_reveal_templates::kRevealCardColor);
        entry->iconContainer = &dialog_look::Place(dialog_look::Child(root, "IconContainer"), {0.0f, 8.0f}, {70.0f, 70.0f})->transform();
        entry->spriteIconContainer = &dialog_look::Place(dialog_look::Child(root, "SpriteIconContainer"), {0.0f, 8.0f}, {60.0f, 60.0f})->transform();
        entry->countText = dialog_look::Style(dialog_look::Place(dialog_look::Child(root, "CountText"), {0.0f, -38.0f}, {100.0f, 26.0f})
                                     ->AddComponent<engine::Text>(),
                                 20.0f, dialog_look::kPrimaryColor);
        engine::GameObject* icon = dialog_look::Place(dialog_look::Child(root, "SnakeIcon"), {38.0f, 38.0f}, {30.0f, 30.0f});
        entry->snakeIcon = icon->AddComponent<SnakeCustomizablePartSnakeIcon>();
        entry->snakeIcon->snakeIconContainer = &icon->transform();
        icon->SetActive(false);
    });
    templates.Register(CONVERTED_SUMMARY_ENTRY, [](engine::GameObject& root) {
        engine::RectOf(root).sizeDelta = {110.0f, 110.0f};
        auto* entry = root.AddComponent<ConvertedRewardChestSummaryEntry>();
        // There is no default frame in this tile, so it has no coloured border until a rarity
        // frame is switched on.
        entry->rarityFrames = item_container_reveal_templates::RarityFrames(root, {110.0f, 110.0f});
        dialog_look::Fill(*dialog_look::Place(dialog_look::Child(root, "Inner"), {0.0f, 0.0f}, {100.0f, 100.0f}), item_container_reveal_templates::kRevealCardColor);
        dialog_look::Caption(*dialog_look::Place(dialog_look::Child(root, "Converted"), {0.0f, 20.0f}, {100.0f, 28.0f}), "ChestConvertedDuplicate", 18.0f);
        entry->countText = dialog_look::Style(dialog_look::Place(dialog_look::Child(root, "CountText"), {0.0f, -20.0f}, {100.0f, 30.0f})
                                     ->AddComponent<engine::Text>(),
                                 22.0f, dialog_look::kPrimaryColor);
    });
    templates.Register(ItemContainerRevealTemplates::SNAKE_UNLOCKED_ENTRY, [](engine::GameObject& root) {
        engine::RectOf(root).sizeDelta = {72.0f, 72.0f};
        auto* entry = root.AddComponent<ChestSnakeUnlockedSegmentEntry>();
        entry->iconContainer = &dialog_look::Child(root, "IconContainer")->transform();
        // The icon area follows the 72-unit root, so resizing the entry resizes it too.
        engine::RectOf(entry->iconContainer->gameObject()).StretchToParent();
    });
    templates.Register(ChestSnakeUnlockedMenu::PREFAB_PATH, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        dialog_look::ScaledCanvas(root);
        auto* menu = root.AddComponent<ChestSnakeUnlockedMenu>();
        constexpr glm::vec2 kCard{520.0f, 420.0f};
        dialog_look::Card(root, kCard);
        dialog_look::Title(root, "Title", "ChestSnakeUnlockedMenuTitle", kCard);
        menu->segmentEntryTemplate = ItemContainerRevealTemplates::SNAKE_UNLOCKED_ENTRY;
        // Head and tail use the same entry; what differs is the icon model and colour passed to
        // SetTemplate.
        menu->headEntryTemplate = ItemContainerRevealTemplates::SNAKE_UNLOCKED_ENTRY;
        engine::GameObject* snake = dialog_look::Place(dialog_look::Child(root, "SnakeContainer"), {0.0f, 10.0f}, {200.0f, 160.0f});
        // Tail first, head last, side by side.
        auto* row = snake->AddComponent<engine::HorizontalLayoutGroup>();
        row->spacing = 4.0f;
        row->childAlignment = engine::TextAnchor::MiddleCenter;
        // With control and expansion off, the row only positions the entries and they keep their
        // own 72 units. Head and tail take 72 + 4 + 72 = 148 of the 200 available; a third entry
        // would need 224.
        row->childControlWidth = false;
        row->childControlHeight = false;
        row->childForceExpandWidth = false;
        row->childForceExpandHeight = false;
        menu->snakeContainer = &snake->transform();
        menu->nameText = dialog_look::Label(root, "NameText", "", {0.0f, -100.0f}, {480.0f, 40.0f}, 28.0f, dialog_look::kPrimaryColor);
        // The button hangs under the same root as the menu component, so the captured pointer is
        // used only while both exist.
        dialog_look::ButtonRow({dialog_look::Button(root, "CloseButton", "ChestSnakeUnlockedMenuClose", [menu] { menu->OnCloseClick(); })}, kCard);
    });
}

}  // namespace brenmoor
