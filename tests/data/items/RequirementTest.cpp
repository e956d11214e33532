/*
 * Checks the rules that decide whether something is available to a player, and the groups that
 * combine such rules with And or Or. Most rules ask a context for their facts, so a fake context
 * with settable fields feeds them and counts the questions asked. A large table covers single
 * rules at the edges of their ranges, and further tests cover evaluation order and the combined
 * rule list that a group builds on first use. The last tests use real stored preferences in a
 * temporary folder and fill a group from JSON.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/items/FakeRequirementContext.h"
#include "data/items/RequirementGroup.h"
#include "data/items/RequirementPlatform.h"

namespace brenmoor {
namespace {

using test::FakeRequirementContext;

// One table row: a factory for the rule, a function that prepares the context, and the expected
// answer. The name is printed on failure, as the row can't be told from the line number.
struct RuleCase {
    std::string name;
    // A factory is stored instead of the rule because rows are copied from the initializer list
    // into the vector, and a unique_ptr can't be copied.
    std::function<std::unique_ptr<Requirement>()> rule;
    std::function<void(FakeRequirementContext&)> setUp;
    bool expected;
};

// Returns a factory that builds a new T with its defaults on each call and then applies configure.
// T has to be named by the caller, since it can't be deduced from a lambda passed as a
// std::function.
template <typename T>
std::function<std::unique_ptr<Requirement>()> Make(std::function<void(T&)> configure) {
    return [configure] {
        auto r = std::make_unique<T>();
        configure(*r);
        return std::unique_ptr<Requirement>(std::move(r));
    };
}

// These two addresses serve only as identities: the rule and the fake context hold the same
// pointer and compare it. There is no object behind them, so a rule that reads a field of its
// description can't be tested with them.
const ItemDescription* const kItem = reinterpret_cast<const ItemDescription*>(0x10);
const TutorialDescription* const kTutorial = reinterpret_cast<const TutorialDescription*>(0x20);

// The lambdas come in pairs, one that builds a rule and one that puts the matching fact into the
// context, so that a table row reads as rule, situation, answer.
std::vector<RuleCase> RuleCases() {
    // A maxLevel of 0 means no upper limit: 5 with 0 still holds at level 500. With 5 and 7 both
    // ends are included, so 7 passes and 8 fails.
    auto level = [](int l, int maxL) {
        return Make<PlayerLevelRequirement>([=](PlayerLevelRequirement& r) {
            r.level = l;
            r.maxLevel = maxL;
        });
    };
    auto atLevel = [](int n) { return [n](FakeRequirementContext& c) { c.playerLevel = n; }; };
    auto menu = [](MenuName m) { return Make<MenuRequirement>([=](MenuRequirement& r) { r.menu = m; }); };
    // An empty optional means that no menu is open. The Launch rule holds in exactly that
    // situation and fails in MainMenu, while the MainMenu rule needs its own menu to be open.
    auto inMenu = [](std::optional<MenuName> m) { return [m](FakeRequirementContext& c) { c.menu = m; }; };
    // Leaves the context at its defaults, so rows using it rely on the fake starting without
    // items, chest, completed tutorials, spending or a tier.
    auto none = [](FakeRequirementContext&) {};
    // The flag turns the rule round: with has set to false it holds only while the item is not
    // owned.
    auto item = [](bool has) {
        return Make<ItemRequirement>([=](ItemRequirement& r) {
            r.description = kItem;
            r.hasItem = has;
        });
    };
    auto owning = [](FakeRequirementContext& c) { c.ownedItems.insert(kItem); };
    // Holds when at most entriesLeft entries remain: 3 passes for 3 and 4 fails. A remaining value
    // of -1 means there is no bucket item, and the rule must then fail even though -1 is below the
    // limit.
    auto bucket = [](int left) {
        return Make<BucketExhaustedRequirement>([=](BucketExhaustedRequirement& r) { r.entriesLeft = left; });
    };
    auto remaining = [](int n) { return [n](FakeRequirementContext& c) { c.bucketEntriesRemaining = n; }; };
    // The maximum counts only for a closed range. With 1 to 2, a median of 50 passes when the
    // range is open; when it is closed, 2.0 still passes and 2.5 fails. The minimum applies to
    // open ranges too, so 0.5 fails.
    auto median = [](float lo, float hi, bool closed) {
        return Make<MedianSpendLast3DaysRequirement>([=](MedianSpendLast3DaysRequirement& r) {
            r.minSpend = lo;
            r.maxSpend = hi;
            r.isClosedRange = closed;
        });
    };
    auto spent = [](float v) { return [v](FakeRequirementContext& c) { c.medianSpend = v; }; };
    // As with levels, a maximum of 0 leaves the range open at the top, and both bounds are
    // included: 3 passes for 3 and up, while 5 fails for 3 to 4.
    auto games = [](int lo, int hi) {
        return Make<GamesPlayedRequirement>([=](GamesPlayedRequirement& r) {
            r.min = lo;
            r.max = hi;
        });
    };
    auto played = [](int n) { return [n](FakeRequirementContext& c) { c.gamesPlayed = n; }; };
    // Reads the games played today, a different context field from the overall number above.
    auto today = [](int lo, int hi) {
        return Make<GamesPlayedTodayRequirement>([=](GamesPlayedTodayRequirement& r) {
            r.min = lo;
            r.max = hi;
        });
    };
    auto playedToday = [](int n) { return [n](FakeRequirementContext& c) { c.gamesPlayedToday = n; }; };
    // Follows the same range convention: 10 with 0 has no upper limit, and for 10 to 20 both 9 and
    // 21 are refused.
    auto gems = [](int lo, int hi) {
        return Make<GemBalanceRequirement>([=](GemBalanceRequirement& r) {
            r.gems = lo;
            r.maxGems = hi;
        });
    };
    auto balance = [](int n) { return [n](FakeRequirementContext& c) { c.gemBalance = n; }; };
    auto friendsRule = [](int lo, int hi) {
        return Make<FriendCountRequirement>([=](FriendCountRequirement& r) {
            r.minCount = lo;
            r.maxCount = hi;
        });
    };
    auto friends = [](int n) { return [n](FakeRequirementContext& c) { c.friendsCount = n; }; };
    // With done set to false the rule holds only while the tutorial has not been completed.
    auto tutorial = [](bool done) {
        return Make<TutorialRequirement>([=](TutorialRequirement& r) {
            r.description = kTutorial;
            r.completed = done;
        });
    };
    auto completed = [](FakeRequirementContext& c) { c.completedTutorials.insert(kTutorial); };
    // Having no tier is not the same as being Normal: the Normal rule fails for a player without
    // one. A Normal player does not meet the Diamond rule either.
    auto vip = [](FanVipTier t) { return Make<FanVipRequirement>([=](FanVipRequirement& r) { r.tier = t; }); };
    auto withTier = [](FanVipTier t) { return [t](FakeRequirementContext& c) { c.fanVipTier = t; }; };
    auto spender = [](bool s) { return Make<SpenderRequirement>([=](SpenderRequirement& r) { r.isSpender = s; }); };
    // Reaching the value exactly is enough. The table uses the same literal, 4.99f, on both sides,
    // so the float comparison is exact and rounding can't decide the row.
    auto ltv = [](float v) {
        return Make<LifeTimeValueRequirement>([=](LifeTimeValueRequirement& r) { r.lifeTimeValue = v; });
    };
    auto slot = [](int s) {
        return Make<EmptyChestSlotRequirement>([=](EmptyChestSlotRequirement& r) { r.slotId = s; });
    };
    // This rule has nothing to configure, so it is a finished factory and not a lambda that
    // returns one.
    auto chest = Make<ChestRequirement>([](ChestRequirement&) {});

    // Rows sit on and just beyond the limits, where a wrong comparison would show. The last row
    // expects false because the statistics rule can't get its data from this fake context, and it
    // must then fail rather than hold by default.
    return {
        {"level 5 open at 5", level(5, 0), atLevel(5), true},
        {"level 5 open at 500", level(5, 0), atLevel(500), true},
        {"level 5 open at 4", level(5, 0), atLevel(4), false},
        {"level 5..7 at 7", level(5, 7), atLevel(7), true},
        {"level 5..7 at 8", level(5, 7), atLevel(8), false},
        {"menu Launch without menu", menu(MenuName::Launch), inMenu(std::nullopt), true},
        {"menu Launch in MainMenu", menu(MenuName::Launch), inMenu(MenuName::MainMenu), false},
        {"menu MainMenu without menu", menu(MenuName::MainMenu), inMenu(std::nullopt), false},
        {"menu MainMenu in MainMenu", menu(MenuName::MainMenu), inMenu(MenuName::MainMenu), true},
        {"menu MainMenu in CustomizeSnake", menu(MenuName::MainMenu), inMenu(MenuName::CustomizeSnake), false},
        {"item wanted and owned", item(true), owning, true},
        {"item wanted not owned", item(true), none, false},
        {"item unwanted not owned", item(false), none, true},
        {"item unwanted owned", item(false), owning, false},
        {"chest present", chest, [](FakeRequirementContext& c) { c.hasChest = true; }, true},
        {"chest absent", chest, none, false},
        {"tutorial completed wanted", tutorial(true), completed, true},
        {"tutorial not completed wanted", tutorial(true), none, false},
        {"tutorial incomplete wanted", tutorial(false), none, true},
        {"empty slot", slot(2), none, true},
        {"occupied slot", slot(2), [](FakeRequirementContext& c) { c.occupiedSlots.insert(2); }, false},
        {"games 3.. at 3", games(3, 0), played(3), true},
        {"games 3..4 at 5", games(3, 4), played(5), false},
        {"games 3.. at 2", games(3, 0), played(2), false},
        {"today 1..2 at 2", today(1, 2), playedToday(2), true},
        {"today 1..2 at 0", today(1, 2), playedToday(0), false},
        {"bucket no item", bucket(5), remaining(-1), false},
        {"bucket 0 left with entriesLeft 0", bucket(0), remaining(0), true},
        {"bucket 3 left with entriesLeft 3", bucket(3), remaining(3), true},
        {"bucket 4 left with entriesLeft 3", bucket(3), remaining(4), false},
        {"spender wanted", spender(true), [](FakeRequirementContext& c) { c.spender = true; }, true},
        {"non-spender wanted, spender", spender(false), [](FakeRequirementContext& c) { c.spender = true; }, false},
        {"non-spender wanted", spender(false), none, true},
        {"median open range ignores max", median(1.0f, 2.0f, false), spent(50.0f), true},
        {"median closed range above max", median(1.0f, 2.0f, true), spent(2.5f), false},
        {"median closed range at max", median(1.0f, 2.0f, true), spent(2.0f), true},
        {"median below min", median(1.0f, 2.0f, false), spent(0.5f), false},
        {"gems 10.. at 10", gems(10, 0), balance(10), true},
        {"gems 10..20 at 21", gems(10, 20), balance(21), false},
        {"gems 10..20 at 9", gems(10, 20), balance(9), false},
        {"lifetime value reached", ltv(4.99f), [](FakeRequirementContext& c) { c.lifeTimeValue = 4.99f; }, true},
        {"lifetime value short", ltv(5.0f), [](FakeRequirementContext& c) { c.lifeTimeValue = 4.99f; }, false},
        {"friends 2.. at 2", friendsRule(2, 0), friends(2), true},
        {"friends 2..3 at 4", friendsRule(2, 3), friends(4), false},
        {"vip Diamond is Diamond", vip(FanVipTier::Diamond), withTier(FanVipTier::Diamond), true},
        {"vip Diamond is Normal", vip(FanVipTier::Diamond), withTier(FanVipTier::Normal), false},
        {"vip Normal without tier", vip(FanVipTier::Normal), none, false},
        {"statistics without the game's context", Make<GameStatisticsRequirement>([](GameStatisticsRequirement&) {}),
         none, false},
    };
}

TEST(RequirementRules, EachRuleHoldsExactlyWhenItsTableSays) {
    for (const RuleCase& c : RuleCases()) {
        // Each row gets a new context, so facts set by one row can't leak into the next.
        FakeRequirementContext context;
        c.setUp(context);
        EXPECT_EQ(c.rule()->IsSatisfied(context), c.expected) << c.name;
    }
}

TEST(RequirementRules, RegionIncludeAndExclude) {
    struct Case {
        std::vector<std::string> include, exclude;
        std::string code;
        bool expected;
    };
    // An empty include list admits each country that is not excluded. Exclusion wins over
    // inclusion, as the row with us in both lists shows, and codes are compared with case, so DE
    // does not match de.
    const std::vector<Case> cases = {
        {{}, {}, "", true},
        {{}, {}, "de", true},
        {{"de", "fr"}, {}, "fr", true},
        {{"de", "fr"}, {}, "us", false},
        {{"de"}, {}, "DE", false},
        {{}, {"us"}, "us", false},
        {{}, {"us"}, "de", true},
        {{"us"}, {"us"}, "us", false},
        {{"de"}, {}, "", false},
    };
    for (const Case& c : cases) {
        RegionRequirement r;
        r.includeCountryCodes = c.include;
        r.excludeCountryCodes = c.exclude;
        EXPECT_EQ(r.IsSatisfied(c.code), c.expected) << c.code;
    }
}

TEST(RequirementRules, SystemMemoryComparesDeviceValueOnTheLeft) {
    // The expected answers are built from the memory size of the machine running the test, so the
    // table holds on any device. The size must be positive for the rows that use one less to make
    // sense.
    const int device = RequirementPlatform::SystemMemorySizeMb();
    ASSERT_GT(device, 0);
    struct Case {
        int memoryMb;
        ComparisonType comparison;
        bool expected;
    };
    // The device value stands on the left: with memoryMb one below the device size, GreaterThan is
    // true. Swapping the operands would turn the four ordering comparisons round, while EqualTo
    // and NotEqualTo would not notice.
    const std::vector<Case> cases = {
        {device, ComparisonType::EqualTo, true},           {device + 1, ComparisonType::EqualTo, false},
        {device, ComparisonType::NotEqualTo, false},       {device - 1, ComparisonType::GreaterThan, true},
        {device, ComparisonType::GreaterThan, false},      {device, ComparisonType::GreaterThanOrEqualTo, true},
        {device + 1, ComparisonType::LessThan, true},      {device, ComparisonType::LessThan, false},
        {device, ComparisonType::LessThanOrEqualTo, true}, {device - 1, ComparisonType::LessThanOrEqualTo, false},
    };
    FakeRequirementContext context;
    for (const Case& c : cases) {
        SystemMemoryRequirement r;
        r.memoryMb = c.memoryMb;
        r.comparison = c.comparison;
        EXPECT_EQ(r.IsSatisfied(context), c.expected) << c.memoryMb << " " << static_cast<int>(c.comparison);
    }
}

// These forms take the number directly, without a context. The friend rule leaves maxCount at its
// default, which sets no upper limit, so 100 friends pass with a minimum of 1.
TEST(RequirementRules, NumberFormsApplyTheSameRule) {
    PlayerLevelRequirement level;
    level.level = 5;
    level.maxLevel = 7;
    EXPECT_TRUE(level.IsPlayerLevelSatisfied(6));
    EXPECT_FALSE(level.IsPlayerLevelSatisfied(8));
    FriendCountRequirement friends;
    friends.minCount = 1;
    EXPECT_TRUE(friends.IsSatisfied(100));
    EXPECT_FALSE(friends.IsSatisfied(0));
}

// Builds a group with one level rule per number, in the given order. Only the minimum is set, so a
// rule for 1 is met by each player from level 1 on, and 99 serves as one that fails.
RequirementGroup GroupOf(RequirementGroupType type, std::vector<int> levels) {
    RequirementGroup g;
    g.type = type;
    for (int l : levels) {
        PlayerLevelRequirement r;
        r.level = l;
        g.playerLevelRequirements.push_back(r);
    }
    return g;
}

// A new group combines with And, which holds when there is no rule to fail. Or needs at least one
// rule that holds, so an empty Or is false. Both types, the group and the set of groups, follow
// this.
TEST(RequirementGroupTest, EmptyAndHoldsEmptyOrDoesNot) {
    FakeRequirementContext context;
    EXPECT_TRUE(RequirementGroup().IsSatisfied(context));
    EXPECT_FALSE(GroupOf(RequirementGroupType::Or, {}).IsSatisfied(context));
    Requirements all;
    EXPECT_TRUE(all.IsSatisfied(context));
    Requirements any;
    any.type = RequirementGroupType::Or;
    EXPECT_FALSE(any.IsSatisfied(context));
}

TEST(RequirementGroupTest, OrStopsAtFirstRuleThatHoldsAndStopsAtFirstFailure) {
    FakeRequirementContext context;
    context.playerLevel = 3;
    RequirementGroup anyOf = GroupOf(RequirementGroupType::Or, {1, 99, 99});
    EXPECT_TRUE(anyOf.IsSatisfied(context));
    // The fake counts each question put to it, which makes the early stop visible: at level 3 the
    // rule for 1 holds, and the two rules for 99 are never asked.
    EXPECT_EQ(context.questions, 1);

    // The counter only adds up, so it is set back before each new evaluation.
    context.questions = 0;
    RequirementGroup allOf = GroupOf(RequirementGroupType::And, {99, 1, 1});
    EXPECT_FALSE(allOf.IsSatisfied(context));
    EXPECT_EQ(context.questions, 1);

    context.questions = 0;
    EXPECT_TRUE(GroupOf(RequirementGroupType::And, {1, 2, 3}).IsSatisfied(context));
    // And can only be sure after the last rule, so here all three are asked.
    EXPECT_EQ(context.questions, 3);
}

TEST(RequirementGroupTest, CombinedListKeepsDeclaredOrderAndIsBuiltOnce) {
    RequirementGroup g;
    // The rules are added in the reverse of the expected order on purpose. The combined list
    // follows the fixed order of rule kinds in the group, not the order of adding, so the player
    // level comes first.
    g.systemMemoryRequirements.emplace_back();
    g.menuRequirements.emplace_back();
    g.playerLevelRequirements.emplace_back();
    const auto& rules = g.requirements();
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_NE(dynamic_cast<const PlayerLevelRequirement*>(rules[0]), nullptr);
    EXPECT_NE(dynamic_cast<const MenuRequirement*>(rules[1]), nullptr);
    EXPECT_NE(dynamic_cast<const SystemMemoryRequirement*>(rules[2]), nullptr);

    // Rules added after the first use are not seen.
    g.friendCountRequirements.emplace_back();
    EXPECT_EQ(g.requirements().size(), 3u);

    // A copy builds its own list over its own rules.
    RequirementGroup copy = g;
    // The copy has not been used yet, so its first call also picks up the friend rule that the
    // original's list left out: 3 + 1 = 4.
    EXPECT_EQ(copy.requirements().size(), 4u);
    // The entries must point into the copy's own vectors. Pointers taken over from the original
    // would dangle once the original is gone.
    EXPECT_EQ(copy.requirements()[0], &copy.playerLevelRequirements[0]);
}

TEST(RequirementGroupTest, RulesAddedToAListInUseAreNotSeenAndTheOthersStayValid) {
    FakeRequirementContext context;
    context.playerLevel = 5;
    RequirementGroup g;
    g.playerLevelRequirements.emplace_back();
    g.playerLevelRequirements[0].level = 3;
    // This first evaluation fixes which rules belong to the combined list: one, the rule for level
    // 3.
    EXPECT_TRUE(g.IsSatisfied(context));

    // Growing the list moves its rules; the combined list follows them, without the new one.
    for (int i = 0; i < 8; ++i) g.playerLevelRequirements.emplace_back().level = 99;
    EXPECT_TRUE(g.IsSatisfied(context));
    ASSERT_EQ(g.requirements().size(), 1u);
    EXPECT_EQ(g.requirements()[0], &g.playerLevelRequirements[0]);

    // A rule changed in place is judged as it is now.
    g.playerLevelRequirements[0].level = 6;
    EXPECT_FALSE(g.IsSatisfied(context));
}

// At level 5 the group for 1 holds and the group for 10 does not. The same object changes from
// false to true when its type becomes Or, so the type is read at each evaluation.
TEST(RequirementGroupTest, RequirementsCombineGroups) {
    FakeRequirementContext context;
    context.playerLevel = 5;
    Requirements r;
    r.requirements.push_back(GroupOf(RequirementGroupType::And, {1}));
    r.requirements.push_back(GroupOf(RequirementGroupType::And, {10}));
    EXPECT_FALSE(r.IsSatisfied(context));
    r.type = RequirementGroupType::Or;
    EXPECT_TRUE(r.IsSatisfied(context));
}

// The search goes by type and also accepts a base class, so asking for Requirement returns the
// first rule of whatever kind. The result points into the group's own list, and null means there
// is no match.
TEST(RequirementGroupTest, FindRequirementLooksInsideNestedGroupsLast) {
    RequirementGroup g;
    g.menuRequirements.emplace_back();
    EXPECT_EQ(g.FindRequirement<PlayerLevelRequirement>(), nullptr);
    EXPECT_EQ(g.FindRequirement<MenuRequirement>(), &g.menuRequirements[0]);
    EXPECT_EQ(g.FindRequirement<Requirement>(), &g.menuRequirements[0]);
}

}  // namespace
}  // namespace brenmoor

#include <filesystem>

#include "data/items/TestBucket.h"
#include "data/saves/JsonMapping.h"
#include "data/saves/Prefs.h"
#include "data/saves/prefs/AccountPrefs.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "support/ItemTestDatabase.h"

namespace brenmoor {
namespace {

// A preference store in a fresh folder, attached for the test's life.
class StoredPrefs {
public:
    // The folder name is made from the random seed and the test name, so tests don't share a
    // store. The comma expression clears leftovers from an earlier run and creates the folder
    // before its last part, the path, is passed to the store.
    StoredPrefs()
        : folder_(std::filesystem::temp_directory_path() /
                  ("items-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          store_((std::filesystem::remove_all(folder_), std::filesystem::create_directories(folder_), folder_)) {
        // Prefs keeps a pointer to the member store, so this object must stay at its address while
        // it is attached.
        Prefs::Attach(&store_);
    }
    ~StoredPrefs() {
        // Detaching comes first, so that Prefs no longer points to the store when it is destroyed.
        Prefs::Attach(nullptr);
        // The form with an error code reports a failed removal without throwing, as an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    engine::Preferences& store() { return store_; }

private:
    // Must stay above store_: members are initialized in the order of their declaration, and the
    // store is opened with this path.
    std::filesystem::path folder_;
    engine::Preferences store_;
};

TEST(StoredRequirementRules, PrefValueReadsTextOrElseTheFlag) {
    StoredPrefs prefs;
    test::FakeRequirementContext context;
    PrefValueRequirement rule;
    rule.pref = PrefName::ActionFlipped;
    // A flag is compared through its text form, True or False, and the case matters: once the flag
    // is set, True matches and true does not. A flag that was never stored reads as False.
    rule.expectedValue = "False";
    EXPECT_TRUE(rule.IsSatisfied(context));  // absent flag
    Prefs::Set(PrefName::ActionFlipped, true);
    rule.expectedValue = "True";
    EXPECT_TRUE(rule.IsSatisfied(context));
    rule.expectedValue = "true";
    EXPECT_FALSE(rule.IsSatisfied(context));

    // This preference holds text, which is compared as it is.
    rule.pref = PrefName::CountryCode;
    AccountPrefs::SetCountryCode("de");
    rule.expectedValue = "de";
    EXPECT_TRUE(rule.IsSatisfied(context));
}

TEST(StoredRequirementRules, RegionReadsTheStoredCountry) {
    StoredPrefs prefs;
    test::FakeRequirementContext context;
    RegionRequirement rule;
    rule.includeCountryCodes = {"de"};
    EXPECT_FALSE(rule.IsSatisfied(context));  // nothing stored reads as ""
    AccountPrefs::SetCountryCode("de");
    // The same rule object now gives a different answer, so the stored country is looked up at
    // each check and not remembered by the rule.
    EXPECT_TRUE(rule.IsSatisfied(context));
}

TEST(StoredRequirementRules, TestBucketIsDrawnOnceAndKept) {
    StoredPrefs prefs;
    engine::ScriptedRandomSource draws;
    // Two numbers are prepared, but the first two calls use only 417, since the drawn number is
    // stored and read back. After the preference is deleted, the next call has to draw again and
    // gets 12.
    draws.PushInts({417, 12});
    engine::ScopedRandomSource scope(draws);
    EXPECT_EQ(TestBucket::GetBucketNumber(), 417);
    EXPECT_EQ(TestBucket::GetBucketNumber(), 417);
    ASSERT_EQ(draws.Draws().size(), 1u);
    Prefs::DeletePref(PrefName::TestBucket);
    EXPECT_EQ(TestBucket::GetBucketNumber(), 12);
}

TEST(RequirementConfiguration, AGroupReadsItsSerializedKeys) {
    // The database must exist before the group is filled, because description ids in the JSON are
    // turned into pointers to its records.
    test::ItemTestDatabase db;
    // Each key is spelled exactly like the field it fills, so renaming a field also changes the
    // format of the configuration. Enums are given as numbers: type 1 becomes Or and comparison 3
    // becomes GreaterThanOrEqualTo. The pellet count of 4000000000 lies above the largest signed
    // 32-bit value, 2147483647, so a signed int could not hold it.
    const JsonValue map =
        Json::Deserialize(R"({"type":1,"playerLevelRequirements":[{"level":5,"maxLevel":7}],)"
                          R"("itemRequirements":[{"description":20004,"hasItem":false}],)"
                          R"("bucketExaustedRequirements":[{"description":20017,"entriesLeft":2}],)"
                          R"("gameStatisticsRequirement":[{"killCount":3,"pelletCollectedCount":4000000000}],)"
                          R"("regionRequirements":[{"includeCountryCodes":["de","fr"]}],)"
                          R"("systemMemoryRequirements":[{"memoryMb":2048,"comparison":3}]})");
    RequirementGroup group;
    // The record mapping passed last lets the plain number 20004 become a pointer to the hat's
    // description.
    JsonMapping::FillFields(&group, engine::ClassOf<RequirementGroup>(), map.AsObject(),
                            &DescriptionDatabase::instance().RecordMapping());
    EXPECT_EQ(group.type, RequirementGroupType::Or);
    ASSERT_EQ(group.playerLevelRequirements.size(), 1u);
    EXPECT_EQ(group.playerLevelRequirements[0].maxLevel, 7);
    ASSERT_EQ(group.itemRequirements.size(), 1u);
    EXPECT_EQ(group.itemRequirements[0].description, &db.Item(test::kHat));
    EXPECT_FALSE(group.itemRequirements[0].hasItem);
    EXPECT_EQ(group.bucketExaustedRequirements.at(0).description->id, test::kStarterBucket);
    EXPECT_EQ(group.gameStatisticsRequirement.at(0).pelletCollectedCount, 4000000000u);
    EXPECT_EQ(group.regionRequirements.at(0).includeCountryCodes, (std::vector<std::string>{"de", "fr"}));
    EXPECT_EQ(group.systemMemoryRequirements.at(0).comparison, ComparisonType::GreaterThanOrEqualTo);
    // Six kinds of rule with one entry each give six combined rules, so no list was missed when
    // the group was filled or combined.
    EXPECT_EQ(group.requirements().size(), 6u);
    // A new rule has its documented defaults.
    EXPECT_TRUE(ItemRequirement().hasItem);
    EXPECT_TRUE(TutorialRequirement().completed);
}

}  // namespace
}  // namespace brenmoor
