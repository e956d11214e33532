/*
 * Checks the guild helpers that turn enum values, languages, roles and emblem records into display
 * names, keys and filtered lists. A recording localization is installed for each test and answers
 * with the key it was asked for, so the expected strings show both which key was built and that it
 * went through a lookup. Local enums stand in for the template arguments of the helpers. The
 * emblem test additionally installs a small description database of its own.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/GuildDescription.h"
#include "data/utils/GuildUtils.h"

namespace brenmoor {

// Stand-ins of the guild library's enumerations, with their member names.
enum class TestJoinPolicy : int { Public = 0, Apply = 1, Private = 2 };
// The names listed here become the second half of the keys, as in "GuildJoinPolicy_Public".
// Renaming a member therefore changes the key that is looked up.
BRENMOOR_ENUM(TestJoinPolicy, Public, Apply, Private)
enum class TestGuildError : int { None = 0, GuildFull = 8, OtherUserDisabledInvites = 34 };
// The values 0, 8 and 34 have gaps, so a name has to be found by value and not by position.
BRENMOOR_ENUM(TestGuildError, None, GuildFull, OtherUserDisabledInvites)

namespace {

// Answers "<key>!" and records each lookup.
class RecordingLocalization : public ILocalization {
public:
    std::string language = "fr";
    // The order matters: "fr" is at index 2, and the language index test counts from there.
    std::vector<std::string> codes = {"en", "de", "fr"};
    // Mutable because the const Get appends to it.
    mutable std::vector<std::string> asked;
    std::string languageCode() const override { return language; }
    std::string Get(std::string_view key) const override {
        asked.emplace_back(key);
        return std::string(key) + "!";
    }
    // Forwards to Get, so lookups by either route end up in the record.
    std::string GetWithReplacementTokens(std::string_view identifier) override { return Get(identifier); }
    void SetReplacementToken(std::string_view, std::string_view) override {}
    // Bypasses Get: language names carry the "lang-" prefix, have no trailing "!" and are not
    // recorded.
    std::string GetLanguageName(std::string_view code) const override { return "lang-" + std::string(code); }
    std::vector<std::string> GetSupportedLanguageCodes() const override { return codes; }
};

class GuildUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps whichever instance was there so that TearDown can put it back. Without that, the
        // global pointer would still refer to the fixture's member after the fixture is destroyed.
        previous = ILocalization::instance();
        ILocalization::SetInstance(&localization);
    }
    void TearDown() override { ILocalization::SetInstance(previous); }
    RecordingLocalization localization;
    ILocalization* previous = nullptr;
};

TEST_F(GuildUtilsTest, KeysAreThePrefixAndTheMemberName) {
    EXPECT_EQ(GuildUtils::GetErrorMessageLocalizationKey(TestGuildError::OtherUserDisabledInvites),
              "GuildError_OtherUserDisabledInvites");
    // None gives an empty text instead of "GuildError_None!", so the absence of an error shows no
    // message.
    EXPECT_EQ(GuildUtils::GetErrorMessage(TestGuildError::None), "");
    EXPECT_EQ(GuildUtils::GetErrorMessage(TestGuildError::GuildFull), "GuildError_GuildFull!");
    EXPECT_EQ(GuildUtils::GetRoleLocalizationKey(Role::Manager), "GuildRole_Manager");
    EXPECT_EQ(GuildUtils::GetRoleNames({Role::Owner, Role::Member}),
              (std::vector<std::string>{"GuildRole_Owner!", "GuildRole_Member!"}));
    EXPECT_EQ(GuildUtils::GetJoinPolicyButtonLabelLocalizationKey(TestJoinPolicy::Apply),
              "ButtonLabelJoinPolicy_Apply");
    EXPECT_EQ(GuildUtils::GetPlayStyleLocalizationKey(TestJoinPolicy::Private), "GuildPlayStyle_Private");
}

TEST_F(GuildUtilsTest, PickerNamesInDeclarationOrderWithAnyFirst) {
    const std::vector<TestJoinPolicy> excluded = {TestJoinPolicy::Private};
    localization.asked.clear();
    const auto names = GuildUtils::GetJoinPolicyNames<TestJoinPolicy>(true, &excluded);
    // Comparing the recorded lookups checks the keys and their order together. The excluded
    // Private is not even looked up.
    EXPECT_EQ(localization.asked,
              (std::vector<std::string>{"AnyJoinPolicy", "GuildJoinPolicy_Public", "GuildJoinPolicy_Apply"}));
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(GuildUtils::GetJoinPolicyNames<TestJoinPolicy>(false).size(), 3u);
    EXPECT_EQ(GuildUtils::GePlayStyleNames<TestJoinPolicy>(true).front(), "AnyPlayStyle!");
}

TEST_F(GuildUtilsTest, LanguageNamesAndTheCurrentIndex) {
    // Starts at a value no call should return, so a call that fails to set the index is noticed.
    int32_t index = 99;
    EXPECT_EQ(GuildUtils::GetLanguageNames(false, false, index),
              (std::vector<std::string>{"lang-en", "lang-de", "lang-fr"}));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(GuildUtils::GetLanguageNames(true, false, index).front(), "AnyLanguage!");
    // The leading "any" entry moves "fr" from 2 to 3.
    EXPECT_EQ(index, 3);
    GuildUtils::GetLanguageNames(true, true, index);
    // With the second flag also set, the index points at the "any" entry instead of the current
    // language.
    EXPECT_EQ(index, 0);
    localization.language = "xx";
    GuildUtils::GetLanguageNames(false, false, index);
    // A current language outside the supported codes gives -1, which callers must not use as a
    // list index.
    EXPECT_EQ(index, -1);
    EXPECT_EQ(GuildUtils::GetLanguageName(std::nullopt), "AnyLanguage!");
    EXPECT_EQ(GuildUtils::GetLanguageName(std::string("")), "AnyLanguage!");
    EXPECT_EQ(GuildUtils::GetLanguageName(std::string("de")), "lang-de");
}

TEST_F(GuildUtilsTest, RanksAndRoleFilters) {
    EXPECT_TRUE(GuildUtils::HasGreaterRank(Role::Owner, Role::Manager));
    // The comparison is strict, so equal roles do not outrank each other. A missing role on either
    // side also gives false.
    EXPECT_FALSE(GuildUtils::HasGreaterRank(Role::Member, Role::Member));
    EXPECT_FALSE(GuildUtils::HasGreaterRank(Role::Owner, std::nullopt));
    EXPECT_FALSE(GuildUtils::HasGreaterRank(std::optional<Role>(), std::optional<Role>(Role::Member)));
    EXPECT_TRUE(GuildUtils::HasGreaterRank(std::optional<Role>(Role::Manager), std::optional<Role>(Role::Member)));
    // The roles that pass the predicate come back from lowest to highest rank.
    EXPECT_EQ(GuildUtils::FilterRoles([](Role r) { return r != Role::Manager; }),
              (std::vector<Role>{Role::Member, Role::Owner}));
}

TEST_F(GuildUtilsTest, ActiveEmblemsLeaveHiddenOnesOut) {
    // Emblem 2 is hidden. Emblem 1 sets neither "hide" nor "order" and must still be listed, ahead
    // of emblem 3 with its order of 2.
    DescriptionDatabase::SetInstance(DescriptionDatabase::FromJson(R"({"links": [
        {"id": 1, "path": "Emblems/A", "typeName": "GuildAvatarDescription"},
        {"id": 2, "path": "Emblems/B", "typeName": "GuildAvatarDescription"},
        {"id": 3, "path": "Emblems/C", "typeName": "GuildAvatarDescription"}],
      "descriptions": {"Emblems/A": {"spriteReference": "a"}, "Emblems/B": {"hide": true},
                       "Emblems/C": {"order": 2}}})"));
    const auto emblems = GuildUtils::GetActiveGuildAvatarDescriptions();
    ASSERT_EQ(emblems.size(), 2u);
    EXPECT_EQ(emblems[0]->id, 1);
    EXPECT_EQ(emblems[0]->GetSpriteReference(), "a");
    EXPECT_EQ(emblems[1]->id, 3);
    DescriptionDatabase::SetInstance(nullptr);
}

}  // namespace
}  // namespace brenmoor
