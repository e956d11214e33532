/*
 * Keeps the match HUD's texts in step with the match and registers the templates that build them.
 * Both components poll in LateUpdate and compare what they see with what they last wrote, so an
 * unchanged frame writes no text. The leaderboard takes a snapshot by value in Build, and
 * SameAsBuilt checks the next frame against it; the two have to cover the same inputs, or a change
 * would go unnoticed. The countdown label needs just the last number it showed.
 */
#include "menus/modes/MatchHud.h"

#include <cmath>
#include <string>
#include <string_view>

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
#include "ui/localization/Localization.h"
#include "ui/standins/DeathMatchHud.h"

namespace brenmoor {

namespace {

// Falls back to the key itself when no localisation is set up, so a label shows some text instead
// of nothing.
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
    // The HUD lies over the match, so its backgrounds and texts take no part in pointer hits.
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

// Polls once a frame. Without a panel or manager the texts stay as they were last written; a
// missing local player is passed on as null and is shown as unranked.
void DeathMatchHudLeaderboard::LateUpdate() {
    DeathMatchManager* manager = panel != nullptr ? panel->manager() : nullptr;
    if (manager == nullptr) return;
    PlayerModel* local = panel->playerManager() != nullptr ? panel->playerManager()->localPlayer() : nullptr;
    // Scores change a few times a match: most frames show what the last one showed.
    if (SameAsBuilt(*manager, local)) return;
    Build(*manager, local);
}

bool DeathMatchHudLeaderboard::SameAsBuilt(const DeathMatchManager& manager, const PlayerModel* local) {
    // The cheap checks come first. The row count is part of the snapshot because the number of
    // rows decides which names Build stores and which way it finds the rank.
    if (!built_ || &manager != seenManager_ || local != seenLocal_ || rows.size() != seenRowCount_) return false;
    if (!SameLanguage(ILocalization::instance())) return false;
    std::size_t index = 0;
    bool same = true;
    manager.VisitScores([&](const DeathMatchScore& score) {
        // The visitor has no way to stop the walk, so after the first difference the remaining
        // calls return at once.
        if (!same) return;
        // More records than last time: with 4 seen, the fifth arrives at index 4 and must not read
        // past the end.
        if (index >= seenScores_.size()) {
            same = false;
            return;
        }
        const SeenScore& seen = seenScores_[index++];
        // A NaN score never compares equal: built again each frame, as before.
        same = seen.snakeId == score.snakeId && seen.score == score.score && seen.player == score.playerModel;
    });
    // Catches fewer records than last time: with 5 seen and 4 visited, index stops at 4 and the
    // texts are built again.
    if (!same || index != seenScores_.size()) return false;
    // The same records in the same order: the rows show the same players; their names may change.
    for (std::size_t i = 0; i < seenRowPlayers_.size(); ++i) {
        const PlayerModel* player = seenRowPlayers_[i];
        // The "?" has to match the placeholder Build stores for a record without a player; with
        // another one such a row would cause a build on every frame.
        if ((player != nullptr ? std::string_view(player->name) : std::string_view("?")) != seenRowNames_[i])
            return false;
    }
    return true;
}

bool DeathMatchHudLeaderboard::SameLanguage(const ILocalization* localization) const {
    // Two null localisations count as the same language, since the labels are the bare keys both
    // times. The reload flag is needed because a reloaded language can keep its code while its
    // texts differ.
    return localization == seenLocalization_ && !languageReloaded_ &&
           (localization == nullptr || localization->languageCode() == seenLanguage_);
}

void DeathMatchHudLeaderboard::Build(const DeathMatchManager& manager, const PlayerModel* local) {
    ++buildCount_;
    ILocalization* localization = ILocalization::instance();
    // Has to be worked out before the snapshot is updated further down, as it compares against the
    // old language. The first build always looks the labels up.
    const bool sameLanguage = built_ && SameLanguage(localization);
    if (!sameLanguage) {
        scoreLabel_ = HudLocalized("HudScore");
        rankLabel_ = HudLocalized("HudRank");
    }
    seenScores_.clear();
    bool ordered = true;  // every score compares (no NaN): the ranks are a strict order
    manager.VisitScores([&](const DeathMatchScore& record) {
        seenScores_.push_back(SeenScore{record.snakeId, record.score, record.playerModel});
        ordered = ordered && !std::isnan(record.score);
    });
    std::vector<std::string> lines(rows.size());
    seenRowPlayers_.clear();
    seenRowNames_.clear();
    int localRank = 0;
    int localPoints = 0;
    std::size_t count = 0;
    // The registered template leaves `rows` empty, so this branch serves it: the rank is counted
    // without making the sorted list. A NaN score sends even an empty `rows` to the sorted list,
    // because counting relies on a strict order.
    if (rows.empty() && ordered) {
        // No rows to fill: the local player's rank is one more than the records ranking before
        // it, as its place in the sorted list (the last such place when it has several records).
        manager.VisitScores([&](const DeathMatchScore& record) {
            ++count;
            if (local == nullptr || record.playerModel != local) return;
            int rank = 1;
            manager.VisitScores([&](const DeathMatchScore& other) {
                if (other.RanksBefore(record)) ++rank;
            });
            // With several local records the worst place wins: places 2 and 5 give rank 5 and that
            // record's points. The sorted branch agrees, since a later match overwrites an earlier
            // one there.
            if (rank > localRank) {
                localRank = rank;
                localPoints = record.points();
            }
        });
    } else {
        const std::vector<const DeathMatchScore*> scores = manager.GetSortedScores();
        count = scores.size();
        for (std::size_t i = 0; i < scores.size(); ++i) {
            const DeathMatchScore* score = scores[i];
            const bool isLocal = local != nullptr && score->playerModel == local;
            if (isLocal) {
                localRank = static_cast<int>(i) + 1;
                localPoints = score->points();
            }
            // Goes on instead of stopping, because the local player may stand below the rows: with
            // 5 rows and a local player in eighth place, the loop still has to reach index 7.
            if (i >= rows.size()) continue;
            const std::string name = score->playerModel != nullptr ? score->playerModel->name : std::string("?");
            lines[i] = std::to_string(i + 1) + ". " + name + "  " + std::to_string(score->points());
            seenRowPlayers_.push_back(score->playerModel);
            seenRowNames_.push_back(name);
        }
    }
    // A local player without a record gets 0 points here and a dash for the rank; a rank of 3
    // among 12 records reads "3 / 12" after its label.
    const std::string score = scoreLabel_ + " " + std::to_string(localPoints);
    const std::string rank = localRank > 0
                                 ? rankLabel_ + " " + std::to_string(localRank) + " / " + std::to_string(count)
                                 : rankLabel_ + " -";

    // The snapshot is stored before the early return on equal texts. If it came after, a change
    // that leaves the texts alike, such as a score that differs by less than a point shows, would
    // be built again each frame.
    built_ = true;
    seenManager_ = &manager;
    seenLocal_ = local;
    seenRowCount_ = rows.size();
    // Subscribes again only when the localisation object itself changes. One that is not a
    // Localization offers no reload event here, so for it a change is noticed by its pointer or
    // language code.
    if (localization != seenLocalization_) {
        seenLocalization_ = localization;
        languageLoaded_ = {};
        if (auto* loaded = dynamic_cast<Localization*>(localization))
            languageLoaded_ = loaded->LanguageLoadedEvent.Subscribe([this] { languageReloaded_ = true; });
    }
    // Cleared after the labels have been looked up, so that one reload leads to one new lookup.
    languageReloaded_ = false;
    if (!sameLanguage) seenLanguage_ = localization != nullptr ? localization->languageCode() : std::string();

    // Joins everything shown into one string, so a single comparison tells whether any text has to
    // be touched.
    std::string all = score + "\n" + rank;
    for (const std::string& line : lines) all += "\n" + line;
    if (all == shown_) return;
    shown_ = std::move(all);
    const auto show = [](engine::Text* text, const std::string& value) {
        if (text != nullptr && text->text != value) text->text = value;
    };
    // `lines` was made with the size of `rows`, so the index fits both; rows beyond the number of
    // records get an empty line.
    for (std::size_t i = 0; i < rows.size(); ++i) show(rows[i], lines[i]);
    show(scoreText, score);
    show(rankText, rank);
}

void CountdownLabel::LateUpdate() {
    if (countdown == nullptr || label == nullptr) return;
    // Rounds up what is left: a clip of 3 seconds at 0.4 gives 2.6 and shows 3, and at its end it
    // gives 0, the "go" text. A clip that has not moved and is not playing gives -1, "get ready".
    const int left = countdown->playing || countdown->clipPosition > 0.0f
                         ? static_cast<int>(std::ceil(countdown->clipLength - countdown->clipPosition))
                         : -1;
    // shown_ starts at -2, a value `left` does not take before the clip plays, so the first frame
    // writes the text even for -1.
    if (left == shown_) return;
    shown_ = left;
    label->text = left < 0    ? HudLocalized("CountdownGetReady")
                  : left == 0 ? HudLocalized("CountdownGo")
                              : std::to_string(left);
    // The waiting text is a phrase and gets a smaller size than the numbers and the "go" text.
    label->fontSize = left < 0 ? 48.0f : 120.0f;
}

// Has to run before a HUD is created from either key. The lambdas do the building later, on the
// root object they are handed.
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
        // Both backgrounds fill the same box, so one of them starts hidden.
        time->redBg->SetActive(false);
        engine::GameObject* label = Placed(*box, "TimeLabel", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 40.0f});
        time->timeLabel = TextOn(*label, 28.0f, engine::TextAnchor::MiddleCenter);
    });
    templates.Register(MatchHudTemplates::DEATHMATCH_LEADERBOARD, [](engine::GameObject& root) {
        engine::RectOf(root).StretchToParent();
        engine::GameObject* box =
            Placed(root, "Leaderboard", {1.0f, 1.0f}, {-10.0f, -10.0f}, {220.0f, 140.0f}, {1.0f, 1.0f});
        Background(*box, {0.05f, 0.07f, 0.12f, 0.6f});
        auto* layout = box->AddComponent<engine::VerticalLayoutGroup>();
        layout->padding = {10.0f, 10.0f, 6.0f, 6.0f};
        // The layout stacks the entries but leaves them their own width and height; the fitter
        // below then makes the box as tall as its contents.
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
        // `rows` is left empty on purpose of the branch in Build: the panel lists the entries, and
        // this component writes just the local score and rank.
        board->panel = panel;
        engine::GameObject* mine = Placed(root, "Score", {0.0f, 1.0f}, {10.0f, -10.0f}, {170.0f, 56.0f}, {0.0f, 1.0f});
        Background(*mine, {0.05f, 0.07f, 0.12f, 0.6f});
        board->scoreText =
            TextOn(*Placed(*mine, "ScoreText", {0.0f, 1.0f}, {8.0f, -4.0f}, {154.0f, 26.0f}, {0.0f, 1.0f}), 20.0f,
                   engine::TextAnchor::MiddleLeft, {1.0f, 0.85f, 0.3f, 1.0f});
        board->rankText =
            TextOn(*Placed(*mine, "RankText", {0.0f, 1.0f}, {8.0f, -30.0f}, {154.0f, 22.0f}, {0.0f, 1.0f}), 17.0f,
                   engine::TextAnchor::MiddleLeft);
    });
}

}  // namespace brenmoor
