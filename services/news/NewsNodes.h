#pragma once
// The records of the news file: a list of items, each with its dates, layout, requirement,
// picture, captions, buttons and texts per language. Fields are read by name; missing fields
// keep the defaults written here and unknown ones are ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Deeplink.h"
#include "core/time/NullableDateTime.h"
#include "data/items/RequirementGroup.h"
#include "engine/reflection/Reflection.h"

namespace brenmoor {

enum class NewsType : int32_t {
    HeroImage = 0,
    SideImage = 1,
    SideVideo = 2,
    ImageAndText = 3,
    ImageTitleAndText = 4,
    ImageAndWallText = 5,
};
BRENMOOR_ENUM(NewsType, HeroImage, SideImage, SideVideo, ImageAndText, ImageTitleAndText, ImageAndWallText)

// The language numbers of the localisation's table, as the news file writes them.
class NewsLanguage {
public:
    static constexpr int32_t English = 10;
    // The number of a language code ("fr" gives 14); a code outside the table counts as English.
    static int32_t FromCode(std::string_view languageCode);
};

struct NewsColor32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;
    BRENMOOR_STRUCT(NewsColor32, r, g, b, a)
};

struct NewsVector2 {
    float x = 0.0f;
    float y = 0.0f;
    BRENMOOR_STRUCT(NewsVector2, x, y)
};

struct NewsRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    BRENMOOR_STRUCT(NewsRect, x, y, width, height)
};

struct NewsLocalizationValue {
    std::string name;
    std::string value;
    BRENMOOR_STRUCT(NewsLocalizationValue, name, value)
};

struct NewsLocalization {
    int32_t language = NewsLanguage::English;
    std::vector<NewsLocalizationValue> values;
    // The text of the key; the key itself when it has none or an empty one.
    std::string Get(const std::string& key) const;
    BRENMOOR_STRUCT(NewsLocalization, language, values)
};

struct NewsImage {
    // "{0}news/images/{1}": the content host's base address and the picture's file name.
    static constexpr const char* CDN_IMAGE_PATH = "{0}news/images/{1}";
    // A sprite among the application's assets.
    std::string sprite;
    // An address starting with "http", or a file name on the content host.
    std::string uri;
    // The address the picture downloads from: `uri` itself when it starts with "http".
    std::string DownloadAddress(const std::string& contentHostBase) const;
    BRENMOOR_STRUCT(NewsImage, sprite, uri)
};

struct NewsTextCustomization {
    NewsColor32 color{255, 255, 255, 255};
    NewsColor32 outlineColor;
    NewsColor32 shadowColor;
    NewsVector2 outlineDistance;
    NewsVector2 shadowDistance;
    BRENMOOR_STRUCT(NewsTextCustomization, color, outlineColor, shadowColor, outlineDistance, shadowDistance)
};

struct NewsButtonPlacement {
    NewsVector2 size{120.0f, 50.0f};
    NewsRect anchor;
    NewsVector2 pivot{0.5f, 0.5f};
    BRENMOOR_STRUCT(NewsButtonPlacement, size, anchor, pivot)
};

struct NewsCaptionPlacement {
    // Nine positions row by row: 0 upper left to 8 lower right.
    int32_t alignment = 0;
    NewsRect anchor{0.0f, 0.0f, 1.0f, 1.0f};
    NewsVector2 pivot{0.5f, 0.5f};
    BRENMOOR_STRUCT(NewsCaptionPlacement, alignment, anchor, pivot)
};

struct NewsDeeplink {
    std::string androidDeeplink;
    std::string iosDeeplink;
    std::string fallbackLink;
    Deeplink ToDeeplink() const { return Deeplink{androidDeeplink, iosDeeplink, fallbackLink}; }
    BRENMOOR_STRUCT(NewsDeeplink, androidDeeplink, iosDeeplink, fallbackLink)
};

struct NewsLink {
    // 1 or more names an item description.
    int32_t descriptionId = 0;
    NewsDeeplink deeplink;
    std::string youtubeVideoId;
    std::string url;
    BRENMOOR_STRUCT(NewsLink, descriptionId, deeplink, youtubeVideoId, url)
};

struct NewsCaption {
    std::string key;
    std::optional<NewsTextCustomization> customization;
    std::optional<NewsCaptionPlacement> placement;
    BRENMOOR_STRUCT(NewsCaption, key, customization, placement)
};

struct NewsButton {
    std::string key;
    NewsLink link;
    std::optional<NewsTextCustomization> customization;
    std::optional<NewsButtonPlacement> placement;
    NewsImage background;
    BRENMOOR_STRUCT(NewsButton, key, link, customization, placement, background)
};

struct NewsContent {
    std::vector<NewsCaption> captions;
    std::vector<NewsButton> buttons;
    BRENMOOR_STRUCT(NewsContent, captions, buttons)
};

struct NewsItemNode {
    int32_t id = 0;
    NullableDateTime publishedDate;
    NullableDateTime expiryDate;
    NewsType type = NewsType::HeroImage;
    RequirementGroup requirement;
    bool autoShow = false;
    NewsImage image;
    NewsContent content;
    std::vector<NewsLocalization> localization;

    // The first localization of the language, or none.
    const NewsLocalization* FindLocalization(int32_t language) const;
    BRENMOOR_STRUCT(NewsItemNode, id, publishedDate, expiryDate, type, requirement, autoShow, image, content,
                    localization)
};

struct NewsNode {
    std::vector<NewsItemNode> nodes;
    BRENMOOR_STRUCT(NewsNode, nodes)
};

// Which items the player has read, in the order first read. Stored as {"read":[7,12]}.
struct NewsState {
    std::vector<int32_t> read;
    bool IsRead(int32_t id) const;
    BRENMOOR_STRUCT(NewsState, read)
};

// Reads a news text: only a text that starts with "{" and ends with "}" and reads as a news
// node gives items.
std::optional<std::vector<NewsItemNode>> ReadNewsText(std::string_view text);

}  // namespace brenmoor
