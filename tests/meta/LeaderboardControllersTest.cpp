// The leaderboard controllers: one fetch per board and poll interval, the player's own entry
// kept current from earned tokens, the friends board following the friend list, the regional
// board's flag rule and the hall of fame's own interval.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "backend/requests/WebServiceRequest.h"
#include "backend/services/IChallengeService.h"
#include "data/costs/CardSeasonDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/IFriendsData.h"
#include "data/items/ItemDescription.h"
#include "data/items/PlayerItems.h"
#include "meta/CardSeasonManager.h"
#include "meta/FriendsLeaderboardController.h"
#include "meta/GlobalLeaderboardController.h"
#include "meta/MetaTestClock.h"
#include "meta/RegionalLeaderboardController.h"

namespace brenmoor {
namespace leaderboard_controllers_test {
namespace {

const DateTime kNow(2026, 6, 10, 12, 0, 0, DateTimeKind::Utc);

// The path joins an entry under links to its description, and the id stands in both, so both
// places change together. The tests count the poll times in seconds: 100 for the boards and 1000
// for the hall of fame, hence the steps 99/100 and 999/1000 below.
const char* kDatabase = R"({"version": 1, "balanceDataType": 1,
 "links": [
  {"id": 10032, "path": "Items/ChallengeTokens", "typeName": "ItemDescription"},
  {"id": 20009, "path": "Items/PlayerProfile", "typeName": "PlayerProfileItemDescription"},
  {"id": 10204, "path": "Settings/Leaderboards", "typeName": "LeaderboardsDescription"},
  {"id": 40001, "path": "Seasons/1", "typeName": "CardSeasonDescription"}
 ],
 "descriptions": {
  "Items/ChallengeTokens": {"id": 10032, "componentDescriptions": [{"_t": "StackableComponentDescription", "id": 1}]},
  "Items/PlayerProfile": {"id": 20009},
  "Settings/Leaderboards": {"id": 10204, "pollFriendsChallengeServiceTime": 100, "pollGlobalChallengeServiceTime": 100,
     "pollRegionalChallengeServiceTime": 100, "pollHallOfFameChallengeServiceTime": 1000},
  "Seasons/1": {"id": 40001, "seasonId": 1, "startDateValue": "2026-01-01 00:00:00", "endDateValue": ""}
 }})";

// Holds every call until the test answers it.
class HeldChallengeService final : public IChallengeService {
public:
    // One request as the test sees it. A call fills either board or hallOfFame, never both, and
    // function tells which one may be invoked. Cancel only sets a flag and RemoveCallback does
    // nothing, so the callbacks stay in place.
    struct Held final : IRequest {
        std::string function;
        int seasonId = 0;
        Callback<SocialLeaderboardResultNode> board;
        Callback<HallOfFameLeaderboardResultNode> hallOfFame;
        bool cancelled = false;
        bool Cancel() override { return cancelled = true; }
        void RemoveCallback() override {}
    };
    const std::string& registeredName() const override { return name; }
    const std::string& baseUrl() const override { return name; }
    std::shared_ptr<IRequest> GetFriendsLeaderboard(const Description* season,
                                                    Callback<SocialLeaderboardResultNode> callback) override {
        return Hold("GetFriendsLeaderboard", season, std::move(callback));
    }
    std::shared_ptr<IRequest> GetGlobalLeaderboard(const Description* season,
                                                   Callback<SocialLeaderboardResultNode> callback) override {
        return Hold("GetGlobalLeaderboard", season, std::move(callback));
    }
    std::shared_ptr<IRequest> GetRegionalLeaderboard(const Description* season,
                                                     Callback<SocialLeaderboardResultNode> callback) override {
        return Hold("GetRegionalLeaderboard", season, std::move(callback));
    }
    std::shared_ptr<IRequest> GetGlobalHallOfFame(Callback<HallOfFameLeaderboardResultNode> callback) override {
        auto held = std::make_shared<Held>();
        held->function = "GetGlobalHallOfFame";
        held->hallOfFame = std::move(callback);
        calls.push_back(held);
        return held;
    }
    // Answers the call with entries of (user id, flag, points).
    static void Answer(Held& held, const std::vector<std::tuple<std::string, int, int>>& entries) {
        // The result is a local that the callback sees by pointer, so a controller has to take out
        // what it wants to keep before the callback returns.
        SocialLeaderboardResultNode result;
        result.scores.emplace();
        for (const auto& [userId, flag, points] : entries) {
            auto entry = std::make_unique<SocialLeaderboardNode>();
            entry->userId = userId;
            entry->flagId = flag;
            entry->points = points;
            result.scores->push_back(std::move(entry));
        }
        held.board(&result);
    }
    std::string name = "WeeklyChallenge";
    // Calls in the order they were made. An answered or cancelled call is not taken out, so
    // calls[1] stays the second request and size() is the total sent so far. Shared ownership lets
    // a test look at a request after the controller has dropped it.
    std::vector<std::shared_ptr<Held>> calls;

private:
    std::shared_ptr<IRequest> Hold(const char* function, const Description* season,
                                   Callback<SocialLeaderboardResultNode> callback) {
        auto held = std::make_shared<Held>();
        held->function = function;
        // The all-time board arrives with a null season and is recorded as 0, an id that no season
        // in the database uses.
        held->seasonId = season != nullptr ? season->id : 0;
        held->board = std::move(callback);
        calls.push_back(held);
        return held;
    }
};

// A friend list that the friends test steers through events. It never fills ids, so a board
// changes there because of the user id in the event and not because of GetFriends.
class Friends final : public IFriendsData {
public:
    int friendCount() const override { return static_cast<int>(ids.size()); }
    const std::vector<std::string>& GetFriends() const override { return ids; }
    const std::vector<FriendInvite>& GetFriendInvites() const override { return invites; }
    int GetNewFriendCount() const override { return 0; }
    int GetNewFriendInviteCount() const override { return 0; }
    bool HasMaxFriendCount() const override { return false; }
    bool IsFriend(const std::string& id) const override { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    std::vector<std::string> ids;
    std::vector<FriendInvite> invites;
};

// Installed before the card-season manager reads its seasons, cleared after everything else.
struct DatabaseScope {
    DatabaseScope() { DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(kDatabase)); }
    ~DatabaseScope() { DescriptionDatabase::SetInstance(nullptr); }
};

class LeaderboardControllersTest : public ::testing::Test {
protected:
    LeaderboardControllersTest() {
        user.userId = "me";
        // AddItem reports the items it added, and the first is the profile. The cast is unchecked
        // and rests on 20009 being a PlayerProfileItemDescription in the database.
        profile = static_cast<PlayerProfileItem*>(
            user.AddItem(*DescriptionDatabase::instance().FindDescription<ItemDescription>(20009), 1).front());
        profile->name = "Me";
        profile->flagId = 7;
    }
    ~LeaderboardControllersTest() override {
        // The destructor body runs before any member is destroyed, so Destroy still finds the main
        // controller, the seasons, the service and the clock alive.
        for (auto& controller : controllers) controller->Destroy();
    }
    // Owned by the fixture, destroyed at its end.
    template <typename T, typename... Extra>
    T* Make(Extra... extra) {
        auto made = std::make_unique<T>(mainController, &seasons, &service, extra...);
        // Read through the fixture on each call, so setting clock.now also moves time for
        // controllers already made.
        made->utcNow = [this] { return clock.now; };
        T* raw = made.get();
        controllers.push_back(std::move(made));
        return raw;
    }
    // Make does not pass the user, so this event is how a controller gets it. The tests call it
    // after Make, so that the controller exists when the event fires.
    void Ready() { mainController.UserReadyEvent.Invoke(&user); }
    void EarnTokens(int count) {
        user.AddItem(*DescriptionDatabase::instance().FindDescription<ItemDescription>(10032), count);
    }
    // Asks for the season board; the boards the callback got, by their first entry ("none" for none).
    std::function<void(const SocialLeaderboardResultNode*)> Record(std::vector<std::string>& seen) {
        // seen is held by reference and has to outlive every call of this function. No board gives
        // "none", while a board without entries gives an empty line, so the two can be told apart.
        return [&seen](const SocialLeaderboardResultNode* board) {
            if (board == nullptr) {
                seen.push_back("none");
                return;
            }
            std::string line;
            for (const auto& entry : *board->scores)
                line += (line.empty() ? "" : " ") + entry->GetUserId() + ":" + std::to_string(entry->points);
            seen.push_back(line);
        };
    }

    // Members are built from top to bottom and destroyed in reverse, so their order matters:
    // seasons takes the main controller and the clock, which stand above it, and the controllers
    // come last so that they go before what they point to.
    DatabaseScope database;
    test::ManualClock clock{kNow};
    test::EventsOnlyController mainController;
    CardSeasonManager seasons{mainController, &clock};
    HeldChallengeService service;
    BrenmoorLocalUser user;
    PlayerProfileItem* profile = nullptr;
    std::vector<std::unique_ptr<BaseLeaderboardController>> controllers;
};

// The first caller waits for the answer; a caller during the fetch gets what is there at once and
// starts nothing.
TEST_F(LeaderboardControllersTest, OneFetchPerPollAndTheSecondCallerIsAnsweredAtOnce) {
    auto global = Make<GlobalLeaderboardController>();
    Ready();
    std::vector<std::string> seen;
    global->GetSeasonLeaderboard(Record(seen));
    global->GetSeasonLeaderboard(Record(seen));  // while the first is in flight
    ASSERT_EQ(service.calls.size(), 1u);
    EXPECT_EQ(service.calls[0]->function, "GetGlobalLeaderboard");
    EXPECT_EQ(service.calls[0]->seasonId, 40001);
    EXPECT_EQ(seen, (std::vector<std::string>{"none"}));
    HeldChallengeService::Answer(*service.calls[0], {{"ann", 7, 50}, {"me", 7, 10}});
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "ann:50 me:10"})) << "the first caller gets the answer";

    clock.now = kNow.AddSeconds(99);
    global->GetSeasonLeaderboard(Record(seen));
    EXPECT_EQ(service.calls.size(), 1u);
    EXPECT_EQ(seen.back(), "ann:50 me:10");
    // The all-time board is its own: fetched and timed apart from the season's.
    global->GetAllTimeLeaderboard(Record(seen));
    ASSERT_EQ(service.calls.size(), 2u) << "the all-time board is fetched on its own";
    EXPECT_EQ(service.calls[1]->seasonId, 0);
    // Exactly 100 seconds is enough. The all-time fetch made a second earlier does not hold the
    // season board back.
    clock.now = kNow.AddSeconds(100);
    global->GetSeasonLeaderboard(Record(seen));
    ASSERT_EQ(service.calls.size(), 3u) << "the poll time has passed";
    EXPECT_EQ(service.calls[2]->seasonId, 40001);
}

// The answer has 10 points for the player, and 25 + 5 tokens raise them to 40 at the next ask. The
// clock stands still, so no poll could bring a new board.
TEST_F(LeaderboardControllersTest, TokensEarnedSinceTheFetchRaiseTheOwnEntryWithoutARequest) {
    auto global = Make<GlobalLeaderboardController>();
    Ready();
    std::vector<std::string> seen;
    global->GetSeasonLeaderboard(Record(seen));
    HeldChallengeService::Answer(*service.calls[0], {{"ann", 7, 50}, {"me", 7, 10}});
    EarnTokens(25);
    EarnTokens(5);
    LeaderboardState& state = global->GetSeasonLeaderboard(Record(seen));
    EXPECT_EQ(seen.back(), "ann:50 me:40") << "in its place: the board is not sorted again";
    // The earned points have moved into the entry and the counter is back at 0; left at 30, it
    // would make the next ask show 70.
    EXPECT_EQ(state.pointsAccumulated, 0);
    EXPECT_EQ(state.leaderboard()->scores->at(1)->GetName(), "Me") << "from the player's own profile";
    global->GetSeasonLeaderboard(Record(seen));
    EXPECT_EQ(seen.back(), "ann:50 me:40") << "counted once";
    EXPECT_EQ(service.calls.size(), 1u);
}

TEST_F(LeaderboardControllersTest, TheFriendsBoardFollowsTheFriendList) {
    Friends friends;
    auto board = Make<FriendsLeaderboardController>(static_cast<IFriendsData*>(&friends));
    Ready();
    std::vector<std::string> seen;
    board->GetSeasonLeaderboard(Record(seen));
    ASSERT_EQ(service.calls.size(), 1u);
    EXPECT_EQ(service.calls[0]->function, "GetFriendsLeaderboard");
    // With bob listed twice, the removal takes out only the 30-point entry and leaves the order of
    // the rest.
    HeldChallengeService::Answer(*service.calls[0], {{"bob", 1, 30}, {"me", 7, 10}, {"bob", 1, 5}});
    friends.FriendRemovedEvent.Invoke("bob");
    board->GetSeasonLeaderboard(Record(seen));
    EXPECT_EQ(seen.back(), "me:10 bob:5") << "the first entry of the user goes";
    // The clock has not moved since the first fetch, so only the added friend can cause the second
    // request.
    friends.FriendAddedEvent.Invoke("cat");
    board->GetSeasonLeaderboard(Record(seen));
    EXPECT_EQ(service.calls.size(), 2u) << "a new friend makes the board due at once";
}

TEST_F(LeaderboardControllersTest, ARegionalBoardShowingAnotherFlagIsFetchedAgain) {
    auto regional = Make<RegionalLeaderboardController>();
    Ready();
    std::vector<std::string> seen;
    regional->GetSeasonLeaderboard(Record(seen));
    // The player's own entry with flag 3 is passed over. ann is the first other player and her
    // flag 7 equals the profile's, so the board fits; bob's 9 plays no part.
    HeldChallengeService::Answer(*service.calls[0], {{"me", 3, 10}, {"ann", 7, 50}, {"bob", 9, 40}});
    regional->GetSeasonLeaderboard(Record(seen));
    EXPECT_EQ(service.calls.size(), 1u) << "the first other player shows the player's flag";
    // Now ann's 7 differs from the profile's 8, and the board is fetched again although the poll
    // time has not passed.
    profile->flagId = 8;
    regional->GetSeasonLeaderboard(Record(seen));
    ASSERT_EQ(service.calls.size(), 2u);
    EXPECT_EQ(service.calls[1]->function, "GetRegionalLeaderboard");
    // The second fetch is still unanswered, so the stored board shows flag 7 as before; this ask
    // sends once more and cancels the earlier request.
    regional->GetSeasonLeaderboard(Record(seen));
    ASSERT_EQ(service.calls.size(), 3u) << "even with a fetch in flight, which is replaced";
    EXPECT_TRUE(service.calls[1]->cancelled);
}

TEST_F(LeaderboardControllersTest, TheHallOfFameHasItsOwnInterval) {
    auto global = Make<GlobalLeaderboardController>();
    Ready();
    int answers = 0;
    // The argument is ignored, so a caller who gets no hall of fame counts too: the second caller
    // makes it 1, and the answer to the first makes it 2.
    auto count = [&answers](const HallOfFameLeaderboardResultNode*) { ++answers; };
    global->GetHallOfFame(count);
    global->GetHallOfFame(count);
    ASSERT_EQ(service.calls.size(), 1u);
    EXPECT_EQ(service.calls[0]->function, "GetGlobalHallOfFame");
    EXPECT_EQ(answers, 1) << "the second caller at once, with nothing yet";
    HallOfFameLeaderboardResultNode result;
    result.seasons.emplace();
    service.calls[0]->hallOfFame(&result);
    EXPECT_EQ(answers, 2);
    // 999 seconds is far past the 100 of the boards, yet nothing is sent; exactly 1000 makes the
    // hall of fame due.
    clock.now = kNow.AddSeconds(999);
    global->GetHallOfFame(count);
    EXPECT_EQ(service.calls.size(), 1u);
    clock.now = kNow.AddSeconds(1000);
    global->GetHallOfFame(count);
    EXPECT_EQ(service.calls.size(), 2u);
}

}  // namespace
}  // namespace leaderboard_controllers_test
}  // namespace brenmoor
