#include "menus/news/NewsPageElements.h"

#include <algorithm>

#include "core/app/CoroutineManager.h"
#include "core/app/DeeplinkManager.h"
#include "core/utils/AndroidUtils.h"
#include "core/utils/RawImage.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/PlatformRuntime.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/news/NewsManager.h"

namespace brenmoor {

NewsPageServices& NewsPageServices::Get() {
    static NewsPageServices services;
    return services;
}

namespace {

glm::vec4 ToColor(const NewsColor32& c) {
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
            static_cast<float>(c.a) / 255.0f};
}

glm::vec2 ToVector(const NewsVector2& v) { return {v.x, v.y}; }

void SetAnchors(engine::RectTransform& rect, const NewsRect& anchor, const NewsVector2& pivot) {
    rect.anchorMin = {anchor.x, anchor.y};
    rect.anchorMax = {anchor.x + anchor.width, anchor.y + anchor.height};
    rect.pivot = ToVector(pivot);
}

struct PictureAnswer {
    bool done = false;
    engine::HttpResponse response;
};

engine::Routine DownloadPicture(engine::WeakRef<RawImage> target, std::shared_ptr<engine::IHttpClient> client,
                                std::string address) {
    auto answer = std::make_shared<PictureAnswer>();
    engine::HttpRequest request;
    request.method = "GET";
    request.url = std::move(address);
    const std::uint64_t id = client->Send(std::move(request), [answer](engine::HttpResponse response) {
        answer->response = std::move(response);
        answer->done = true;
    });
    while (!answer->done && target.Get() != nullptr) co_await engine::NextFrame{};
    RawImage* image = target.Get();
    if (image == nullptr) {
        if (!answer->done) client->Cancel(id);
        co_return;
    }
    if (answer->response.outcome != engine::HttpOutcome::Success) co_return;
    const NewsPageServices& services = NewsPageServices::Get();
    std::shared_ptr<engine::Texture> texture =
        NewsPageElements::DecodePicture(answer->response.body, services.maxPictureBytes, services.maxPicturePixels);
    if (texture == nullptr) co_return;
    image->texture = std::move(texture);
    image->color = {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace

// ---------------------------------------------------------------- building

void NewsPageElements::Create(const NewsItemNode& item, engine::Transform& captionsParent,
                              engine::Transform& buttonsParent, const engine::GameObject& buttonTemplate,
                              const engine::GameObject& captionTemplate, int32_t language) {
    static const NewsLocalization kNone;
    const NewsLocalization* found = item.FindLocalization(language);
    const NewsLocalization& localization = found != nullptr ? *found : kNone;
    for (const NewsCaption& caption : item.content.captions)
        Create(caption, captionsParent, captionTemplate, localization.Get(caption.key));
    for (const NewsButton& button : item.content.buttons)
        Create(button, item.id, buttonsParent, buttonTemplate, localization.Get(button.key));
}

engine::Text* NewsPageElements::Create(const NewsCaption& caption, engine::Transform& parent,
                                       const engine::GameObject& captionTemplate, const std::string& text) {
    engine::GameObject* copy = engine::Instantiate(captionTemplate, &parent);
    copy->SetActive(true);
    engine::Text* label = copy->GetComponent<engine::Text>();
    if (label == nullptr) return nullptr;
    label->text = text;
    if (caption.customization) Apply(*caption.customization, *label);
    if (caption.placement) Apply(*caption.placement, *label);
    return label;
}

engine::GameObject* NewsPageElements::Create(const NewsButton& button, int32_t newsItemId, engine::Transform& parent,
                                             const engine::GameObject& buttonTemplate, const std::string& text) {
    engine::GameObject* copy = engine::Instantiate(buttonTemplate, &parent);
    copy->SetActive(true);
    engine::Text* label = copy->GetComponentInChildren<engine::Text>(true);
    if (label != nullptr) label->text = text;
    Apply(button.background, *copy);
    if (button.customization && label != nullptr) Apply(*button.customization, *label);
    if (button.placement) Apply(*button.placement, engine::RectOf(*copy));
    if (auto* clickable = copy->GetComponent<engine::Button>())
        clickable->onClick.Add([button, newsItemId] { OpenLink(button, newsItemId); });
    return copy;
}

// ---------------------------------------------------------------- links

void NewsPageElements::OpenLink(const NewsButton& button, int32_t newsItemId) {
    const NewsPageServices& services = NewsPageServices::Get();
    if (NewsManager* manager = services.newsManager ? services.newsManager() : nullptr)
        manager->SendNewsAnalyticsEvent(newsItemId, NewsUIAction::TapButton);
    Open(button.link);
}

bool NewsPageElements::IsOpenableLink(const std::string& link, bool deeplink) {
    if (deeplink) return link.rfind(DeeplinkManager::SCHEME, 0) == 0;
    return engine::PlatformRuntime::SchemeOf(link) == "https";
}

void NewsPageElements::Open(const NewsLink& link) {
    const NewsPageServices& services = NewsPageServices::Get();
    if (link.descriptionId >= 1 && services.openDescription && services.openDescription(link.descriptionId)) return;
    const Deeplink deeplink = link.deeplink.ToDeeplink();
    if (deeplink.IsValid()) {
        // Only the game's own links and https pages: a downloaded link never reaches another scheme.
        const bool appLink = IsOpenableLink(deeplink.androidDeeplink, true);
        const bool page = IsOpenableLink(deeplink.fallbackLink, false);
        if (appLink && ApplicationUtils::CanOpenDeeplinkUrl(deeplink.androidDeeplink))
            engine::PlatformRuntime::Get().OpenUrl(deeplink.androidDeeplink);
        else if (page)
            engine::PlatformRuntime::Get().OpenUrl(deeplink.fallbackLink);
        else
            engine::Log::Warning("[NewsLink.Open] Refused a news link outside the game's and https schemes", "news");
        return;
    }
    if (!link.youtubeVideoId.empty()) {
        // The player checks the id before it becomes part of an address.
        if (services.playVideo) services.playVideo(link.youtubeVideoId);
        return;
    }
    if (!link.url.empty()) {
        if (IsOpenableLink(link.url, false))
            engine::PlatformRuntime::Get().OpenUrl(link.url);
        else
            engine::Log::Warning("[NewsLink.Open] Refused a news page that is not an https address", "news");
    }
}

// ---------------------------------------------------------------- styles and pictures

void NewsPageElements::Apply(const NewsTextCustomization& customization, engine::Text& text) {
    text.color = ToColor(customization.color);
    for (NewsTextOutline* outline : text.gameObject().GetComponents<NewsTextOutline>()) {
        outline->effectColor = ToColor(customization.outlineColor);
        outline->effectDistance = ToVector(customization.outlineDistance);
    }
    for (NewsTextShadow* shadow : text.gameObject().GetComponents<NewsTextShadow>()) {
        shadow->effectColor = ToColor(customization.shadowColor);
        shadow->effectDistance = ToVector(customization.shadowDistance);
    }
}

void NewsPageElements::Apply(const NewsButtonPlacement& placement, engine::RectTransform& rect) {
    SetAnchors(rect, placement.anchor, placement.pivot);
    rect.sizeDelta = ToVector(placement.size);
}

void NewsPageElements::Apply(const NewsCaptionPlacement& placement, engine::Text& text) {
    SetAnchors(engine::RectOf(text.gameObject()), placement.anchor, placement.pivot);
    text.alignment = static_cast<engine::TextAnchor>(std::clamp(placement.alignment, 0, 8));
}

bool NewsPageElements::IsSafeSpriteAddress(const std::string& address) {
    if (address.empty() || address.front() == '/' || address.front() == '\\') return false;
    if (address.find("..") != std::string::npos || address.find(':') != std::string::npos) return false;
    return true;
}

std::shared_ptr<engine::Texture> NewsPageElements::DecodePicture(const std::string& bytes, std::size_t maxBytes,
                                                                 long long maxPixels) {
    if (bytes.empty() || bytes.size() > maxBytes) return nullptr;
    std::optional<engine::Bitmap> bitmap =
        engine::Bitmap::DecodeImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (!bitmap || bitmap->empty() || static_cast<long long>(bitmap->width()) * bitmap->height() > maxPixels)
        return nullptr;
    return engine::Texture::FromBitmap(std::move(*bitmap));
}

void NewsPageElements::Apply(const NewsImage& image, engine::GameObject& target) {
    const NewsPageServices& services = NewsPageServices::Get();
    if (!image.sprite.empty()) {
        std::shared_ptr<engine::Sprite> sprite;
        if (IsSafeSpriteAddress(image.sprite) && services.loadSprite) sprite = services.loadSprite(image.sprite);
        if (sprite != nullptr) {
            engine::Image* shown = target.GetComponent<engine::Image>();
            if (shown == nullptr) shown = target.AddComponent<engine::Image>();
            shown->sprite = std::move(sprite);
            shown->type = engine::Image::Type::Sliced;
            return;
        }
        engine::Log::Error(engine::Log::Format("Sprite not found {0}", image.sprite));
    }
    if (image.uri.empty()) return;
    RawImage* raw = target.GetComponent<RawImage>();
    if (raw == nullptr) raw = target.AddComponent<RawImage>();
    std::shared_ptr<engine::IHttpClient> client = services.httpClient ? services.httpClient() : nullptr;
    if (client == nullptr) return;
    const std::string address = image.DownloadAddress(services.contentHostBase ? services.contentHostBase() : "");
    const std::string scheme = engine::PlatformRuntime::SchemeOf(address);
    if (scheme != "https" && !(scheme == "http" && services.allowPlainHttpPictures)) return;
    CoroutineManager::StartCoroutine(DownloadPicture(engine::WeakRef<RawImage>(raw), std::move(client), address));
}

}  // namespace brenmoor
