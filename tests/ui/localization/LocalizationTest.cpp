#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ui/localization/Localization.h"
#include "ui/localization/LocalizationUtils.h"

using namespace brenmoor;

TEST(Localization, LooksUpTextsWithFallbacks) {
    Localization l("fr");
    EXPECT_EQ(l.LoadTexts("en", "# comment\n\nHello = Hello there \nTwoLines = a\\nb\nEq = x = y\nbroken line\n"), 3u);
    l.SetText("fr", "Hello", "Bonjour");
    EXPECT_EQ(l.languageCode(), "fr");
    EXPECT_EQ(l.Get("Hello"), "Bonjour");
    EXPECT_EQ(l.Get("TwoLines"), "a\nb");  // the default language fills in
    EXPECT_EQ(l.Get("Eq"), "x = y");
    EXPECT_EQ(l.Get("Missing"), "Missing");
    EXPECT_EQ(l.GetWithReplacementTokens("Missing"), "Missing");
    EXPECT_EQ(l.GetLanguageName("de"), "Deutsch");
    EXPECT_EQ(l.GetLanguageName("xx"), "xx");
}

TEST(Localization, ReplacementTokensApplyToOneTextOnly) {
    Localization l;
    l.SetText("en", "Invite", "%friendName% invites you to %gameMode%!");
    l.SetText("en", "Percent", "100\\% of %amount%");
    l.SetReplacementToken("friendName", "Ann");
    l.SetReplacementToken("friendName", "Bob");  // replaces the pending value
    EXPECT_EQ(l.GetWithReplacementTokens("Invite"), "Bob invites you to !");
    EXPECT_EQ(l.GetWithReplacementTokens("Invite"), " invites you to !");
    l.SetReplacementToken("amount", "3");
    EXPECT_EQ(l.GetWithReplacementTokens("Percent"), "100% of 3");

    const std::map<std::string, std::string, std::less<>> tokens{{"a", "1"}};
    struct Case { const char* text; const char* expected; };
    for (Case c : {Case{"%a%%a%", "11"}, Case{"x %a", "x %a"}, Case{"%b%-%a%", "-1"}, Case{"\\%a\\%", "%a%"},
                   Case{"%%", ""}, Case{"plain", "plain"}})
        EXPECT_EQ(Localization::ReplaceTokens(c.text, tokens), c.expected) << c.text;
}

TEST(Localization, DebugModeShowsDebugForms) {
    Localization l;
    l.SetText("en", "Play", "Play now!");
    l.SetDebugMode(true);
    EXPECT_EQ(l.GetWithReplacementTokens("Play"), "**** ***!");
    EXPECT_EQ(l.GetWithReplacementTokens("Nope"), "'Nope' not registered");
    EXPECT_EQ(l.GetWithReplacementTokens(""), "Null or Empty");
}

TEST(Localization, DefaultTextsLoadFromTheAssetsFolder) {
    bool loaded = false;
    auto l = Localization::InitializeDefault(BRENMOOR_SOURCE_DIR "/assets", &loaded);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Localization::instance(), l.get());
    l->SetReplacementToken("amount", "2");
    EXPECT_EQ(l->GetWithReplacementTokens("AmountMinutes"), "2 minutes");
    Localization::SetInstance(nullptr);

    auto missing = Localization::InitializeDefault("/nonexistent-folder", &loaded);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(missing->Get("AmountMinutes"), "AmountMinutes");
    Localization::SetInstance(nullptr);
}

TEST(LocalizationUtils, BatchLookupAndLanguagePicker) {
    Localization l("de");
    l.SetText("en", "A", "Alpha");
    EXPECT_EQ(LocalizationUtils::GetBatchLocalization(l, std::vector<std::string>{"A", "B"}),
              (std::vector<std::string>{"Alpha", "B"}));
    int32_t index = 99;
    auto names = LocalizationUtils::GetLanguageNames(l, LocalizationConstants::languageIsoCodes, index);
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names[0], "English");
    EXPECT_EQ(index, 3);
    Localization other("xx");
    LocalizationUtils::GetLanguageNames(other, LocalizationConstants::languageIsoCodes, index);
    EXPECT_EQ(index, -1);
}
