/*
 * Turns a bare object into a ranked row: text, flag and marker children are placed by the layout's
 * numbers and handed to a `LeaderboardEntry` on the same object, which later fills them. Places
 * are measured from the row's left edge at mid height, so the name's start and width follow from
 * what stands left and right of it.
 */
#include "menus/leaderboards/LeaderboardRowTemplate.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/leaderboards/LeaderboardEntry.h"
#include "ui/menus/DialogLook.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

namespace {

engine::Text* RowText(engine::GameObject& row, const LeaderboardRowLayout& layout, const char* name, float x,
                      float width, engine::TextAnchor alignment, glm::vec4 color) {
    engine::GameObject* object = dialog_look::Child(row, name);
    engine::RectOf(*object).Place({0.0f, 0.5f}, {x, 0.0f}, {width, layout.height}, {0.0f, 0.5f});
    return dialog_look::Style(object->AddComponent<engine::Text>(), layout.fontSize, color, alignment);
}

}  // namespace

void BuildLeaderboardRow(engine::GameObject& root, const LeaderboardRowLayout& layout, glm::vec4 band,
                         glm::vec4 rankColor) {
    engine::RectOf(root).sizeDelta = {layout.width, layout.height};
    dialog_look::Fill(root, band);
    auto* entry = root.AddComponent<LeaderboardEntry>();
    // With the flag the rank box is a fixed 60 and ends at 72, ahead of the flag at 82. Without it
    // the box grows with the font: size 20 gives 44, so the name starts at 12 + 44 + 6 = 62.
    const float rankWidth = layout.flag ? 60.0f : layout.fontSize * 2.2f;
    entry->rankLabel = RowText(root, layout, "Rank", 12.0f, rankWidth, engine::TextAnchor::MiddleCenter, rankColor);
    float nameX = 12.0f + rankWidth + 6.0f;
    if (layout.flag) {
        engine::GameObject* flag = dialog_look::Child(root, "Flag");
        engine::RectOf(*flag).Place({0.0f, 0.5f}, {82.0f, 0.0f}, {36.0f, 24.0f}, {0.0f, 0.5f});
        entry->flagImage = &flag->transform();
        nameX = 130.0f;
    }
    // A long name is cut at the end of its own box, short of the points.
    const float nameWidth = std::min(layout.nameWidth, layout.pointsX - nameX - 4.0f);
    entry->nameLabel =
        RowText(root, layout, "Name", nameX, nameWidth, engine::TextAnchor::MiddleLeft, dialog_look::kTextColor);
    // One line high, so what does not fit on it is cut rather than wrapped under it.
    engine::RectOf(entry->nameLabel->gameObject()).sizeDelta.y = std::min(layout.height, layout.fontSize * 1.5f);
    entry->nameLabel->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    entry->nameLabel->verticalOverflow = engine::VerticalWrapMode::Truncate;
    // Right-aligned and ending 20 short of the row's edge: by default 820 - 640 - 20 = 160 wide,
    // from 640 to 800.
    entry->pointsLabel = RowText(root, layout, "Points", layout.pointsX, layout.width - layout.pointsX - 20.0f,
                                 engine::TextAnchor::MiddleRight, dialog_look::kTitleColor);
    entry->playerBadge = root.AddComponent<PlayerBadge>();
    entry->playerBadge->nameLabel = entry->nameLabel;
    engine::GameObject* selected = dialog_look::Child(root, "Selected");
    engine::RectOf(*selected).Place({0.0f, 0.5f}, {0.0f, 0.0f}, {6.0f, layout.height}, {0.0f, 0.5f});
    // The mark lies over the row's left edge, so it takes no pointer hits that are meant for the
    // row's button.
    dialog_look::Fill(*selected, dialog_look::kPrimaryColor)->raycastTarget = false;
    selected->SetActive(false);
    entry->selectedContainer = selected;
    root.AddComponent<engine::Button>()->onClick.Add([entry] { entry->OnEntryClicked(); });
}

}  // namespace brenmoor
