/*
 * Fills a badge with a user's name and picture. SetGameUser picks the picture's source: the one
 * already on the user, a download run as a coroutine, or the default image. Pictures that come as
 * textures go through SetProfileImage, which fits them into the frame measured at the first fit.
 * The running download is held in download_, which is stopped before another user is set and when
 * the badge is destroyed.
 */
#include "menus/widgets/UserBadge.h"

#include <algorithm>
#include <utility>

#include "core/app/CoroutineManager.h"
#include "core/utils/AssetReference.h"
#include "core/utils/ImageExtensions.h"
#include "core/utils/RawImage.h"
#include "engine/GameObject.h"
#include "engine/http/HttpClient.h"
#include "engine/ui/Text.h"
#include "social/ISocialPlatformManager.h"
#include "social/facebook/FacebookUserCaches.h"

namespace brenmoor {

namespace {
// Held jointly by the coroutine and the response callback, so a response that arrives after the
// coroutine was stopped still has a live place to be written.
struct UserPictureAnswer {
    bool done = false;
    engine::HttpResponse response;
};
}  // namespace

void UserBadge::SetGameUser(const std::weak_ptr<GameUser>& handle) {
    // Comes before anything else, or a slow download for the previous user could finish later and
    // cover the new user's picture.
    CoroutineManager::StopCoroutineAndSetToNull(download_);
    const std::shared_ptr<GameUser> user = handle.lock();
    if (user == nullptr) {
        if (nameLabel != nullptr) nameLabel->text.clear();
        LoadDefaultPicture();
        return;
    }
    GameUser& gameUser = *user;
    if (nameLabel != nullptr) nameLabel->text = gameUser.name;
    if (gameUser.profileImage != nullptr) {
        SetProfileImage(gameUser.profileImage);
    } else if (gameUser.profileImageUrl.has_value() && !gameUser.profileImageUrl->empty()) {
        download_ = CoroutineManager::StartCoroutine(DownloadProfileImage(handle, *gameUser.profileImageUrl));
        if (!download_) LoadDefaultPicture();
    } else {
        LoadDefaultPicture();
    }
}

engine::Routine UserBadge::DownloadProfileImage(std::weak_ptr<GameUser> gameUser, std::string url) {
    // The same byte and pixel caps as the Facebook pictures: a picture too long, too large or
    // not one the decoder reads is a failed download.
    const FacebookPictureSettings& settings = FacebookPictureSettings::Current();
    std::shared_ptr<engine::IHttpClient> client = settings.client ? settings.client() : nullptr;
    std::shared_ptr<engine::Texture> picture;
    if (client != nullptr) {
        auto answer = std::make_shared<UserPictureAnswer>();
        engine::HttpRequest request;
        request.method = "GET";
        request.url = std::move(url);
        client->Send(std::move(request), [answer](engine::HttpResponse response) {
            answer->response = std::move(response);
            answer->done = true;
        });
        while (!answer->done) co_await engine::NextFrame{};
        if (answer->response.outcome == engine::HttpOutcome::Success)
            picture = FacebookUserInfo::DecodePicture(answer->response.body, settings);
    }
    // Reached without a client, after a failed request and after a failed decode alike; the user's
    // profileImage is left untouched.
    if (picture == nullptr) {
        LoadDefaultPicture();
        co_return;
    }
    // A user signed out or replaced meanwhile keeps nothing, and the badge shows its picture
    // only until its row is refreshed for the new state.
    if (const std::shared_ptr<GameUser> user = gameUser.lock()) user->profileImage = picture;
    SetProfileImage(picture);
}

void UserBadge::LoadDefaultPicture() {
    if (userPicture == nullptr || defaultUserPictureReference.empty()) return;
    AssetReference reference(defaultUserPictureReference);
    ImageExtensions::LoadImageAsync(userPicture, reference);
}

void UserBadge::SetProfileImage(const std::shared_ptr<engine::Texture>& texture) {
    if (userPicture == nullptr || texture == nullptr || texture->width() <= 0 || texture->height() <= 0) return;
    userPicture->texture = texture;
    engine::RectTransform& rect = userPicture->rectTransform();
    // Measured once, since the calls below resize this same rect. After a wide picture had turned
    // a 100 by 100 frame into 100 by 25, a new measurement would hold a square picture to 25 by
    // 25.
    if (!initialFrameRect.has_value()) {
        engine::Rect frame = rect.rect();
        // Not laid out yet: the size the template gave it.
        if (frame.size.x <= 0.0f || frame.size.y <= 0.0f) frame.size = rect.sizeDelta;
        initialFrameRect = frame;
    }
    // The smaller ratio keeps the proportions and fits both sides: a 200 by 50 texture in a 100 by
    // 100 frame gives min(0.5, 2) = 0.5, so 100 by 25.
    const float scale = std::min(initialFrameRect->size.x / static_cast<float>(texture->width()),
                                 initialFrameRect->size.y / static_cast<float>(texture->height()));
    rect.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, scale * static_cast<float>(texture->width()));
    rect.SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, scale * static_cast<float>(texture->height()));
}

void UserBadge::OnDestroy() { CoroutineManager::StopCoroutineAndSetToNull(download_); }

}  // namespace brenmoor
