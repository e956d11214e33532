#pragma once
// A news page from an item's own layout: its picture (a shipped sprite, or a picture from the
// content host), its captions and its buttons, each styled and placed as the item says. A
// button opens an item description, a "tandrill://" deep link (or its https fallback), a
// video or an https page, and nothing else: links go through the platform layer, never a
// shell, and downloaded addresses are checked first.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "services/news/NewsNodes.h"

namespace brenmoor::engine {
class GameObject;
class IHttpClient;
class RectTransform;
struct Sprite;
class Text;
class Texture;
class Transform;
}  // namespace brenmoor::engine

namespace brenmoor {

class NewsManager;

// The outline and shadow a caption or button template carries on its text; a page's
// customisation recolours and moves them.
class NewsTextOutline : public engine::Cloneable<NewsTextOutline> {
public:
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};
};
class NewsTextShadow : public engine::Cloneable<NewsTextShadow> {
public:
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};
};

// What the page elements reach outside the menus, filled by the root.
struct NewsPageServices {
    std::function<NewsManager*()> newsManager;
    // The shipped sprite at an address, or none.
    std::function<std::shared_ptr<engine::Sprite>(const std::string& address)> loadSprite;
    // Opens the item description of an id with its registered action; false when the id
    // names none.
    std::function<bool(int32_t descriptionId)> openDescription;
    std::function<void(const std::string& videoId)> playVideo;
    // The client pictures download through, and the content host's base address.
    std::function<std::shared_ptr<engine::IHttpClient>()> httpClient;
    std::function<std::string()> contentHostBase;
    // Plain http pictures are taken only when allowed (loopback tests).
    bool allowPlainHttpPictures = false;
    // Downloaded pictures larger than these are not shown.
    std::size_t maxPictureBytes = 2u * 1024u * 1024u;
    long long maxPicturePixels = 2048LL * 2048LL;

    static NewsPageServices& Get();
};

class NewsPageElements {
public:
    // Builds the item's captions and buttons, in order, in their parents.
    static void Create(const NewsItemNode& item, engine::Transform& captionsParent, engine::Transform& buttonsParent,
                       const engine::GameObject& buttonTemplate, const engine::GameObject& captionTemplate,
                       int32_t language);
    static engine::Text* Create(const NewsCaption& caption, engine::Transform& parent,
                                const engine::GameObject& captionTemplate, const std::string& text);
    static engine::GameObject* Create(const NewsButton& button, int32_t newsItemId, engine::Transform& parent,
                                      const engine::GameObject& buttonTemplate, const std::string& text);

    // The button's analytics event, then its link.
    static void OpenLink(const NewsButton& button, int32_t newsItemId);
    // The first rule that applies: an item description, a valid deep link, a video, a page.
    static void Open(const NewsLink& link);
    // A deep link of the game's own scheme, or an https address.
    static bool IsOpenableLink(const std::string& link, bool deeplink);

    static void Apply(const NewsImage& image, engine::GameObject& target);
    static void Apply(const NewsTextCustomization& customization, engine::Text& text);
    static void Apply(const NewsButtonPlacement& placement, engine::RectTransform& rect);
    static void Apply(const NewsCaptionPlacement& placement, engine::Text& text);

    // A sprite address the assets may hold: not empty, no "..", no absolute path.
    static bool IsSafeSpriteAddress(const std::string& address);
    // The picture in downloaded bytes, under the size limits; none otherwise.
    static std::shared_ptr<engine::Texture> DecodePicture(const std::string& bytes, std::size_t maxBytes,
                                                          long long maxPixels);
};

}  // namespace brenmoor
