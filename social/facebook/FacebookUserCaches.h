#pragma once
// Facebook-style profiles shown in badges, avatar entries and the name field: one profile with
// its downloaded picture (FacebookUserInfo), the cache of real Facebook users answered through
// the Facebook layer, and the cache of made-up but stable profiles of bots. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/app/ManagerJournal.h"
#include "core/collections/Cache.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/http/HttpClient.h"
#include "social/facebook/FacebookNodes.h"

namespace brenmoor {

namespace engine {
class Texture;
}
class FacebookBotPicturesDescription;
class RandomNamesDescription;
enum class Gender : int;

// Where pictures are downloaded from and what a picture may be.
struct FacebookPictureSettings {
    std::function<std::shared_ptr<engine::IHttpClient>()> client;
    // A longer download, or a picture with more pixels, is a failed download.
    std::size_t maxBytes = 1024u * 1024u;
    std::int64_t maxPixels = 1024 * 1024;
    float retryDelaySeconds = 5.0f;
    int maxAttempts = 5;

    static FacebookPictureSettings& Current();
    // The caps of the settings FACEBOOK_PICTURE_MAX_BYTES and FACEBOOK_PICTURE_MAX_PIXELS.
    void ReadCaps();
};

class FacebookUserInfo {
public:
    FacebookUserInfo(std::string id, std::optional<std::string> firstName, std::optional<std::string> lastName,
                     std::string pictureUrl);
    explicit FacebookUserInfo(const FacebookUserNode& node);
    explicit FacebookUserInfo(std::string id);
    ~FacebookUserInfo();
    FacebookUserInfo(const FacebookUserInfo&) = delete;
    FacebookUserInfo& operator=(const FacebookUserInfo&) = delete;

    engine::Event<const std::shared_ptr<engine::Texture>&> PictureAvailableEvent;
    std::string id;
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    // Empty for an id that is no Facebook id: nothing is downloaded then.
    std::string pictureUrl;

    // The Graph picture address of the user; it carries the application access token, so it
    // is never logged. Empty for an id that is not a Facebook user id.
    static std::string GetFacebookPictureUrl(const std::string& id);

    // The picture downloaded bytes give: none when they are longer than the byte cap, are
    // no picture the decoder reads, or have more pixels than the pixel cap.
    static std::shared_ptr<engine::Texture> DecodePicture(const std::string& bytes,
                                                          const FacebookPictureSettings& settings);

    void TryStartDownloadPicture();
    bool TryGetPicture(std::shared_ptr<engine::Texture>& picture);
    bool isDownloading() const { return download_.IsRunning(); }
    const std::shared_ptr<engine::Texture>& picture() const { return picture_; }

private:
    static engine::Routine DownloadPicture(FacebookUserInfo* self, std::shared_ptr<bool> alive);

    engine::RoutineHandle download_;
    std::shared_ptr<engine::Texture> picture_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

using FacebookUserInfoPtr = std::shared_ptr<FacebookUserInfo>;

class FacebookUserCache final : public Cache<std::string, FacebookUserInfoPtr> {
public:
    static constexpr int TIME_TO_LIVE_DAYS = 2;
    // The Facebook id of the application's local user (set by the application).
    static std::function<std::string()>& localUserFacebookId();

    FacebookUserCache();
    ~FacebookUserCache() override;

    void HandleFacebookSessionInvalid(const CollectionPtr& request);
    void OnUserRetrieved(const std::string& id, FacebookResponseType responseType,
                         const std::shared_ptr<FacebookUserNode>& node);
    // The entries the predicate selects (with their expiry) are dropped.
    using Cache::Trim;
    std::size_t size() const { return items.size(); }
    bool Contains(const std::string& id) const { return items.count(id) != 0; }
    // The device's local clock, unless set.
    std::function<DateTime()> clock;
    DateTime LocalNow() const { return GetLocalNow(); }

protected:
    bool RetrieveData(const CollectionPtr& request) override;
    DateTime GetLocalNow() const override { return clock ? clock() : DateTime::Now(); }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class FacebookBotUserCache final : public Cache<std::string, FacebookUserInfoPtr> {
public:
    static constexpr int32_t RANDOM_NAMES_ID = 10017;
    // The highest bot player id a match draws pictures for (bot ids carry two digits).
    static constexpr int32_t MAX_BOT_PLAYER_ID = 99;

    // The descriptions of the database in use, when there is one.
    FacebookBotUserCache();
    FacebookBotUserCache(const FacebookBotPicturesDescription* pictures, const RandomNamesDescription* names,
                         std::string contentBaseUrl);

    std::string GetBotPictureUrl(const std::string& facebookId, Gender gender) const;
    // Every bot of a match gets a different picture while the pool for its gender lasts; then
    // pictures repeat.
    int32_t GetBotMatchUniquePictureIndex(const std::string& matchIdPart, int32_t playerId) const;
    // The first name a bot id draws, and its gender.
    std::pair<std::string, Gender> DrawName(const std::string& id) const;

    // Drops the entries whose user id `drop` selects.
    void Trim(const std::function<bool(const std::string& userId)>& drop);
    std::size_t size() const { return items.size(); }
    void Destroy() override;

protected:
    bool RetrieveData(const CollectionPtr& request) override;

private:
    const FacebookBotPicturesDescription* pictures_;
    const RandomNamesDescription* names_;
    std::string contentBaseUrl_;
    ManagerJournal::Entry journal_{"FacebookBotUserCache"};
};

}  // namespace brenmoor
