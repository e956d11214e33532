/*
 * Builds the main menu's object trees in code and registers the builders by name, so a menu comes
 * into being only when its template is instantiated. RegisterMainMenu also registers the scene: a
 * UI camera, an event system and a loader that receives the camera and instantiates the
 * MainMenu::PREFAB template. That template's builder creates the background, one tile per row of
 * kTiles, and the buttons and counters around them, some through helpers of other menus. The same
 * table yields each mode's help menu, which a mode button knows by name alone. Components and
 * click handlers hold raw pointers to other parts of the same tree.
 */
#include "menus/main/MainMenuScene.h"

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/app/GameConstants.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GameModeDescription.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "menus/battlepass/BattlePassTemplates.h"
#include "menus/cards/CardTemplates.h"
#include "menus/achievements/AchievementPanel.h"
#include "menus/chests/ChestQueueTemplates.h"
#include "menus/customize/SnakeUnlockMenu.h"
#include "menus/friends/FriendsMenu.h"
#include "menus/gifts/GiftTemplates.h"
#include "menus/main/MainMenu.h"
#include "menus/inbox/InboxMenu.h"
#include "menus/leaderboards/LeaderboardMenu.h"
#include "menus/lobby/PlayWithFriendsMenu.h"
#include "menus/news/NewsMenu.h"
#include "menus/shop/ShopMenu.h"
#include "menus/shop/ShopOfferTemplates.h"
#include "menus/shop/SnakePackMenu.h"
#include "menus/tasks/TaskBoardTemplates.h"
#include "menus/weekly/WeeklyChallengePanels.h"
#include "meta/PurchaseManager.h"
#include "ui/localization/LocalizeText.h"
#include "ui/menus/MenuBase.h"
#include "ui/menus/UICamera.h"
#include "ui/widgets/PlayerLevelWidgets.h"
#include "ui/widgets/ResourceWidgets.h"
#include "ui/widgets/Tooltip.h"

namespace brenmoor {

namespace {

// Passing the parent's transform at creation puts the object in the hierarchy from the start, so
// the anchors given to Place afterwards refer to that parent.
engine::GameObject* SceneChild(engine::GameObject& parent, const char* name) {
    return engine::GameObject::Create(name, &parent.transform());
}

// The anchor is a fraction of the parent's rectangle, {0, 0} bottom left and {1, 1} top right, and
// the position is an offset from it in layout units. The image is returned so that a caller can
// adjust it further, as the play label does to let clicks through. The object must not have an
// image yet, since one is added unconditionally.
engine::Image* Panel(engine::GameObject& object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                     glm::vec4 color) {
    engine::RectOf(object).Place(anchor, position, size);
    auto* image = object.AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// A text in the shipped font, filled from its localisation identifier; clicks pass through it.
engine::Text* SceneLabel(engine::GameObject& parent, const char* name, const std::string& key, glm::vec2 anchor,
                    glm::vec2 position, glm::vec2 size, float fontSize,
                    glm::vec4 color = {1.0f, 1.0f, 1.0f, 1.0f}) {
    engine::GameObject* object = SceneChild(parent, name);
    engine::RectOf(*object).Place(anchor, position, size);
    auto* text = object->AddComponent<engine::Text>();
    // The raw identifier is the initial text, and LocalizeText below gets the same one to look up,
    // so the two assignments must stay in step.
    text->text = key;
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    // Many of these labels cover a button completely, such as the 90 by 90 text on the 90 by 90
    // settings button; as a raycast target the label would take the click meant for the button.
    text->raycastTarget = false;
    object->AddComponent<LocalizeText>()->localizationIdentifier = key;
    return text;
}

// One mode's row of constants. The strings are held as bare pointers, so they must outlive every
// copy of the row; the literals and constants in kTiles do, which lets a registered builder keep a
// copy.
struct ModeTile {
    GameMode mode;
    const char* name;
    const char* helpMenu;
    // Horizontal offset of the tile from the middle of the menu.
    float x;
    // The tile's texts: the mode's name and what a match of it is.
    const char* title;
    const char* summary;
    // The localisation identifier of the help menu's body text; helpMenu above is the template's
    // name instead.
    const char* help;
};

// Both the tiles and the help menus are generated from this table, so a new row gives a mode both.
// The x values step by 260 while a tile is 220 wide, which leaves gaps of 40; a fourth tile needs
// the offsets spread anew to keep the row centred.
constexpr ModeTile kTiles[] = {
    {GameMode::EndlessMode, "EndlessEntry", MainMenuTemplateNames::ENDLESS_HELP_MENU, -260.0f, "MainMenuEndlessTitle",
     "MainMenuEndlessSummary", "HelpMenuEndlessText"},
    {GameMode::DeathMatch, "DeathMatchEntry", MainMenuTemplateNames::DEATHMATCH_HELP_MENU, 0.0f,
     "MainMenuDeathMatchTitle", "MainMenuDeathMatchSummary", "HelpMenuDeathMatchText"},
    {GameMode::DaruzIdezaz, "DaruzIdezazEntry", MainMenuTemplateNames::DARUZIDEZAZ_HELP_MENU, 260.0f,
     "MainMenuDaruzIdezazTitle", "MainMenuDaruzIdezazSummary", "HelpMenuDaruzIdezazText"},
};

// One tile: the mode button on the active panel, the locked panel with its tooltip bubble.
void AddModeTile(engine::GameObject& root, const ModeTile& tile) {
    // The outer object carries only the GameModeEntry. The two panels are its children, so either
    // can be switched off while the entry itself stays active and can switch them back.
    engine::GameObject* object = SceneChild(root, tile.name);
    // With centred pivots the tile reaches from -190 to 110 vertically, which leaves 28 units
    // below the play-with-friends button, whose lower edge is at 170 - 32 = 138.
    engine::RectOf(*object).Place({0.5f, 0.5f}, {tile.x, -40.0f}, {220.0f, 300.0f});
    auto* entry = object->AddComponent<GameModeEntry>();
    // Looked up when the menu is built, not when the template is registered, so the descriptions
    // need to be available by then. A mode without a description leaves the reference at its
    // default of 0.
    if (const GameModeDescription* description = GameManager::FindGameModeDescription(tile.mode))
        entry->gameModeDescriptionReference = description->id;

    engine::GameObject* active = SceneChild(*object, "ActivePanel");
    Panel(*active, {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 300.0f}, {0.20f, 0.55f, 0.35f, 1.0f});
    // The button gets the mode itself while the entry gets the id of its description; both come
    // from the same row, so what the tile checks and what it starts agree.
    auto* modeButton = active->AddComponent<SelectGameModeButton>();
    modeButton->gameMode = tile.mode;
    modeButton->helpMenuPrefab = tile.helpMenu;
    // The captured component sits on the same object as the button, so the pointer stays good for
    // as long as the button can be clicked.
    active->AddComponent<engine::Button>()->onClick.Add([modeButton] { modeButton->OnClick(); });
    SceneLabel(*active, "Title", tile.title, {0.5f, 1.0f}, {0.0f, -50.0f}, {200.0f, 50.0f}, 30.0f);
    SceneLabel(*active, "Summary", tile.summary, {0.5f, 0.5f}, {0.0f, 10.0f}, {190.0f, 120.0f}, 18.0f,
          {0.9f, 0.95f, 0.9f, 1.0f});
    engine::GameObject* play = SceneChild(*active, "PlayLabel");
    // The play label only looks like a button and has no handler. With its image out of raycasts,
    // a tap on it reaches the active panel, whose whole surface is the real button.
    Panel(*play, {0.5f, 0.0f}, {0.0f, 45.0f}, {170.0f, 54.0f}, {0.95f, 0.75f, 0.2f, 1.0f})->raycastTarget = false;
    SceneLabel(*play, "Text", "MainMenuPlayButton", {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 54.0f}, 26.0f,
          {0.15f, 0.1f, 0.05f, 1.0f});
    entry->activePanel = active;

    // Same size and position as the active panel, so the tile keeps its footprint whichever of the
    // two is shown.
    engine::GameObject* locked = SceneChild(*object, "LockedPanel");
    Panel(*locked, {0.5f, 0.5f}, {0.0f, 0.0f}, {220.0f, 300.0f}, {0.30f, 0.30f, 0.32f, 1.0f});
    auto* tooltip = locked->AddComponent<TooltipEntry>();
    tooltip->content = SceneChild(*locked, "Tooltip");
    // Anchored to the panel's top edge: 60 high and centred 40 above it, the bubble floats from 10
    // to 70 units over the tile and leaves the title readable.
    Panel(*tooltip->content, {0.5f, 1.0f}, {0.0f, 40.0f}, {260.0f, 60.0f}, {0.05f, 0.05f, 0.08f, 0.9f});
    engine::GameObject* label = SceneChild(*tooltip->content, "Text");
    engine::RectOf(*label).StretchToParent();
    // A plain text without LocalizeText, because its wording depends on the missing requirement
    // and is supplied through the entry's Refresh; a fixed identifier here would compete with
    // that.
    tooltip->tooltip = label->AddComponent<engine::Text>();
    // The bubble stays hidden until a tap on the locked panel calls Show below.
    tooltip->content->SetActive(false);
    SceneLabel(*locked, "Title", tile.title, {0.5f, 1.0f}, {0.0f, -50.0f}, {200.0f, 50.0f}, 30.0f,
          {0.75f, 0.75f, 0.78f, 1.0f});
    SceneLabel(*locked, "Locked", "MainMenuModeLocked", {0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 60.0f}, 22.0f,
          {0.75f, 0.75f, 0.78f, 1.0f});
    locked->AddComponent<engine::Button>()->onClick.Add([tooltip] { tooltip->Show(); });
    entry->lockedPanel = locked;
    // The entry needs the tooltip as well as the panel, since it refreshes the text while the
    // panel's button only shows it.
    entry->tooltipEntry = tooltip;
    // A new tile starts with its active panel showing; GameModeEntry's Refresh decides which one
    // the player really gets.
    locked->SetActive(false);
}

// The row is captured by value because the builder is stored and runs later, each time the help
// menu is instantiated. The name it registers under is the one AddModeTile puts in helpMenuPrefab,
// and both read it from the same row.
void RegisterHelpMenu(const ModeTile& tile) {
    engine::Templates::Get().Register(tile.helpMenu, [tile](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        root.AddComponent<engine::Canvas>();
        engine::GameObject* panel = SceneChild(root, "Panel");
        Panel(*panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 400.0f}, {0.10f, 0.12f, 0.20f, 0.95f});
        engine::GameObject* close = SceneChild(*panel, "CloseButton");
        Panel(*close, {0.5f, 0.0f}, {0.0f, 60.0f}, {200.0f, 70.0f}, {0.85f, 0.55f, 0.15f, 1.0f});
        // Fetches the MenuBase added at the top of this builder, so that component has to be added
        // before this point; the close button then goes through the menu's own back handling.
        MenuBase* menu = root.GetComponent<MenuBase>();
        close->AddComponent<engine::Button>()->onClick.Add([menu] { menu->OnBackClick(); });
        SceneLabel(*close, "Text", "HelpMenuClose", {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 70.0f}, 28.0f);
        SceneLabel(*panel, "Title", tile.title, {0.5f, 1.0f}, {0.0f, -50.0f}, {560.0f, 60.0f}, 36.0f,
              {0.95f, 0.85f, 0.35f, 1.0f});
        SceneLabel(*panel, "Text", tile.help, {0.5f, 0.5f}, {0.0f, 20.0f}, {540.0f, 180.0f}, 22.0f);
    });
}

}  // namespace

// Stores builders only. The lambda for the main menu captures nothing and works solely on the root
// it is given, so each instantiation produces an independent tree.
void RegisterMainMenuTemplates() {
    engine::Templates::Get().Register(MainMenu::PREFAB, [](engine::GameObject& root) {
        root.AddComponent<MenuBase>();
        root.AddComponent<engine::Canvas>();
        // The pointer is used further down by the settings button's handler, which lives in the
        // same tree as the menu.
        auto* menu = root.AddComponent<MainMenu>();
        menu->background = SceneChild(root, "Background");
        engine::RectOf(*menu->background).StretchToParent();
        menu->background->AddComponent<engine::Image>()->color = {0.07f, 0.09f, 0.16f, 1.0f};
        for (const ModeTile& tile : kTiles) AddModeTile(root, tile);
        engine::GameObject* settings = SceneChild(root, "SettingsButton");
        // The corner buttons are anchored top right and spaced 100 units apart: a 90-unit button
        // at -70 spans -115 to -25, the next one down at -170 spans -215 to -125, so 10 units
        // separate them.
        Panel(*settings, {1.0f, 1.0f}, {-70.0f, -70.0f}, {90.0f, 90.0f}, {0.55f, 0.58f, 0.65f, 1.0f});
        settings->AddComponent<engine::Button>()->onClick.Add([menu] { menu->OnSettingsClick(); });
        SceneLabel(*settings, "Text", "MainMenuSettingsButton", {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f}, 18.0f,
              {0.1f, 0.1f, 0.15f, 1.0f});
        // The news button under the settings, with the count of unread news; it hides itself
        // while there are none.
        engine::GameObject* news = SceneChild(root, "NewsButton");
        Panel(*news, {1.0f, 1.0f}, {-70.0f, -170.0f}, {90.0f, 90.0f}, {0.55f, 0.58f, 0.65f, 1.0f});
        news->AddComponent<engine::Button>()->onClick.Add([] { NewsMenu::Create(); });
        SceneLabel(*news, "Text", "MainMenuNewsButton", {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f}, 18.0f,
                   {0.1f, 0.1f, 0.15f, 1.0f});
        engine::GameObject* indicator = SceneChild(*news, "Indicator");
        Panel(*indicator, {1.0f, 1.0f}, {-8.0f, -8.0f}, {34.0f, 34.0f}, {0.85f, 0.2f, 0.2f, 1.0f});
        // The component sits on the button while the badge is a child, so the badge can be
        // switched off separately from the button.
        auto* newsButton = news->AddComponent<NewsMenuButton>();
        newsButton->indicator = indicator;
        engine::GameObject* count = SceneChild(*indicator, "Count");
        engine::RectOf(*count).StretchToParent();
        // No LocalizeText here: the text is a number that NewsMenuButton writes, so it is handed
        // over as a pointer.
        newsButton->indicatorText = count->AddComponent<engine::Text>();
        newsButton->indicatorText->fontSize = 18.0f;
        newsButton->indicatorText->alignment = engine::TextAnchor::MiddleCenter;
        newsButton->indicatorText->raycastTarget = false;
        // The battle pass button under the news; it hides itself while no pass runs.
        AddBattlePassButton(root);
        // The shop, on its deals, in the bottom-left corner under the weekly challenge.
        engine::GameObject* shop = SceneChild(root, "ShopButton");
        Panel(*shop, {0.0f, 0.0f}, {70.0f, 70.0f}, {90.0f, 90.0f}, {0.95f, 0.7f, 0.15f, 1.0f});
        auto* showShop = shop->AddComponent<ShowPurchaseMenuButton>();
        // Tells the purchase flow that the shop was opened from the main menu.
        showShop->uiSource = TransactionUISource::MainMenu;
        shop->AddComponent<engine::Button>()->onClick.Add([showShop] { showShop->OnClick(); });
        SceneLabel(*shop, "Text", "MainMenuShopButton", {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f}, 18.0f,
                   {0.1f, 0.1f, 0.15f, 1.0f});
        // The snake pack on sale, where the promoted offer shows when there is one; hidden while
        // there is none.
        AddShopPackButton(root);
        // The promoted offer and the upsell bundle, left of the leaderboards.
        ShopOfferTemplates::AddMainMenuButtons(root);
        // The leaderboards, left of the settings.
        engine::GameObject* ranks = SceneChild(root, "LeaderboardButton");
        // Level with the news button at -170 and one 100-unit step to its left.
        Panel(*ranks, {1.0f, 1.0f}, {-170.0f, -170.0f}, {90.0f, 90.0f}, {0.55f, 0.58f, 0.65f, 1.0f});
        ranks->AddComponent<engine::Button>()->onClick.Add([] { LeaderboardMenu::Create(); });
        SceneLabel(*ranks, "Text", "MainMenuLeaderboardButton", {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f}, 18.0f,
                   {0.1f, 0.1f, 0.15f, 1.0f});
        // The inbox button under the leaderboards, beside the battle pass's; it shows only while
        // the inbox holds messages, with a mark and a bubble for a new one.
        engine::GameObject* inboxSlot = SceneChild(root, "InboxButton");
        // The slot is a bare rectangle holding the layout and the InboxButton component, and the
        // visible button is its child. Hiding the child leaves the slot active, so the component
        // can bring the button back when a message arrives.
        engine::RectOf(*inboxSlot).Place({1.0f, 1.0f}, {-170.0f, -270.0f}, {90.0f, 90.0f});
        engine::GameObject* inbox = SceneChild(*inboxSlot, "Button");
        Panel(*inbox, {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f}, {0.55f, 0.58f, 0.65f, 1.0f});
        inbox->AddComponent<engine::Button>()->onClick.Add([] { InboxMenu::Create(); });
        SceneLabel(*inbox, "Text", "MainMenuInboxButton", {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f}, 18.0f,
                   {0.1f, 0.1f, 0.15f, 1.0f});
        engine::GameObject* inboxNew = SceneChild(*inbox, "NewIndicator");
        Panel(*inboxNew, {1.0f, 1.0f}, {-8.0f, -8.0f}, {22.0f, 22.0f}, {0.85f, 0.2f, 0.2f, 1.0f});
        auto* inboxTooltip = inbox->AddComponent<TooltipEntry>();
        inboxTooltip->content = SceneChild(*inbox, "Tooltip");
        // Opens to the left, away from the screen's edge: centred 150 left of the button's left
        // side and 220 wide, it covers -260 to -40 from that side.
        Panel(*inboxTooltip->content, {0.0f, 0.5f}, {-150.0f, 0.0f}, {220.0f, 60.0f}, {0.05f, 0.05f, 0.08f, 0.9f});
        // This bubble's wording is fixed, so unlike the one on a locked tile it can be a localised
        // label.
        inboxTooltip->tooltip = SceneLabel(*inboxTooltip->content, "Text", "InboxNewMessageTooltip", {0.5f, 0.5f},
                                           {0.0f, 0.0f}, {210.0f, 56.0f}, 18.0f);
        inboxTooltip->content->SetActive(false);
        auto* inboxButton = inboxSlot->AddComponent<InboxButton>();
        inboxButton->button = inbox;
        inboxButton->layoutElement = inboxSlot->AddComponent<engine::LayoutElement>();
        inboxButton->newIndicator = inboxNew;
        inboxButton->tooltip = inboxTooltip;
        // The player's coins and gems (paid and promotional together), following the user.
        const struct {
            const char* name;
            // The resources summed up in one counter. It must not be empty, as the first one
            // supplies the icon.
            std::vector<int> ids;
            float x;
        } balances[] = {{"CoinsCounter", {10031}, -360.0f}, {"GemsCounter", {10029, 10030}, -220.0f}};
        // With 120-unit counters centred at -360 and -220, 20 units lie between them, and the
        // right one ends at -160, clear of the settings button that begins at -115.
        for (const auto& balance : balances) {
            engine::GameObject* counter = SceneChild(root, balance.name);
            Panel(*counter, {1.0f, 1.0f}, {balance.x, -50.0f}, {120.0f, 44.0f}, {0.12f, 0.15f, 0.26f, 1.0f});
            // The currency's own picture at the left, its amount beside it.
            engine::GameObject* icon = SceneChild(*counter, "Icon");
            engine::RectOf(*icon).Place({0.0f, 0.5f}, {24.0f, 0.0f}, {34.0f, 34.0f});
            auto* picture = icon->AddComponent<ResourceIcon>();
            // One picture stands for the whole counter: the gems show that of 10029 although 10030
            // is counted too.
            picture->resourceItemDescriptionReference = balance.ids.front();
            engine::GameObject* label = SceneChild(*counter, "Text");
            engine::RectOf(*label).Place({0.5f, 0.5f}, {18.0f, 0.0f}, {80.0f, 44.0f});
            auto* text = label->AddComponent<engine::Text>();
            text->fontSize = 22.0f;
            // The number of ids doubles as the choice of colour: two ids give the gems their blue,
            // one gives the coins their gold. A second id added to the coins would turn them blue
            // as well.
            text->color = balance.ids.size() > 1 ? glm::vec4{0.55f, 0.85f, 1.0f, 1.0f} : glm::vec4{1.0f, 0.85f, 0.3f, 1.0f};
            text->alignment = engine::TextAnchor::MiddleCenter;
            text->raycastTarget = false;
            auto* resource = counter->AddComponent<ResourceText>();
            resource->text = text;
            // One counter per resource, so the gems get two. Each is moved into the ResourceText,
            // which owns it from then on; follow is empty after the push and must not be used
            // again.
            for (int id : balance.ids) {
                auto follow = std::make_unique<ResourceCounter>();
                follow->resourceItemDescriptionReference = id;
                resource->resourceCounters.push_back(std::move(follow));
            }
        }
        // The player's level and the experience towards the next, beside the new-cards count.
        engine::GameObject* level = SceneChild(root, "PlayerLevelPanel");
        Panel(*level, {0.0f, 1.0f}, {200.0f, -50.0f}, {200.0f, 56.0f}, {0.12f, 0.15f, 0.26f, 1.0f});
        // A tap on the level opens the player's profile.
        level->AddComponent<engine::Button>()->onClick.Add(
            [] { MenuBase::Create(MainMenu::PROFILE_MENU_PREFAB, MenuBase::topMenu(), true); });
        engine::GameObject* levelLabel = SceneChild(*level, "LevelText");
        engine::RectOf(*levelLabel).Place({0.5f, 1.0f}, {0.0f, -14.0f}, {190.0f, 26.0f});
        auto* levelText = levelLabel->AddComponent<engine::Text>();
        levelText->fontSize = 20.0f;
        levelText->alignment = engine::TextAnchor::MiddleCenter;
        levelText->raycastTarget = false;
        levelLabel->AddComponent<PlayerLevelText>()->text = levelText;
        engine::GameObject* track = SceneChild(*level, "ExperienceBar");
        Panel(*track, {0.5f, 0.0f}, {0.0f, 15.0f}, {180.0f, 22.0f}, {0.05f, 0.06f, 0.1f, 1.0f});
        engine::GameObject* fill = SceneChild(*track, "Fill");
        // Built at the track's full width of 180, the length that stands for a full bar.
        Panel(*fill, {0.0f, 0.5f}, {0.0f, 0.0f}, {180.0f, 22.0f}, {0.3f, 0.75f, 0.35f, 1.0f});
        // Pivot and anchor both lie on the left edge, so the fill starts at the track's left end
        // and changes in width grow or shrink it at the right. With a centred pivot the 180-unit
        // fill would span -90 to 90 and stick out of the track by half.
        engine::RectOf(*fill).pivot = {0.0f, 0.5f};
        engine::GameObject* expLabel = SceneChild(*track, "ExperienceText");
        engine::RectOf(*expLabel).StretchToParent();
        auto* expText = expLabel->AddComponent<engine::Text>();
        expText->fontSize = 18.0f;
        expText->alignment = engine::TextAnchor::MiddleCenter;
        expText->raycastTarget = false;
        auto* bar = track->AddComponent<PlayerLevelProgressBar>();
        // The bar keeps the address of the fill's rectangle, not a copy, so the fill must live as
        // long as the bar; being its child, it does.
        bar->progressBar = &engine::RectOf(*fill);
        bar->text = expText;
        // The achievement rewards ready to collect, on the way to the profile.
        AddAchievementsCountPanel(*level, {-4.0f, -4.0f});
        // The customise button of the player's snake under the task board, with the count of new
        // cosmetics waiting to be looked at.
        if (engine::GameObject* customize =
                engine::Templates::Get().TryInstantiate(CreateSnakeCustomizeMenuButton::PREFAB, &root.transform())) {
            // Reached only if the template could be instantiated. Otherwise the menu is built
            // without the customise button, and without the new-cards count that hangs on it.
            customize->SetName("CustomizeButton");
            // Overrides whatever placement the shared template came with, to fit this menu's left
            // column.
            engine::RectOf(*customize).Place({0.0f, 1.0f}, {115.0f, -196.0f}, {150.0f, 64.0f});
            // The template's root is expected to carry the CreateSnakeCustomizeMenuButton; the
            // added component then keeps pointing it at the player's current snake.
            customize->AddComponent<EquippedSnakeCustomizeButton>()->button =
                customize->GetComponent<CreateSnakeCustomizeMenuButton>();
            card_templates::AddNewCardsCountPanel(*customize, {146.0f, -4.0f});
        }
        // Playing with friends, over the mode tiles: create a lobby or join one by its code.
        engine::GameObject* party = SceneChild(root, "PlayWithFriendsButton");
        // Centred over the middle tile and wider than it, 320 against 220, so it reaches 50 units
        // past the tile on both sides.
        Panel(*party, {0.5f, 0.5f}, {0.0f, 170.0f}, {320.0f, 64.0f}, {0.25f, 0.45f, 0.75f, 1.0f});
        party->AddComponent<engine::Button>()->onClick.Add([] { PlayWithFriendsMenu::Create(); });
        SceneLabel(*party, "Text", "MainMenuPlayWithFriendsButton", {0.5f, 0.5f}, {0.0f, 0.0f}, {320.0f, 64.0f}, 24.0f);
        // The task board under it, with the count of tasks ready to be cashed in.
        TaskBoardTemplates::AddMainMenuButton(root, {115.0f, -120.0f});
        // The weekly challenge down the left side, beside the mode tiles.
        WeeklyChallengeTemplates::AddMainMenuPanel(root, 133.0f, -40.0f);
        // The gift video, VIP and piggy-bank buttons down the right side, each shown only with an
        // offer.
        GiftTemplates::AddMainMenuButtons(root);
        // The friends right of the task board, with the count of friends not yet viewed.
        AddFriendsButton(root, {245.0f, -126.0f}, {0.0f, 1.0f});
        // The chest queue along the bottom, under the mode tiles.
        ChestQueueTemplates::AddPanel(root);
        SceneLabel(root, "GameTitle", "MainMenuGameTitle", {0.5f, 1.0f}, {0.0f, -70.0f}, {700.0f, 80.0f}, 56.0f,
              {0.95f, 0.85f, 0.35f, 1.0f});
    });
    // Coming after the main menu's registration does no harm: the tiles refer to help menus by
    // name, and the name matters only once a mode button is clicked.
    for (const ModeTile& tile : kTiles) RegisterHelpMenu(tile);
}

// The templates are registered only while an engine is current, but the scene in either case. The
// scene's loader instantiates the main menu by name, so the templates have to be registered before
// that scene is loaded.
void RegisterMainMenu() {
    if (engine::Engine::HasCurrent()) RegisterMainMenuTemplates();
    engine::SceneManager::Get().RegisterScene(GameConstants::MAIN_MENU_SCENE, [](engine::Scene& scene) {
        // Created directly in the scene with no parent, as are the event system and the loader;
        // the menu's own tree is left to the loader.
        engine::GameObject* cameraObject = engine::GameObject::Create("UICamera", scene);
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        cameraObject->AddComponent<UICamera>();
        // Touches and clicks reach the menus' buttons through the scene's event system.
        engine::GameObject::Create("EventSystem", scene)->AddComponent<engine::EventSystem>();
        auto* loader = engine::GameObject::Create("MainMenuLoader", scene)->AddComponent<MainMenuLoader>();
        // Has to be set by the time the loader's Start runs, because that is where the menu's
        // canvas is given its camera.
        loader->uiCamera = camera;
    });
}

}  // namespace brenmoor
