/*
 * Runs a leaderboard panel over scores set by hand and compares what its rows show with short
 * texts such as "C:P1". `MakePanel` builds the panel and `Board::Fill` then gives it players and
 * scores, in that order, because `Fill` writes into the panel. The panel takes up changed scores
 * when a frame is stepped, so a `Frame` call stands between each change and its check. The board
 * owns the scores while the panel holds plain pointers to them, so the board has to outlive the
 * panel's use of them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Text.h"
#include "match/modes/BaseLeaderboardPanel.h"
#include "match/modes/LeaderboardPanelTemplates.h"
#include "match/modes/LeaderboardScores.h"
#include "simulation/models/PlayerModel.h"
#include "support/EngineTestSupport.h"
#include "ui/widgets/PlayerBadge.h"

namespace brenmoor {
namespace in_match_leaderboard_panel_test {

// A panel over fixed scores whose local snake is chosen by the test.
class FixedPanel final : public BaseLeaderboardPanel {
public:
    // Counts the ordinary rows only. The local player's row comes on top of these, so 3 here can
    // show four players.
    int rows = 3;
    // Matches no snake, as `Board` numbers them from 1; the panel then shows no row for a local
    // player.
    int localSnake = -1;

protected:
    int maxEntries() const override { return rows; }
    int LocalSnakeId() const override { return localSnake; }
};

// Players and records sit behind `unique_ptr` so that their addresses stay the same while the
// vectors grow: each record points to its player, and the panel points to the records. Members are
// destroyed in reverse, so the records go before the players they point to.
struct Board {
    std::vector<std::unique_ptr<PlayerModel>> players;
    std::vector<std::unique_ptr<DeathMatchScore>> records;
    FixedPanel* panel = nullptr;

    // One snake per score, snake ids from 1 in the order given.
    void Fill(const std::vector<float>& points) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The id is narrowed to 8 bits for the player, so a board can hold at most 255 scores
            // before ids repeat.
            const int id = static_cast<int>(i) + 1;
            players.push_back(std::make_unique<PlayerModel>(static_cast<std::uint8_t>(id), "user" + std::to_string(id),
                                                            false));
            players.back()->name = "P" + std::to_string(id);
            records.push_back(std::make_unique<DeathMatchScore>(players.back().get(), id));
            records.back()->score = points[i];
            panel->scores.push_back(records.back().get());
        }
    }
};

// What a row shows: "-" hidden, "C" crown, else the position; then the name.
std::string Shown(const BaseLeaderboardEntry* entry) {
    if (entry == nullptr || !entry->gameObject().activeSelf()) return "-";
    // The crown takes the place of the number. For a crowned row the position text is not looked
    // at, so a "C" says nothing about what it holds.
    const std::string mark = entry->crownIcon->activeSelf() ? std::string("C") : entry->positionText->text;
    return mark + ":" + entry->nameText->text;
}

class InMatchLeaderboardPanelTest : public engine::testing::EngineTest {
protected:
    // The panels made below name these templates, so they are registered before any test body
    // runs.
    InMatchLeaderboardPanelTest() { RegisterLeaderboardPanelTemplates(); }

    FixedPanel* MakePanel(int rows, int localSnake) {
        engine::GameObject* object = engine::GameObject::Create("Panel");
        auto* panel = object->AddComponent<FixedPanel>();
        panel->rows = rows;
        panel->localSnake = localSnake;
        panel->entryTemplate = LeaderboardPanelTemplates::ENTRY;
        panel->playerEntryTemplate = LeaderboardPanelTemplates::PLAYER_ENTRY;
        return panel;
    }
    void Frame() { engine.Step(1.0f / 60.0f); }
};

// Other players keep their true rank even though the local one is left out. With snake 2 local and
// five scores, the rows read C, 3, 4, and the missing 2 is on the player's own row.
TEST_F(InMatchLeaderboardPanelTest, RowsSkipTheLocalPlayerWhoseRowSitsAtItsRank) {
    struct Case {
        const char* name;
        std::vector<float> points;  // snake ids 1, 2, ... in this order
        int localSnake;
        std::vector<std::string> rows;
        std::string local;
        // The place among the sibling rows is the rank counted from 0, but no further down than
        // below the last row: rank 2 gives 1, while rank 6 with three rows gives 3 and not 5.
        int localSibling;  // -1: hidden
    };
    const std::vector<Case> cases = {
        {"local first", {50, 40, 30, 20, 10}, 1, {"2:P2", "3:P3", "4:P4"}, "C:P1", 0},
        {"local second", {50, 40, 30, 20, 10}, 2, {"C:P1", "3:P3", "4:P4"}, "2:P2", 1},
        {"local below the rows", {50, 40, 30, 20, 10, 5}, 6, {"C:P1", "2:P2", "3:P3"}, "6:P6", 3},
        {"no local score", {50, 40}, 9, {"C:P1", "2:P2", "-"}, "-", -1},
        {"ties by the lower snake id", {10, 30, 30}, 1, {"C:P2", "2:P3", "-"}, "3:P1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        board.panel = MakePanel(3, c.localSnake);
        board.Fill(c.points);
        Frame();
        // The number of rows is fixed. With too few players the spare ones are hidden, which
        // `Shown` gives as "-".
        ASSERT_EQ(board.panel->entries().size(), 3u);
        std::vector<std::string> rows;
        for (const BaseLeaderboardEntry* entry : board.panel->entries()) rows.push_back(Shown(entry));
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(Shown(board.panel->playerEntry()), c.local);
        if (c.localSibling >= 0) {
            EXPECT_EQ(board.panel->playerEntry()->transform().GetSiblingIndex(), static_cast<std::size_t>(c.localSibling));
        }
        // `board` frees its scores at the end of this pass while the panel still points to them,
        // so the panel is destroyed first, with a frame stepped before the next case.
        engine::Destroy(&board.panel->gameObject());
        Frame();
    }
}

TEST_F(InMatchLeaderboardPanelTest, ALeaderChangeIsAnnouncedOnceAndScoresFollowEachFrame) {
    Board board;
    board.panel = MakePanel(2, 2);
    board.Fill({10, 20, 5});
    std::vector<std::pair<int, int>> changes;
    auto s = board.panel->LeaderChangedEvent.Subscribe([&](int from, int to) { changes.emplace_back(from, to); });
    Frame();
    // The second frame changes nothing, so the list must still hold the single change from -1 (no
    // leader) to 2.
    Frame();
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{-1, 2}}));
    EXPECT_EQ(Shown(board.panel->playerEntry()), "C:P2");
    // Snake 3 overtakes: the crown and the scores move with the next frame.
    board.records[2]->score = 99.7f;
    Frame();
    EXPECT_EQ(changes.back(), std::make_pair(2, 3));
    EXPECT_EQ(changes.size(), 2u);
    // Snake 2 is local and has its own row, so the first ordinary row belongs to the best of the
    // others, now snake 3.
    EXPECT_EQ(Shown(board.panel->entries()[0]), "C:P3");
    EXPECT_EQ(board.panel->entries()[0]->scoreText->text, "99");
    EXPECT_EQ(Shown(board.panel->playerEntry()), "2:P2");
    EXPECT_EQ(board.panel->playerRank(), 2);
}

// Frame after frame the rows follow the scores as they move, tie and come apart again, their
// texts show each new value, and a badge that keeps its player still redraws (and announces)
// its name every frame.
TEST_F(InMatchLeaderboardPanelTest, RowsFollowScoresThatTieAndPartFromFrameToFrame) {
    Board board;
    // No local snake, so that all three players stay in the ordinary rows and one text covers the
    // whole board.
    board.panel = MakePanel(3, -1);
    board.Fill({30, 20, 10});
    int named = 0;
    Frame();
    // Subscribed after the first frame, so only the redraws made during the steps are counted.
    auto counted = board.panel->entries()[0]->playerBadge->NameChangedEvent.Subscribe([&] { ++named; });
    auto texts = [&] {
        std::string out;
        for (const BaseLeaderboardEntry* entry : board.panel->entries())
            out += Shown(entry) + "=" + entry->scoreText->text + " ";
        return out;
    };
    struct Step {
        std::vector<float> points;  // snakes 1, 2, 3
        const char* rows;
    };
    // Ties go to the lower id whatever the order was before: the fourth step ends as 3, 2, 1, and
    // 40 for everyone then gives 1, 2, 3. Scores are rounded down and not towards zero, so -2.5
    // reads -3. The last step repeats the one before it, to cover a frame in which nothing
    // changes.
    const std::vector<Step> steps = {
        {{30, 20, 10}, "C:P1=30 2:P2=20 3:P3=10 "},
        {{30, 30, 10}, "C:P1=30 2:P2=30 3:P3=10 "},
        {{30, 31, 31}, "C:P2=31 2:P3=31 3:P1=30 "},
        {{-2.5f, 31, 1e9f}, "C:P3=1000000000 2:P2=31 3:P1=-3 "},
        {{40, 40, 40}, "C:P1=40 2:P2=40 3:P3=40 "},
        {{40, 40, 40}, "C:P1=40 2:P2=40 3:P3=40 "},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.rows);
        for (std::size_t i = 0; i < step.points.size(); ++i) board.records[i]->score = step.points[i];
        Frame();
        EXPECT_EQ(texts(), step.rows);
    }
    // At least one announcement per step, including the last, where the first row keeps both its
    // player and its score.
    EXPECT_GE(named, static_cast<int>(steps.size()));
}

}  // namespace in_match_leaderboard_panel_test
}  // namespace brenmoor
