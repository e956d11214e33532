// News pages built from an item's layout, and what their buttons may open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/Templates.h"
#include "menus/news/NewsMenu.h"
#include "menus/news/NewsPageElements.h"
#include "support/EngineTestSupport.h"

using namespace brenmoor;

namespace news_page_test {
namespace {

// Puts recorders in place of the page's services, so a test reads from opened and askedSprites
// what a page wanted to do. Entries in opened carry a prefix, as in "video:abc_123", which tells
// the two kinds of call apart in one list.
class NewsPage : public engine::testing::EngineTest {
protected:
    NewsPage() {
        engine::PlatformRuntime::Reset();
        NewsPageServices& services = NewsPageServices::Get();
        // Starts from default services, so a callback set by an earlier test cannot remain in a
        // field that is not assigned below.
        services = NewsPageServices();
        // Answers true for 501 alone. Any other id is recorded too, but the false sends the link
        // on to its next rule.
        services.openDescription = [this](int32_t id) {
            opened.push_back("description:" + std::to_string(id));
            return id == 501;
        };
        services.playVideo = [this](const std::string& id) { opened.push_back("video:" + id); };
        // Knows a single address. The request is recorded before the answer, so a missing sprite
        // can be told from one that was never asked for.
        services.loadSprite = [this](const std::string& address) -> std::shared_ptr<engine::Sprite> {
            askedSprites.push_back(address);
            return address == "Sprites/News/Arena" ? std::make_shared<engine::Sprite>() : nullptr;
        };
        // The two Instantiate calls below look their templates up by name, so the registration has
        // to come first.
        RegisterNewsMenuTemplates();
        captionTemplate = engine::Templates::Get().Instantiate(NewsMenu::CAPTION_PREFAB);
        buttonTemplate = engine::Templates::Get().Instantiate(NewsMenu::BUTTON_PREFAB);
        captions = engine::GameObject::Create("Captions");
        buttons = engine::GameObject::Create("Buttons");
    }
    // The callbacks capture this fixture, while the services are global; they must be replaced
    // before the fixture's members go.
    ~NewsPage() override {
        NewsPageServices::Get() = NewsPageServices();
        engine::PlatformRuntime::Reset();
    }
    std::vector<std::string> opened;
    std::vector<std::string> askedSprites;
    engine::GameObject* captionTemplate;
    engine::GameObject* buttonTemplate;
    engine::GameObject* captions;
    engine::GameObject* buttons;
};

// Builds one page for language 10 and reads the resulting objects back: texts, colours, outline
// and rectangles.
TEST_F(NewsPage, CaptionsAndButtonsTakeTheirTextsStylesAndPlaces) {
    NewsItemNode item;
    item.id = 9;
    // Language 14 stands first and has its own "title", so reading "Hello" proves the choice goes
    // by id and not by position. The key "empty" exists only under 14, and "missing" under
    // neither; both end up showing the key itself.
    item.localization = {{14, {{"title", "Bonjour"}, {"empty", ""}}}, {10, {{"title", "Hello"}, {"go", "Go"}}}};
    // Colours are given as bytes and checked as fractions, so 255 becomes 1.0. The first is the
    // text's colour and the second the outline's, while {2, -2} is the outline's offset.
    NewsCaption titled{"title", NewsTextCustomization{{255, 0, 0, 255}, {0, 0, 255, 255}, {}, {2, -2}, {}},
                       std::nullopt};
    // Carries a placement that is present but left at its defaults; the rectangle checks below
    // read this caption.
    NewsCaption missing{"missing", std::nullopt, NewsCaptionPlacement{}};
    NewsCaption empty{"empty", std::nullopt, std::nullopt};
    NewsButton go;
    go.key = "go";
    go.placement = NewsButtonPlacement{};
    item.content.captions = {titled, missing, empty};
    item.content.buttons = {go};

    // Captions and buttons go under separate parents, which lets the test collect each kind with
    // one search. The last argument is the language.
    NewsPageElements::Create(item, captions->transform(), buttons->transform(), *buttonTemplate, *captionTemplate, 10);
    std::vector<engine::Text*> texts = captions->GetComponentsInChildren<engine::Text>();
    // Three captions make three texts, in the order of the item's list; a caption without a text
    // is not dropped.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->text, "Hello");
    EXPECT_EQ(texts[1]->text, "missing") << "a key without a text shows the key";
    EXPECT_EQ(texts[2]->text, "empty") << "so does a key without that language's text";
    EXPECT_EQ(texts[0]->color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    auto* outline = texts[0]->gameObject().GetComponent<NewsTextOutline>();
    EXPECT_EQ(outline->effectColor, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(outline->effectDistance, glm::vec2(2.0f, -2.0f));
    // The default caption placement fills its parent; the default button is 120 by 50 at the
    // lower-left corner, centred on its pivot.
    const engine::RectTransform& fill = engine::RectOf(texts[1]->gameObject());
    EXPECT_EQ(fill.anchorMin, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(fill.anchorMax, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(texts[1]->alignment, engine::TextAnchor::UpperLeft);
    std::vector<engine::Button*> made = buttons->GetComponentsInChildren<engine::Button>();
    ASSERT_EQ(made.size(), 1u);
    const engine::RectTransform& button = engine::RectOf(made[0]->gameObject());
    EXPECT_EQ(button.anchorMin, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(button.anchorMax, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(button.pivot, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(button.sizeDelta, glm::vec2(120.0f, 50.0f));
    EXPECT_EQ(made[0]->gameObject().GetComponentInChildren<engine::Text>()->text, "Go");
}

// Each row gives one link with the service calls and the opened addresses it must lead to. An item
// description comes before the url: 501 is accepted, so its url stays unopened, while 777 is
// declined and its url opens. A deep link opens itself if the device can view it, and otherwise
// its fallback, provided that is https.
TEST_F(NewsPage, ALinkOpensByTheFirstRuleThatAppliesAndOnlySafeAddresses) {
    struct Row {
        const char* name;
        NewsLink link;
        std::vector<std::string> opened;
        std::vector<std::string> links;
    };
    // Takes the application link and the fallback; the field between them stays empty.
    auto deeplink = [](std::string app, std::string fallback) {
        NewsLink link;
        link.deeplink = {std::move(app), "", std::move(fallback)};
        return link;
    };
    // Both fields are filled on purpose: the url would show up among the opened links if the
    // description did not end the search.
    NewsLink description;
    description.descriptionId = 501;
    description.url = "https://unused.test/";
    NewsLink unknownDescription;
    unknownDescription.descriptionId = 777;
    unknownDescription.url = "https://page.test/";
    NewsLink video;
    video.youtubeVideoId = "abc_123";
    NewsLink page;
    page.url = "https://page.test/a";
    NewsLink plainPage;
    plainPage.url = "http://page.test/a";
    NewsLink shell;
    shell.url = "file:///etc/passwd";
    // After the name and the link come the expected entries of opened, then the links expected to
    // reach the platform. Two empty lists mean that the link is dropped without any effect.
    const std::vector<Row> rows = {
        {"an item description", description, {"description:501"}, {}},
        {"an id naming no description goes on", unknownDescription, {"description:777"}, {"https://page.test/"}},
        {"a game link the device can open", deeplink("tandrill://lobby?game_code=AB", "https://f.test/"), {},
         {"tandrill://lobby?game_code=AB"}},
        {"another application's scheme: the https fallback", deeplink("intent://x", "https://f.test/"), {},
         {"https://f.test/"}},
        {"a fallback that is not https: nothing", deeplink("javascript:alert(1)", "ftp://f.test/"), {}, {}},
        {"a deep link without a fallback is not valid", deeplink("tandrill://lobby", ""), {}, {}},
        {"a video", video, {"video:abc_123"}, {}},
        {"an https page", page, {}, {"https://page.test/a"}},
        {"a plain http page is refused", plainPage, {}, {}},
        {"a file address is refused", shell, {}, {}},
        {"an empty link does nothing", NewsLink{}, {}, {}},
    };
    engine::PlatformRuntime::Get().device.viewableLinkPrefixes.push_back("tandrill://");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        opened.clear();
        // Clears the links opened by the row before, so each comparison sees its own row only. The
        // prefix is then given to the fresh device again, because the game link row depends on it.
        engine::PlatformRuntime::Reset();
        engine::PlatformRuntime::Get().device.viewableLinkPrefixes.push_back("tandrill://");
        NewsPageElements::Open(row.link);
        EXPECT_EQ(opened, row.opened);
        EXPECT_EQ(engine::PlatformRuntime::Get().openedLinks(), row.links);
    }
}

// The third column shows where an address is turned away: "../../etc/passwd" and "/etc/passwd"
// never reach the sprite loader, while "Sprites/News/Missing" does and gets nothing back.
TEST_F(NewsPage, APictureUsesItsSpriteWhenItExistsAndRefusesUnsafeAddresses) {
    struct Row {
        const char* sprite;
        bool sliced;
        std::vector<std::string> asked;
    };
    const std::vector<Row> rows = {
        {"Sprites/News/Arena", true, {"Sprites/News/Arena"}},
        {"Sprites/News/Missing", false, {"Sprites/News/Missing"}},
        {"../../etc/passwd", false, {}},
        {"/etc/passwd", false, {}},
        {"", false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sprite);
        askedSprites.clear();
        // A new target for each row, so an image applied by one row cannot satisfy the next.
        engine::GameObject* target = engine::GameObject::Create("Picture");
        NewsImage image{row.sprite, "a.png"};
        NewsPageElements::Apply(image, *target);
        EXPECT_EQ(askedSprites, row.asked);
        auto* shown = target->GetComponent<engine::Image>();
        // The null test lets a target without an Image component count as not sliced, so the rows
        // without a sprite need no case of their own.
        EXPECT_EQ(shown != nullptr && shown->type == engine::Image::Type::Sliced, row.sliced);
    }
    // A bare file name is placed under news/images/ of the given base, whereas a full https
    // address is used as it stands and the base is ignored.
    EXPECT_EQ((NewsImage{"", "pic.png"}.DownloadAddress("https://cdn.test/")), "https://cdn.test/news/images/pic.png");
    EXPECT_EQ((NewsImage{"", "https://else.test/p.png"}.DownloadAddress("https://cdn.test/")), "https://else.test/p.png");
    EXPECT_EQ(NewsPageElements::DecodePicture(std::string(100, 'x'), 50, 100), nullptr) << "over the byte cap";
    // These 13 bytes are far below the cap of 1000, so here the null comes from the decoding and
    // not from the size.
    EXPECT_EQ(NewsPageElements::DecodePicture("not a picture", 1000, 100), nullptr);
}

}  // namespace
}  // namespace news_page_test
