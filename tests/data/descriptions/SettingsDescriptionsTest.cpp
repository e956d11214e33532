/*
 * Exercises the records that hold settings: the profanity filter, lobby codes, bot pictures,
 * random names and the connection warnings. Lobby codes build on the filter, since a generated
 * code is redrawn while the filter finds a word in it. Random draws are made predictable by
 * scripted or seeded sources; a ScopedRandomSource makes one current for the calls that take no
 * source of their own, and that source must outlive the scope. Limits are probed on both sides to
 * show which ones are inclusive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/descriptions/ConnectionIssuesDescription.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/LobbyDescription.h"
#include "data/descriptions/ProfanityFilterDescription.h"
#include "data/descriptions/RandomNamesDescription.h"
#include "engine/Random.h"
#include "support/TestPaths.h"

namespace brenmoor {
namespace {

// The first list matches anywhere in the text, the second only where the word stands alone.
// Characters in ignore may appear between the letters of a word without breaking the match.
ProfanityFilterDescription Filter(std::vector<std::string> words, std::vector<std::string> isolated,
                                  std::string ignore) {
    ProfanityFilterDescription f;
    f.words = std::move(words);
    f.isolatedWords = std::move(isolated);
    f.ignoreChars = std::move(ignore);
    f.maskChar = '*';
    return f;
}

TEST(ProfanityFilterTest, MasksThroughRepeatsIgnoredCharactersAndCase) {
    // In "b.a.d!" the dots lie inside the match and are masked with it, while "!" is not ignored
    // and stays. In "so bad." the match ends at the last letter, so even an ignored dot after it
    // survives. "bald" fails because "l" is neither a repeat nor ignored. In "a badcat" the "cat"
    // follows a letter, does not stand alone and is kept.
    const ProfanityFilterDescription f = Filter({"bad"}, {"cat"}, " .*");
    const struct {
        const char* input;
        const char* filtered;
    } cases[] = {
        {"baaad", "*****"},     {"b.a.d!", "*****!"},
        {"Bad", "***"},         {"bald", "bald"},
        {"so bad.", "so ***."}, {"bbad", "****"},
        {"the cat", "the ***"}, {"cat", "***"},
        {"scatter", "scatter"}, {"cats", "cats"},
        {"cat.", "***."},       {"c a t", "*****"},
        {"ba", "ba"},           {"", ""},
        {"BAD CAT", "*** ***"}, {"a badcat", "a ***cat"},
    };
    for (const auto& c : cases) EXPECT_EQ(f.Filter(c.input), c.filtered) << c.input;
    EXPECT_TRUE(f.ContainsFilterWords("xxBAADxx"));
    EXPECT_TRUE(f.ContainsFilterWords("my cat"));
    EXPECT_FALSE(f.ContainsFilterWords("scatter"));
    EXPECT_FALSE(f.ContainsFilterWords(""));
}

TEST(ProfanityFilterTest, FirstMatchingWordWinsAndIndexesStayInside) {
    // `words` come before `isolatedWords`, each list in order, and the first match wins.
    const ProfanityFilterDescription f = Filter({"ab", "abcd"}, {"abcdef"}, " ");
    // The result is the index just past the match. "ab" comes first in the list and ends at 2, so
    // the longer words that also fit are not tried for a longer mask.
    EXPECT_EQ(f.GetInputEndIndexForAnyMatchingWord("abcdef", 0), 2);
    // The isolated word fills the whole text: both of its neighbours lie outside the string, and
    // the end index 6 equals the length.
    EXPECT_EQ(f.GetInputEndIndexForMatchingWord("abcdef", 0, "abcdef", true), 6);
    // -1 means no match. It also covers a start at or past the end, a negative start and an empty
    // word, so callers can test for one value.
    EXPECT_EQ(f.GetInputEndIndexForMatchingWord("abcdef", 1, "ab", false), -1);
    EXPECT_EQ(f.GetInputEndIndexForMatchingWord("abcdef", 6, "ab", false), -1);
    EXPECT_EQ(f.GetInputEndIndexForMatchingWord("abcdef", -1, "ab", false), -1);
    EXPECT_EQ(f.GetInputEndIndexForMatchingWord("abcdef", 0, "", false), -1);
    // Positions before the start and after the end count as isolating, like the space at index 1.
    // Without that, a word at either edge of the text would never stand alone.
    EXPECT_TRUE(f.IsIsolationChar("a b", -1));
    EXPECT_TRUE(f.IsIsolationChar("a b", 1));
    EXPECT_TRUE(f.IsIsolationChar("a b", 3));
    EXPECT_FALSE(f.IsIsolationChar("a b", 0));
    // A mask of each input character keeps multi-byte text around a match intact.
    EXPECT_EQ(f.Filter("\xC3\xA9"
                       "ab"),
              "\xC3\xA9**");
}

TEST(ProfanityFilterTest, ShippedListMasksCommonAbuseAndLeavesNamesAlone) {
    auto db = DescriptionDatabase::FromJson(testing::ReadSourceFile("assets/BalanceData/DescriptionDatabase.json"));
    const auto* f = db->FindDescription<ProfanityFilterDescription>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->maskChar, '*');
    // Several of these names contain a shorter word that could be filtered. "Hello" and "Michelle"
    // must pass although "hell" is masked below when it stands alone.
    for (const char* name : {"Snakey", "Classic Emma", "Sam", "Hello", "Grassland", "Michelle"})
        EXPECT_FALSE(f->ContainsFilterWords(name)) << name;
    EXPECT_EQ(f->Filter("SHIIIT"), "******");
    EXPECT_EQ(f->Filter("what the hell"), "what the ****");
}

TEST(LobbyDescriptionTest, CodeLengthBoundsAndFilteredWords) {
    const ProfanityFilterDescription f = Filter({"bad"}, {}, "");
    LobbyDescription lobby;
    lobby.gameCodeMinLength = 4;
    lobby.gameCodeMaxLength = 6;
    EXPECT_FALSE(lobby.IsValidGameCode("ABC", &f));
    EXPECT_TRUE(lobby.IsValidGameCode("ABCD", &f));
    EXPECT_TRUE(lobby.IsValidGameCode("ABCDEF", &f));
    EXPECT_FALSE(lobby.IsValidGameCode("ABCDEFG", &f));
    // The filter ignores case, so the lowercase entry "bad" rejects an uppercase code of valid
    // length.
    EXPECT_FALSE(lobby.IsValidGameCode("XBADXX", &f));
    engine::ScriptedRandomSource scripted;
    // Length 5 ("BAD" then two letters) is redrawn; the second code (length 4) is kept.
    scripted.PushInts({5, 1, 0, 3, 0, 0, 4, 2, 2, 2, 2});
    engine::ScopedRandomSource scope(scripted);
    EXPECT_EQ(lobby.GenerateRandomGameCode(&f), "CCCC");
}

TEST(LobbyDescriptionTest, AnInvalidCodeIsDrawnAtMost1001TimesAndTheLastOneKept) {
    // Always the lowest value: every draw is "AAAAA" (one length, five letters).
    struct LowestRandom final : engine::IRandomSource {
        int ranges = 0;
        float Value() override { return 0.0f; }
        int32_t Range(int32_t minInclusive, int32_t) override {
            // Only integer draws are counted, since the length and the letters both come from
            // them.
            ++ranges;
            return minInclusive;
        }
        float Range(float minInclusive, float) override { return minInclusive; }
    };
    LobbyDescription lobby;
    lobby.gameCodeMinLength = 5;
    lobby.gameCodeMaxLength = 5;
    struct Case {
        const char* filtered;
        int draws;
    };
    // A filter that never matches accepts the first code. One that always matches causes 1000
    // redraws, after which the last code is returned although it is still filtered, so generation
    // always ends.
    for (const Case c : {Case{"zzz", 1}, Case{"aaaaa", 1001}}) {
        const ProfanityFilterDescription f = Filter({c.filtered}, {}, "");
        LowestRandom lowest;
        engine::ScopedRandomSource scope(lowest);
        EXPECT_EQ(lobby.GenerateRandomGameCode(&f), "AAAAA") << c.filtered;
        // Every code costs six draws, one for the length even though both limits are 5, and five
        // for the letters: 6 in the first case, 6006 in the second.
        EXPECT_EQ(lowest.ranges, c.draws * 6) << c.filtered;
    }
}

TEST(FacebookBotPicturesTest, PicksWithinTheGenderAndWrapsNegativeHashes) {
    FacebookBotPicturesDescription pictures;
    pictures.genders = {Gender::Female, Gender::Both, Gender::Male};
    // A picture marked Both belongs to either gender, so index 1 is in both lists.
    EXPECT_EQ(pictures.maleIndexes(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(pictures.femaleIndexes(), (std::vector<int32_t>{0, 1}));
    // INT32_MIN is included because it has no positive counterpart in int32_t, so simply negating
    // the hash would overflow.
    for (int32_t hash : {0, 1, 2, 3, -1, -7, INT32_MIN, INT32_MAX}) {
        const int32_t male = pictures.GetPictureIndex(hash, Gender::Male);
        EXPECT_TRUE(male == 1 || male == 2) << hash;
        const int32_t both = pictures.GetPictureIndex(hash, Gender::Both);
        EXPECT_TRUE(both >= 0 && both < 3) << hash;
    }
    // -1 wraps to slot 1 of the male list {1, 2}, which is picture 2. The result is an index into
    // all pictures, not into the list for that gender.
    EXPECT_EQ(pictures.GetPictureIndex(-1, Gender::Male), 2);
    // An unknown gender and an empty list both give -1, so no remainder by zero is ever taken.
    EXPECT_EQ(pictures.GetPictureIndex(5, static_cast<Gender>(9)), -1);
    EXPECT_EQ(FacebookBotPicturesDescription{}.GetPictureIndex(5, Gender::Both), -1);
    EXPECT_EQ(FacebookBotPicturesDescription{}.GetPictureIndex(5, Gender::Female), -1);
}

TEST(RandomNamesTest, SeededDrawsAreReproducible) {
    RandomNamesDescription names;
    names.firstNames = {{"Ann", Gender::Female, true}, {"Bob", Gender::Male, false}, {"Cy", Gender::Both, true}};
    names.lastNames = {"Lee", "Moss"};
    // The third field marks the names that may be used as Facebook names; Bob is left out.
    EXPECT_EQ(names.facebookNames(), (std::vector<std::string>{"Ann", "Cy"}));
    engine::SeededRandom a(42u), b(42u);
    // Both sources start from the same seed and make the same calls, so they stay in step for the
    // second comparison too.
    EXPECT_EQ(names.GenerateRandomFullName(a), names.GenerateRandomFullName(b));
    EXPECT_EQ(names.GenerateRandomFacebookFirstName(a), names.GenerateRandomFacebookFirstName(b));
    engine::ScriptedRandomSource scripted;
    // The first name is drawn before the last name: index 1 is Bob, index 0 is Lee.
    scripted.PushInts({1, 0});
    engine::ScopedRandomSource scope(scripted);
    EXPECT_EQ(names.GenerateRandomFullName(), "Bob Lee");
    engine::SeededRandom c(1u);
    EXPECT_EQ(RandomNamesDescription{}.GenerateRandomFacebookFirstName(c), "");
}

TEST(ConnectionIssuesTest, WarningAndAnalyticsRules) {
    const ConnectionIssuesDescription d;
    EXPECT_FALSE(d.IsConnectionWarningVisible(0.5f, 100.0f, 0.0f));
    EXPECT_TRUE(d.IsConnectionWarningVisible(3.0f, 100.0f, 0.0f));
    // The first value raises the warning only within a window: 3 shows it, while 0.5 and 10 do
    // not. Either of the other two values is enough alone, as the next checks show.
    EXPECT_FALSE(d.IsConnectionWarningVisible(10.0f, 100.0f, 0.0f));
    EXPECT_TRUE(d.IsConnectionWarningVisible(0.0f, 300.0f, 0.0f));
    EXPECT_TRUE(d.IsConnectionWarningVisible(0.0f, 0.0f, 30.0f));
    EXPECT_FALSE(d.CanUpdateConnectionWarning(2.9f));
    EXPECT_TRUE(d.CanUpdateConnectionWarning(3.0f));

    EXPECT_TRUE(d.CanRecordNetworkIssue(0, std::nullopt));
    // After an earlier record the elapsed time must exceed 300, and exactly 300 is still too soon.
    // With 50 already recorded the answer is no, even without an elapsed time.
    EXPECT_FALSE(d.CanRecordNetworkIssue(1, 300.0f));
    EXPECT_TRUE(d.CanRecordNetworkIssue(1, 300.5f));
    EXPECT_FALSE(d.CanRecordNetworkIssue(50, std::nullopt));
    // All four values sit exactly on their limits, which does not count as an issue. Going over a
    // single limit is enough.
    EXPECT_FALSE(d.IsNetworkIssue(80.0f, 20.0f, 60.0f, 5.0f));
    EXPECT_TRUE(d.IsNetworkIssue(80.5f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(d.IsNetworkIssue(0.0f, 0.0f, 0.0f, 5.5f));

    ConnectionIssuesDescription modes;
    modes.allowedGameModes = {GameMode::DeathMatch};
    EXPECT_TRUE(modes.IsAllowedGameMode(GameMode::DeathMatch));
    EXPECT_FALSE(modes.IsAllowedGameMode(GameMode::EndlessMode));
}

TEST(RTTIndicatorTest, ColourOfTheGreatestThresholdNotAbove) {
    const Color32 green{0, 255, 0, 255}, yellow{255, 255, 0, 255}, red{255, 0, 0, 255};
    RTTIndicatorDescription d;
    d.thresholds = {{0, green}, {150, yellow}, {300, red}};
    EXPECT_EQ(d.GetColor(200), yellow);
    EXPECT_EQ(d.GetColor(150), yellow);
    EXPECT_EQ(d.GetColor(1000), red);
    EXPECT_EQ(d.GetColor(0), green);
    d.thresholds = {{50, green}, {150, yellow}};
    // 20 lies below every threshold, so the first entry serves as the fallback.
    EXPECT_EQ(d.GetColor(20), green);
    // Out of order: the qualifying entry wins over a first entry above the round trip, and
    // the last of equal entries wins.
    d.thresholds = {{150, yellow}, {0, green}, {300, red}, {300, green}};
    // For 50 only the 0 entry qualifies. At 400 both 300 entries do and the later, green one wins;
    // at -1 none does, so the first entry, yellow, is used.
    EXPECT_EQ(d.GetColor(50), green);
    EXPECT_EQ(d.GetColor(400), green);
    EXPECT_EQ(d.GetColor(-1), yellow);
    EXPECT_EQ(RTTIndicatorDescription{}.GetThreshold(5), nullptr);
}

}  // namespace
}  // namespace brenmoor
