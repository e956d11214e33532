/*
 * Runs Localization on top of a loader that reads language assets on demand, and checks which
 * assets are read, when, and what text comes out. Most cases use an in-memory asset source that
 * logs each requested path, so laziness and the refusal of unlisted codes can be read from the
 * log. Localization takes ownership of the loader, while the asset source is shared with the test,
 * which can alter or inspect it later. The last case runs on the real assets folder.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/TestPaths.h"
#include "ui/localization/Localization.h"
#include "ui/localization/ScriptableObjectLocalizationLoader.h"

using namespace brenmoor;

namespace {

// Language assets in memory, recording which paths were read.
struct MemoryAssets final : ILocalizationAssetLoader {
    // L/xx exists but is not listed in LanguagesMeta, so its text would give away a read that
    // skipped the list. The literal for the French name is split because a hex escape would
    // otherwise swallow the following "a" as another digit.
    std::map<std::string, std::string> files = {
        {"L/LanguagesMeta",
         "en = English\nfr = Fran\xC3\xA7"
         "ais\nde = Deutsch\n"},
        {"L/en", "Play = Play\nOnlyEnglish = English only\n"},
        {"L/fr", "Play = Jouer\n"},
        {"L/de", "Play = Spielen\n"},
        {"L/xx", "Play = hijacked\n"},
    };
    std::vector<std::string> reads;
    std::optional<std::string> LoadAsset(std::string_view path) override {
        // Logged before the lookup, so requests for absent assets are recorded too.
        reads.emplace_back(path);
        auto it = files.find(std::string(path));
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

TEST(LocalizationLoader, LoadsOnlyTheDefaultAndTheCurrentLanguageWhenAsked) {
    auto assets = std::make_shared<MemoryAssets>();
    auto owned = std::make_unique<ScriptableObjectLocalizationLoader>(assets, "L", "LanguagesMeta");
    // Ownership moves into Localization below; this reference stays valid as long as that object
    // lives.
    ScriptableObjectLocalizationLoader& loader = *owned;
    int loadedEvents = 0;
    // Subscribed before Localization is built, because its constructor already loads the default
    // and the current language.
    auto counting = loader.LanguageLoadedEvent.Subscribe([&] { ++loadedEvents; });
    Localization l(std::move(owned), "fr");
    EXPECT_EQ(assets->reads, (std::vector<std::string>{"L/LanguagesMeta", "L/en", "L/fr"}));
    EXPECT_EQ(loadedEvents, 2);
    EXPECT_EQ(l.languageCode(), "fr");
    EXPECT_EQ(l.Get("Play"), "Jouer");
    EXPECT_EQ(l.Get("OnlyEnglish"), "English only");
    EXPECT_EQ(l.Get("Missing"), "Missing");
    EXPECT_FALSE(l.HasIdentifier("OnlyEnglish"));
    EXPECT_EQ(l.GetLanguageName("fr"),
              "Fran\xC3\xA7"
              "ais");

    // The same language again reads nothing; the default language is never read twice.
    int relayed = 0;
    auto relay = l.LanguageLoadedEvent.Subscribe([&] { ++relayed; });
    l.LoadLanguage("fr");
    l.LoadLanguage("en");
    EXPECT_EQ(assets->reads.size(), 3u);
    // The event fires for both calls although neither read an asset, so listeners can refresh on a
    // switch to a language already in memory.
    EXPECT_EQ(relayed, 2);
    EXPECT_EQ(l.Get("Play"), "Play");
    l.SetLanguageCode("de");
    EXPECT_EQ(assets->reads.back(), "L/de");
    EXPECT_EQ(l.Get("Play"), "Spielen");
}

TEST(LocalizationLoader, UnlistedCodesNeverBecomeAddressesAndShowTheDefault) {
    engine::LogCapture capture;
    auto assets = std::make_shared<MemoryAssets>();
    // The folder is given with a trailing slash here and without one elsewhere; both must lead to
    // the same paths.
    Localization l(std::make_unique<ScriptableObjectLocalizationLoader>(assets, "L/", "LanguagesMeta"), "xx");
    for (const char* code : {"xx", "../en", "", "fr/../xx"}) {
        l.LoadLanguage(code);
        EXPECT_EQ(l.languageCode(), "en") << code;
        EXPECT_EQ(l.Get("Play"), "Play") << code;
    }
    // The text checks alone could pass after a stray read, so the log is searched as well: no path
    // built from one of the codes may appear.
    for (const std::string& read : assets->reads) EXPECT_TRUE(read == "L/LanguagesMeta" || read == "L/en") << read;
}

TEST(LocalizationLoader, MissingAssetsAnswerTheIdentifier) {
    engine::LogCapture capture;
    auto assets = std::make_shared<MemoryAssets>();
    assets->files.erase("L/fr");
    Localization l(std::make_unique<ScriptableObjectLocalizationLoader>(assets, "L", "LanguagesMeta"), "fr");
    EXPECT_EQ(l.Get("Play"), "Play");  // French is listed but unreadable: English stands in
    // The source is shared, so this empties it for the loader created next.
    assets->files.clear();
    Localization none(std::make_unique<ScriptableObjectLocalizationLoader>(assets, "L", "LanguagesMeta"), "en");
    EXPECT_EQ(none.Get("Play"), "Play");
    // "Play" reads the same as text and as identifier. This lookup tells them apart, since the
    // loaded text would be "English only".
    EXPECT_EQ(none.Get("OnlyEnglish"), "OnlyEnglish");
    EXPECT_EQ(none.GetLanguageName("fr"),
              "Fran\xC3\xA7"
              "ais");  // the built-in name
}

TEST(LocalizationLoader, TheShippedAssetsLoadLazily) {
    bool loaded = false;
    auto l = Localization::InitializeDefault(brenmoor::testing::SourcePath("assets"), &loaded);
    ASSERT_TRUE(loaded);
    auto* loader = dynamic_cast<ScriptableObjectLocalizationLoader*>(l->loader());
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->languageReads(), 1);  // English only
    const std::string english = l->Get("AmountSeconds");
    l->LoadLanguage("fr");
    EXPECT_EQ(loader->languageReads(), 2);
    EXPECT_NE(l->Get("AmountSeconds"), english) << "French ships its own texts";
    // InitializeDefault registered the object as the global instance, so the pointer is cleared
    // before the object goes away.
    Localization::SetInstance(nullptr);
}

}  // namespace
