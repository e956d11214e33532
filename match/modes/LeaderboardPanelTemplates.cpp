/*
 * Registers builder functions under three template paths: the ordinary leaderboard row, the local
 * player's row and the Endless panel. Both rows come from one builder that differs only in
 * colours. The panel stores the two row paths rather than row objects, so those paths must be the
 * ones registered here.
 */
#include "match/modes/LeaderboardPanelTemplates.h"

#include <glm/vec4.hpp>

#include "core/utils/AssetReference.h"
#include "core/utils/ImageExtensions.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/modes/BaseLeaderboardPanel.h"
#include "match/modes/EndlessLeaderboardPanel.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {

namespace leaderboard_panel_templates {

// Anchor and pivot are both the middle of the left edge, so x is the distance from the row's left
// edge to the piece's left edge. The score at 150 with width 46 ends at 196, which leaves 4 of the
// row's 200 free, as much as lies before the position text.
engine::GameObject* Piece(engine::GameObject& row, const char* name, float x, float width) {
    engine::GameObject* object = engine::GameObject::Create(name, &row.transform());
    engine::RectOf(*object).Place(glm::vec2(0.0f, 0.5f), glm::vec2(x, 0.0f),
                                  glm::vec2(width, LeaderboardPanelTemplates::ROW_HEIGHT), glm::vec2(0.0f, 0.5f));
    return object;
}

// The text takes no raycasts, so it does not catch pointer input meant for what lies behind it.
// Overflow keeps a long name on one line, running past its box instead of wrapping.
engine::Text* TextIn(engine::GameObject& object, engine::TextAnchor alignment, glm::vec4 color) {
    auto* text = object.AddComponent<engine::Text>();
    text->fontSize = 15.0f;
    text->alignment = alignment;
    text->color = color;
    text->raycastTarget = false;
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return text;
}

// A row: position or crown, name, score; the local player's row on a brighter band.
void BuildEntry(engine::GameObject& root, glm::vec4 band, glm::vec4 nameColor) {
    // The panel's layout group controls neither the width nor the height of its children, so the
    // row has to bring its own size.
    engine::RectOf(root).sizeDelta =
        glm::vec2(LeaderboardPanelTemplates::ROW_WIDTH, LeaderboardPanelTemplates::ROW_HEIGHT);
    auto* background = root.AddComponent<engine::Image>();
    background->color = band;
    background->raycastTarget = false;
    auto* entry = root.AddComponent<BaseLeaderboardEntry>();
    entry->positionText = TextIn(*Piece(root, "Position", 4.0f, 24.0f), engine::TextAnchor::MiddleCenter, nameColor);
    engine::GameObject* crown = Piece(root, "Crown", 8.0f, 16.0f);
    // Piece made the crown as high as the row; this cuts it to 12, and the centred pivot leaves 5
    // free above and below in a row of 22. The crown spans 8 to 24 and the position text 4 to 28,
    // so both are centred on 16.
    engine::RectOf(*crown).sizeDelta = glm::vec2(16.0f, 12.0f);
    auto* picture = crown->AddComponent<engine::Image>();
    picture->raycastTarget = false;
    picture->preserveAspect = true;
    AssetReference crownPicture(LeaderboardPanelTemplates::CROWN_SPRITE);
    ImageExtensions::LoadSprite(picture, crownPicture);
    // The crown lies over the position text, so it starts hidden and the number shows by default.
    crown->SetActive(false);
    entry->crownIcon = crown;
    entry->nameText = TextIn(*Piece(root, "Name", 32.0f, 120.0f), engine::TextAnchor::MiddleLeft, nameColor);
    entry->scoreText = TextIn(*Piece(root, "Score", 150.0f, 46.0f), engine::TextAnchor::MiddleRight, nameColor);
    // The badge and the entry share one text object for the name: a change made through either
    // shows in the other.
    entry->playerBadge = root.AddComponent<PlayerBadge>();
    entry->playerBadge->nameLabel = entry->nameText;
    // The row is left inactive, so whoever creates one must activate it before it shows.
    root.SetActive(false);
}

}  // namespace leaderboard_panel_templates

void RegisterLeaderboardPanelTemplates() {
    using namespace leaderboard_panel_templates;
    auto& templates = engine::Templates::Get();
    templates.Register(LeaderboardPanelTemplates::ENTRY, [](engine::GameObject& root) {
        // The band has alpha 0: an ordinary row has the same parts as the player's row, but its
        // background is invisible.
        BuildEntry(root, glm::vec4(0.0f, 0.0f, 0.0f, 0.0f), glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    });
    templates.Register(LeaderboardPanelTemplates::PLAYER_ENTRY, [](engine::GameObject& root) {
        BuildEntry(root, glm::vec4(1.0f, 1.0f, 1.0f, 0.18f), glm::vec4(1.0f, 0.9f, 0.4f, 1.0f));
    });
    templates.Register(EndlessLeaderboardPanel::PREFAB, [](engine::GameObject& root) {
        // The panel's backing in the top-right corner; its rows stack from the top.
        auto* rect = root.AddComponent<engine::RectTransform>();
        // With anchor and pivot in the top-right corner the panel keeps its distance of 16 from
        // both edges, and a change of height or scale moves only its left and bottom edges. The
        // height of 160 is just a start value, since the size fitter below sets the height from
        // the rows.
        rect->Place(glm::vec2(1.0f, 1.0f), glm::vec2(-16.0f, -16.0f), glm::vec2(220.0f, 160.0f), glm::vec2(1.0f, 1.0f));
        // Ten leaders and the player's own row: drawn at three quarters of the rows' size, the
        // board ends above the boost button in the corner below it on a wide screen too.
        root.transform().SetLocalScale(glm::vec3(0.75f, 0.75f, 1.0f));
        root.AddComponent<engine::Image>()->color = glm::vec4(0.0f, 0.0f, 0.0f, 0.35f);
        auto* layout = root.AddComponent<engine::VerticalLayoutGroup>();
        // The side paddings of 10 leave 220 - 20 = 200, exactly ROW_WIDTH; change one of the three
        // and the others must follow.
        layout->padding = {10.0f, 10.0f, 6.0f, 6.0f};
        layout->childControlHeight = false;
        layout->childForceExpandHeight = false;
        layout->childControlWidth = false;
        layout->childForceExpandWidth = false;
        // The backing follows the rows shown.
        root.AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        auto* panel = root.AddComponent<EndlessLeaderboardPanel>();
        panel->entryTemplate = LeaderboardPanelTemplates::ENTRY;
        panel->playerEntryTemplate = LeaderboardPanelTemplates::PLAYER_ENTRY;
    });
}

}  // namespace brenmoor
