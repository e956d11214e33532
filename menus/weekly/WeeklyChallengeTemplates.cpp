/*
 * Builds the weekly challenge's interface in code. RegisterWeeklyChallengeTemplates registers the
 * rows of two board sizes, the end-of-week menu and the qualify note, while AddMainMenuPanel adds
 * its panel straight to a given menu. Both boards come from BoardView, which takes its measures
 * and row names from a BoardLayout. A board knows its rows by template name, so registration has
 * to come before a board creates rows. The builders also set the pointers through which the
 * components reach their texts and panels at run time.
 */
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/leaderboards/LeaderboardEntry.h"
#include "menus/leaderboards/LeaderboardRowTemplate.h"
#include "menus/weekly/WeeklyChallengeEndLeaderboardMenu.h"
#include "menus/weekly/WeeklyChallengeLeaderboardPanel.h"
#include "menus/weekly/WeeklyChallengePanels.h"
#include "menus/weekly/WeeklyChallengeQualifyMenu.h"
#include "ui/controls/KeyButtonShortcuts.h"
#include "ui/menus/DialogLook.h"

namespace brenmoor {

namespace weekly_challenge_templates {

// The end board takes 900 of the 980 units: 120 for the brackets, 760 for the rows and twice 10
// for the gaps. That leaves 40 on either side.
constexpr glm::vec2 kCard{980.0f, 660.0f};
constexpr float kRowWidth = 760.0f;
constexpr float kRowHeight = 44.0f;
// Rows and brackets share this spacing so that they stay level. A bracket over three rows of 44
// needs 3 * 44 + 2 * 4 = 140, and the next one then starts at 144, just where the fourth row does.
constexpr float kRowSpacing = 4.0f;
constexpr const char* kRowTemplate = "Prefabs/WeeklyChallenge/LeaderboardEntry";
constexpr const char* kTopRowTemplate = "Prefabs/WeeklyChallenge/LeaderboardTopEntry";
constexpr const char* kEmptyRowTemplate = "Prefabs/WeeklyChallenge/LeaderboardEmptyEntry";
constexpr int kRewardPanels = 3;

constexpr LeaderboardRowLayout kRow{kRowWidth, kRowHeight, 440.0f, 580.0f};

// The main menu's narrow board, in the gap between the screen's left edge and the mode tiles:
// rows wide enough for a rank, a name and four-digit points in readable text.
constexpr glm::vec2 kMainMenuPanel{250.0f, 320.0f};
// These names must differ from the end board's, because both sets are registered side by side with
// rows of different sizes.
constexpr const char* kPanelRowTemplate = "Prefabs/WeeklyChallenge/PanelEntry";
constexpr const char* kPanelTopRowTemplate = "Prefabs/WeeklyChallenge/PanelTopEntry";
constexpr const char* kPanelEmptyRowTemplate = "Prefabs/WeeklyChallenge/PanelEmptyEntry";
// The row is 250 - 30 = 220 wide. With a bracket of 20 and two gaps of 2 that makes 244, the full
// width of the panel's body, so a change to one of these needs a matching change in the others.
constexpr LeaderboardRowLayout kPanelRow{kMainMenuPanel.x - 30.0f, 28.0f, 110.0f, 150.0f, 18.0f, false};

// The values in which the two boards differ. Mind the two similar names: `row` points to a row's
// measures, `row_` is the template name of an ordinary row.
struct BoardLayout {
    const LeaderboardRowLayout* row;
    float bracketWidth;
    // Between the brackets and the rows, and after the rows.
    float gap;
    float iconSize;
    const char* topRow;
    const char* row_;
    const char* emptyRow;
};
constexpr BoardLayout kEndBoard{&kRow, 120.0f, 10.0f, 56.0f, kTopRowTemplate, kRowTemplate, kEmptyRowTemplate};
constexpr BoardLayout kPanelBoard{&kPanelRow, 20.0f, 2.0f, 18.0f, kPanelTopRowTemplate, kPanelRowTemplate,
                                  kPanelEmptyRowTemplate};

// The builders can run long after this call, so they capture the pointer to the measures and not
// the `board` reference. The measures must outlive the templates; kRow and kPanelRow do, being
// constants at namespace scope.
void RegisterRows(const BoardLayout& board) {
    auto& templates = engine::Templates::Get();
    const LeaderboardRowLayout* row = board.row;
    templates.Register(board.topRow, [row](engine::GameObject& root) {
        BuildLeaderboardRow(root, *row, {0.22f, 0.2f, 0.1f, 0.9f}, dialog_look::kPrimaryColor);
    });
    templates.Register(board.row_, [row](engine::GameObject& root) {
        BuildLeaderboardRow(root, *row, {0.13f, 0.16f, 0.27f, 0.9f}, dialog_look::kTextColor);
    });
    templates.Register(board.emptyRow, [row](engine::GameObject& root) {
        // The same size as a filled row, so the rows below keep their place whether this one is
        // taken or not.
        engine::RectOf(root).sizeDelta = {row->width, row->height};
        dialog_look::Fill(root, {0.1f, 0.12f, 0.2f, 0.5f});
        // Unfilled, a row all the same: the board clears it with the others.
        root.AddComponent<LeaderboardEntry>();
    });
}

// A group board on `owner` whose scroll view sits in `parent`: the rows, and left of them a
// column of prize brackets scrolling with them, each as tall as its rows.
WeeklyChallengeLeaderboardPanel* BoardView(engine::GameObject& owner, engine::GameObject& parent,
                                           const BoardLayout& board, glm::vec2 position, float height) {
    const float rowWidth = board.row->width;
    const float gap = board.gap;
    // WeeklyChallengeActivePanel shows and hides its board through the object that carries this
    // component. The scroll view therefore has to sit in or below `owner` to disappear with it;
    // both callers pass the same object for `owner` and `parent`.
    auto* panel = owner.AddComponent<WeeklyChallengeLeaderboardPanel>();
    panel->entryTemplates = {board.topRow, board.row_};
    panel->emptyEntryTemplate = board.emptyRow;

    engine::GameObject* view = dialog_look::Child(parent, "Scroll");
    // The gap counts twice, once between brackets and rows and once after the rows.
    dialog_look::Place(view, position, {rowWidth + board.bracketWidth + 2.0f * gap, height});
    // Without the mask, rows scrolled past the view's edge would be drawn over the rest of the
    // menu.
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* rows = dialog_look::Child(*view, "Rows");
    // Anchor and pivot are at the top left, so the column grows downwards from the view's top. The
    // height starts at 0 and is set by the size fitter below.
    engine::RectOf(*rows).Place({0.0f, 1.0f}, {board.bracketWidth + gap, 0.0f}, {rowWidth, 0.0f}, {0.0f, 1.0f});
    auto* column = rows->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = kRowSpacing;
    // Rows keep the height their template gave them; the layout just stacks them.
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    rows->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &engine::RectOf(*rows);
    panel->scrollRect = scroll;
    engine::GameObject* brackets = dialog_look::Child(*rows, "Brackets");
    // The brackets are a child of the rows so that they scroll along, but they must not count as a
    // row. Without this flag the column would place them among the entries and make the content
    // taller.
    brackets->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    // Cancels the rows' own offset. On the end board the rows start at 120 + 10 = 130 and the
    // brackets at -130 from there, which is the view's left edge.
    engine::RectOf(*brackets).Place({0.0f, 1.0f}, {-(board.bracketWidth + gap), 0.0f}, {board.bracketWidth, 0.0f},
                                    {0.0f, 1.0f});
    auto* bracketColumn = brackets->AddComponent<engine::VerticalLayoutGroup>();
    bracketColumn->spacing = kRowSpacing;
    bracketColumn->childControlHeight = false;
    bracketColumn->childForceExpandHeight = false;
    for (int i = 0; i < kRewardPanels; ++i) {
        engine::GameObject* bracket = dialog_look::Child(*brackets, "Bracket" + std::to_string(i + 1));
        // The height is 0 for now, because the bracket has no rows yet.
        engine::RectOf(*bracket).sizeDelta = {board.bracketWidth, 0.0f};
        dialog_look::Fill(*bracket, i % 2 == 0 ? glm::vec4{0.95f, 0.7f, 0.15f, 0.35f}
                                               : glm::vec4{0.6f, 0.65f, 0.8f, 0.35f});
        auto* reward = bracket->AddComponent<WeeklyChallengeRewardPanel>();
        reward->spacing = kRowSpacing;
        engine::GameObject* icon = dialog_look::Child(*bracket, "Icon");
        // Anchor and pivot are both at the bracket's top centre, which WeeklyChallengeRewardPanel
        // relies on when it moves the icon along the bracket.
        engine::RectOf(*icon).Place({0.5f, 1.0f}, {0.0f, 0.0f}, {board.iconSize, board.iconSize}, {0.5f, 1.0f});
        reward->iconContainer = &icon->transform();
        // This is the same icon object as `iconContainer`, seen as a rectangle. The viewport below
        // is the fixed scroll view and not the moving rows, since the visible part of a bracket is
        // measured against it.
        reward->rewardPanel = &engine::RectOf(*icon);
        reward->viewport = &engine::RectOf(*view);
        // Keep the assignments above this call: it takes no arguments, so the component's fields
        // are all it is given here.
        reward->Initialize();
        panel->rewardPanels.push_back(reward);
    }
    return panel;
}

// A text of the main menu's panel.
engine::Text* PanelText(engine::GameObject& parent, const char* name, const std::string& key, glm::vec2 position,
                        glm::vec2 size, float fontSize, glm::vec4 color = dialog_look::kTextColor) {
    engine::GameObject* object = dialog_look::Child(parent, name);
    dialog_look::Place(object, position, size);
    return dialog_look::Caption(*object, key, fontSize, color);
}

}  // namespace weekly_challenge_templates

namespace WeeklyChallengeTemplates {

void AddMainMenuPanel(engine::GameObject& mainMenu, float x, float y) {
    using namespace weekly_challenge_templates;
    constexpr glm::vec2 kSize = kMainMenuPanel;
    // The activator sits on the main menu and not on the panel, so it starts and stops with the
    // menu, whatever state the panel shows.
    mainMenu.AddComponent<WeeklyChallengeMainMenuActivator>();
    engine::GameObject* root = dialog_look::Child(mainMenu, "WeeklyChallengePanel");
    engine::RectOf(*root).Place({0.0f, 0.5f}, {x, y}, kSize);
    dialog_look::Fill(*root, {0.12f, 0.15f, 0.26f, 1.0f});
    // The title left of the week's points (four digits), which sit in the top-right corner,
    // hidden at 0.
    constexpr glm::vec2 kBadge{56.0f, 24.0f};
    // The halves of kSize make these offsets from the centre. The title is 178 wide around x = -30
    // and ends at 59; the badge is 56 wide around x = 93 and starts at 65, which leaves 6 between
    // them.
    PanelText(*root, "Title", "WeeklyChallengeTitle", {-kBadge.x * 0.5f - 2.0f, kSize.y * 0.5f - 18.0f},
              {kSize.x - kBadge.x - 16.0f, 28.0f}, 18.0f, dialog_look::kPrimaryColor);
    engine::GameObject* badge = dialog_look::Child(*root, "PointsBadge");
    dialog_look::Place(badge, {(kSize.x - kBadge.x) * 0.5f - 4.0f, kSize.y * 0.5f - 18.0f}, kBadge);
    // The badge is for display, so its fill must not take pointer input.
    dialog_look::Fill(*badge, dialog_look::kPrimaryColor)->raycastTarget = false;
    auto* points = badge->AddComponent<TrophyChallengePoints>();
    points->content = badge;
    points->points = PanelText(*badge, "Points", "", {0.0f, 0.0f}, kBadge, 18.0f, dialog_look::kDarkTextColor);

    auto* panel = root->AddComponent<WeeklyChallengePanel>();
    // The body is 244 by 280 and shared by the three states. Set 16 below the centre it reaches
    // from -156 up to 124, just under the title, whose lower edge is at 142 - 14 = 128.
    const glm::vec2 body{0.0f, -16.0f};
    const glm::vec2 bodySize{kSize.x - 6.0f, kSize.y - 40.0f};

    engine::GameObject* notStarted = dialog_look::Child(*root, "NotStarted");
    dialog_look::Place(notStarted, body, bodySize);
    auto* notStartedPanel = notStarted->AddComponent<WeeklyChallengeNotStartedLeaderboardPanel>();
    // Localize writes this text whenever the state is enabled, since the number of missing points
    // changes.
    notStartedPanel->description =
        PanelText(*notStarted, "Description", "", {0.0f, 30.0f}, {bodySize.x - 12.0f, 160.0f}, 18.0f);
    // A sentence in a narrow panel: wrapped inside it, never across the screen's edge.
    notStartedPanel->description->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    panel->weeklyChallengeNotStartedPanel = notStarted;

    engine::GameObject* waiting = dialog_look::Child(*root, "WaitingForSnapshot");
    dialog_look::Place(waiting, body, bodySize);
    PanelText(*waiting, "Text", "WeeklyChallengeWaitingForSnapshot", {0.0f, 30.0f}, {bodySize.x - 12.0f, 160.0f},
              18.0f);
    panel->weeklyChallengeWaitingForSnapshotPanel = waiting;

    engine::GameObject* active = dialog_look::Child(*root, "Active");
    dialog_look::Place(active, body, bodySize);
    auto* activePanel = active->AddComponent<WeeklyChallengeActivePanel>();
    // The time label is a sibling of the loading, matching-up and board objects, so it stays
    // visible through all three steps.
    engine::GameObject* time = dialog_look::Child(*active, "TimeLabel");
    dialog_look::Place(time, {0.0f, bodySize.y * 0.5f - 10.0f}, {bodySize.x, 20.0f});
    time->AddComponent<WeeklyChallengeTimeLabel>()->weeklyChallengeTimeLabel =
        dialog_look::Caption(*time, "", 18.0f, dialog_look::kTitleColor);
    engine::GameObject* loading = dialog_look::Child(*active, "Loading");
    dialog_look::Place(loading, {0.0f, 0.0f}, {bodySize.x, 40.0f});
    dialog_look::Caption(*loading, "LeaderboardLoading", 18.0f);
    activePanel->loadingPanel = loading;
    engine::GameObject* matching = dialog_look::Child(*active, "MatchingUp");
    dialog_look::Place(matching, {0.0f, 0.0f}, {bodySize.x - 12.0f, 120.0f});
    dialog_look::Caption(*matching, "WeeklyChallengeMatchingUp", 18.0f);
    // With this and the board switched off, loading is the step that shows until the first
    // refresh.
    matching->SetActive(false);
    activePanel->weeklyChallengeMatchingUpPanel = matching;
    engine::GameObject* board = dialog_look::Child(*active, "Board");
    engine::RectOf(*board).StretchToParent();
    // The view is 256 high around y = -11 and ends at 117, under the time label's lower edge at
    // 120. A row takes 28 + 4 = 32, so eight fit.
    activePanel->weeklyChallengeLeaderboardPanel =
        BoardView(*board, *board, kPanelBoard, {0.0f, -11.0f}, bodySize.y - 24.0f);
    board->SetActive(false);
    panel->weeklyChallengeActivePanel = active;

    // Only the state's panel shows; until the panel first refreshes, none.
    notStarted->SetActive(false);
    waiting->SetActive(false);
    active->SetActive(false);
}

}  // namespace WeeklyChallengeTemplates

void RegisterWeeklyChallengeTemplates() {
    using namespace weekly_challenge_templates;
    auto& templates = engine::Templates::Get();
    // Both sets are needed, as the end menu and the main menu's panel each name their own rows.
    RegisterRows(kEndBoard);
    RegisterRows(kPanelBoard);
    templates.Register(WeeklyChallengeEndLeaderboardMenu::PREFAB, [](engine::GameObject& root) {
        auto* menu = root.AddComponent<WeeklyChallengeEndLeaderboardMenu>();
        dialog_look::ScaledCanvas(root);
        dialog_look::Card(root, kCard);
        dialog_look::Title(root, "Title", "WeeklyChallengeEndLeaderboardTitle", kCard);

        // The menu's root both carries and contains the board. The view is 460 high, room for
        // about nine and a half rows of 48.
        menu->leaderboardPanel = BoardView(root, root, kEndBoard, {0.0f, -10.0f}, kCard.y - 200.0f);

        // The handler keeps a plain pointer to the menu. Both are built on the same root, so the
        // button belongs to the menu it calls.
        engine::GameObject* next = dialog_look::Button(root, "NextButton", "WeeklyChallengeEndLeaderboardNext",
                                                       [menu] { menu->OnNextButtonClicked(); });
        dialog_look::Place(next, {0.0f, -kCard.y * 0.5f + 50.0f}, dialog_look::kButtonSize);
    });
    templates.Register(WeeklyChallengeQualifyMenu::PREFAB, [](engine::GameObject& root) {
        auto* menu = root.AddComponent<WeeklyChallengeQualifyMenu>();
        dialog_look::ScaledCanvas(root);
        dialog_look::Card(root);
        dialog_look::Title(root, "Title", "WeeklyChallengeQualifyTitle");
        dialog_look::Message(root, "Message", "WeeklyChallengeQualifyMessage");
        engine::GameObject* next = dialog_look::Button(root, "ContinueButton", "WeeklyChallengeQualifyContinue",
                                                       [menu] { menu->OnContinueClick(); });
        // Return acts as a click on this button and so closes the note through OnContinueClick.
        next->AddComponent<KeyButtonClickShortcut>()->key = engine::KeyCode::Return;
        dialog_look::ButtonRow({next});
    });
}

}  // namespace brenmoor
