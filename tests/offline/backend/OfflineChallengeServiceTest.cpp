// The offline challenge service: seeded groups and boards that repeat, weekly points counted
// from tokens, the matchup delay on the game clock, and the answers for a week without a group.
#include <gtest/gtest.h>

#include "OfflineBackendFixture.h"
#include "data/items/ItemDescription.h"
#include "data/items/WeeklyChallenge.h"
#include "data/saves/LocalUserNodeExtensions.h"
#include "data/utils/PlayerSkinUtils.h"
#include "offline/backend/OfflineChallengeService.h"

namespace brenmoor {
namespace {

using test::OfflineBackendTest;

// The constructor starts the user service, puts a weekly challenge item into the player's record
// and builds the service over that record. The tests then steer three things: the item's points,
// the shared game clock and the tokens they report. Answers from the Get calls that take a
// callback arrive while Run passes time, whereas the Create calls return their boards directly.
class OfflineChallengeServiceTest : public OfflineBackendTest {
protected:
    OfflineChallengeServiceTest() {
        Start();
        LocalUserNode& user = *users->localUserNode();
        auto weekly = std::make_unique<WeeklyChallengeItemNode>();
        weekly->id = 10105;
        weekly->uid = users->uidPool().BorrowId();
        // The record takes ownership of the node, and weeklyNode is a plain pointer into it. It
        // stays usable only while the record keeps the item. Tests set points through it directly,
        // which bypasses OnItemAdded.
        weeklyNode = static_cast<WeeklyChallengeItemNode*>(LocalUserNodeExtensions::AddItem(user, std::move(weekly)));
        challenge = NewService();
    }
    // A second service shares the record and the clock but none of the first one's own state.
    // Equal boards from both therefore come from the arguments and the record, not from something
    // one instance remembers.
    std::unique_ptr<OfflineChallengeService> NewService() {
        OfflineChallengeService::Settings settings;
        // The service holds a pointer to the fixture's clock, so assigning clock.now in a test
        // changes the time it sees.
        settings.gameDateTime = &clock;
        settings.previousSeasonIds = [] { return std::vector<int32_t>{7, 8}; };
        return std::make_unique<OfflineChallengeService>(nullptr, users.get(), std::move(settings));
    }
    // Flattens a board to user ids and points so that two boards can be compared by value, order
    // included. Names and flags are left out, and a missing user id becomes an empty string.
    static std::vector<std::pair<std::string, int32_t>> Rows(const std::vector<std::unique_ptr<SocialLeaderboardNode>>& scores) {
        std::vector<std::pair<std::string, int32_t>> rows;
        for (const auto& s : scores) rows.emplace_back(s->userId.value_or(""), s->points);
        return rows;
    }
    // The weekly board as answered.
    std::unique_ptr<WeeklyChallengeLeaderboardNode> WeeklyBoard() {
        std::unique_ptr<WeeklyChallengeLeaderboardNode> got;
        // The answer is copied through its JSON inside the callback, so the test does not depend
        // on how long the service keeps the node. If no answer comes during Run, the result stays
        // null.
        challenge->GetChallengeLeaderboard([&](WeeklyChallengeLeaderboardNode* node) {
            got = JsonNode::Create<WeeklyChallengeLeaderboardNode>(node->ToJSONString());
        });
        Run(3.1f);
        return got;
    }
    const ItemDescription& Tokens() const { return *DescriptionDatabase::instance().FindDescription<ItemDescription>(10032); }

    WeeklyChallengeItemNode* weeklyNode = nullptr;
    std::unique_ptr<OfflineChallengeService> challenge;
};

TEST_F(OfflineChallengeServiceTest, TheSameSeedGivesTheSameGroupAndBoards) {
    // With 40 points the player heads the group of five, which is why the first row can be checked
    // by id and points.
    weeklyNode->points = 40;
    auto first = challenge->CreateWeeklyChallengeLeaderboardNode(1000, 12345);
    auto again = NewService()->CreateWeeklyChallengeLeaderboardNode(1000, 12345);
    ASSERT_TRUE(first->scores.has_value());
    ASSERT_EQ(first->scores->size(), 5u);
    EXPECT_EQ(Rows(*first->scores), Rows(*again->scores));
    EXPECT_EQ(first->scores->front()->userId, "OfflineUserId");
    EXPECT_EQ(first->scores->front()->points, 40);
    EXPECT_EQ(first->groupId, "OfflineGroup");
    EXPECT_EQ(first->startTime, 1000);
    // The player's own row does not depend on the seed, so a difference has to come from the
    // generated rows.
    EXPECT_NE(Rows(*first->scores), Rows(*challenge->CreateWeeklyChallengeLeaderboardNode(1000, 54321)->scores));

    auto board = challenge->GetTokenLeaderboard(99, 6);
    ASSERT_EQ(board->scores->size(), 6u);
    EXPECT_EQ(Rows(*board->scores), Rows(*NewService()->GetTokenLeaderboard(99, 6)->scores));
    // A generated player is the same profile wherever it appears.
    const auto& row = (*board->scores)[1];
    // The name is generated again from the user id alone, so the id is all that is needed to get
    // the same profile.
    EXPECT_EQ(row->name, PlayerSkinUtils::GenerateRandomSocialUserNode(*row->userId)->playerProfile->name);
}

TEST_F(OfflineChallengeServiceTest, TokensCountAsWeeklyPointsAndCrossingTheThresholdFormsAGroupFor120Seconds) {
    auto below = WeeklyBoard();
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->error, "GroupNotFound") << "below the threshold";

    for (const int32_t other : {10030, 10031}) {
        challenge->OnItemAdded(DescriptionDatabase::instance().FindDescription<ItemDescription>(other), 50);
        EXPECT_EQ(weeklyNode->points, 0) << "only tokens count, not item " << other;
    }
    // Two additions of 6 must add up to 12. The threshold lies somewhere from 1 to 12, since 0
    // points gave no group and 12 start the wait.
    challenge->OnItemAdded(&Tokens(), 6);
    challenge->OnItemAdded(&Tokens(), 6);
    EXPECT_EQ(weeklyNode->points, 12);
    // Despite its name the field holds a moment on the game clock, not a length of time.
    EXPECT_EQ(challenge->timeSinceThresholdReached, clock.now);

    auto forming = WeeklyBoard();
    ASSERT_NE(forming, nullptr);
    EXPECT_FALSE(forming->error.has_value());
    ASSERT_TRUE(forming->scores.has_value());
    EXPECT_TRUE(forming->scores->empty()) << "the group is still forming";
    EXPECT_EQ(forming->startTime, DateTime(638402688000000000, DateTimeKind::Utc).ToUnixMilliseconds());

    // The wait is measured on clock.now, which Run does not move. At 119 seconds the board is
    // still empty, and one more second makes 120 and fills it, so the limit itself already counts
    // as formed.
    clock.now = clock.now.AddSeconds(119);
    EXPECT_TRUE(WeeklyBoard()->scores->empty());
    clock.now = clock.now.AddSeconds(1);
    auto formed = WeeklyBoard();
    ASSERT_EQ(formed->scores->size(), 5u);
    EXPECT_EQ(formed->scores->front()->points, 12);

    // Adding more while above never empties the board again.
    challenge->OnItemAdded(&Tokens(), 1);
    EXPECT_EQ(WeeklyBoard()->scores->size(), 5u);
}

TEST_F(OfflineChallengeServiceTest, AWeekWithoutAGroupAnswersGroupNotFoundInsteadOfNothing) {
    weeklyNode->points = 40;
    clock.now = DateTime(638500000000000000, DateTimeKind::Utc);  // after the only window
    // The callback must still be called here: the missing group is reported as an error on a node,
    // not as silence or null.
    auto outside = WeeklyBoard();
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(outside->error, "GroupNotFound");

    std::unique_ptr<WeeklyChallengeLeaderboardNode> snapshot;
    // Used for both snapshot requests. Each answer replaces the copy from the one before.
    auto keep = [&](WeeklyChallengeLeaderboardNode* node) {
        snapshot = JsonNode::Create<WeeklyChallengeLeaderboardNode>(node->ToJSONString());
    };
    challenge->GetChallengeGroupSnapshot(777, keep);
    Run(3.1f);
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->error, "GroupNotFound");

    // AddSnapshot stores the seed current at the call under the start time. The second call with
    // seed 6 finds 777 taken and changes nothing, so the rows must match a board made with seed 5.
    challenge->seed = 5;
    challenge->AddSnapshot(777);
    challenge->seed = 6;
    challenge->AddSnapshot(777);  // already stored: kept
    challenge->GetChallengeGroupSnapshot(777, keep);
    Run(3.1f);
    EXPECT_EQ(Rows(*snapshot->scores), Rows(*challenge->CreateWeeklyChallengeLeaderboardNode(777, 5)->scores));
    challenge->RemoveSnapshot(777);
    // One removal empties the store, which also shows that the repeated AddSnapshot left no second
    // entry.
    EXPECT_TRUE(challenge->snapshots.empty());
}

TEST_F(OfflineChallengeServiceTest, FriendsRegionalAndHallOfFameBoards) {
    int answers = 0;
    challenge->GetFriendsLeaderboard(nullptr, [&](SocialLeaderboardResultNode* result) {
        ++answers;
        // The friend is added after this request but before its answer is checked, and the board
        // still has one row. Its content is therefore settled when it is asked for, not when it is
        // delivered.
        EXPECT_EQ(result->scores->size(), 1u) << "no friends: only the player";
    });
    // The accessor gives read access only, so the cast lets the test edit the friend list in
    // place.
    auto* friends = const_cast<FriendsNode*>(users->friendsNode());
    friends->friendIds = {"pal"};
    std::shared_ptr<IRequest> cancelled = challenge->GetGlobalLeaderboard(nullptr, [&](SocialLeaderboardResultNode*) {
        ADD_FAILURE() << "a cancelled board never answers";
    });
    // Cancelled before any time passes, so the failing callback must stay silent through the Run
    // below.
    cancelled->Cancel();
    std::vector<int32_t> flags;
    challenge->GetRegionalLeaderboard(nullptr, [&](SocialLeaderboardResultNode* result) {
        for (const auto& row : *result->scores) flags.push_back(row->flagId);
    });
    std::vector<int32_t> seasons;
    challenge->GetGlobalHallOfFame([&](HallOfFameLeaderboardResultNode* result) {
        for (const auto& season : *result->seasons) {
            seasons.push_back(season->seasonId);
            ASSERT_EQ(season->scores->size(), 3u);
            EXPECT_GE((*season->scores)[0]->points, (*season->scores)[1]->points);
            EXPECT_GE((*season->scores)[1]->points, (*season->scores)[2]->points);
        }
    });
    Run(3.1f);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(flags.size(), 4u);
    for (int32_t flag : flags) EXPECT_EQ(flag, flags.front()) << "every row shows the player's flag";
    // One board per id from previousSeasonIds, in the order in which that function returns them.
    EXPECT_EQ(seasons, (std::vector<int32_t>{7, 8}));

    auto board = challenge->CreateFriendsLeaderboard();
    ASSERT_EQ(board->scores->size(), 2u);
    EXPECT_EQ((*board->scores)[1]->userId, "pal");
    // A friend's points are the same each time the board is made, so the friend does not jump
    // between two views.
    EXPECT_EQ((*board->scores)[1]->points, challenge->CreateFriendsLeaderboard()->scores->back()->points);
}

}  // namespace
}  // namespace brenmoor
