/*
 * Covers Localization itself along with its helpers: parsing of text and meta assets, fallbacks,
 * token replacement, the asterisk debug form, and the tables that link language codes, names and
 * system languages. Texts come from SetText, from parsed strings, from the real assets folder or
 * from a temporary folder written by the test. A pending token is used up by the next expansion,
 * so the order of lookups matters in the token tests. Tests that register a global instance clear
 * it again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/AssetStore.h"
#include "engine/Log.h"
#include "support/TestPaths.h"
#include "ui/localization/Localization.h"
#include "ui/localization/LocalizationUtils.h"
#include "ui/localization/ScriptableObjectLocalizationLoader.h"

using namespace brenmoor;

TEST(Localization, LooksUpTextsWithFallbacks) {
    Localization l("fr");
    // Three entries count: the comment, the blank line and the line without "=" are skipped. An
    // entry splits at its first "=", so Eq keeps "x = y" as its text, and a written \n becomes a
    // line break.
    EXPECT_EQ(l.LoadTexts("en", "# comment\n\nHello = Hello there \nTwoLines = a\\nb\nEq = x = y\nbroken line\n"), 3u);
    l.SetText("fr", "Hello", "Bonjour");
    EXPECT_EQ(l.languageCode(), "fr");
    EXPECT_EQ(l.Get("Hello"), "Bonjour");
    EXPECT_EQ(l.Get("TwoLines"), "a\nb");  // the default language fills in
    EXPECT_EQ(l.Get("Eq"), "x = y");
    EXPECT_EQ(l.Get("Missing"), "Missing");
    l.SetText("en", "AnyLanguage", "Any language");
    EXPECT_EQ(l.Get(LocalizationIdentifier::AnyLanguage), "Any language");
    // Read through the const interface. No text is set for this identifier, so its name comes
    // back.
    EXPECT_EQ(static_cast<const ILocalization&>(l).Get(LocalizationIdentifier::VipEmailBody), "VipEmailBody");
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
    // gameMode was never set and so expands to nothing, leaving the blank before the exclamation
    // mark.
    EXPECT_EQ(l.GetWithReplacementTokens("Invite"), "Bob invites you to !");
    // The first expansion used up friendName, so this time both tokens are empty.
    EXPECT_EQ(l.GetWithReplacementTokens("Invite"), " invites you to !");
    l.SetReplacementToken("amount", "3");
    EXPECT_EQ(l.GetWithReplacementTokens("Percent"), "100% of 3");

    const std::map<std::string, std::string, std::less<>> tokens{{"a", "1"}};
    struct Case {
        const char* text;
        const char* expected;
    };
    // The static function works from the given map alone and touches no pending tokens. An
    // unclosed "%a" stays as it is, while the unknown but closed "%b%" vanishes, which leaves "-1"
    // from "%b%-%a%".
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
    // One "*" per character, not per byte; punctuation outside ASCII is kept.
    l.SetText("en", "Accents", "\xC2\xA1J\xC3\xA9u_2! \xE2\x80\x94 \xE6\x97\xA5\xE3\x80\x82");
    // The five asterisks stand for J, one two-byte letter, u, the underscore and the digit 2. So
    // underscores and digits are masked too, while spaces and punctuation keep the shape of the
    // text.
    EXPECT_EQ(l.GetWithReplacementTokens("Accents"), "\xC2\xA1*****! \xE2\x80\x94 *\xE3\x80\x82");
}

TEST(Localization, DefaultTextsLoadFromTheAssetsFolder) {
    bool loaded = false;
    auto l = Localization::InitializeDefault(brenmoor::testing::SourcePath("assets"), &loaded);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Localization::instance(), l.get());
    ASSERT_FALSE(l->languages().empty());
    EXPECT_EQ(l->languages().front().code, "en");
    l->SetReplacementToken("amount", "2");
    EXPECT_EQ(l->GetWithReplacementTokens("AmountMinutes"), "2 minutes");
    // Clears the global pointer to the first object before another one is registered.
    Localization::SetInstance(nullptr);

    engine::LogCapture capture;
    // A missing folder still yields a usable object; the flag alone reports the failure, and
    // lookups answer with the identifier.
    auto missing = Localization::InitializeDefault("/nonexistent-folder", &loaded);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(missing->Get("AmountMinutes"), "AmountMinutes");
    Localization::SetInstance(nullptr);
}

TEST(Localization, LanguagesComeFromTheMetaAssetOfTheFolder) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() /
        ("brenmoor-localization-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The folder name can repeat from one run to the next, so leftovers of an aborted run are
    // removed first.
    fs::remove_all(root);
    fs::create_directories(root / "BalanceData" / "Localization");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything loads it. Binary mode keeps the line ends as written.
    auto write = [&](const char* name, const char* text) {
        std::ofstream(root / "BalanceData" / "Localization" / name, std::ios::binary) << text;
    };
    write("LanguagesMeta.txt",
          "# languages\nen = English (test)\nfr = Fran\xC3\xA7"
          "ais\nde = Deutsch\n");
    write("en.txt", "Hello = Hello\nBye = Bye\n");
    write("fr.txt", "Hello = Bonjour\n");
    const engine::AssetStore assets(root);

    Localization l("fr");
    engine::LogCapture capture;
    EXPECT_TRUE(l.LoadLanguages(assets));
    ASSERT_EQ(l.languages().size(), 3u);
    EXPECT_EQ(l.languages()[1].code, "fr");
    EXPECT_EQ(l.Get("Hello"), "Bonjour");
    // The French file has no entry for this, so it comes from the English one.
    EXPECT_EQ(l.Get("Bye"), "Bye");
    EXPECT_EQ(l.GetLanguageName("en"), "English (test)");  // the meta asset's name first
    // Not listed in the meta asset, so the built-in table supplies the name.
    EXPECT_EQ(l.GetLanguageName("ja"), "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
    ASSERT_EQ(capture.Count(), 1u);  // German is listed without texts
    EXPECT_EQ(capture.Records()[0].level, engine::LogLevel::Warning);

    Localization noDefault("fr");
    // Replaces the meta asset with one that lacks the default language. Loading then reports false
    // but still brings in the languages that are listed.
    write("LanguagesMeta.txt", "fr = Francais\n");
    EXPECT_FALSE(noDefault.LoadLanguages(assets));
    EXPECT_EQ(noDefault.Get("Hello"), "Bonjour");
    fs::remove_all(root);
}

TEST(LocalizationUtils, BatchLookupAndLanguagePicker) {
    Localization l("de");
    l.SetText("en", "A", "Alpha");
    // Results keep the order of the identifiers. "A" has no German text and falls back to English;
    // "B" has none at all and returns itself.
    EXPECT_EQ(LocalizationUtils::GetBatchLocalization(l, std::vector<std::string>{"A", "B"}),
              (std::vector<std::string>{"Alpha", "B"}));
    // Starts at a value that fits no entry, so a call that failed to write the index would be
    // noticed.
    int32_t index = 99;
    auto names = LocalizationUtils::GetLanguageNames(l, LocalizationConstants::languageIsoCodes, index);
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names[0], "English");
    EXPECT_EQ(index, 3);
    Localization other("xx");
    LocalizationUtils::GetLanguageNames(other, LocalizationConstants::languageIsoCodes, index);
    // A current language outside the list gives -1, which callers must check before using it as an
    // index.
    EXPECT_EQ(index, -1);
}

TEST(Localization, TokensFollowTheDelimiterRules) {
    struct Case {
        const char* text;
        std::vector<std::pair<const char*, const char*>> tokens;
        const char* expected;
    };
    // Percent signs pair up from left to right. In "%a%b%" the first two enclose a, and the third
    // has no partner and stays, giving "1b%". In "100%%" the pair encloses an empty name, which
    // expands to nothing.
    const std::vector<Case> cases = {
        {"Hello %name%!", {{"name", "Ann"}}, "Hello Ann!"},
        {"Hello %name%!", {}, "Hello !"},
        {"50\\% off", {}, "50% off"},
        {"50% off", {}, "50% off"},
        {"100%%", {}, "100"},
        {"%a%%b%", {{"a", "1"}, {"b", "2"}}, "12"},
        {"%p% done", {{"p", "99\\%"}}, "99% done"},               // an inserted value is unescaped too
        {"\\%name\\% is %name%", {{"name", "x"}}, "%name% is x"},  // escaped delimiters are no token
        {"%a%b%", {{"a", "1"}}, "1b%"},                            // a lone % stays
        {"%a", {{"a", "1"}}, "%a"},
    };
    for (const Case& c : cases) {
        // A new object per row, so a token set for one text cannot leak into the next.
        Localization l;
        l.SetText("en", "Text", c.text);
        for (auto [token, value] : c.tokens) l.SetReplacementToken(token, value);
        EXPECT_EQ(l.GetWithReplacementTokens("Text"), c.expected) << c.text;
    }
    Localization l;
    l.SetReplacementToken("id", "7");
    EXPECT_EQ(l.Get("Missing%id%"), "Missing%id%") << "a plain lookup keeps the tokens";
    // The fallback happens before the expansion, so tokens inside an unknown identifier are filled
    // as well.
    EXPECT_EQ(l.GetWithReplacementTokens("Missing%id%"), "Missing7") << "a missing identifier is the text itself";
    EXPECT_EQ(l.GetWithReplacementTokens("Missing%id%"), "Missing") << "the tokens went with the last call";
}

TEST(I18nConfiguration, DelimitersLanguageCodesAndTheLanguageTable) {
    const DefaultI18nConfiguration configuration("", "Korean");
    const II18nConfiguration& i18n = configuration;
    EXPECT_EQ(i18n.replacementTokenDelimiter(), '%');
    EXPECT_EQ(i18n.replacementTokenDelimiterString(), "%");
    EXPECT_EQ(i18n.escapedReplacementTokenDelimiter(), "\\%");
    EXPECT_EQ(i18n.defaultLanguageCode(), "en");
    EXPECT_EQ(i18n.systemLanguageCodeOrDefault(), "ko");
    EXPECT_EQ(i18n.languageCode(), "ko") << "no stored choice: the device's";
    DefaultI18nConfiguration chosen("", "Klingon");
    EXPECT_EQ(chosen.systemLanguageCodeOrDefault(), "en");
    // The overload with an argument stores the choice. From then on it wins over the device's
    // language, which here would have given "en".
    chosen.languageCode(std::string("fr"));
    EXPECT_EQ(chosen.languageCode(), "fr");

    struct Case {
        const char* systemLanguage;
        const char* code;
        SystemLanguage back;
    };
    const Case cases[] = {
        {"English", "en", SystemLanguage::English},
        {"ChineseSimplified", "zh-CN", SystemLanguage::ChineseSimplified},
        {"ChineseTraditional", "zh-TW", SystemLanguage::ChineseTraditional},
        {"Spanish", "es", SystemLanguage::Spanish},
        {"Portuguese", "pt", SystemLanguage::Portuguese},
    };
    // Each pair is checked in both directions, so the name table and the code table cannot drift
    // apart for these languages.
    for (const Case& c : cases) {
        EXPECT_EQ(LocalizationConstants::GetLanguageCode(c.systemLanguage), c.code);
        EXPECT_EQ(LocalizationUtils::GetSystemLanguageFromCode(c.code), c.back);
    }
    EXPECT_EQ(LocalizationConstants::GetLanguageCode("Klingon"), "en");
    EXPECT_EQ(LocalizationUtils::GetSystemLanguageFromCode("xx"), SystemLanguage::English);
    // Pins the number behind ChineseTraditional, so renumbering the enum fails here.
    EXPECT_EQ(static_cast<int>(LocalizationUtils::GetSystemLanguageFromCode("zh-TW")), 41);
    EXPECT_EQ(LocalizationConstants::SystemLanguageCodes().size(), 11u);
    EXPECT_EQ(LocalizationConstants::SystemLanguageCodes()[8].second, "zh-CN") << "the table's order";

    const LanguagesMetaDescription meta =
        LanguagesMetaDescription::Parse("en = English\nsprite:en = Sprites/Flags/en\nfr = Francais\n");
    EXPECT_EQ(meta.GetLanguageName("fr"), std::optional<std::string>("Francais"));
    // The parsed meta data answers nothing for an unlisted language; the built-in names are added
    // by Localization, not here.
    EXPECT_EQ(meta.GetLanguageName("de"), std::nullopt);
    EXPECT_EQ(meta.GetLanguageSpriteReference("en"), std::optional<std::string>("Sprites/Flags/en"));
    EXPECT_EQ(meta.GetLanguageSpriteReference("fr"), std::nullopt);
    EXPECT_EQ(meta.languages.size(), 2u) << "a sprite line is no language";
    // The parsed text sets neither path, so both show their defaults.
    EXPECT_EQ(meta.localizationPath, "BalanceData/Localization/");
    EXPECT_EQ(meta.localizationMetaPath, "LanguagesMeta");
}
