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
#include "menus/weekly/WeeklyChallengeEndLeaderboardMenu.h"
#include "menus/weekly/WeeklyChallengeLeaderboardPanel.h"
#include "ui/menus/DialogLook.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

namespace weekly_challenge_templates {

constexpr glm::vec2 kCard{980.0f, 660.0f};
constexpr float kRowWidth = 760.0f;
constexpr float kRowHeight = 44.0f;
constexpr float kRowSpacing = 4.0f;
constexpr const char* kRowTemplate = "Prefabs/WeeklyChallenge/LeaderboardEntry";
constexpr const char* kTopRowTemplate = "Prefabs/WeeklyChallenge/LeaderboardTopEntry";
constexpr const char* kEmptyRowTemplate = "Prefabs/WeeklyChallenge/LeaderboardEmptyEntry";
constexpr int kRewardPanels = 3;

engine::Text* RowText(engine::GameObject& row, const char* name, float x, float width, engine::TextAnchor alignment,
                      glm::vec4 color) {
    engine::GameObject* object = dialog_look::Child(row, name);
    engine::RectOf(*object).Place({0.0f, 0.5f}, {x, 0.0f}, {width, kRowHeight}, {0.0f, 0.5f});
    return dialog_look::Style(object->AddComponent<engine::Text>(), 22.0f, color, alignment);
}

void BuildRow(engine::GameObject& root, glm::vec4 band, glm::vec4 rankColor) {
    engine::RectOf(root).sizeDelta = {kRowWidth, kRowHeight};
    dialog_look::Fill(root, band);
    auto* entry = root.AddComponent<LeaderboardEntry>();
    entry->rankLabel = RowText(root, "Rank", 12.0f, 60.0f, engine::TextAnchor::MiddleCenter, rankColor);
    engine::GameObject* flag = dialog_look::Child(root, "Flag");
    engine::RectOf(*flag).Place({0.0f, 0.5f}, {82.0f, 0.0f}, {36.0f, 24.0f}, {0.0f, 0.5f});
    entry->flagImage = &flag->transform();
    entry->nameLabel = RowText(root, "Name", 130.0f, 440.0f, engine::TextAnchor::MiddleLeft, dialog_look::kTextColor);
    entry->pointsLabel = RowText(root, "Points", 580.0f, 160.0f, engine::TextAnchor::MiddleRight, dialog_look::kTitleColor);
    entry->playerBadge = root.AddComponent<PlayerBadge>();
    entry->playerBadge->nameLabel = entry->nameLabel;
    engine::GameObject* selected = dialog_look::Child(root, "Selected");
    engine::RectOf(*selected).Place({0.0f, 0.5f}, {0.0f, 0.0f}, {6.0f, kRowHeight}, {0.0f, 0.5f});
    dialog_look::Fill(*selected, dialog_look::kPrimaryColor)->raycastTarget = false;
    selected->SetActive(false);
    entry->selectedContainer = selected;
    root.AddComponent<engine::Button>()->onClick.Add([entry] { entry->OnEntryClicked(); });
}

}  // namespace weekly_challenge_templates

void RegisterWeeklyChallengeTemplates() {
    using namespace weekly_challenge_templates;
    auto& templates = engine::Templates::Get();
    templates.Register(kTopRowTemplate, [](engine::GameObject& root) {
        BuildRow(root, {0.22f, 0.2f, 0.1f, 0.9f}, dialog_look::kPrimaryColor);
    });
    templates.Register(kRowTemplate, [](engine::GameObject& root) {
        BuildRow(root, {0.13f, 0.16f, 0.27f, 0.9f}, dialog_look::kTextColor);
    });
    templates.Register(kEmptyRowTemplate, [](engine::GameObject& root) {
        engine::RectOf(root).sizeDelta = {kRowWidth, kRowHeight};
        dialog_look::Fill(root, {0.1f, 0.12f, 0.2f, 0.5f});
        // Unfilled, a row all the same: the board clears it with the others.
        root.AddComponent<LeaderboardEntry>();
    });
    templates.Register(WeeklyChallengeEndLeaderboardMenu::PREFAB, [](engine::GameObject& root) {
        auto* menu = root.AddComponent<WeeklyChallengeEndLeaderboardMenu>();
        dialog_look::ScaledCanvas(root);
        dialog_look::Card(root, kCard);
        dialog_look::Title(root, "Title", "WeeklyChallengeEndLeaderboardTitle", kCard);

        auto* panel = root.AddComponent<WeeklyChallengeLeaderboardPanel>();
        panel->entryTemplates = {kTopRowTemplate, kRowTemplate};
        panel->emptyEntryTemplate = kEmptyRowTemplate;
        menu->leaderboardPanel = panel;

        engine::GameObject* view = dialog_look::Child(root, "Scroll");
        dialog_look::Place(view, {0.0f, -10.0f}, {kRowWidth + 140.0f, kCard.y - 200.0f});
        view->AddComponent<engine::RectMask2D>();
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        engine::GameObject* rows = dialog_look::Child(*view, "Rows");
        engine::RectOf(*rows).Place({0.0f, 1.0f}, {130.0f, 0.0f}, {kRowWidth, 0.0f}, {0.0f, 1.0f});
        auto* column = rows->AddComponent<engine::VerticalLayoutGroup>();
        column->spacing = kRowSpacing;
        column->childControlHeight = false;
        column->childForceExpandHeight = false;
        rows->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = &engine::RectOf(*rows);
        panel->scrollRect = scroll;
        // The prize brackets: a background column left of the rows, scrolling with them, each
        // as tall as its rows.
        engine::GameObject* brackets = dialog_look::Child(*rows, "Brackets");
        brackets->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
        engine::RectOf(*brackets).Place({0.0f, 1.0f}, {-130.0f, 0.0f}, {120.0f, 0.0f}, {0.0f, 1.0f});
        auto* bracketColumn = brackets->AddComponent<engine::VerticalLayoutGroup>();
        bracketColumn->spacing = kRowSpacing;
        bracketColumn->childControlHeight = false;
        bracketColumn->childForceExpandHeight = false;
        for (int i = 0; i < kRewardPanels; ++i) {
            engine::GameObject* bracket = dialog_look::Child(*brackets, "Bracket" + std::to_string(i + 1));
            engine::RectOf(*bracket).sizeDelta = {120.0f, 0.0f};
            dialog_look::Fill(*bracket, i % 2 == 0 ? glm::vec4{0.95f, 0.7f, 0.15f, 0.35f}
                                                   : glm::vec4{0.6f, 0.65f, 0.8f, 0.35f});
            auto* reward = bracket->AddComponent<WeeklyChallengeRewardPanel>();
            reward->spacing = kRowSpacing;
            engine::GameObject* icon = dialog_look::Child(*bracket, "Icon");
            engine::RectOf(*icon).Place({0.5f, 1.0f}, {0.0f, -30.0f}, {56.0f, 56.0f});
            reward->iconContainer = &icon->transform();
            reward->Initialize();
            panel->rewardPanels.push_back(reward);
        }

        engine::GameObject* next = dialog_look::Button(root, "NextButton", "WeeklyChallengeEndLeaderboardNext",
                                                       [menu] { menu->OnNextButtonClicked(); });
        dialog_look::Place(next, {0.0f, -kCard.y * 0.5f + 50.0f}, dialog_look::kButtonSize);
    });
}

}  // namespace brenmoor
