#include "menus/modes/MatchHud.h"

#include <cmath>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/localization/ILocalization.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/PlayerManager.h"
#include "match/modes/DeathMatchLeaderboardPanel.h"
#include "match/modes/DeathMatchManager.h"
#include "match/modes/LeaderboardPanelTemplates.h"
#include "match/modes/LeaderboardScores.h"
#include "menus/match/MatchLoadingMenus.h"
#include "simulation/models/PlayerModel.h"
#include "ui/standins/DeathMatchHud.h"

namespace brenmoor {

namespace {

std::string HudLocalized(const char* key) {
    ILocalization* localization = ILocalization::instance();
    return localization != nullptr ? localization->Get(key) : std::string(key);
}

engine::GameObject* Placed(engine::GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent.transform());
    engine::RectOf(*object).Place(anchor, position, size, pivot);
    return object;
}

engine::Image* Background(engine::GameObject& object, glm::vec4 color) {
    auto* image = object.AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

engine::Text* TextOn(engine::GameObject& object, float size, engine::TextAnchor alignment,
                     glm::vec4 color = {1.0f, 1.0f, 1.0f, 1.0f}) {
    auto* text = object.AddComponent<engine::Text>();
    text->fontSize = size;
    text->alignment = alignment;
    text->color = color;
    text->raycastTarget = false;
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return text;
}

}  // namespace

void DeathMatchHudLeaderboard::LateUpdate() {
    DeathMatchManager* manager = panel != nullptr ? panel->manager() : nullptr;
    if (manager == nullptr) return;
    const std::vector<const DeathMatchScore*> scores = manager->GetSortedScores();
    PlayerModel* local = panel->playerManager() != nullptr ? panel->playerManager()->localPlayer() : nullptr;
    std::vector<std::string> lines(rows.size());
    int localRank = 0;
    int localPoints = 0;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const DeathMatchScore* score = scores[i];
        const bool isLocal = local != nullptr && score->playerModel == local;
        if (isLocal) {
            localRank = static_cast<int>(i) + 1;
            localPoints = score->points();
        }
        if (i >= rows.size()) continue;
        const std::string name = score->playerModel != nullptr ? score->playerModel->name : std::string("?");
        lines[i] = std::to_string(i + 1) + ". " + name + "  " + std::to_string(score->points());
    }
    const std::string score = HudLocalized("HudScore") + " " + std::to_string(localPoints);
    const std::string rank = localRank > 0 ? HudLocalized("HudRank") + " " + std::to_string(localRank) + " / " +
                                                 std::to_string(scores.size())
                                           : HudLocalized("HudRank") + " -";
    std::string all = score + "\n" + rank;
    for (const std::string& line : lines) all += "\n" + line;
    if (all == shown_) return;
    shown_ = all;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] != nullptr) rows[i]->text = lines[i];
    if (scoreText != nullptr) scoreText->text = score;
    if (rankText != nullptr) rankText->text = rank;
}

void CountdownLabel::LateUpdate() {
    if (countdown == nullptr || label == nullptr) return;
    const int left = countdown->playing || countdown->clipPosition > 0.0f
                         ? static_cast<int>(std::ceil(countdown->clipLength - countdown->clipPosition))
                         : -1;
    if (left == shown_) return;
    shown_ = left;
    label->text = left < 0 ? HudLocalized("CountdownGetReady") : left == 0 ? HudLocalized("CountdownGo")
                                                                      : std::to_string(left);
    label->fontSize = left < 0 ? 48.0f : 120.0f;
}

void RegisterMatchHudTemplates() {
    auto& templates = engine::Templates::Get();
    templates.Register(MatchHudTemplates::DEATHMATCH_TIME, [](engine::GameObject& root) {
        engine::RectOf(root).StretchToParent();
        engine::GameObject* box = Placed(root, "TimeBox", {0.5f, 1.0f}, {0.0f, -28.0f}, {110.0f, 40.0f});
        auto* time = box->AddComponent<DeathMatchTime>();
        time->normalBg = Placed(*box, "NormalBg", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 40.0f});
        Background(*time->normalBg, {0.05f, 0.07f, 0.12f, 0.7f});
        time->redBg = Placed(*box, "RedBg", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 40.0f});
        Background(*time->redBg, {0.75f, 0.1f, 0.1f, 0.85f});
        time->redBg->SetActive(false);
        engine::GameObject* label = Placed(*box, "TimeLabel", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 40.0f});
        time->timeLabel = TextOn(*label, 28.0f, engine::TextAnchor::MiddleCenter);
    });
    templates.Register(MatchHudTemplates::DEATHMATCH_LEADERBOARD, [](engine::GameObject& root) {
        engine::RectOf(root).StretchToParent();
        engine::GameObject* box = Placed(root, "Leaderboard", {1.0f, 1.0f}, {-10.0f, -10.0f}, {220.0f, 140.0f},
                                         {1.0f, 1.0f});
        Background(*box, {0.05f, 0.07f, 0.12f, 0.6f});
        auto* layout = box->AddComponent<engine::VerticalLayoutGroup>();
        layout->padding = {10.0f, 10.0f, 6.0f, 6.0f};
        layout->childControlHeight = false;
        layout->childForceExpandHeight = false;
        layout->childControlWidth = false;
        layout->childForceExpandWidth = false;
        box->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        auto* panel = box->AddComponent<DeathMatchLeaderboardPanel>();
        panel->entryTemplate = LeaderboardPanelTemplates::ENTRY;
        panel->playerEntryTemplate = LeaderboardPanelTemplates::PLAYER_ENTRY;
        // The local player's score and rank beside the board.
        auto* board = root.AddComponent<DeathMatchHudLeaderboard>();
        board->panel = panel;
        engine::GameObject* mine = Placed(root, "Score", {0.0f, 1.0f}, {10.0f, -10.0f}, {170.0f, 56.0f}, {0.0f, 1.0f});
        Background(*mine, {0.05f, 0.07f, 0.12f, 0.6f});
        board->scoreText = TextOn(*Placed(*mine, "ScoreText", {0.0f, 1.0f}, {8.0f, -4.0f}, {154.0f, 26.0f},
                                          {0.0f, 1.0f}),
                                  20.0f, engine::TextAnchor::MiddleLeft, {1.0f, 0.85f, 0.3f, 1.0f});
        board->rankText = TextOn(*Placed(*mine, "RankText", {0.0f, 1.0f}, {8.0f, -30.0f}, {154.0f, 22.0f},
                                         {0.0f, 1.0f}),
                                 17.0f, engine::TextAnchor::MiddleLeft);
    });
}

}  // namespace brenmoor
