// The DeathMatch HUD leaderboard: its rows in rank order (ties by the lower snake id) and the
// score and rank texts, built again only when a score, a name, the rows or the language change.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "match/PlayerManager.h"
#include "match/modes/DeathMatchLeaderboardPanel.h"
#include "match/modes/DeathMatchManager.h"
#include "menus/modes/MatchHud.h"
#include "net/realtime/OfflineGameClient.h"
#include "presentation/preload/GameModePreloaders.h"
#include "simulation/time/INetworkTime.h"
#include "tests/match/modes/ModeTestSupport.h"
#include "tests/presentation/camera/CameraTestSupport.h"
#include "tests/presentation/preload/PreloaderFixture.h"
#include "ui/localization/Localization.h"
#include "ui/standins/DeathMatchHud.h"

namespace brenmoor {
namespace {

// Puts a real DeathMatchManager and leaderboard panel behind the board, with plain Text objects
// standing for the scene's labels. The test calls LateUpdate itself, so one call is one frame for
// the board and buildCount can be compared before and after it.
class HudBoardFixture : public test::PreloaderTest, public testing::SnakeViews {
protected:
    HudBoardFixture() : client(nullptr, 0) {
        engine::Templates::Get().Register("Prefabs/Time",
                                          [](engine::GameObject& root) { root.AddComponent<DeathMatchTime>(); });
        preloader = std::make_unique<DeathMatchModePreloader>(deathMatch);
        store.CompleteAll();
        table.SetLocalPlayerId(0);
        engine::GameObject* object = engine::GameObject::Create("Controller");
        manager = object->AddComponent<DeathMatchManager>();
        // The weak reference lets the destructor see whether the manager is still there; the raw
        // pointer cannot tell.
        managerRef = manager;
        manager->menus = &menus;
        manager->reviver = &reviver;
        // The snakes stand at x = 0, 10, 50 and 60. The gap in the ids keeps an id apart from a
        // place: snake 5 is third, not sixth, when the scores are equal.
        for (std::uint8_t id : {0, 1, 5, 6}) Add(id, glm::vec3(10.0f * id, 0.0f, 0.0f));
        manager->Initialize(&deathMatch, &controller, &table, &client, nullptr, preloader.get(), nullptr, &world.level,
                            &world.grid, nullptr, nullptr, &clock, &panel, nullptr, 100.0f);
        players = std::make_unique<PlayerManager>(nullptr, client, nullptr, nullptr, nullptr, nullptr, nullptr);
        panel.Initialize(players.get(), &table, manager);
        // Three rows for four snakes, so the last place has no row until a test adds one. The
        // board gets raw pointers, and the fixture's vector owns the texts.
        for (int i = 0; i < 3; ++i) {
            rows.push_back(std::make_unique<engine::Text>());
            board.rows.push_back(rows.back().get());
        }
        board.panel = &panel;
        board.scoreText = &scoreText;
        board.rankText = &rankText;
        localization.SetText("en", "HudScore", "Score");
        localization.SetText("en", "HudRank", "Rank");
        localization.SetText("fr", "HudScore", "Points");
        localization.SetText("fr", "HudRank", "Rang");
        ILocalization::SetInstance(&localization);
    }
    ~HudBoardFixture() override {
        // The instance is global and points at a member, so it is cleared before that member goes.
        ILocalization::SetInstance(nullptr);
        // Destroyed in the destructor's body, while the clock, menus, reviver and panel whose
        // addresses the manager was given still exist.
        if (DeathMatchManager* alive = managerRef.Get()) engine::DestroyImmediate(&alive->gameObject());
    }

    std::vector<std::string> Rows() const {
        std::vector<std::string> texts;
        for (const auto& row : rows) texts.push_back(row->text);
        return texts;
    }
    // Gives the manager's own record, not a copy, so a test can change its player model in place.
    // The result is null for an id without a record and the tests use it unchecked, so ask for 0,
    // 1, 5 or 6.
    DeathMatchScore* Record(int snakeId) {
        for (DeathMatchScore* score : manager->GetScores())
            if (score->snakeId == snakeId) return score;
        return nullptr;
    }

    // Declared before the player manager built with it, so it is destroyed after it.
    OfflineGameClient client;
    std::unique_ptr<PlayerManager> players;
    FixedNetworkTime clock{true, 0.0f, 0.1f};
    std::unique_ptr<DeathMatchModePreloader> preloader;
    test::FakeModeController controller;
    test::FakeModeMenus menus;
    test::FakeReviver reviver;
    DeathMatchLeaderboardPanel panel;
    DeathMatchManager* manager = nullptr;
    engine::WeakRef<DeathMatchManager> managerRef;
    Localization localization{"en"};
    std::vector<std::unique_ptr<engine::Text>> rows;
    engine::Text scoreText;
    engine::Text rankText;
    // Declared last and so destroyed first, before the texts and the panel it points to.
    DeathMatchHudLeaderboard board;
};

TEST_F(HudBoardFixture, RowsRankByScoreThenLowerSnakeIdAndAreBuiltOnlyWhenWhatTheyShowChanges) {
    const std::string name = player.name;
    board.LateUpdate();
    // Every score 0: snake id order.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1. " + name + "  0", "2. " + name + "  0", "3. " + name + "  0"}));
    EXPECT_EQ(scoreText.text, "Score 0");
    // None of the records belongs to the local player yet, so there is a dash in place of a rank.
    EXPECT_EQ(rankText.text, "Rank -");
    EXPECT_EQ(board.buildCount(), 1);
    for (int frame = 0; frame < 5; ++frame) board.LateUpdate();
    EXPECT_EQ(board.buildCount(), 1);

    PlayerModel five;
    five.name = "Five";
    PlayerModel six;
    six.name = "Six";
    Record(5)->playerModel = &five;
    Record(6)->playerModel = &six;
    // Snake 6 scores before snake 5, so a board that kept the order of scoring would put Six
    // first.
    manager->AddScore(6, 4.0f);
    manager->AddScore(5, 4.0f);  // tied with 6: the lower id first
    manager->AddScore(1, 2.5f);
    board.LateUpdate();
    // The 2.5 points of snake 1 show as 2, since the fraction is dropped. Snake 0 is fourth with 0
    // points and has no row.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1. Five  4", "2. Six  4", "3. " + name + "  2"}));
    EXPECT_EQ(board.buildCount(), 2);
    board.LateUpdate();
    EXPECT_EQ(board.buildCount(), 2);

    // A fraction that leaves the shown points alone is built, and the texts stay.
    manager->AddScore(1, 0.25f);
    // The score is now 2.75 and still shows as 2, yet the count goes up: a build follows the score
    // itself and not the text made from it.
    board.LateUpdate();
    EXPECT_EQ(board.buildCount(), 3);
    EXPECT_EQ(Rows()[2], "3. " + name + "  2");

    // A shown player's new name, a record's new player, and a record that overtakes.
    six.name = "Sixer";
    // The record still points at the same model, so comparing pointers would miss this change; the
    // name has to be compared too.
    board.LateUpdate();
    EXPECT_EQ(Rows()[1], "2. Sixer  4");
    PlayerModel other;
    other.name = "Other";
    Record(1)->playerModel = &other;
    board.LateUpdate();
    EXPECT_EQ(Rows()[2], "3. Other  2");
    // 2.75 + 3 = 5.75, shown as 5, passes both scores of 4. Five and Sixer move down one place and
    // keep their order by id.
    manager->AddScore(1, 3.0f);
    board.LateUpdate();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1. Other  5", "2. Five  4", "3. Sixer  4"}));
    const int builds = board.buildCount();
    board.LateUpdate();
    EXPECT_EQ(board.buildCount(), builds);
    Record(1)->playerModel = &player;
}

TEST_F(HudBoardFixture, TheLanguageAndTheRowsRebuildTheTexts) {
    board.LateUpdate();
    EXPECT_EQ(scoreText.text, "Score 0");
    const int builds = board.buildCount();

    // Another language, a language loaded again with new texts, another localisation, none.
    localization.SetLanguage("fr");
    board.LateUpdate();
    EXPECT_EQ(scoreText.text, "Points 0");
    EXPECT_EQ(rankText.text, "Rang -");
    localization.SetText("fr", "HudScore", "Pts");
    // The language code stays "fr", so the board has to notice the reload itself and not just a
    // different code.
    localization.LoadLanguage("fr");
    board.LateUpdate();
    EXPECT_EQ(scoreText.text, "Pts 0");
    Localization english("en");
    english.SetText("en", "HudScore", "Score");
    ILocalization::SetInstance(&english);
    board.LateUpdate();
    EXPECT_EQ(scoreText.text, "Score 0");
    ILocalization::SetInstance(nullptr);
    board.LateUpdate();
    // Without a localisation the key is shown in place of its text.
    EXPECT_EQ(scoreText.text, "HudScore 0");
    // One build for each of the four changes: the new language, the reload, the other localisation
    // and its removal.
    EXPECT_EQ(board.buildCount(), builds + 4);
    board.LateUpdate();
    EXPECT_EQ(board.buildCount(), builds + 4);

    // One more row: it is filled.
    rows.push_back(std::make_unique<engine::Text>());
    board.rows.push_back(rows.back().get());
    board.LateUpdate();
    // With every score at 0 the new row shows the fourth place, which is snake 6.
    EXPECT_EQ(rows.back()->text, "4. " + player.name + "  0");
}

// Without rows the local player's rank is its place in the sorted scores, ties by the lower snake
// id, and the later place when two records are the local player's.
TEST_F(HudBoardFixture, TheLocalRankIsItsPlaceInTheSortedScores) {
    board.rows.clear();
    PlayerModel* local = players->localPlayer();
    ASSERT_NE(local, nullptr);
    struct Case {
        std::vector<std::pair<int, float>> scores;  // snake id, score
        std::vector<int> localSnakes;
        std::string score;
        std::string rank;
    };
    // The cases run on one manager and the amounts are added, so the scores carry over. Before the
    // fifth case snakes 1, 5 and 6 have 3.5, 2 and 2; snake 0 then gets 9 and the order is 0, 1,
    // 5, 6. The sixth case takes 20 from three of them, and the score expected for snake 0 is 0,
    // not -11. Keep the order when adding a case.
    const std::vector<Case> cases{
        {{}, {5}, "Score 0", "Rank 3 / 4"},           // all 0: 0, 1, 5, 6
        {{{5, 2.0f}}, {5}, "Score 2", "Rank 1 / 4"},  // alone at the top
        {{{6, 2.0f}}, {5}, "Score 2", "Rank 1 / 4"},  // a tie: the lower id first
        {{{1, 3.5f}}, {5}, "Score 2", "Rank 2 / 4"},
        {{{0, 9.0f}}, {5, 0}, "Score 2", "Rank 3 / 4"},                              // two records: the later place
        {{{0, -20.0f}, {1, -20.0f}, {6, -20.0f}}, {5, 0}, "Score 0", "Rank 2 / 4"},  // 5, then 0 at 0
        {{}, {}, "Score 0", "Rank -"},
    };
    for (const Case& c : cases) {
        for (const auto& [id, amount] : c.scores) manager->AddScore(id, amount);
        // The records are handed back first; otherwise a snake that was the local player's in an
        // earlier case would still count as such.
        for (int id : {0, 1, 5, 6}) Record(id)->playerModel = &player;
        for (int id : c.localSnakes) Record(id)->playerModel = local;
        board.LateUpdate();
        EXPECT_EQ(scoreText.text, c.score) << c.rank;
        EXPECT_EQ(rankText.text, c.rank) << c.score;
        // The place the sorted list gives.
        int expected = 0;
        // A second way to the same rank: the loop keeps the last match, so two local records give
        // the later place, as the table expects.
        const std::vector<const DeathMatchScore*> sorted = manager->GetSortedScores();
        for (std::size_t i = 0; i < sorted.size(); ++i)
            if (sorted[i]->playerModel == local) expected = static_cast<int>(i) + 1;
        EXPECT_EQ(rankText.text, expected > 0 ? "Rank " + std::to_string(expected) + " / 4" : "Rank -");
    }
    for (int id : {0, 1, 5, 6}) Record(id)->playerModel = &player;
}

}  // namespace
}  // namespace brenmoor
