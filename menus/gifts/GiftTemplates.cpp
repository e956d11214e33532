/*
 * Builds the widget trees of the gift, VIP, guild-gift and piggy-bank screens in code and
 * registers them under the names the menus are created by. A builder receives an empty root, adds
 * the menu component, then creates the child objects and stores pointers to them in the
 * component's fields; buttons call back into the component through captured pointers. The two
 * reveals and the two summaries share template functions and differ in component type and title.
 * Register must run before a screen is created by name, while AddMainMenuButtons adds its column
 * straight to a main menu that exists already.
 */
#include "menus/gifts/GiftTemplates.h"

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/gifts/GiftMenus.h"
#include "menus/gifts/GiftVideoMenus.h"
#include "menus/gifts/ShareGuildGiftMenu.h"
#include "menus/main/MainMenu.h"
#include "menus/piggybank/PiggyBankScreens.h"
#include "menus/rewards/ItemContainerRevealTemplates.h"
#include "menus/vip/VipMenus.h"
#include "ui/controls/KeyButtonShortcuts.h"
#include "ui/menus/DialogLook.h"
#include "ui/menus/MenuBase.h"
#include "ui/rewards/RewardEntry.h"
#include "ui/rewards/RewardTemplates.h"
#include "ui/widgets/AppointmentTimers.h"

namespace brenmoor {
namespace gift_templates {
namespace {

namespace look = dialog_look;

// Also the base of the button column's size in AddMainMenuButtons, so the three buttons and the
// column change together.
constexpr glm::vec2 kMainMenuButton{150.0f, 64.0f};
constexpr glm::vec4 kGiftColor{0.3f, 0.62f, 0.4f, 1.0f};
constexpr glm::vec4 kVipColor{0.78f, 0.62f, 0.2f, 1.0f};
// Shared by the main-menu button, the fill of the coins bar and the full pig; a change here
// recolours the three.
constexpr glm::vec4 kPiggyColor{0.86f, 0.45f, 0.6f, 1.0f};
constexpr glm::vec4 kBarTrackColor{0.05f, 0.06f, 0.1f, 1.0f};

// For text that code sets at run time, such as coins, times and messages: it is given no
// localisation key, unlike the captions and labels around it.
engine::Text* CodeText(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size, float fontSize,
                       glm::vec4 color = look::kTextColor) {
    engine::GameObject* object = look::Place(look::Child(parent, name), position, size);
    return look::Style(object->AddComponent<engine::Text>(), fontSize, color);
}

// Adds the MenuBase that CloseButton's handler and the OpenGift methods look up on the root;
// without it those clicks would not close the menu.
engine::GameObject* Root(engine::GameObject& root) {
    root.AddComponent<MenuBase>();
    look::ScaledCanvas(root);
    return &root;
}

// The staged reveal over the whole screen, as the chest's.
template <class Menu>
Menu* BuildReveal(engine::GameObject& root, const char* title) {
    Root(root);
    // Added before the children, because the tap handler captures it and the pointers below are
    // stored in it.
    auto* menu = root.AddComponent<Menu>();
    using T = ItemContainerRevealTemplates;
    menu->sceneTemplate = T::REVEAL_SCENE;
    // The list carries no keys, so an entry is told apart by its place: common, rare, epic,
    // legendary. A new rarity has to go in at its proper position.
    menu->rarityRewardEntryTemplates = {T::COMMON_ENTRY, T::RARE_ENTRY, T::EPIC_ENTRY, T::LEGENDARY_ENTRY};
    menu->powerupRewardEntryTemplate = T::POWERUP_ENTRY;
    menu->defaultRewardEntryTemplate = T::DEFAULT_ENTRY;
    menu->convertedRewardEntryTemplate = T::CONVERTED_ENTRY;
    // Stretched over the whole root, so a tap anywhere on the screen moves the reveal on and not
    // just a tap on a small button. The fill's alpha of 0.6 lets the scene behind show through.
    engine::GameObject* catcher = look::Child(root, "TapArea");
    engine::RectOf(*catcher).StretchToParent();
    look::Fill(*catcher, {0.02f, 0.03f, 0.08f, 0.6f});
    catcher->AddComponent<engine::Button>()->onClick.Add([menu] { menu->Tap(); });
    // The Return key does the same as a tap.
    catcher->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
    // There is no card here, so the title is laid out against 1280 by 720 instead of a card's
    // size.
    look::Title(root, "Title", title, {1280.0f, 720.0f});
    // Stays empty here; the menu gets the transform as the parent for the reward entries it
    // creates.
    menu->rewardEntryContainer =
        &look::Place(look::Child(root, "RewardEntryContainer"), {0.0f, -10.0f}, {300.0f, 360.0f})->transform();
    engine::GameObject* count = look::Place(look::Child(root, "RewardCountPanel"), {520.0f, 280.0f}, {72.0f, 72.0f});
    look::Fill(*count, look::kPrimaryColor);
    menu->rewardCountText = look::Style(count->AddComponent<engine::Text>(), 32.0f, look::kDarkTextColor);
    // Hidden at the start, while the loading panel below is left active. The menu holds pointers
    // to both and can switch them as the reveal proceeds.
    count->SetActive(false);
    menu->rewardCountPanel = count;
    engine::GameObject* loading = look::Place(look::Child(root, "LoadingPanel"), {0.0f, 0.0f}, {400.0f, 60.0f});
    look::Caption(*loading, "ChestRevealLoading", 26.0f);
    menu->loadingPanel = loading;
    look::Label(root, "TapHint", "ChestRevealTapHint", {0.0f, -300.0f}, {700.0f, 36.0f}, 22.0f);
    return menu;
}

// The summary is a card with three rows for entries and a collect button. Summary must offer the
// fields set here, which come from ItemContainerSummaryMenu.
template <class Menu>
void BuildSummary(engine::GameObject& root, const char* title) {
    Root(root);
    auto* menu = root.AddComponent<Menu>();
    menu->entryTemplate = ItemContainerRevealTemplates::SUMMARY_ENTRY;
    menu->convertedRewardEntryTemplate = ItemContainerRevealTemplates::CONVERTED_SUMMARY_ENTRY;
    constexpr glm::vec2 kCard{900.0f, 520.0f};
    look::Card(root, kCard);
    look::Title(root, "Title", title, kCard);
    // The rows sit at y 110, -10 and -130. They are 112 high and 120 apart, which leaves a gap of
    // 8, and together they span 166 down to -186 inside a card that reaches from 260 to -260. A
    // fourth row would end at -306, below the card.
    for (int row = 0; row < 3; ++row) {
        engine::GameObject* panel = look::Place(look::Child(root, "EntryPanel" + std::to_string(row)),
                                                {0.0f, 110.0f - 120.0f * row}, {840.0f, 112.0f});
        auto* layout = panel->AddComponent<engine::HorizontalLayoutGroup>();
        layout->spacing = 12.0f;
        layout->childAlignment = engine::TextAnchor::MiddleCenter;
        // The layout neither sizes nor stretches its children: entries keep the size of their own
        // template and stand centred, 12 apart.
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        // Added from top to bottom, so the first panel in the list is the top row.
        menu->entryPanels.push_back(&panel->transform());
    }
    engine::GameObject* collect =
        look::Button(root, "CollectButton", "ChestSummaryCollectButton", [menu] { menu->OnCollectClick(); });
    collect->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
    look::ButtonRow({collect}, kCard);
}

// The position is counted from the card's centre. For a card of 760 by 480 it is (320, 200), so
// the button of 90 by 48 ends 15 short of the right edge and 16 below the top.
engine::GameObject* CloseButton(engine::GameObject& root, glm::vec2 card) {
    engine::GameObject* close = look::Button(
        root, "CloseButton", "GiftMenuCloseButton",
        [object = &root] {
            // The handler keeps the root and looks up MenuBase on the click, so the button can be
            // made before the menu component exists.
            if (MenuBase* menu = object->GetComponent<MenuBase>()) menu->OnBackClick();
        },
        false, {card.x * 0.5f - 60.0f, card.y * 0.5f - 40.0f}, {90.0f, 48.0f});
    return close;
}

// The names used here are the PREFAB_PATH constants that the Create functions test for; a menu
// left out here makes its Create return null.
void RegisterGiftMenus(engine::Templates& templates) {
    templates.Register(CustomerServiceGiftMenu::PREFAB_PATH, [](engine::GameObject& root) {
        Root(root);
        auto* menu = root.AddComponent<CustomerServiceGiftMenu>();
        look::Card(root);
        look::Title(root, "Title", "CustomerServiceGiftMenuTitle");
        // Left empty: CustomerServiceGiftMenu::Create writes the text of the message into it, so
        // no key is given.
        menu->message = look::Message(root, "Message", "");
        engine::GameObject* claim =
            look::Button(root, "ClaimButton", "CustomerServiceGiftClaimButton", [menu] { menu->OpenGift(); });
        claim->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
        look::ButtonRow({claim});
    });
    templates.Register(CustomerServiceGiftRevealMenu::PREFAB_PATH, [](engine::GameObject& root) {
        // BuildReveal sets no giftContainerTemplate, so this reveal opens with the default
        // container unless something else fills that field.
        BuildReveal<CustomerServiceGiftRevealMenu>(root, "CustomerServiceGiftRevealTitle");
    });
    templates.Register(CustomerServiceGiftSummaryMenu::PREFAB_PATH, [](engine::GameObject& root) {
        BuildSummary<CustomerServiceGiftSummaryMenu>(root, "CustomerServiceGiftSummaryTitle");
    });
    templates.Register(PromoGiftRevealMenu::PREFAB_PATH,
                       [](engine::GameObject& root) { BuildReveal<PromoGiftRevealMenu>(root, "PromoGiftRevealTitle"); });
    templates.Register(PromoGiftSummaryMenu::PREFAB_PATH, [](engine::GameObject& root) {
        BuildSummary<PromoGiftSummaryMenu>(root, "PromoGiftSummaryTitle");
    });
    templates.Register(ReceivedGiftMenu::PREFAB_PATH, [](engine::GameObject& root) {
        Root(root);
        auto* menu = root.AddComponent<ReceivedGiftMenu>();
        constexpr glm::vec2 kCard{760.0f, 480.0f};
        look::Card(root, kCard);
        look::Title(root, "Title", "ReceivedGiftMenuTitle", kCard);
        // Show decides whether this text is a localised string or the gift's own words, hence a
        // text without a key.
        menu->customText = CodeText(root, "CustomText", {0.0f, 120.0f}, {700.0f, 60.0f}, 26.0f);
        // An empty frame of 180 by 180 under which ReceivedGiftMenu::Show puts the gift's model.
        menu->iconContainer = &look::Place(look::Child(root, "IconContainer"), {0.0f, -20.0f}, {180.0f, 180.0f})->transform();
        engine::GameObject* open = look::Button(root, "OpenButton", "ReceivedGiftOpenButton", [menu] { menu->OpenGift(); });
        open->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
        look::ButtonRow({open}, kCard);
    });
    templates.Register(GiftRewardsMenu::PREFAB_PATH, [](engine::GameObject& root) {
        Root(root);
        auto* menu = root.AddComponent<GiftRewardsMenu>();
        constexpr glm::vec2 kCard{900.0f, 460.0f};
        look::Card(root, kCard);
        look::Title(root, "Title", "GiftRewardsMenuTitle", kCard);
        menu->rewardsPanel = RewardTemplates::BuildPanel(root, {0.0f, 10.0f}, {860.0f, 200.0f});
        engine::GameObject* collect =
            look::Button(root, "CollectButton", "GiftRewardsCollectButton", [menu] { menu->OnNextButtonClicked(); });
        collect->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
        look::ButtonRow({collect}, kCard);
        // Added once the row has placed the button, so the animation is set up on a button that
        // already has its final position.
        RewardTemplates::AddAppearAnimation(*collect);
        menu->collectButton = collect;
    });
}

void RegisterShareGuildGiftMenu(engine::Templates& templates) {
    templates.Register(ShareGuildGiftMenu::PREFAB_PATH, [](engine::GameObject& root) {
        auto* menu = root.AddComponent<ShareGuildGiftMenu>();
        look::ScaledCanvas(root);
        constexpr glm::vec2 kCard{760.0f, 480.0f};
        look::Card(root, kCard);
        look::Title(root, "Title", "ShareGuildGiftMenuTitle", kCard);
        CloseButton(root, kCard);
        engine::GameObject* entry = look::Place(look::Child(root, "RewardEntry"), {0.0f, 60.0f}, RewardTemplates::ENTRY_SIZE);
        look::Fill(*entry, look::kPanelColor);
        // The component has to exist before BuildEntryLook, which takes it by reference together
        // with the object.
        menu->rewardEntry = entry->AddComponent<RewardEntry>();
        RewardTemplates::BuildEntryLook(*entry, *menu->rewardEntry);
        engine::GameObject* field = look::Place(look::Child(root, "MessageInput"), {0.0f, -80.0f}, {600.0f, 56.0f});
        look::Fill(*field, look::kPanelColor);
        // The field is made of two texts stretched over the same rectangle: one for what the
        // player types, one for the hint. The typed text has no key, the placeholder is localised.
        auto* input = field->AddComponent<engine::InputField>();
        engine::GameObject* text = look::Child(*field, "Text");
        engine::RectOf(*text).StretchToParent();
        input->textComponent = look::Style(text->AddComponent<engine::Text>(), 24.0f, look::kTitleColor);
        engine::GameObject* placeholder = look::Child(*field, "Placeholder");
        engine::RectOf(*placeholder).StretchToParent();
        input->placeholder = look::Localized(look::Style(placeholder->AddComponent<engine::Text>(), 22.0f, look::kSecondaryColor),
                                             "ShareGuildGiftMessagePlaceholder");
        // Share() works through this pointer to the field, so a renamed or rebuilt input must be
        // stored here again.
        menu->personalizedMessageInput = input;
        look::ButtonRow({look::Button(root, "ShareButton", "ShareGuildGiftShareButton", [menu] { menu->Share(); })}, kCard);
    });
}

void RegisterVipMenus(engine::Templates& templates) {
    templates.Register(QualifyVipMenu::PREFAB_PATH, [](engine::GameObject& root) {
        Root(root);
        auto* menu = root.AddComponent<QualifyVipMenu>();
        look::Card(root);
        look::Title(root, "Title", "QualifyVipMenuTitle");
        look::Message(root, "Message", "QualifyVipMenuMessage");
        engine::GameObject* next =
            look::Button(root, "ContinueButton", "QualifyVipContinueButton", [menu] { menu->OnContinueClick(); });
        next->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
        look::ButtonRow({next});
    });
    templates.Register(AcceptVipMenu::PREFAB_PATH, [](engine::GameObject& root) {
        Root(root);
        auto* menu = root.AddComponent<AcceptVipMenu>();
        look::Card(root);
        look::Title(root, "Title", "AcceptVipMenuTitle");
        look::Message(root, "Message", "AcceptVipMenuMessage");
        CloseButton(root, look::kCardSize);
        // This button and the one below share a handler; they differ in caption and in the row
        // they stand in.
        menu->acceptButton = look::Button(root, "AcceptButton", "AcceptVipButton", [menu] { menu->OnAcceptClick(); });
        menu->acceptAgainButton =
            look::Button(root, "AcceptAgainButton", "AcceptVipAgainButton", [menu] { menu->OnAcceptClick(); });
        // A mark, not a button: the player has accepted already.
        menu->acceptedButton = look::Place(look::Child(root, "AcceptedButton"), {0.0f, 0.0f}, look::kButtonSize);
        look::Fill(*menu->acceptedButton, look::kSecondaryColor);
        look::Caption(*menu->acceptedButton, "AcceptVipAcceptedLabel", 22.0f, look::kTitleColor);
        // The two rows are laid out by separate calls, so the accept button takes the middle of
        // the same strip that the accepted mark and the accept-again button share. The three would
        // overlap if shown together: the menu gets a pointer to each so that it can show one set
        // at a time.
        look::ButtonRow({menu->acceptedButton, menu->acceptAgainButton});
        look::ButtonRow({menu->acceptButton});
    });
    templates.Register(VipGiftMenu::PREFAB_PATH, [](engine::GameObject& root) {
        Root(root);
        auto* menu = root.AddComponent<VipGiftMenu>();
        constexpr glm::vec2 kCard{760.0f, 480.0f};
        look::Card(root, kCard);
        look::Title(root, "Title", "VipGiftMenuTitle", kCard);
        look::Message(root, "Message", "VipGiftMenuMessage", kCard, 110.0f);
        // Wired like the frame in ReceivedGiftMenu: empty here, with the menu holding the
        // transform as the parent for a model.
        menu->iconContainer = &look::Place(look::Child(root, "IconContainer"), {0.0f, -30.0f}, {180.0f, 180.0f})->transform();
        engine::GameObject* open = look::Button(root, "OpenButton", "VipGiftOpenButton", [menu] { menu->OnOpenClick(); });
        open->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
        look::ButtonRow({open}, kCard);
    });
}

// The bank's fill bar with its threshold mark, its coins and limits, under `parent`.
PiggyBankCoinsBar* BuildCoinsBar(engine::GameObject& parent, glm::vec2 position, float width) {
    engine::GameObject* track = look::Place(look::Child(parent, "CoinsBar"), position, {width, 30.0f});
    look::Fill(*track, kBarTrackColor);
    // Placed at minus half the width because the pivot is moved to the left edge two lines below.
    // With a width of 600 the fill starts at -300 and reaches 300 when full.
    engine::GameObject* fill = look::Place(look::Child(*track, "Fill"), {-width * 0.5f, 0.0f}, {width, 30.0f});
    look::Fill(*fill, kPiggyColor);
    // With the pivot on the left edge, a change of width moves the right end alone and the bar
    // grows from the left. A centred pivot would make it shrink towards its middle.
    engine::RectOf(*fill).pivot = {0.0f, 0.5f};
    auto* bar = track->AddComponent<PiggyBankCoinsBar>();
    bar->progressBar = &engine::RectOf(*fill);
    engine::GameObject* marker = look::Child(*track, "LowerLimitMarker");
    // Anchored to the track's left edge, so its x offset is a distance from the empty end of the
    // bar. At 40 high it stands out 5 above and 5 below the track of 30.
    engine::RectOf(*marker).Place({0.0f, 0.5f}, {0.0f, 0.0f}, {4.0f, 40.0f});
    look::Fill(*marker, look::kTitleColor);
    // The bar takes a list of markers; this look has one.
    bar->lowerLimitMarkers.push_back(&engine::RectOf(*marker));
    return bar;
}

void RegisterPiggyBankScreens(engine::Templates& templates) {
    templates.Register(PiggyBankMenu::PREFAB_PATH, [](engine::GameObject& root) {
        Root(root);
        constexpr glm::vec2 kCard{820.0f, 500.0f};
        look::Card(root, kCard);
        look::Title(root, "Title", "PiggyBankMenuTitle", kCard);
        CloseButton(root, kCard);
        look::Label(root, "CoinsLabel", "PiggyBankMenuCoins", {-120.0f, 120.0f}, {240.0f, 40.0f}, 24.0f);
        engine::Text* coins = CodeText(root, "CurrentCoins", {100.0f, 120.0f}, {200.0f, 48.0f}, 36.0f, look::kPrimaryColor);
        // The component that keeps the number current sits on the text's own object and is pointed
        // at that text. The limit, time and price texts below follow the same pattern.
        coins->gameObject().AddComponent<PiggyBankCurrentCoinsText>()->meshText = coins;
        // The returned bar is not needed here: it is a component of its own on the track, and the
        // menu does not drive it from this builder.
        BuildCoinsBar(root, {0.0f, 50.0f}, 600.0f);
        // The two limits stand under the ends of the bar, which are at -300 and 300: the minimum's
        // box spans -320 to -160, the maximum's 200 to 320. Move them along if the bar's width
        // changes.
        engine::Text* min = CodeText(root, "MinClaimable", {-240.0f, 10.0f}, {160.0f, 30.0f}, 20.0f);
        min->gameObject().AddComponent<PiggyBankMinClaimableText>()->meshText = min;
        engine::Text* max = CodeText(root, "MaxClaimable", {260.0f, 10.0f}, {120.0f, 30.0f}, 20.0f);
        max->gameObject().AddComponent<PiggyBankMaxClaimableText>()->meshText = max;
        look::Label(root, "TimeLabel", "PiggyBankMenuTimeLeft", {-120.0f, -40.0f}, {240.0f, 34.0f}, 22.0f);
        engine::Text* time = CodeText(root, "RemainingTime", {100.0f, -40.0f}, {200.0f, 34.0f}, 22.0f, look::kTitleColor);
        time->gameObject().AddComponent<PiggyBankRemainingTime>()->timeLeftText = time;
        // Added before the buy buttons, whose handlers capture it.
        auto* menu = root.AddComponent<PiggyBankMenu>();
        // The buy button of each claimable look: the plain one, and the full one with its label.
        const auto buyButton = [&](const char* name) {
            // The click handler captures menu by value. The enclosing lambda captures by
            // reference, which is fine while the builder runs, but the handler is called long
            // after these locals are gone.
            engine::GameObject* buy = look::Button(root, name, "", [menu] { menu->ClaimPiggyBank(); });
            engine::Text* price = buy->GetComponent<engine::Text>();
            // The button is made with an empty caption, which may or may not leave a text on it.
            // An existing text is reused, and one is added otherwise, so the price has exactly one
            // place to go.
            if (price == nullptr) price = look::Style(buy->AddComponent<engine::Text>(), 26.0f, look::kDarkTextColor);
            buy->AddComponent<PiggyBankPriceText>()->meshText = price;
            // Called once for each button, so both land on the same centred spot. In one shared
            // row they would stand side by side with a gap where the hidden one is.
            look::ButtonRow({buy}, kCard);
            return buy;
        };
        engine::GameObject* buy = buyButton("BuyButton");
        engine::GameObject* buyFull = buyButton("BuyFullButton");
        // Shares its place with the CantClaimLabel below, since the two belong to different states
        // of the bank.
        engine::GameObject* full = look::Place(look::Child(root, "FullLabel"), {0.0f, -110.0f}, {700.0f, 34.0f});
        look::Caption(*full, "PiggyBankMenuFull", 22.0f, look::kPrimaryColor);
        engine::GameObject* locked = look::Place(look::Child(root, "CantClaimLabel"), {0.0f, -110.0f}, {700.0f, 34.0f});
        look::Caption(*locked, "PiggyBankMenuCantClaim", 22.0f);
        // The three lists have no object in common, so switching one group on and the others off
        // gives a clear state: full with its own button and label, claimable with the plain
        // button, or locked with a label and no button.
        menu->canClaimFullUiElements = {buyFull, full};
        menu->canClaimUiElements = {buy};
        menu->cantClaimUiElements = {locked};
    });
    templates.Register(PiggyBankPurchaseConfirmMenu::PREFAB_PATH, [](engine::GameObject& root) {
        Root(root);
        auto* menu = root.AddComponent<PiggyBankPurchaseConfirmMenu>();
        look::Card(root);
        look::Title(root, "Title", "PiggyBankPurchaseConfirmTitle");
        look::Message(root, "Message", "PiggyBankPurchaseConfirmMessage", look::kCardSize, 60.0f);
        // No key and no text here; the menu holds the pointer and has to write the amount.
        menu->coinsText = CodeText(root, "CoinsText", {0.0f, -30.0f}, {400.0f, 60.0f}, 44.0f, look::kPrimaryColor);
        engine::GameObject* finish =
            look::Button(root, "FinishButton", "PiggyBankPurchaseConfirmFinish", [menu] { menu->OnFinishClicked(); });
        finish->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
        look::ButtonRow({finish});
    });
    // Registered under a name owned by RewardTemplates, so the reward panels can create this entry
    // like other reward entries. It is a piece of a panel and not a screen, hence no Root() call.
    templates.Register(RewardTemplates::PIGGY_BANK_REWARD_ENTRY, [](engine::GameObject& root) {
        // The size is set first, because the look built below is meant for a root of ENTRY_SIZE.
        engine::RectOf(root).sizeDelta = RewardTemplates::ENTRY_SIZE;
        look::Fill(root, {0.24f, 0.14f, 0.22f, 1.0f});
        auto* entry = root.AddComponent<PiggyBankRewardEntry>();
        RewardTemplates::BuildEntryLook(root, *entry);
        entry->pigEmpty = look::Place(look::Child(root, "PigEmpty"), {0.0f, 28.0f}, {70.0f, 56.0f});
        look::Fill(*entry->pigEmpty, {0.55f, 0.4f, 0.5f, 1.0f});
        // Centred on the same point as the empty pig but larger, 84 by 68 against 70 by 56, so it
        // would cover the empty one. It starts hidden and the empty pig starts visible.
        entry->pigFull = look::Place(look::Child(root, "PigFull"), {0.0f, 28.0f}, {84.0f, 68.0f});
        look::Fill(*entry->pigFull, kPiggyColor);
        entry->pigFull->SetActive(false);
        // The same bar at a fifth of the menu's width: the fill starts at -60 and reaches 60.
        PiggyBankCoinsBar* bar = BuildCoinsBar(root, {0.0f, 80.0f}, 120.0f);
        bar->duration = 0.3f;
        // The bar belongs to the state in which the bank cannot be claimed, so the entry can hide
        // it as a whole through the track object.
        entry->cantClaimUiElements = {&bar->gameObject()};
    });
}

}  // namespace
}  // namespace gift_templates

// Call this before opening these menus: their Create functions test Templates::Contains and give
// up without a template. The four groups do not depend on one another, so their order is free.
void GiftTemplates::Register() {
    engine::Templates& templates = engine::Templates::Get();
    gift_templates::RegisterGiftMenus(templates);
    gift_templates::RegisterShareGuildGiftMenu(templates);
    gift_templates::RegisterVipMenus(templates);
    gift_templates::RegisterPiggyBankScreens(templates);
}

// Adds a column of three buttons at the right of the main menu. The gift and VIP buttons start
// hidden and without a slot in the column, while the piggy bank is visible from the start.
void GiftTemplates::AddMainMenuButtons(engine::GameObject& menuRoot) {
    namespace look = dialog_look;
    using gift_templates::kMainMenuButton;
    engine::GameObject* column = look::Child(menuRoot, "OfferButtons");
    // Anchored to the top right corner, so the column keeps its distance from it at other screen
    // sizes. The height is 3 x 64 + 20 = 212, the 20 being the two gaps of 10 between three
    // buttons; a fourth button needs 74 more.
    engine::RectOf(*column).Place({1.0f, 1.0f}, {-95.0f, -420.0f}, {kMainMenuButton.x, 3.0f * kMainMenuButton.y + 20.0f});
    auto* layout = column->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 10.0f;
    layout->childAlignment = engine::TextAnchor::UpperCenter;
    // The layout places the buttons but does not size them, which is why each button below sets
    // its own sizeDelta.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;

    // The gift video: its call to action while a view is left, else the time to the next period.
    engine::GameObject* gift = look::Child(*column, "GiftButton");
    engine::RectOf(*gift).sizeDelta = kMainMenuButton;
    auto* giftButton = gift->AddComponent<GiftButton>();
    auto* slot = gift->AddComponent<ButtonLayoutElement>();
    // The slot works through this layout element, so it has to be assigned before Hide() is called
    // on the slot at the end.
    slot->layoutElement = gift->AddComponent<engine::LayoutElement>();
    slot->preferredWidth = kMainMenuButton.x;
    slot->preferredHeight = kMainMenuButton.y;
    giftButton->buttonLayoutElement = slot;
    // What can be seen lies in a child, while GiftButton stays on the outer object. Switching the
    // child off therefore hides the button without deactivating the component that has to show it
    // again.
    engine::GameObject* giftContent = look::Child(*gift, "Container");
    engine::RectOf(*giftContent).StretchToParent();
    look::Fill(*giftContent, gift_templates::kGiftColor);
    giftButton->button = giftContent->AddComponent<engine::Button>();
    giftButton->button->onClick.Add([giftButton] { giftButton->OnClick(); });
    giftButton->container = giftContent;
    // Covers the same area as the cooldown below. The cooldown starts hidden, so the two are not
    // drawn over each other when the container first appears.
    giftButton->callToActionContainer = look::Place(look::Child(*giftContent, "CallToAction"), {0.0f, 0.0f}, kMainMenuButton);
    look::Caption(*giftButton->callToActionContainer, "MainMenuGiftButton", 20.0f, look::kTitleColor);
    giftButton->cooldownContainer = look::Place(look::Child(*giftContent, "Cooldown"), {0.0f, 0.0f}, kMainMenuButton);
    engine::Text* cooldownText = gift_templates::CodeText(*giftButton->cooldownContainer, "TimeLeft", {0.0f, 0.0f},
                                                          kMainMenuButton, 20.0f, look::kTitleColor);
    giftButton->cooldown = giftButton->cooldownContainer->AddComponent<AppointmentTimeLeftText>();
    // The countdown component sits on the cooldown object, so it is inactive together with it.
    giftButton->cooldown->timeLeftText = cooldownText;
    giftButton->cooldownContainer->SetActive(false);
    giftContent->SetActive(false);
    // Hiding the content alone would leave a gap in the column; the slot has to give up its room
    // as well. This comes last, when the slot has its element and preferred sizes.
    slot->Hide();

    // VIP: shown while the player is qualified and not confirmed.
    engine::GameObject* vip = look::Child(*column, "VipButton");
    engine::RectOf(*vip).sizeDelta = kMainMenuButton;
    auto* vipButton = vip->AddComponent<VipButton>();
    vipButton->layoutElement = vip->AddComponent<engine::LayoutElement>();
    vipButton->layoutElement->preferredWidth = kMainMenuButton.x;
    vipButton->layoutElement->preferredHeight = kMainMenuButton.y;
    // Takes the button out of the column's layout while its content is hidden, so the piggy bank
    // moves up instead of leaving a hole. Whoever shows the content has to clear this flag too.
    vipButton->layoutElement->ignoreLayout = true;
    engine::GameObject* vipContent = look::Child(*vip, "Content");
    engine::RectOf(*vipContent).StretchToParent();
    look::Fill(*vipContent, gift_templates::kVipColor);
    look::Caption(*vipContent, "MainMenuVipButton", 20.0f, look::kDarkTextColor);
    // The click target is on the hidden child, so the button cannot be pressed while it is not
    // shown, and VipButton on the outer object stays active.
    vipContent->AddComponent<engine::Button>()->onClick.Add([vipButton] { vipButton->OnClick(); });
    vipButton->content = vipContent;
    vipContent->SetActive(false);

    // The piggy bank: its coins, lit while it can be bought.
    engine::GameObject* piggy = look::Child(*column, "PiggyBankButton");
    engine::RectOf(*piggy).sizeDelta = kMainMenuButton;
    look::Fill(*piggy, gift_templates::kPiggyColor);
    auto* piggyButton = piggy->AddComponent<ShowPiggyBankMenuButton>();
    // The same path that RegisterPiggyBankScreens registers, so the button and the template stay
    // in step through one constant.
    piggyButton->menuPrefabReference = AssetReference(PiggyBankMenu::PREFAB_PATH);
    piggy->AddComponent<engine::LayoutElement>()->preferredHeight = kMainMenuButton.y;
    look::Label(*piggy, "Text", "MainMenuPiggyBankButton", {0.0f, 12.0f}, {140.0f, 28.0f}, 18.0f, look::kDarkTextColor);
    // Uses the same component as the menu's coin count, so both show the amount in the same way.
    engine::Text* coins =
        gift_templates::CodeText(*piggy, "Coins", {0.0f, -14.0f}, {140.0f, 28.0f}, 20.0f, look::kTitleColor);
    coins->gameObject().AddComponent<PiggyBankCurrentCoinsText>()->meshText = coins;
    // A small mark near the top right corner of the button. The button reaches 75 to the right and
    // 32 up from its centre; the mark spans 54 to 74 across and 14 to 34 up, so it stands 2 over
    // the upper edge.
    engine::GameObject* ready = look::Place(look::Child(*piggy, "CanClaim"), {64.0f, 24.0f}, {20.0f, 20.0f});
    look::Fill(*ready, {0.95f, 0.85f, 0.2f, 1.0f});
    piggyButton->canClaimUiElements = {ready};
    // Left empty on purpose of the layout: without a claim the button just lacks its mark, and
    // nothing else takes its place.
    piggyButton->cantClaimUiElements = {};
}

}  // namespace brenmoor
