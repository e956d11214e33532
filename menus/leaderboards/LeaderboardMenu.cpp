/*
 * Builds the leaderboard menu in code and switches between its global, regional and friends
 * boards. Registration stores separate builders for two row styles, a hall of fame season block
 * and the menu itself; the panels receive the row templates as paths. The menu builder creates the
 * three boards through one function template, each with its own tab group, and connects the
 * toggles to the panels' handlers. Only then does it attach the board tabs, whose handlers
 * activate one panel and hide the others.
 */
#include "menus/leaderboards/LeaderboardMenu.h"

#include <string>
#include <type_traits>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "menus/friends/FriendsLeaderboardPanels.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/leaderboards/LeaderboardEntry.h"
#include "menus/leaderboards/SeasonLeaderboardPanels.h"
#include "ui/menus/DialogLook.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

namespace leaderboard_menu_templates {

constexpr glm::vec2 kCard{1000.0f, 660.0f};
// BuildRow, the lists and the hall of fame block share this width; the lists add 20 to it and
// still fit inside the card's 1000.
constexpr float kRowWidth = 820.0f;
constexpr float kRowHeight = 42.0f;

// Anchor and pivot both sit at the row's left middle, so x is the distance from the left edge to
// the text's own left edge. In the 820 wide row, rank covers 12 to 72, the flag 82 to 118, the
// name 130 to 610 and points 640 to 800; widening one column means moving those after it.
engine::Text* RowText(engine::GameObject& row, const char* name, float x, float width, engine::TextAnchor alignment,
                      glm::vec4 color) {
    engine::GameObject* object = dialog_look::Child(row, name);
    engine::RectOf(*object).Place({0.0f, 0.5f}, {x, 0.0f}, {width, kRowHeight}, {0.0f, 0.5f});
    return dialog_look::Style(object->AddComponent<engine::Text>(), 22.0f, color, alignment);
}

// Both row styles come from here and differ only in the band and rank colours, so a layout change
// reaches every rank.
void BuildRow(engine::GameObject& root, glm::vec4 band, glm::vec4 rankColor) {
    // The height has to be set here, because the columns that hold rows do not control their
    // children's height.
    engine::RectOf(root).sizeDelta = {kRowWidth, kRowHeight};
    dialog_look::Fill(root, band);
    auto* entry = root.AddComponent<LeaderboardEntry>();
    entry->rankLabel = RowText(root, "Rank", 12.0f, 60.0f, engine::TextAnchor::MiddleCenter, rankColor);
    // Left without an image: LeaderboardEntry::SetLeaderboardEntry lets the entry's flag create
    // its icon in this object.
    engine::GameObject* flag = dialog_look::Child(root, "Flag");
    engine::RectOf(*flag).Place({0.0f, 0.5f}, {82.0f, 0.0f}, {36.0f, 24.0f}, {0.0f, 0.5f});
    entry->flagImage = &flag->transform();
    entry->nameLabel = RowText(root, "Name", 130.0f, 480.0f, engine::TextAnchor::MiddleLeft, dialog_look::kTextColor);
    entry->pointsLabel = RowText(root, "Points", 640.0f, 160.0f, engine::TextAnchor::MiddleRight, dialog_look::kTitleColor);
    // With a badge present, filling the row from a social entry passes the name label to the badge
    // instead of writing the text directly. Both components point at the same label.
    entry->playerBadge = root.AddComponent<PlayerBadge>();
    entry->playerBadge->nameLabel = entry->nameLabel;
    engine::GameObject* selected = dialog_look::Child(root, "Selected");
    engine::RectOf(*selected).Place({0.0f, 0.5f}, {0.0f, 0.0f}, {6.0f, kRowHeight}, {0.0f, 0.5f});
    dialog_look::Fill(*selected, dialog_look::kPrimaryColor)->raycastTarget = false;
    // Stays hidden until the row is filled as the selected one.
    selected->SetActive(false);
    entry->selectedContainer = selected;
    // The whole row is the button. The captured entry is a component of the same object, so the
    // two go away together.
    root.AddComponent<engine::Button>()->onClick.Add([entry] { entry->OnEntryClicked(); });
}

// A scroll view with a column of rows; answers the view.
engine::ScrollRect* RowList(engine::GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size) {
    engine::GameObject* view = dialog_look::Child(parent, name);
    dialog_look::Place(view, position, size);
    // The view is its own viewport: it carries both the scrolling and the mask that clips rows
    // outside it.
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* content = dialog_look::Child(*view, "Content");
    engine::RectTransform& rect = engine::RectOf(*content);
    // The content is anchored across the view's top edge with its pivot at the top, so it takes
    // the view's width and grows downward as rows are added.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    auto* column = content->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 4.0f;
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    // The fitter takes the height from the rows, which gives the view something to scroll. Ten
    // rows need 10 * 42 + 9 * 4 = 456, more than the 400 high view of a board.
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &rect;
    return scroll;
}

// The optional label argument hands the caption back to a caller that needs to keep it; the season
// tab is the one that does.
engine::Toggle* Tab(engine::GameObject& parent, engine::ToggleGroup* group, const char* name, const std::string& key,
                    float x, bool on, engine::Text** label = nullptr) {
    engine::GameObject* object = dialog_look::Child(parent, name);
    // Tabs land at y = 660 * 0.5 - 150 = 180 by default. The menu builder moves its board tabs up
    // from there.
    dialog_look::Place(object, {x, kCard.y * 0.5f - 150.0f}, {220.0f, 48.0f});
    dialog_look::Fill(*object, dialog_look::kSecondaryColor);
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->SetGroup(group);
    // Set without notifying, and callers attach their handlers after this function returns, so the
    // starting state reaches no handler. Whatever it implies for the panels must be set up by the
    // builder.
    toggle->SetIsOnWithoutNotify(on);
    engine::GameObject* mark = dialog_look::Child(*object, "On");
    engine::RectOf(*mark).StretchToParent();
    // The mark covers the tab but takes no raycasts, so the pointer reaches the tab's own fill.
    dialog_look::Fill(*mark, dialog_look::kPrimaryColor)->raycastTarget = false;
    toggle->graphic = mark->GetComponent<engine::Image>();
    engine::GameObject* text = dialog_look::Child(*object, "Text");
    engine::RectOf(*text).StretchToParent();
    engine::Text* caption = dialog_look::Caption(*text, key, 22.0f, dialog_look::kDarkTextColor);
    if (label != nullptr) *label = caption;
    return toggle;
}

// One board's panel: its tabs, loading text and ranked list.
template <typename Panel>
Panel* BoardPanel(engine::GameObject& root, const char* name, bool hallOfFame) {
    // The panel stretches over the whole root, and so do its siblings. They overlap, which is why
    // only one board may be active at a time.
    engine::GameObject* object = dialog_look::Child(root, name);
    engine::RectOf(*object).StretchToParent();
    auto* panel = object->AddComponent<Panel>();
    // Each board has its own group, so choosing season or all-time on one board does not change
    // the tabs of another.
    auto* group = object->AddComponent<engine::ToggleGroup>();
    engine::Toggle* season = Tab(*object, group, "SeasonTab", "", -240.0f, true, &panel->seasonTabLabel);
    season->gameObject().AddComponent<LeaderboardSeasonVisibility>();
    // The season tab is already on at this point, so the panel hears of later changes only.
    season->onValueChanged.Add([panel](bool on) { panel->OnSeasonalToggleValueChanged(on); });
    panel->allTimeToggle = Tab(*object, group, "AllTimeTab", "LeaderboardAllTimeTab", 0.0f, false);
    panel->allTimeToggle->onValueChanged.Add([panel](bool on) { panel->OnAllTimeToggleValueChanged(on); });
    engine::GameObject* loading = dialog_look::Child(*object, "Loading");
    dialog_look::Place(loading, {0.0f, -20.0f}, {400.0f, 60.0f});
    dialog_look::Caption(*loading, "LeaderboardLoading", 26.0f);
    // Hidden from the start; the panel gets the object below and can show it while a board loads.
    loading->SetActive(false);
    panel->loadingPanel = loading;
    engine::GameObject* list = dialog_look::Child(*object, "Board");
    engine::RectOf(*list).StretchToParent();
    using Board = std::conditional_t<std::is_same_v<Panel, FriendsSeasonLeaderboardPanel>, FriendsLeaderboardPanel,
                                     BaseTokenLeaderboardPanel>;
    // The friends panel gets its own list type, while global and regional share the base one. The
    // choice is made at compile time from Panel, so a new panel type falls to the base list unless
    // it is added to the condition.
    auto* board = list->AddComponent<Board>();
    // The order matters: by the rule of TemplateForRank, the first path serves rank 1, including
    // every row tied for it, and the second serves all later ranks.
    board->entryTemplates = {LeaderboardMenu::TOP_ENTRY_PREFAB, LeaderboardMenu::ENTRY_PREFAB};
    board->scrollRect = RowList(*list, "Scroll", {0.0f, -50.0f}, {kRowWidth + 20.0f, kCard.y - 260.0f});
    panel->tokenLeaderboardPanel = board;
    // Only the global instantiation compiles this block, so the other panel types need no
    // hallOfFame member or handler. For them a true hallOfFame argument has no effect.
    if constexpr (std::is_same_v<Panel, GlobalSeasonLeaderboardPanel>) {
        if (hallOfFame) {
            engine::Toggle* fame = Tab(*object, group, "HallOfFameTab", "LeaderboardHallOfFameTab", 240.0f, false);
            fame->gameObject().AddComponent<HallOfFameVisibility>();
            fame->onValueChanged.Add([panel](bool on) { panel->OnHallOfFameToggleValueChanged(on); });
            engine::GameObject* fameObject = dialog_look::Child(*object, "HallOfFame");
            engine::RectOf(*fameObject).StretchToParent();
            auto* famePanel = fameObject->AddComponent<HallOfFamePanel>();
            famePanel->scrollRect = RowList(*fameObject, "Scroll", {0.0f, -50.0f}, {kRowWidth + 20.0f, kCard.y - 260.0f});
            // Reads the content through scrollRect, so the line above must come first.
            famePanel->entriesContainer = &famePanel->scrollRect->content->transform();
            famePanel->seasonTemplate = LeaderboardMenu::HALL_OF_FAME_SEASON_PREFAB;
            // Starts hidden because the season tab is the one that is on, and both lists occupy
            // the same area.
            fameObject->SetActive(false);
            panel->hallOfFame = famePanel;
        }
    }
    return panel;
}

}  // namespace leaderboard_menu_templates

LeaderboardMenu* LeaderboardMenu::Create() {
    // A missing registration is logged and answered with null, so callers must check the result
    // before using the menu.
    if (!engine::Templates::Get().Contains(PREFAB)) {
        engine::Log::Error(std::string("LeaderboardMenu.Create: no template at ") + PREFAB);
        return nullptr;
    }
    return MenuBase::Create<LeaderboardMenu>(PREFAB, MenuBase::topMenu(), false);
}

// False means the regional board, not merely "hide global". The friends board is hidden in both
// cases; its own tab handler shows it. Panels that are not set are skipped.
void LeaderboardMenu::ShowGlobal(bool global) {
    if (globalPanel != nullptr) globalPanel->gameObject().SetActive(global);
    if (regionalPanel != nullptr) regionalPanel->gameObject().SetActive(!global);
    if (friendsPanel != nullptr) friendsPanel->gameObject().SetActive(false);
}

void RegisterLeaderboardTemplates() {
    using namespace leaderboard_menu_templates;
    auto& templates = engine::Templates::Get();
    templates.Register(LeaderboardMenu::TOP_ENTRY_PREFAB, [](engine::GameObject& root) {
        BuildRow(root, {0.22f, 0.2f, 0.1f, 0.9f}, dialog_look::kPrimaryColor);
    });
    templates.Register(LeaderboardMenu::ENTRY_PREFAB, [](engine::GameObject& root) {
        BuildRow(root, {0.13f, 0.16f, 0.27f, 0.9f}, dialog_look::kTextColor);
    });
    templates.Register(LeaderboardMenu::HALL_OF_FAME_SEASON_PREFAB, [](engine::GameObject& root) {
        // The block starts with zero height, and the fitter below sizes the Rows child only, not
        // this root.
        engine::RectOf(root).sizeDelta = {kRowWidth, 0.0f};
        auto* entry = root.AddComponent<HallOfFameSeasonEntry>();
        engine::GameObject* title = dialog_look::Child(root, "Title");
        engine::RectOf(*title).Place({0.5f, 1.0f}, {0.0f, -20.0f}, {kRowWidth, 40.0f});
        entry->title = dialog_look::Caption(*title, "", 26.0f, dialog_look::kPrimaryColor);
        engine::GameObject* rows = dialog_look::Child(root, "Rows");
        // The top pivot makes the rows grow downward from 44 below the block's top edge, clear of
        // the title.
        engine::RectOf(*rows).Place({0.5f, 1.0f}, {0.0f, -44.0f}, {kRowWidth, 0.0f}, {0.5f, 1.0f});
        auto* column = rows->AddComponent<engine::VerticalLayoutGroup>();
        column->spacing = 4.0f;
        column->childControlHeight = false;
        column->childForceExpandHeight = false;
        rows->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        entry->entriesContainer = &rows->transform();
        entry->entryTemplates = {LeaderboardMenu::TOP_ENTRY_PREFAB, LeaderboardMenu::ENTRY_PREFAB};
        // Lies over the start of the rows area, so it is meant for a season without rows; the
        // entry gets the object to switch it.
        engine::GameObject* empty = dialog_look::Child(root, "Empty");
        engine::RectOf(*empty).Place({0.5f, 1.0f}, {0.0f, -64.0f}, {kRowWidth, 40.0f});
        dialog_look::Caption(*empty, "LeaderboardHallOfFameEmpty", 22.0f);
        entry->emptyText = empty;
    });
    templates.Register(LeaderboardMenu::PREFAB, [](engine::GameObject& root) {
        auto* menu = root.AddComponent<LeaderboardMenu>();
        dialog_look::ScaledCanvas(root);
        dialog_look::Card(root, kCard);
        dialog_look::Title(root, "Title", "LeaderboardMenuTitle", kCard);
        // This group holds only the board tabs and is separate from the groups inside the panels,
        // so changing boards leaves each board's own tab selection alone.
        auto* boards = root.AddComponent<engine::ToggleGroup>();
        engine::GameObject* tabs = dialog_look::Child(root, "BoardTabs");
        engine::RectOf(*tabs).StretchToParent();
        engine::Toggle* global = Tab(*tabs, boards, "GlobalTab", "LeaderboardGlobalTab", -240.0f, true);
        // Raises the board tabs from Tab's default 180 to 660 * 0.5 - 90 = 240. That puts them 60
        // above the panels' own tabs, a gap of 12 between rows 48 high.
        engine::RectOf(global->gameObject()).anchoredPosition.y = kCard.y * 0.5f - 90.0f;
        engine::Toggle* regional = Tab(*tabs, boards, "RegionalTab", "LeaderboardRegionalTab", 0.0f, false);
        engine::RectOf(regional->gameObject()).anchoredPosition.y = kCard.y * 0.5f - 90.0f;
        engine::Toggle* friends = Tab(*tabs, boards, "FriendsTab", "LeaderboardFriendsTab", 240.0f, false);
        engine::RectOf(friends->gameObject()).anchoredPosition.y = kCard.y * 0.5f - 90.0f;
        // The global board stays active to match the tab that starts on, and it alone gets a hall
        // of fame.
        menu->globalPanel = BoardPanel<GlobalSeasonLeaderboardPanel>(root, "GlobalBoard", true);
        menu->regionalPanel = BoardPanel<RegionalSeasonLeaderboardPanel>(root, "RegionalBoard", false);
        // No handler runs for the starting tab, so the other two boards have to be hidden by hand.
        menu->regionalPanel->gameObject().SetActive(false);
        menu->friendsPanel = BoardPanel<FriendsSeasonLeaderboardPanel>(root, "FriendsBoard", false);
        menu->friendsPanel->gameObject().SetActive(false);
        // Changing tabs also reports the old one going off. The board handlers ignore that and act
        // only on the tab that comes on, so the order of the two events does not matter.
        global->onValueChanged.Add([menu](bool on) {
            if (on) menu->ShowGlobal(true);
        });
        regional->onValueChanged.Add([menu](bool on) {
            if (on) menu->ShowGlobal(false);
        });
        friends->onValueChanged.Add([menu](bool on) {
            if (!on) return;
            // The panels are used without null checks, since this builder has assigned all three
            // above; the handler must stay after those assignments.
            menu->globalPanel->gameObject().SetActive(false);
            menu->regionalPanel->gameObject().SetActive(false);
            menu->friendsPanel->gameObject().SetActive(true);
        });
        engine::GameObject* close =
            dialog_look::Button(root, "CloseButton", "LeaderboardMenuClose", [menu] { menu->OnBackClick(); }, false);
        dialog_look::Place(close, {0.0f, -kCard.y * 0.5f + 45.0f}, {200.0f, 56.0f});
    });
}

}  // namespace brenmoor
