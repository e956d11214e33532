/*
 * Checks the weekly challenge leaderboard from its ranking helpers up to the built menu. The
 * fixture registers the templates, makes "me" the local user and describes prize brackets starting
 * at ranks 1 and 4; Board builds the scores that the tests pass to a menu's panel through
 * SetLeaderboard. One screen test then counts rows, ranks and bracket heights, the other scrolls
 * and compares screen rectangles. Boards given to SetLeaderboard stay in locals until the menu is
 * destroyed.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/nodes/SocialResultNodes.h"
#include "data/items/WeeklyChallenge.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/leaderboards/LeaderboardEntry.h"
#include "menus/weekly/WeeklyChallengeEndLeaderboardMenu.h"
#include "menus/weekly/WeeklyChallengeLeaderboardPanel.h"
#include "support/EngineTestSupport.h"
#include "ui/menus/MenuBase.h"

namespace brenmoor {
namespace weekly_challenge_screens_test {

// Ranks are dense: a tie does not use up the rank after it, so 9, 8, 8, 1 give 1, 2, 2, 3 and not
// 1, 2, 2, 4. A rank past the end of the template list falls back to the last one, so with four
// templates 9 still gives "rest".
TEST(LeaderboardRanksTest, EqualPointsShareARankAndTheNextLowerTakesTheNext) {
    struct Case {
        std::vector<int> points;
        std::vector<int> ranks;
    };
    for (const Case& c : {Case{{}, {}}, Case{{100, 100, 90, 80}, {1, 1, 2, 3}}, Case{{5, 5, 5}, {1, 1, 1}},
                          Case{{9, 8, 8, 1}, {1, 2, 2, 3}}})
        EXPECT_EQ(DenseRanks(c.points), c.ranks);
    const std::vector<std::string> templates = {"first", "second", "third", "rest"};
    for (auto [rank, expected] : std::vector<std::pair<int, std::string>>{{1, "first"}, {3, "third"}, {4, "rest"}, {9, "rest"}})
        EXPECT_EQ(TemplateForRank(templates, rank), expected) << rank;
}

class WeeklyChallengeScreensTest : public engine::testing::EngineTest {
protected:
    WeeklyChallengeScreensTest() {
        RegisterWeeklyChallengeTemplates();
        SetLeaderboardLocalUserIdSource([] { return std::string("me"); });
        description.prizeLoots.resize(2);
        description.prizeLoots[0].rank = 1;
        description.prizeLoots[1].rank = 4;
    }
    // The source is set outside the fixture, so it is taken back here; otherwise "me" would stay
    // the local user for tests that run later in the same process.
    ~WeeklyChallengeScreensTest() override { SetLeaderboardLocalUserIdSource(nullptr); }

    // Scores go in as given, unsorted, so ordering is left to the panel. localAt is the index that
    // gets the id "me"; the default -1 matches no index, and the board then has no local user.
    std::shared_ptr<WeeklyChallengeLeaderboardNode> Board(const std::vector<int>& points, int localAt = -1) {
        auto board = std::make_shared<WeeklyChallengeLeaderboardNode>();
        board->scores.emplace();
        for (std::size_t i = 0; i < points.size(); ++i) {
            auto score = std::make_unique<SocialLeaderboardNode>();
            score->userId = static_cast<int>(i) == localAt ? std::string("me") : "user" + std::to_string(i);
            score->name = "Player " + std::to_string(i);
            score->points = points[i];
            board->scores->push_back(std::move(score));
        }
        return board;
    }
    void Frame() { engine.Step(1.0f / 60.0f); }

    // Declared before item, which is built from its address: members are constructed in this order
    // and destroyed in reverse.
    WeeklyChallengeItemDescription description;
    WeeklyChallengeItem item{&description};
};

TEST_F(WeeklyChallengeScreensTest, TheBoardFillsFiftyRowsWithDenseRanksOverItsPrizeBrackets) {
    struct Case {
        const char* name;
        std::vector<int> points;
        std::size_t filled;
        std::size_t rows;
        std::vector<int> firstRanks;
    };
    std::vector<int> sixty(60);
    for (int i = 0; i < 60; ++i) sixty[static_cast<std::size_t>(i)] = 1000 - i;
    // Three scores are padded to 50 rows, and the empty rows go on counting: sorted 50, 50, 30
    // rank 1, 1, 2, then 3, 4 and so on. Sixty scores exceed 50, so each gets its own row.
    const std::vector<Case> cases = {
        {"three scores", {30, 50, 50}, 3, 50, {1, 1, 2, 3, 4}},
        {"sixty scores", sixty, 60, 60, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* menu = WeeklyChallengeEndLeaderboardMenu::Create(Board(c.points, 1), nullptr, nullptr);
        ASSERT_NE(menu, nullptr);
        WeeklyChallengeLeaderboardPanel* panel = menu->leaderboardPanel;
        const auto first = Board(c.points, 1);
        const auto second = Board(c.points, 1);  // rows keep their board's entries: both stay
        panel->SetLeaderboard(*first, item);
        panel->SetLeaderboard(*second, item);  // a second board replaces the first
        std::vector<LeaderboardEntry*> filled;
        std::size_t rows = 0;
        for (engine::Transform* child : panel->scrollRect->content->transform().children())
            if (auto* entry = child->gameObject().GetComponent<LeaderboardEntry>()) {
                ++rows;
                if (entry->socialLeaderboardEntry() != nullptr) filled.push_back(entry);
            }
        // Rows of the first board must be gone by now: had the second been added to it, three
        // scores would give 100 rows.
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(filled.size(), c.filled);
        EXPECT_EQ(panel->rowRanks().size(), c.rows);
        EXPECT_EQ(std::vector<int>(panel->rowRanks().begin(), panel->rowRanks().begin() + 5), c.firstRanks);
        // Highest first; the local user's row is the highlighted one.
        EXPECT_EQ(filled[0]->pointsLabel->text, std::to_string(*std::max_element(c.points.begin(), c.points.end())));
        int highlighted = 0;
        for (LeaderboardEntry* entry : filled)
            if (entry->selectedContainer->activeSelf()) {
                ++highlighted;
                EXPECT_EQ(entry->socialLeaderboardEntry()->GetUserId(), "me");
            }
        EXPECT_EQ(highlighted, 1);
        // Ranks 1 to 3 on the first bracket, the rest on the second; the third panel is hidden.
        ASSERT_EQ(panel->rewardPanels.size(), 3u);
        // Rows are counted by rank, since ties widen a bracket: with three scores, ranks 1, 1, 2,
        // 3 make four rows, 4 * 44 + 3 * 4 = 188 high, and the other 46 make 2204. Sixty distinct
        // scores give 140 and 2732.
        int firstBracketRows = 0;
        for (int rank : panel->rowRanks())
            if (rank <= 3) ++firstBracketRows;
        const float row = 44.0f, spacing = 4.0f;
        const auto heightOf = [&](int n) { return n * row + (n - 1) * spacing; };
        EXPECT_FLOAT_EQ(panel->rewardPanels[0]->height(), heightOf(firstBracketRows));
        EXPECT_FLOAT_EQ(panel->rewardPanels[1]->height(), heightOf(static_cast<int>(c.rows) - firstBracketRows));
        EXPECT_TRUE(panel->rewardPanels[1]->gameObject().activeSelf());
        EXPECT_FALSE(panel->rewardPanels[2]->gameObject().activeSelf());
        engine::Destroy(&menu->gameObject());
        Frame();
    }
}

// The first bracket's icon stays at the top of the bracket's visible part: at the bracket's top
// before a scroll, at the viewport's top while the bracket passes under it, and at the bracket's
// bottom once little of it is left in view.
TEST_F(WeeklyChallengeScreensTest, ABracketsIconFollowsTheScrollInsideItsBracket) {
    std::vector<int> sixty(60);
    for (int i = 0; i < 60; ++i) sixty[static_cast<std::size_t>(i)] = 1000 - i;
    const auto board = Board(sixty);
    auto* menu = WeeklyChallengeEndLeaderboardMenu::Create(board, nullptr, nullptr);
    ASSERT_NE(menu, nullptr);
    WeeklyChallengeLeaderboardPanel* panel = menu->leaderboardPanel;
    panel->SetLeaderboard(*board, item);
    WeeklyChallengeRewardPanel* bracket = panel->rewardPanels[0];
    ASSERT_NE(bracket->viewport, nullptr);
    ASSERT_NE(bracket->rewardPanel, nullptr);
    const auto laidOut = [&] {
        engine::EventSystem::LayoutCanvases();
        Frame();
        engine::EventSystem::LayoutCanvases();
    };
    laidOut();
    const engine::Rect& own = engine::RectOf(bracket->gameObject()).screenRect();
    const engine::Rect& icon = bracket->rewardPanel->screenRect();
    const float viewTop = bracket->viewport->screenRect().max().y;
    ASSERT_GT(own.size.y, icon.size.y * 2.0f) << "three rows hold the icon twice over";
    EXPECT_NEAR(icon.max().y, own.max().y, 0.5f) << "unscrolled: at the bracket's top";

    // Cases are given in screen pixels but the content moves in its own units, hence the division
    // below: at a scale of 2, 20 pixels are 10 units.
    const float scale = panel->scrollRect->content->screenScale().y;
    struct Case {
        const char* name;
        float pixels;  // scrolled up by
        // Where the icon's top lands.
        std::function<float()> top;
    };
    // Pixels are worked out while the table is built, before any scrolling, but top is called
    // after the layout, when the bracket has moved. The second case leaves about half an icon's
    // height of the bracket in view, too little for the icon, so it rests on the bracket's bottom
    // edge.
    const std::vector<Case> cases = {
        {"a little", 20.0f, [&] { return viewTop; }},
        {"most of the bracket", own.size.y - icon.size.y * 0.5f, [&] { return own.min.y + icon.size.y; }},
        {"back to the start", 0.0f, [&] { return own.max().y; }},
    };
    // Each case starts from this position, so scrolls do not add up and the last one tests the way
    // back.
    const glm::vec2 start = panel->scrollRect->content->anchoredPosition;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->scrollRect->content->anchoredPosition = start + glm::vec2{0.0f, c.pixels / scale};
        laidOut();
        EXPECT_NEAR(icon.max().y, c.top(), 0.5f);
        EXPECT_GE(icon.min.y, own.min.y - 0.5f) << "never below the bracket";
    }
    engine::Destroy(&menu->gameObject());
    Frame();
}

}  // namespace weekly_challenge_screens_test
}  // namespace brenmoor
