/*
 * Builds user profiles on request, downloads their pictures and caches both, for real Facebook
 * users and for bots. Creating a FacebookUserInfo starts its picture download as a coroutine, and
 * TryGetPicture either hands out the finished texture or starts the download again. In both caches
 * RetrieveData returns true when it resolved the request at once; the Facebook one returns false
 * when OnUserRetrieved will resolve it later. The bot cache asks no server for a profile: it
 * derives name, gender and picture from the id through seeded hashes, so the same id gives the
 * same bot while the descriptions stay the same.
 */
#include "social/facebook/FacebookUserCaches.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "core/app/BuildSettings.h"
#include "core/app/CoroutineManager.h"
#include "core/app/GameConstants.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/RandomNamesDescription.h"
#include "data/saves/prefs/SocialPrefs.h"
#include "data/utils/PlayerSkinUtils.h"
#include "engine/Random.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "social/facebook/FacebookAccess.h"

namespace brenmoor {

namespace {

// Takes the fallback for a setting that is missing, not wholly a number, too large, zero or
// negative: "2048" gives 2048, but "2k" and "0" give the fallback.
std::int64_t SettingNumber(const char* name, std::int64_t fallback) {
    const std::string text = BuildSettings::Get(name, "");
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return fallback;
    return value;
}

TimeSpan TwoDays() { return TimeSpan::FromDays(FacebookUserCache::TIME_TO_LIVE_DAYS); }

}  // namespace

// Made on first use and then shared, so a build setting changed later has no effect until ReadCaps
// is called again.
FacebookPictureSettings& FacebookPictureSettings::Current() {
    static FacebookPictureSettings settings = [] {
        FacebookPictureSettings made;
        made.ReadCaps();
        return made;
    }();
    return settings;
}

void FacebookPictureSettings::ReadCaps() {
    // The default is 1,048,576 bytes; the same figure below is an area, such as 1024 by 1024
    // pixels.
    maxBytes = static_cast<std::size_t>(SettingNumber("FACEBOOK_PICTURE_MAX_BYTES", 1024 * 1024));
    maxPixels = SettingNumber("FACEBOOK_PICTURE_MAX_PIXELS", 1024 * 1024);
}

// ---- FacebookUserInfo ----

FacebookUserInfo::FacebookUserInfo(std::string id, std::optional<std::string> firstName,
                                   std::optional<std::string> lastName, std::string pictureUrl)
    : id(std::move(id)), firstName(std::move(firstName)), lastName(std::move(lastName)), pictureUrl(std::move(pictureUrl)) {
    // Must follow the member initialisers, since it reads pictureUrl. An empty address starts no
    // download.
    TryStartDownloadPicture();
}

FacebookUserInfo::FacebookUserInfo(const FacebookUserNode& node)
    : FacebookUserInfo(node.id.value_or(""), node.first_name, node.last_name,
                       GetFacebookPictureUrl(node.id.value_or(""))) {}

FacebookUserInfo::FacebookUserInfo(std::string id)
    : FacebookUserInfo(id, std::nullopt, std::nullopt, GetFacebookPictureUrl(id)) {}

// The flag falls before the download is stopped, so that the routine can no longer take this
// object for a living one.
FacebookUserInfo::~FacebookUserInfo() {
    *alive_ = false;
    download_.Stop();
}

// An id of the wrong form gives an empty address, and so no download. The token is the game's
// constant, not the player's, so the address can be built while nobody is logged in.
std::string FacebookUserInfo::GetFacebookPictureUrl(const std::string& id) {
    if (!IsFacebookUserId(id)) return std::string();
    return FacebookAccess::graphBaseUrl() + "/" + UrlEncode(id) +
           "/picture?width=128&height=128&access_token=" + UrlEncode(GameConstants::FACEBOOK_ACCESS_TOKEN);
}

std::shared_ptr<engine::Texture> FacebookUserInfo::DecodePicture(const std::string& bytes,
                                                                const FacebookPictureSettings& settings) {
    // The length is checked first, so an oversized answer never reaches the decoder.
    if (bytes.empty() || bytes.size() > settings.maxBytes) return nullptr;
    std::optional<engine::Bitmap> bitmap =
        engine::Bitmap::DecodeImage(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // Widened to 64 bits before multiplying: 65536 by 65536 is 4,294,967,296, which would overflow
    // 32 bits and could slip under the limit.
    if (!bitmap || bitmap->empty() ||
        static_cast<std::int64_t>(bitmap->width()) * bitmap->height() > settings.maxPixels)
        return nullptr;
    return engine::Texture::FromBitmap(std::move(*bitmap));
}

void FacebookUserInfo::TryStartDownloadPicture() {
    // Lets TryGetPicture be called again and again, for instance each frame, without starting a
    // second download beside the first.
    if (download_.IsRunning() || pictureUrl.empty()) return;
    download_ = CoroutineManager::StartCoroutine(DownloadPicture(this, alive_));
}

// On false the argument is left untouched; the picture is then announced by PictureAvailableEvent
// if the download succeeds.
bool FacebookUserInfo::TryGetPicture(std::shared_ptr<engine::Texture>& picture) {
    if (picture_) {
        picture = picture_;
        return true;
    }
    TryStartDownloadPicture();
    return false;
}

namespace {

// Shared by the waiting routine and the client's callback, so whichever of them ends first leaves
// the other with a valid object.
struct PictureAnswer {
    bool done = false;
    engine::HttpResponse response;
};

// None without a client to send it.
std::shared_ptr<PictureAnswer> StartPictureRequest(const FacebookPictureSettings& settings, const std::string& url) {
    std::shared_ptr<engine::IHttpClient> client = settings.client ? settings.client() : nullptr;
    if (!client) return nullptr;
    auto answer = std::make_shared<PictureAnswer>();
    engine::HttpRequest request;
    request.method = "GET";
    request.url = url;
    // The answer outlives a stopped download: it is only dropped then.
    client->Send(std::move(request), [answer](engine::HttpResponse response) {
        // The response goes in before done is set, because the routine reads it as soon as it sees
        // done.
        answer->response = std::move(response);
        answer->done = true;
    });
    return answer;
}

}  // namespace

// Static, with a raw pointer to the profile, because the profile may be destroyed while the
// routine is suspended. After every wait alive must be checked before self is used again.
engine::Routine FacebookUserInfo::DownloadPicture(FacebookUserInfo* self, std::shared_ptr<bool> alive) {
    const FacebookPictureSettings& settings = FacebookPictureSettings::Current();
    int attempts = 0;
    std::shared_ptr<PictureAnswer> answer;
    bool fetched = false;
    // Counts failed requests: with maxAttempts at 3, up to three are sent, and each failure is
    // followed by the delay, the last one too.
    while (!fetched && attempts < settings.maxAttempts) {
        answer = StartPictureRequest(settings, self->pictureUrl);
        if (!answer) co_return;
        // Polled a frame at a time: the answer arrives through the main-thread queue.
        while (!answer->done) co_await engine::NextFrame{};
        if (!*alive) co_return;
        fetched = answer->response.outcome == engine::HttpOutcome::Success;
        if (!fetched) {
            co_await engine::WaitRealSeconds{settings.retryDelaySeconds};
            if (!*alive) co_return;
            ++attempts;
        }
    }
    if (!fetched) co_return;
    // Too long, too many pixels or not a picture: a failed download, not retried (the same
    // bytes would come again). The next TryGetPicture asks once more.
    std::shared_ptr<engine::Texture> picture = DecodePicture(answer->response.body, settings);
    if (!picture) co_return;
    // Stored before the event fires, so that a listener calling TryGetPicture already gets it.
    self->picture_ = std::move(picture);
    self->PictureAvailableEvent.Invoke(self->picture_);
}

// ---- FacebookUserCache ----

std::function<std::string()>& FacebookUserCache::localUserFacebookId() {
    static std::function<std::string()> source;
    return source;
}

FacebookUserCache::FacebookUserCache() : Cache(TwoDays()) {}

FacebookUserCache::~FacebookUserCache() { *alive_ = false; }

bool FacebookUserCache::RetrieveData(const CollectionPtr& request) {
    // A copy, since the callback below needs the id after this call has returned.
    const std::string id = request->key();
    // An id that is no Facebook id is never asked for, and gets no profile.
    if (!IsFacebookUserId(id)) {
        ResolveRequest(request, nullptr, false);
        return true;
    }
    if (FacebookAccess::isSessionValid()) {
        FacebookAccess::GetUser(id, [this, alive = alive_, id](FacebookResponseType type,
                                                                std::shared_ptr<FacebookUserNode> node) {
            if (*alive) OnUserRetrieved(id, type, node);
        });
        return false;
    }
    // Without a session the request is still answered, from what is known locally.
    HandleFacebookSessionInvalid(request);
    return true;
}

// The local player gets the profile saved at the last sign-in, if there is one. Anyone else gets a
// profile without names, whose picture can still load. Both count as success.
void FacebookUserCache::HandleFacebookSessionInvalid(const CollectionPtr& request) {
    const std::string& id = request->key();
    const std::function<std::string()>& local = localUserFacebookId();
    if (local && local() == id) {
        if (std::optional<FacebookUserNode> saved = SocialPrefs::GetFacebookLocalUserNode<FacebookUserNode>(id)) {
            ResolveRequest(request, std::make_shared<FacebookUserInfo>(*saved), true);
            return;
        }
    }
    ResolveRequest(request, std::make_shared<FacebookUserInfo>(id), true);
}

// The request may be gone when the answer comes. A good profile is then stored under the id that
// was asked for, ready for the next request, while a failure is dropped. A node without an id
// counts as a failure.
void FacebookUserCache::OnUserRetrieved(const std::string& id, FacebookResponseType responseType,
                                        const std::shared_ptr<FacebookUserNode>& node) {
    CollectionPtr pending = GetRequest(id);
    if (responseType == FacebookResponseType::SUCCESS && node && !node->id.value_or("").empty()) {
        auto info = std::make_shared<FacebookUserInfo>(*node);
        if (pending)
            ResolveRequest(pending, info, true);
        else
            Store(id, info);
        return;
    }
    if (pending) ResolveRequest(pending, nullptr, false);
}

// ---- FacebookBotUserCache ----

FacebookBotUserCache::FacebookBotUserCache()
    : FacebookBotUserCache(
          DescriptionDatabase::HasInstance() ? DescriptionDatabase::instance().FindDescription<FacebookBotPicturesDescription>()
                                             : nullptr,
          DescriptionDatabase::HasInstance() && DescriptionDatabase::instance().HasDescription(RANDOM_NAMES_ID)
              ? DescriptionDatabase::instance().FindDescription<RandomNamesDescription>(RANDOM_NAMES_ID)
              : nullptr,
          GameConstants::CDN_BASE_URL) {}

// The descriptions are not owned and must outlive the cache. Either may be null: bots then have no
// name or no picture.
FacebookBotUserCache::FacebookBotUserCache(const FacebookBotPicturesDescription* pictures,
                                           const RandomNamesDescription* names, std::string contentBaseUrl)
    : Cache(TwoDays()), pictures_(pictures), names_(names), contentBaseUrl_(std::move(contentBaseUrl)) {}

void FacebookBotUserCache::Destroy() { journal_.Destroyed(); }

// The id's hash seeds the draw, so an id draws the same name each time. The gender is that of the
// first Facebook name entry with this text, and Both if none matches.
std::pair<std::string, Gender> FacebookBotUserCache::DrawName(const std::string& id) const {
    if (names_ == nullptr) return {std::string(), Gender::Both};
    engine::SeededRandom random(engine::StableHash32(id));
    std::string name = names_->GenerateRandomFacebookFirstName(random);
    for (const Firstname& first : names_->firstNames)
        if (first.facebookName && first.name == name) return {name, first.gender};
    return {name, Gender::Both};
}

bool FacebookBotUserCache::RetrieveData(const CollectionPtr& request) {
    const std::string& id = request->key();
    auto [name, gender] = DrawName(id);
    ResolveRequest(request, std::make_shared<FacebookUserInfo>(id, name, std::nullopt, GetBotPictureUrl(id, gender)),
                   true);
    return true;
}

// Bots whose id names a match and a player get a picture chosen to differ within that match; other
// ids pick one by hash. Index 12 ends the address in "12.jpg".
std::string FacebookBotUserCache::GetBotPictureUrl(const std::string& facebookId, Gender gender) const {
    if (pictures_ == nullptr) return std::string();
    std::optional<std::string> matchIdPart;
    const std::optional<int32_t> playerId = PlayerSkinUtils::GetBotPlayerId(facebookId, matchIdPart);
    const int32_t index =
        playerId ? GetBotMatchUniquePictureIndex(matchIdPart.value_or(""), *playerId)
                 : pictures_->GetPictureIndex(static_cast<int32_t>(engine::StableHash32(facebookId)), gender);
    return contentBaseUrl_ + pictures_->path + std::to_string(index) + ".jpg";
}

// Replays the draws of all lower player numbers, so each bot finds its picture without stored
// state. For player 2 it draws for 0, 1 and 2; asked for player 1 it repeats the first two draws
// and gets the same result. Changing the number or order of draws changes the pictures.
int32_t FacebookBotUserCache::GetBotMatchUniquePictureIndex(const std::string& matchIdPart, int32_t playerId) const {
    if (pictures_ == nullptr) return -1;
    // Bounds the replay: a negative number is treated as 0, one above the maximum as the maximum.
    const int32_t last = std::clamp(playerId, 0, MAX_BOT_PLAYER_ID);
    engine::SeededRandom random(engine::StableHash32(matchIdPart));
    std::set<int32_t> used;
    int32_t index = -1;
    for (int32_t p = 0; p <= last; ++p) {
        // Must be the same draw that names the bot in RetrieveData, or picture and name could
        // differ in gender.
        const Gender gender = DrawName(PlayerSkinUtils::GetBotUserId(matchIdPart, p)).second;
        const std::size_t pool = gender == Gender::Female ? pictures_->femaleIndexes().size()
                                 : gender == Gender::Male ? pictures_->maleIndexes().size()
                                                          : pictures_->genders.size();
        // Counts the taken pictures that could have served this bot; those marked Both count for
        // either gender. With 4 pictures in the pool and 3 taken, a fresh one is sought; with all
        // 4 taken, the first draw is kept.
        std::size_t usedOfPool = 0;
        for (int32_t taken : used) {
            const Gender of = taken >= 0 && taken < static_cast<int32_t>(pictures_->genders.size())
                                  ? pictures_->genders[static_cast<std::size_t>(taken)]
                                  : Gender::Both;
            if (gender == Gender::Both || of == gender || of == Gender::Both) ++usedOfPool;
        }
        // A pool used up lets pictures repeat; so does a bounded number of draws.
        const bool poolLeft = usedOfPool < pool;
        for (int attempt = 0; attempt < 1000; ++attempt) {
            index = pictures_->GetPictureIndex(random.Next(0, INT32_MAX), gender);
            if (!poolLeft || used.count(index) == 0) break;
        }
        used.insert(index);
    }
    return index;
}

// Passes on only the id, so expiry plays no part in the caller's choice.
void FacebookBotUserCache::Trim(const std::function<bool(const std::string& userId)>& drop) {
    Cache::Trim([&drop](const std::string& key, const CacheData<FacebookUserInfoPtr>&) { return drop(key); });
}

}  // namespace brenmoor
