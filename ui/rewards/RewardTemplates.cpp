/*
 * Builds the object trees of the reward tiles and their panel in code. Register pairs each address
 * with a builder; a builder adds the entry component to the root, has BuildEntryLook create the
 * shared children and store them in the entry's fields, then adds what its kind needs. BuildPanel
 * hands the panel the same addresses, so Register has to run before the panel receives rewards:
 * the panel skips a reward whose address is not registered. Pieces that depend on later state,
 * such as locks and loading panels, start inactive.
 */
#include "ui/rewards/RewardTemplates.h"

#include <memory>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/VideoAdItems.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/rewards/BattlePassExperienceBar.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/snake/ClipAnimation.h"
#include "ui/menus/DialogLook.h"
#include "ui/rewards/ContainerRendererFactory.h"
#include "ui/rewards/RewardEntry.h"
#include "ui/rewards/RewardsPanel.h"
#include "ui/rewards/SnakeMasteryRewardEntry.h"
#include "ui/widgets/Tooltip.h"

namespace brenmoor {
namespace reward_templates {
namespace {


// Also the tile of the mastery and battle pass entries; kill coins and premium rewards have
// colours of their own.
constexpr glm::vec4 kTileColor{0.16f, 0.2f, 0.34f, 1.0f};
constexpr glm::vec4 kKillCoinTileColor{0.36f, 0.2f, 0.12f, 1.0f};
constexpr glm::vec4 kPremiumTileColor{0.34f, 0.22f, 0.42f, 1.0f};
constexpr glm::vec4 kIconWellColor{0.1f, 0.12f, 0.22f, 1.0f};
// Half transparent, so the reward stays recognisable beneath the lock.
constexpr glm::vec4 kLockedShade{0.0f, 0.0f, 0.0f, 0.5f};
constexpr glm::vec4 kLockedBandColor{0.2f, 0.14f, 0.26f, 1.0f};

// One clip, built on first use and shared by every tile and button that pops in, so a change to it
// affects them all. X and Y scale together from 0.2 to 1 over APPEAR_DURATION.
const std::shared_ptr<const engine::AnimationClip>& AppearClip() {
    static const std::shared_ptr<const engine::AnimationClip> clip = [] {
        auto c = std::make_shared<engine::AnimationClip>("RewardEntryAppear");
        for (auto axis : {engine::AnimatedProperty::LocalScaleX, engine::AnimatedProperty::LocalScaleY})
            c->SetCurve("", axis, engine::AnimationCurve::EaseInOut(0.0f, 0.2f, RewardTemplates::APPEAR_DURATION, 1.0f));
        c->SetLength(RewardTemplates::APPEAR_DURATION);
        return c;
    }();
    return clip;
}

// Entry has to derive from RewardEntry, because BuildEntryLook fills the fields through that base.
// The typed pointer is returned so that the caller can set the fields of its own kind.
template <class Entry>
Entry* BuildEntry(engine::GameObject& root, glm::vec4 tileColor) {
    engine::RectOf(root).sizeDelta = RewardTemplates::ENTRY_SIZE;
    dialog_look::Fill(root, tileColor);
    auto* entry = root.AddComponent<Entry>();
    RewardTemplates::BuildEntryLook(root, *entry);
    return entry;
}

// The mastery tile: the skin's icon and experience (the exp panel) or, once levels were
// gained, each level's reward (the milestone panel), both under the content that a loading
// panel replaces while the level-ups are answered; a tap shows the experience towards the
// next level.
void BuildMasteryEntry(engine::GameObject& root) {
    auto* entry = BuildEntry<SnakeMasteryRewardEntry>(root, kTileColor);
    // The common look has already put its children on the root. They are moved, not rebuilt, so
    // the pointers BuildEntryLook stored in the entry stay valid. The panel is stretched over the
    // root first so that their offsets keep their meaning.
    engine::GameObject* content = dialog_look::Child(root, "ContentPanel");
    engine::RectOf(*content).StretchToParent();
    // These names must match the ones BuildEntryLook gives its children; a name that is not found
    // is skipped without notice. BoostButton is left on the root, outside the content.
    for (const char* name : {"IconWell", "AmountLabel", "NameLabel"})
        if (engine::Transform* child = root.transform().Find(name)) child->SetParent(&content->transform(), false);
    entry->contentPanel = content;
    // The path includes ContentPanel because the well was moved there just above; looking it up
    // before the move would give null.
    entry->masteryExpPanel = root.transform().Find("ContentPanel/IconWell") != nullptr
                                 ? &root.transform().Find("ContentPanel/IconWell")->gameObject()
                                 : nullptr;
    // Same offset and size as the icon well (28 up, 96 x 96), so the milestone takes the exact
    // place of the experience icon when the two are swapped.
    engine::GameObject* milestone =
        dialog_look::Place(dialog_look::Child(*content, "MilestonePanel"), {0.0f, 28.0f}, {96.0f, 96.0f});
    dialog_look::Fill(*milestone, dialog_look::kPrimaryColor);
    entry->milestoneIconContainer =
        &dialog_look::Place(dialog_look::Child(*milestone, "MilestoneIconContainer"), {0.0f, 0.0f}, {96.0f, 96.0f})->transform();
    entry->milestoneSpriteIconContainer =
        &dialog_look::Place(dialog_look::Child(*milestone, "MilestoneSpriteIconContainer"), {0.0f, 0.0f}, {80.0f, 80.0f})
             ->transform();
    milestone->SetActive(false);
    entry->milestonePanel = milestone;

    // A child of the root, not of the content panel: inside the content it would disappear
    // together with what it replaces.
    engine::GameObject* loading = dialog_look::Child(root, "LoadingPanel");
    engine::RectOf(*loading).StretchToParent();
    dialog_look::Caption(*loading, "LoadingMenuText", 18.0f, dialog_look::kTextColor);
    loading->SetActive(false);
    entry->loadingPanel = loading;

    // Also kept outside the content panel, so hiding the content does not hide the tooltip with
    // it.
    engine::GameObject* tip = dialog_look::Place(dialog_look::Child(root, "Tooltip"), {0.0f, 120.0f}, {220.0f, 44.0f});
    dialog_look::Fill(*tip, {0.05f, 0.05f, 0.08f, 0.92f});
    engine::GameObject* progress = dialog_look::Child(*tip, "TooltipProgress");
    engine::RectOf(*progress).StretchToParent();
    entry->tooltipProgress = dialog_look::Style(progress->AddComponent<engine::Text>(), 18.0f, dialog_look::kTitleColor);
    entry->tooltip = tip->AddComponent<Tooltip>();
    // The button sits on the root, which makes the whole tile the tap area. No handler is attached
    // here; the entry receives the button through its field.
    entry->button = root.AddComponent<engine::Button>();
}

}  // namespace
}  // namespace reward_templates

// Call this before any panel is given rewards. The builders capture nothing, so they depend on no
// object that could be gone when a tile is made.
void RewardTemplates::Register() {
    ContainerRendererFactory::RegisterTemplates();
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(REWARD_ENTRY, [](engine::GameObject& root) { reward_templates::BuildEntry<RewardEntry>(root, reward_templates::kTileColor); });
    templates.Register(KILL_COIN_REWARD_ENTRY,
                       [](engine::GameObject& root) { reward_templates::BuildEntry<RewardEntry>(root, reward_templates::kKillCoinTileColor); });
    templates.Register(PREMIUM_REWARD_ENTRY, [](engine::GameObject& root) {
        auto* entry = reward_templates::BuildEntry<PremiumRewardEntry>(root, reward_templates::kPremiumTileColor);
        // Locked: the tile shaded, as the pass's locked slots are, under a "Locked" band.
        engine::GameObject& lock = dialog_look::Stretched(root, "LockedIcon");
        // The shade and its band cover the tile, so both give up raycasts; otherwise they would
        // take the taps meant for what lies beneath them.
        dialog_look::Fill(lock, reward_templates::kLockedShade)->raycastTarget = false;
        // Anchored to the top edge with its centre 15 below it and 30 high, the band fills exactly
        // the top 30 units across the tile's full width.
        engine::GameObject* band =
            dialog_look::Place(dialog_look::Child(lock, "Band"), {0.0f, -15.0f}, {ENTRY_SIZE.x, 30.0f}, {0.5f, 1.0f});
        dialog_look::Fill(*band, reward_templates::kLockedBandColor)->raycastTarget = false;
        dialog_look::Caption(*band, "BattlePassSlotLocked", 18.0f, dialog_look::kTitleColor);
        // Hidden from the start; the entry decides about the lock when it is given its reward.
        lock.SetActive(false);
        entry->lockedIcon = &lock;
    });
    templates.Register(SNAKE_MASTERY_REWARD_ENTRY, [](engine::GameObject& root) { reward_templates::BuildMasteryEntry(root); });
    templates.Register(BATTLE_PASS_EXPERIENCE_ENTRY, [](engine::GameObject& root) {
        // The bar's left edge is at -140 x 0.5 + 8 = -62 from the middle and its width is 140 - 16
        // = 124, which leaves a margin of 8 on both sides. Both follow ENTRY_SIZE if the tile is
        // resized.
        auto* entry = reward_templates::BuildEntry<BattlePassExperienceRewardEntry>(root, reward_templates::kTileColor);
        // The pass's progress along the tile's top, its text under the bar.
        entry->experienceBar = BuildExperienceBar(root, {0.5f, 1.0f}, {-ENTRY_SIZE.x * 0.5f + 8.0f, -14.0f}, ENTRY_SIZE.x - 16.0f);
        engine::GameObject* progress = dialog_look::Place(dialog_look::Child(root, "ProgressTooltip"), {0.0f, 58.0f}, {130.0f, 24.0f});
        entry->progressTooltip = dialog_look::Style(progress->AddComponent<engine::Text>(), 18.0f, dialog_look::kTextColor);
    });
}

ClipAnimation* RewardTemplates::AddAppearAnimation(engine::GameObject& root) {
    auto* animation = root.AddComponent<ClipAnimation>();
    // The caller starts the clip, so it must not run by itself when the object is activated.
    animation->playAutomatically = false;
    animation->clips = {reward_templates::AppearClip()};
    return animation;
}

// The offsets stack the children downwards without overlap: the well covers 28 ± 48 (-20 to 76),
// the amount -36 ± 15 (-51 to -21), the name -66 ± 13 (-79 to -53) and the boost button -112 ± 20
// (-132 to -92). Changing one height means checking its neighbours.
void RewardTemplates::BuildEntryLook(engine::GameObject& root, RewardEntry& entry) {
    auto* animation = root.AddComponent<ClipAnimation>();
    // The panel activates an entry and then awaits its animation, so automatic play would start
    // the clip a second way. The entry plays the first clip, which is why the pop-in has to be at
    // the front.
    animation->playAutomatically = false;
    animation->clips = {reward_templates::AppearClip()};
    entry.animation = animation;

    engine::GameObject* well = dialog_look::Place(dialog_look::Child(root, "IconWell"), {0.0f, 28.0f}, {96.0f, 96.0f});
    dialog_look::Fill(*well, reward_templates::kIconWellColor);
    entry.iconContainer = &dialog_look::Place(dialog_look::Child(*well, "IconContainer"), {0.0f, 0.0f}, {96.0f, 96.0f})->transform();
    // Smaller than the 96 x 96 container beside it, which leaves a sprite 8 units of margin inside
    // the well.
    entry.spriteIconContainer =
        &dialog_look::Place(dialog_look::Child(*well, "SpriteIconContainer"), {0.0f, 0.0f}, {80.0f, 80.0f})->transform();
    engine::GameObject* amount = dialog_look::Place(dialog_look::Child(root, "AmountLabel"), {0.0f, -36.0f}, {130.0f, 30.0f});
    entry.amountLabel = dialog_look::Style(amount->AddComponent<engine::Text>(), 26.0f, dialog_look::kPrimaryColor);
    engine::GameObject* name = dialog_look::Place(dialog_look::Child(root, "NameLabel"), {0.0f, -66.0f}, {134.0f, 26.0f});
    entry.nameLabel = dialog_look::Style(name->AddComponent<engine::Text>(), 18.0f, dialog_look::kTextColor);
    // The handler keeps a raw pointer to the entry. That holds because the button is a child of
    // the object carrying the entry.
    entry.boostButton =
        dialog_look::Button(root, "BoostButton", "RewardBoostButton", [e = &entry] { e->OnBoost(); }, true, {0.0f, -112.0f},
               {132.0f, 40.0f});
    entry.boostButton->SetActive(false);
}

RewardsPanel* RewardTemplates::BuildPanel(engine::GameObject& parent, glm::vec2 position, glm::vec2 size) {
    engine::GameObject* object = dialog_look::Place(dialog_look::Child(parent, "RewardsPanel"), position, size);
    auto* panel = object->AddComponent<RewardsPanel>();
    panel->rewardEntryTemplate = REWARD_ENTRY;
    panel->killCoinRewardEntryTemplate = KILL_COIN_REWARD_ENTRY;
    panel->premiumRewardEntryTemplate = PREMIUM_REWARD_ENTRY;
    panel->snakeMasteryRewardEntryTemplate = SNAKE_MASTERY_REWARD_ENTRY;
    panel->battlePassExperienceEntryTemplate = BATTLE_PASS_EXPERIENCE_ENTRY;
    panel->piggyBankRewardEntryTemplate = PIGGY_BANK_REWARD_ENTRY;
    // Looked up once, now: build the panel after the database is loaded, or the id is not set. The
    // panel treats an id of 0 as having no boost to offer.
    if (DescriptionDatabase::HasInstance())
        if (const auto* boost = DescriptionDatabase::instance().FindDescription<BoostVideoAdItemDescription>())
            panel->boostVideoAdItemReference = boost->id;
    // The entries get a container of their own because SetRewards destroys all its children and
    // Display moves its anchors; neither may touch the panel object itself.
    engine::GameObject* container = dialog_look::Place(dialog_look::Child(*object, "RewardsContainer"), {0.0f, 0.0f}, size);
    auto* row = container->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = ENTRY_SPACING;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // The row only positions the tiles and leaves their size to ENTRY_SIZE. Three tiles take 3 x
    // 140 + 2 x 14 = 448 units.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    panel->rewardsContainer = &engine::RectOf(*container);
    return panel;
}

BattlePassExperienceBar* RewardTemplates::BuildExperienceBar(engine::GameObject& parent, glm::vec2 anchor,
                                                              glm::vec2 position, float width) {
    constexpr float kHeight = 24.0f;
    engine::GameObject* bar = dialog_look::Child(parent, "ExperienceBar");
    engine::RectOf(*bar).Place(anchor, position, {width, kHeight}, {0.0f, 0.5f});
    dialog_look::Fill(*bar, {0.05f, 0.06f, 0.1f, 1.0f});
    auto* experience = bar->AddComponent<BattlePassExperienceBar>();
    engine::GameObject* fill = dialog_look::Child(*bar, "Experience");
    // Starts at zero width, held by its left edge, so that setting the width makes it grow to the
    // right.
    engine::RectOf(*fill).Place({0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, kHeight}, {0.0f, 0.5f});
    dialog_look::Fill(*fill, {0.3f, 0.75f, 1.0f, 1.0f})->raycastTarget = false;
    experience->experience = &engine::RectOf(*fill);
    // Added after the fill and stretched over the whole bar, so the number does not depend on how
    // far the bar is filled.
    engine::GameObject* number = dialog_look::Child(*bar, "Level");
    engine::RectOf(*number).StretchToParent();
    experience->level = dialog_look::Style(number->AddComponent<engine::Text>(), 20.0f, dialog_look::kTitleColor);
    engine::GameObject* trigger = dialog_look::Place(dialog_look::Child(*bar, "TooltipTrigger"), {0.0f, 0.0f}, {width, kHeight});
    // Fully transparent but still a raycast target, unlike the fill above: this invisible image is
    // what receives the taps for the button.
    dialog_look::Fill(*trigger, {0.0f, 0.0f, 0.0f, 0.0f});
    BattlePassTooltipTrigger* toggle = trigger->AddComponent<BattlePassTooltipTrigger>();
    experience->tooltipTrigger = toggle;
    trigger->AddComponent<engine::Button>()->onClick.Add([toggle] { toggle->Toggle(); });
    // Inactive until the bar's user turns it on, so a bar without a tooltip does not react to
    // taps.
    trigger->SetActive(false);
    return experience;
}

}  // namespace brenmoor
