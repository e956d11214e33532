/*
 * Checks text lookup without any loader: texts are put in by hand, then read plainly, with
 * replacement tokens, or in asterisk mode. The first half works on Localization alone and covers
 * fallback order, token lifetime and language switches. The second half places text, mesh and
 * image widgets on game objects and follows them through language changes. Those widgets reach the
 * texts through the global instance, so each widget test sets it before activating objects and
 * clears it at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "support/EngineTestSupport.h"
#include "ui/localization/Localization.h"
#include "ui/localization/LocalizeText.h"
#include "ui/widgets/TextMesh.h"

using namespace brenmoor;

namespace {

struct Token {
    const char* name;
    const char* value;
};

// One row of the table: the language to start in, the tokens to set before the lookup, and the
// text that must come back. The label appears in the failure message.
struct LookupCase {
    const char* label;
    const char* current;
    const char* identifier;
    std::vector<Token> tokens;
    bool debug;
    const char* expected;
};

// English has every text; French has only Hello and Play.
void Fill(Localization& l) {
    l.SetText("en", "Hello", "Hello %name%!");
    l.SetText("en", "OnlyEnglish", "English only");
    // The doubled backslash is a single one in the stored text, which marks the percent sign as
    // literal. "Half" has the bare sign, which stays because no second one closes it.
    l.SetText("en", "Sale", "50\\% off");
    l.SetText("en", "Half", "50% off");
    l.SetText("en", "Double", "100%%");
    l.SetText("en", "Pair", "%a%%b%");
    l.SetText("en", "Play", "Play now");
    l.SetText("fr", "Hello", "Bonjour %name% !");
    l.SetText("fr", "Play", "Jouer maintenant");
}

}  // namespace

TEST(LocalizationLookup, Table) {
    // In the row with the escaped value, the token inserts %a%\% into the text. The result is
    // "Hello %a%%!": the backslash goes, but %a% is not looked up, so inserted values are not
    // searched for further tokens. In asterisk mode there is no fallback to English, hence the
    // "not registered" row for a text French lacks.
    const std::vector<LookupCase> cases = {
        {"current language", "fr", "Hello", {{"name", "Ann"}}, false, "Bonjour Ann !"},
        {"English fallback", "fr", "OnlyEnglish", {}, false, "English only"},
        {"identifier fallback", "fr", "Nowhere", {}, false, "Nowhere"},
        {"identifier fallback in English", "en", "Nowhere", {}, false, "Nowhere"},
        {"token filled", "en", "Hello", {{"name", "Ann"}}, false, "Hello Ann!"},
        {"missing token", "en", "Hello", {}, false, "Hello !"},
        {"escaped percent", "en", "Sale", {}, false, "50% off"},
        {"unclosed percent", "en", "Half", {}, false, "50% off"},
        {"empty token", "en", "Double", {}, false, "100"},
        {"adjacent tokens", "en", "Pair", {{"a", "x"}, {"b", "y"}}, false, "xy"},
        {"value's escaped percent is unescaped too", "en", "Hello", {{"name", "%a%\\%"}}, false, "Hello %a%%!"},
        {"asterisk mode", "fr", "Play", {}, true, "***** **********"},
        {"asterisk mode English word", "en", "Play", {}, true, "**** ***"},
        {"asterisk mode only in English", "fr", "OnlyEnglish", {}, true, "'OnlyEnglish' not registered"},
        {"asterisk mode empty", "en", "", {}, true, "Null or Empty"},
    };
    for (const LookupCase& c : cases) {
        // A new object per row keeps tokens and debug mode of one row out of the next.
        Localization l(c.current);
        Fill(l);
        l.SetDebugMode(c.debug);
        for (const Token& t : c.tokens) l.SetReplacementToken(t.name, t.value);
        EXPECT_EQ(l.GetWithReplacementTokens(c.identifier), c.expected) << c.label;
        // Asterisk mode fills no tokens, so the plain lookup must give the same answer.
        if (c.debug) {
            EXPECT_EQ(l.Get(c.identifier), c.expected) << c.label << " (Get)";
        }
    }
}

TEST(LocalizationLookup, TokensLastForOneExpansionAndDebugKeepsThem) {
    Localization l("en");
    Fill(l);
    l.SetReplacementToken("name", "Ann");
    EXPECT_EQ(l.Get("Hello"), "Hello %name%!") << "a plain lookup neither fills nor clears";
    l.SetDebugMode(true);
    // The letters of the token's name are masked like others while the percent signs stay, which
    // shows that the token was not filled in.
    EXPECT_EQ(l.GetWithReplacementTokens("Hello"), "***** %****%!");
    l.SetDebugMode(false);
    EXPECT_EQ(l.GetWithReplacementTokens("Hello"), "Hello Ann!") << "debug mode leaves the tokens";
    EXPECT_EQ(l.GetWithReplacementTokens("Hello"), "Hello !");
}

TEST(LocalizationLookup, HasIdentifierLooksAtTheCurrentLanguageOnly) {
    Localization l("fr");
    Fill(l);
    EXPECT_TRUE(l.HasIdentifier("Play"));
    // Get would answer this identifier with the English text; this query does not fall back.
    EXPECT_FALSE(l.HasIdentifier("OnlyEnglish"));
}

TEST(LocalizationLookup, UnknownLanguagesFallBackToEnglish) {
    Localization l("en");
    Fill(l);
    int loaded = 0;
    auto sub = l.LanguageLoadedEvent.Subscribe([&] { ++loaded; });
    l.LoadLanguage("fr");
    EXPECT_EQ(l.languageCode(), "fr");
    l.LoadLanguage("../../etc/passwd");
    EXPECT_EQ(l.languageCode(), "en");
    l.SetLanguageCode("xx");
    EXPECT_EQ(l.languageCode(), "en");
    // One event per call, counting the two that ended in English. The last call raised it even
    // though English was already current.
    EXPECT_EQ(loaded, 3);
}

namespace {
using LocalizeWidgets = engine::testing::EngineTest;
}

TEST_F(LocalizeWidgets, RelocaliseOnLanguageLoadWhileEnabled) {
    Localization l("en");
    Fill(l);
    // Must come before the object is activated, because the widget looks up its text on being
    // enabled.
    Localization::SetInstance(&l);
    engine::GameObject* object = engine::GameObject::Create("Label");
    // Held inactive while the components are added, so that the widget is first enabled with its
    // text already in place.
    object->SetActive(false);
    auto* text = object->AddComponent<engine::Text>();
    text->text = "Play";  // no identifier set: the text is the identifier
    auto* widget = object->AddComponent<LocalizeText>();
    object->SetActive(true);
    // The identifier is kept apart from the shown text. Without that, the switch to French would
    // look up "Play now" and find nothing.
    EXPECT_EQ(widget->localizationIdentifier, "Play");
    EXPECT_EQ(text->text, "Play now");
    l.LoadLanguage("fr");
    EXPECT_EQ(text->text, "Jouer maintenant");

    widget->SetEnabled(false);
    l.LoadLanguage("en");
    EXPECT_EQ(text->text, "Jouer maintenant") << "a disabled widget misses the change";
    widget->SetEnabled(true);
    EXPECT_EQ(text->text, "Play now") << "and catches up when enabled";

    engine::GameObject* other = engine::GameObject::Create("Other");
    auto* otherText = other->AddComponent<engine::Text>();
    otherText->text = "kept";
    auto* computed = other->AddComponent<LocalizedText>();
    computed->Localize();
    EXPECT_EQ(otherText->text, "kept") << "no function keeps the text";
    // The flag and the token have to be set before Initialize, which localizes at once: the
    // function names "Hello", and the pending "Bo" completes it.
    computed->useReplacementTokens = true;
    l.SetReplacementToken("name", "Bo");
    computed->Initialize([] { return std::string("Hello"); });
    EXPECT_EQ(otherText->text, "Hello Bo!");

    auto* entry = other->AddComponent<ToggleAsteriskLocalizationDebugEntry>();
    entry->OnClick();
    EXPECT_TRUE(l.debug());
    entry->OnClick();
    EXPECT_FALSE(l.debug());
    // The instance is a plain pointer to a local object, so it is cleared before that object
    // leaves scope.
    Localization::SetInstance(nullptr);
}

TEST_F(LocalizeWidgets, MeshTextsAndImagesFollowTheLanguage) {
    Localization l("en");
    Fill(l);
    Localization::SetInstance(&l);
    engine::GameObject* object = engine::GameObject::Create("Badge");
    object->SetActive(false);
    auto* mesh = object->AddComponent<TextMesh>();
    mesh->text = "Play";
    auto* uiMesh = object->AddComponent<UITextMesh>();
    uiMesh->text = "Play";
    object->AddComponent<LocalizeMeshText>();
    object->AddComponent<LocalizeMeshUIText>();
    auto english = std::make_shared<engine::Sprite>();
    auto french = std::make_shared<engine::Sprite>();
    auto own = std::make_shared<engine::Sprite>();
    engine::GameObject* flagObject = engine::GameObject::Create("Flag");
    flagObject->SetActive(false);
    auto* flag = flagObject->AddComponent<LocalizeImage>();
    flag->sprite = own;
    // French is listed first, yet English is expected below: the entry is picked by language code
    // and not by position.
    flag->imageLocalisations = {{"fr", french}, {"en", english}};
    object->SetActive(true);
    flagObject->SetActive(true);
    EXPECT_EQ(mesh->text, "Play now");
    EXPECT_EQ(uiMesh->text, "Play now");
    EXPECT_EQ(flag->sprite, english);

    l.LoadLanguage("fr");
    EXPECT_EQ(mesh->text, "Jouer maintenant");
    EXPECT_EQ(uiMesh->text, "Jouer maintenant");
    // Disabling and enabling makes the image choose its sprite again; the text widgets above were
    // checked right after the load.
    flagObject->SetActive(false);
    flagObject->SetActive(true);
    EXPECT_EQ(flag->sprite, french);

    // Neither the current nor the default language listed: the image keeps its sprite.
    flag->imageLocalisations = {{"de", english}};
    flag->sprite = own;
    flagObject->SetActive(false);
    flagObject->SetActive(true);
    EXPECT_EQ(flag->sprite, own);
    Localization::SetInstance(nullptr);
}
