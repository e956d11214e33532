/*
 * Builds in code the object trees behind the shop-offer template names, and the main menu's two
 * offer buttons. Register ties each name to a builder, which adds components and child widgets to
 * the root it is given and stores pointers to them in the components' public fields. No offer is
 * read here: texts that depend on one start empty, and some optional parts start hidden. The list
 * entry, the shop entry and the popup share BuildEntryParts, so a change there shows in all three.
 * Register has to run before one of these names is instantiated, whereas AddMainMenuButtons builds
 * straight under its root.
 */
#include "menus/shop/ShopOfferTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/shop/PurchasableShopEntry.h"
#include "menus/shop/ShopOfferEntry.h"
#include "menus/shop/ShopOfferPanels.h"
#include "meta/shop/ShopOffers.h"
#include "engine/reflection/EnumInfo.h"
#include "meta/shop/ShopOfferAnalytics.h"
#include "presentation/preview/SnakeRenderColorSelectionButton.h"
#include "presentation/preview/SnakeRenderPanel.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/widgets/AppointmentTimers.h"
#include "ui/widgets/CostFields.h"

namespace brenmoor {
namespace shop_offer_templates {
namespace {

// Also the starting size of the special, targeted and combined panels, so each begins as large as
// one entry. The positions in BuildEntryParts are fixed numbers laid out for this size and don't
// follow it.
constexpr glm::vec2 kEntrySize{560.0f, 300.0f};
constexpr glm::vec2 kPopupCard{820.0f, 560.0f};
constexpr glm::vec4 kEntryColor{0.16f, 0.12f, 0.3f, 1.0f};
constexpr glm::vec4 kRowColor{0.1f, 0.08f, 0.2f, 1.0f};
// Three rows are what fits above the buy button: their centres are at 50, 4 and -42, so the last
// ends at -62, while the button's top edge is at -70. A fourth, centred at -88, would run into the
// button.
constexpr int kRewardRows = 3;
constexpr glm::vec2 kMainMenuButton = ShopOfferTemplates::MAIN_MENU_BUTTON_SIZE;

// Builds one reward line, index 0 at the top. Rows are 40 high at a pitch of 46, which leaves 6
// units between them.
ShopOfferReward* BuildRewardRow(engine::GameObject& parent, int index) {
    engine::GameObject* row = dialog_look::Place(dialog_look::Child(parent, "Reward" + std::to_string(index)),
                                                 {-70.0f, 50.0f - 46.0f * static_cast<float>(index)}, {380.0f, 40.0f});
    dialog_look::Fill(*row, kRowColor);
    auto* reward = row->AddComponent<ShopOfferReward>();
    reward->titleText = dialog_look::Label(*row, "TitleText", "", {-60.0f, 0.0f}, {200.0f, 40.0f}, 20.0f);
    reward->quantityText =
        dialog_look::Label(*row, "QuantityText", "", {80.0f, 0.0f}, {90.0f, 40.0f}, 22.0f, dialog_look::kPrimaryColor);
    // The offset of 235 is beyond the row's half width of 190, so the label hangs over the right
    // edge, from 185 to 285 in row units.
    engine::GameObject* label = dialog_look::Place(dialog_look::Child(*row, "Label"), {235.0f, 0.0f}, {100.0f, 30.0f});
    dialog_look::Fill(*label, {0.8f, 0.25f, 0.3f, 1.0f});
    reward->labelText = dialog_look::Caption(*dialog_look::Child(*label, "LabelText"), "", 14.0f, dialog_look::kTitleColor);
    engine::RectOf(reward->labelText->gameObject()).StretchToParent();
    // The picture and the template container take the same 32 by 32 square at the row's left; with
    // both switched on, one would be drawn over the other.
    engine::GameObject* picture = dialog_look::Place(dialog_look::Child(*row, "Illustration"), {-165.0f, 0.0f}, {32.0f, 32.0f});
    reward->illustration = picture->AddComponent<engine::Image>();
    reward->templateContainer =
        &dialog_look::Place(dialog_look::Child(*row, "TemplateContainer"), {-165.0f, 0.0f}, {32.0f, 32.0f})->transform();
    // Shown only for the content lines that have them.
    label->SetActive(false);
    picture->SetActive(false);
    reward->templateContainer->gameObject().SetActive(false);
    return reward;
}

// The parts every offer entry has, on `object`; the entry component is made by the caller.
void BuildEntryParts(engine::GameObject& object, ShopOfferEntry& entry) {
    entry.headerText = dialog_look::Label(object, "HeaderText", "", {0.0f, 125.0f}, {520.0f, 30.0f}, 20.0f,
                                          dialog_look::kPrimaryColor);
    entry.titleText = dialog_look::Label(object, "TitleText", "", {0.0f, 95.0f}, {520.0f, 36.0f}, 28.0f,
                                         dialog_look::kTitleColor);
    // The countdown component and the text it writes to sit on one object, so hiding that object
    // hides both.
    engine::GameObject* timer = dialog_look::Place(dialog_look::Child(object, "TimeLeft"), {200.0f, 125.0f}, {140.0f, 30.0f});
    entry.timeLeftText = timer->AddComponent<AppointmentTimeLeftText>();
    entry.timeLeftText->timeLeftText = dialog_look::Style(timer->AddComponent<engine::Text>(), 18.0f);
    // Pushed from top to bottom, so rewardEntries[0] is the highest row. The list is only appended
    // to: a second call for the same entry would leave it with six rows.
    for (int i = 0; i < kRewardRows; ++i) entry.rewardEntries.push_back(BuildRewardRow(object, i));
    engine::GameObject* buy = dialog_look::Button(object, "BuyButton", "", nullptr, true, {190.0f, -100.0f}, {200.0f, 60.0f});
    entry.buyButton = buy->GetComponent<engine::Button>();
    engine::GameObject* cost = dialog_look::Child(*buy, "CostField");
    engine::RectOf(*cost).StretchToParent();
    entry.costField = cost->AddComponent<CostField>();
    entry.costField->costIconContainer =
        &dialog_look::Place(dialog_look::Child(*cost, "CostIcon"), {-60.0f, 0.0f}, {32.0f, 32.0f})->transform();
    engine::GameObject* amount = dialog_look::Child(*cost, "CostText");
    engine::RectOf(*amount).StretchToParent();
    entry.costField->costText = dialog_look::Style(amount->AddComponent<engine::Text>(), 26.0f, dialog_look::kDarkTextColor);
    // The price fills the same area of the button as the cost field, so only one of the two can be
    // readable at a time.
    engine::GameObject* price = dialog_look::Child(*buy, "PriceText");
    engine::RectOf(*price).StretchToParent();
    entry.priceText = dialog_look::Style(price->AddComponent<engine::Text>(), 26.0f, dialog_look::kDarkTextColor);
}

void BuildListEntry(engine::GameObject& root) {
    engine::RectOf(root).sizeDelta = kEntrySize;
    dialog_look::Fill(root, kEntryColor);
    auto* entry = root.AddComponent<ShopOfferEntry>();
    BuildEntryParts(root, *entry);
}

// The list entry's layout plus a snake preview and a description. The component is passed on as a
// ShopOfferEntry, so the shared parts are wired in the same way.
void BuildShopEntry(engine::GameObject& root) {
    engine::RectOf(root).sizeDelta = kEntrySize;
    auto* entry = root.AddComponent<SnakeShopOfferEntry>();
    entry->mainBackground = dialog_look::Fill(root, kEntryColor);
    BuildEntryParts(root, *entry);
    // Under the reward rows, left of the buy button.
    entry->snakeRender = SnakeRenderPanel::Build(root, {-110.0f, -106.0f}, {300.0f, 76.0f});
    entry->descriptionText = dialog_look::Label(root, "DescriptionText", "", {190.0f, -30.0f}, {180.0f, 80.0f}, 16.0f);
}

// Fills the offer panel's slot, whatever size the slot's layout gives it: a shop cell smaller
// than an offer entry must not be overhung by it, or it covers the entries beside it.
void BuildNoOfferPanel(engine::GameObject& root) {
    engine::RectOf(root).StretchToParent();
    dialog_look::Fill(root, kRowColor);
    dialog_look::Caption(root, "ShopNoOfferText", 24.0f);
}

// The popup's colour row doesn't size its children, so each button keeps the size set here.
void BuildColorButton(engine::GameObject& root) {
    engine::RectOf(root).sizeDelta = {50.0f, 50.0f};
    dialog_look::Fill(root, dialog_look::kSecondaryColor);
    root.AddComponent<SnakeRenderColorSelectionButton>();
}

// The card is 820 wide and reaches from -410 to 410. The entry, centred at -110, covers -390 to
// 170, and the preview, centred at 292, covers 179 to 405, so there are only 9 units between them.
void BuildPopup(engine::GameObject& root) {
    root.AddComponent<MenuBase>();
    dialog_look::ScaledCanvas(root);
    auto* menu = root.AddComponent<ShopOfferMenu>();
    dialog_look::Card(root, kPopupCard);
    engine::GameObject* entryObject = dialog_look::Place(dialog_look::Child(root, "ShopOfferEntry"), {-110.0f, 60.0f}, kEntrySize);
    dialog_look::Fill(*entryObject, kEntryColor);
    BuildEntryParts(*entryObject, *entryObject->AddComponent<ShopOfferEntry>());
    // The popup's own preview beside the entry, its colour buttons under it.
    menu->snakeRender = SnakeRenderPanel::Build(root, {292.0f, 70.0f}, {226.0f, 200.0f});
    // Only the name is stored, so COLOR_BUTTON must be registered by the time the buttons are
    // made.
    menu->colorSelectionButtonTemplate = ShopOfferTemplates::COLOR_BUTTON;
    engine::GameObject* colors = dialog_look::Place(dialog_look::Child(root, "ColorButtons"), {292.0f, -90.0f}, {226.0f, 56.0f});
    auto* row = colors->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 10.0f;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // With control and expansion off, the buttons keep their 50 by 50 size and gather at the
    // centre. At a spacing of 10, three of them take 170 of the row's 226 units; four would take
    // 230.
    row->childControlWidth = false;
    row->childControlHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    menu->colorButtons = &colors->transform();
    MenuBase* base = root.GetComponent<MenuBase>();
    // The handler holds a plain pointer to the MenuBase on the root. The button is a descendant of
    // that root, so it goes away together with the menu it calls.
    engine::GameObject* close = dialog_look::Button(root, "CloseButton", "CloseButton", [base] { base->OnBackClick(); }, false);
    dialog_look::ButtonRow({close}, kPopupCard);
}

// Makes the child that holds a panel's entries, stacked downwards or side by side. The group only
// positions them, 12 units apart, and leaves their sizes alone.
engine::Transform* PanelContainer(engine::GameObject& root, bool vertical) {
    engine::GameObject* container = dialog_look::Child(root, "Container");
    engine::RectOf(*container).StretchToParent();
    engine::HorizontalOrVerticalLayoutGroup* group = nullptr;
    if (vertical)
        group = container->AddComponent<engine::VerticalLayoutGroup>();
    else
        group = container->AddComponent<engine::HorizontalLayoutGroup>();
    group->spacing = 12.0f;
    group->childControlWidth = false;
    group->childControlHeight = false;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
    return &container->transform();
}

void BuildUniversalPanel(engine::GameObject& root, ShopOfferType type) {
    // The starting height of 40 equals the default minHeight: room for the title and no entries
    // yet.
    engine::RectOf(root).sizeDelta = {kEntrySize.x, 40.0f};
    auto* panel = root.AddComponent<UniversalOfferPanel>();
    panel->shopOfferType = type;
    panel->title = dialog_look::Label(root, "Title", "", {0.0f, 0.0f}, {kEntrySize.x, 36.0f}, 26.0f, dialog_look::kTitleColor);
    engine::RectTransform& titleRect = engine::RectOf(panel->title->gameObject());
    // Pinned to the top edge, so the title stays there as the panel grows. The 18 units down are
    // half its height of 36.
    titleRect.anchorMin = titleRect.anchorMax = {0.5f, 1.0f};
    titleRect.anchoredPosition = {0.0f, -18.0f};
    panel->container = PanelContainer(root, true);
    // Under the title: the panel is the title's height taller than its entries.
    engine::RectTransform& rect = engine::RectOf(panel->container->gameObject());
    // The container stretches with the panel, so sizeDelta is a difference from the panel's size:
    // 40 less in height, and moving it down by 20 puts the whole gap at the top. In a panel 340
    // high, the container is 300 high and reaches the bottom edge.
    rect.sizeDelta = {0.0f, -panel->minHeight};
    rect.anchoredPosition = {0.0f, -panel->minHeight / 2.0f};
}

// `Button` is the template parameter here, not engine::Button; it has to offer OnClick and the
// fields assigned below. The component goes on the outer holder and the visible parts under
// Content, so Content can be switched off while the component stays on an active object.
template <class Button>
void AddOfferButton(engine::GameObject& root, const char* name, const char* key, glm::vec2 position, glm::vec4 color) {
    engine::GameObject* holder = dialog_look::Child(root, name);
    // Measured from the top-right corner, so negative offsets lead left and down into the screen.
    engine::RectOf(*holder).Place({1.0f, 1.0f}, position, kMainMenuButton);
    auto* button = holder->AddComponent<Button>();
    engine::GameObject* content = dialog_look::Child(*holder, "Content");
    engine::RectOf(*content).StretchToParent();
    dialog_look::Fill(*content, color);
    content->AddComponent<engine::Button>()->onClick.Add([button] { button->OnClick(); });
    button->analyticsEventButton = content->AddComponent<SendOfferUIInteractionAnalyticsEventButton>();
    button->spriteIconContainer =
        &dialog_look::Place(dialog_look::Child(*content, "SpriteIcon"), {0.0f, 18.0f}, {44.0f, 44.0f})->transform();
    button->iconContainer = &dialog_look::Place(dialog_look::Child(*content, "Icon"), {0.0f, 18.0f}, {44.0f, 44.0f})->transform();
    engine::GameObject* label = dialog_look::Place(dialog_look::Child(*content, "Text"), {0.0f, -16.0f}, {kMainMenuButton.x, 24.0f});
    dialog_look::Caption(*label, key, 18.0f, {0.1f, 0.1f, 0.15f, 1.0f});
    engine::GameObject* timer =
        dialog_look::Place(dialog_look::Child(*content, "TimeLeft"), {0.0f, -36.0f}, {kMainMenuButton.x, 22.0f});
    button->timeLeftText = timer->AddComponent<AppointmentTimeLeftText>();
    button->timeLeftText->timeLeftText = dialog_look::Style(timer->AddComponent<engine::Text>(), 18.0f, {0.1f, 0.1f, 0.15f, 1.0f});
    button->content = content;
    // Hidden until there is something to offer; the holder stays active.
    content->SetActive(false);
}

}  // namespace
}  // namespace shop_offer_templates

// The upsell button's place is derived from the promoted one: a width of 120 plus a gap of 10
// moves it from -285 to -415, at the same height.
void ShopOfferTemplates::AddMainMenuButtons(engine::GameObject& root) {
    using namespace shop_offer_templates;
    AddOfferButton<ShopOfferButton>(root, "ShopOfferButton", "MainMenuShopOfferButton", MAIN_MENU_OFFER_POSITION,
                                    {0.9f, 0.55f, 0.25f, 1.0f});
    // The upsell bundle beside it, on its left.
    AddOfferButton<ShopUpsellBundleButton>(root, "ShopUpsellBundleButton", "MainMenuShopUpsellBundleButton",
                                           MAIN_MENU_OFFER_POSITION - glm::vec2{kMainMenuButton.x + 10.0f, 0.0f},
                                           {0.85f, 0.4f, 0.6f, 1.0f});
}

void ShopOfferTemplates::Register() {
    using namespace shop_offer_templates;
    engine::Templates& templates = engine::Templates::Get();
    templates.Register(LIST_ENTRY, BuildListEntry);
    templates.Register(SHOP_ENTRY, BuildShopEntry);
    templates.Register(NO_OFFER_PANEL, BuildNoOfferPanel);
    templates.Register(COLOR_BUTTON, BuildColorButton);
    templates.Register(POPUP, BuildPopup);
    templates.Register(SPECIAL_OFFER_PANEL, [](engine::GameObject& root) {
        engine::RectOf(root).sizeDelta = kEntrySize;
        root.AddComponent<SpecialOfferPanel>()->noOfferPanelTemplate = NO_OFFER_PANEL;
    });
    templates.Register(TARGETED_OFFER_PANEL, [](engine::GameObject& root) {
        engine::RectOf(root).sizeDelta = kEntrySize;
        root.AddComponent<TargetedOfferPanel>();
    });
    templates.Register(COMBINED_OFFER_PANEL, [](engine::GameObject& root) {
        engine::RectOf(root).sizeDelta = kEntrySize;
        auto* panel = root.AddComponent<CombinedOfferPanel>();
        panel->container = PanelContainer(root, false);
        // PanelContainer returns only the transform, so the group is fetched back from it. The
        // `false` above makes it a horizontal one; with `true` this lookup would find none.
        panel->layoutGroup = panel->container->gameObject().GetComponent<engine::HorizontalLayoutGroup>();
    });
    // Each listed type gets its own template, named after its enumerator, so renaming an
    // enumerator renames the template and a type left out gets none here. The type is captured by
    // value because the builder can run long after the loop has ended.
    for (ShopOfferType type : {ShopOfferType::Event, ShopOfferType::Timed, ShopOfferType::ConversionUpselling,
                               ShopOfferType::DailyDealUSD, ShopOfferType::DailyDealGem})
        templates.Register(std::string(UNIVERSAL_OFFER_PANEL) + std::string(engine::EnumName(type)),
                           [type](engine::GameObject& root) { BuildUniversalPanel(root, type); });
}

}  // namespace brenmoor
