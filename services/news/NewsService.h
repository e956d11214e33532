#pragma once
// The news feed: the last news file is kept as "news.json" in the data folder; at each start
// the storage bucket's "news/news.hash" says which file is current, and the content host's
// "news/news-{hash}.json" is downloaded only when that hash differs from the cached text's.
// A downloaded text replaces the cache only once it reads as news, and atomically, so a broken
// download never costs the player the news they had. Without a client or hosts the cache alone
// is read and nothing goes out.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/LoadingProgress.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "services/news/NewsHash.h"
#include "services/news/NewsNodes.h"

namespace brenmoor::engine {
class IHttpClient;
}

namespace brenmoor {

class NewsService {
public:
    static constexpr const char* LOCAL_FILENAME = "news.json";
    static constexpr const char* NEWS_FOLDER = "news/";
    static constexpr const char* HASH_FILENAME = "news.hash";
    // {0}: the remote hash in its text form.
    static constexpr const char* REMOTE_FILE_PATTERN = "news/news-{0}.json";
    // The deployment settings of the two base addresses.
    static constexpr const char* STORAGE_BUCKET_SETTING = "NEWS_STORAGE_BUCKET_URL";
    static constexpr const char* CONTENT_HOST_SETTING = "NEWS_CONTENT_HOST_URL";

    // The process's one service; it outlives restarts.
    static NewsService& instance();
    NewsService() = default;
    ~NewsService();
    NewsService(const NewsService&) = delete;
    NewsService& operator=(const NewsService&) = delete;

    // The data folder of the cache, the two base addresses (each given a closing "/") and the
    // client that reaches them. An empty address or no client leaves that side unasked.
    void Configure(std::filesystem::path dataFolder, std::string storageBucketBase, std::string contentHostBase,
                   std::shared_ptr<engine::IHttpClient> client);
    std::string LOCAL_URI() const;
    std::string REMOTE_HASH_URI() const;
    // The news file named after `remoteHash`.
    std::string REMOTE_URI() const;
    const std::string& contentHostBase() const { return contentHostBase_; }
    // The client pictures download through (none when nothing may be fetched).
    std::shared_ptr<engine::IHttpClient> httpClient() const { return client_; }

    // The cached text's hash and the bucket's; all zeros until read.
    NewsHash hash;
    NewsHash remoteHash;
    // The items of the last text that was read; none until one was.
    std::shared_ptr<const std::vector<NewsItemNode>> news;

    engine::Event<> LoadCompletedEvent;
    engine::Event<const std::vector<NewsItemNode>*> NewsReadyEvent;

    // Cancels a load in progress and loads again from the cache.
    void Start();
    // Stops the load and its request; no event is raised.
    void TryCancel();
    bool isLoading() const { return static_cast<bool>(routine_) && routine_.IsRunning(); }
    // The transport reports no partial progress: 0 while a request is in flight, or none is.
    float GetDownloadProgress() const { return 0.0f; }
    bool hasRequestInFlight() const { return newsRequest_ != 0; }
    // Requests sent since the service was made (the local read is not one).
    int requestCount() const { return requestCount_; }

private:
    struct Answer;
    engine::Routine LoadNews();
    // The body of a successful GET, or none.
    engine::Routine LoadUri(std::string url, std::shared_ptr<std::optional<std::string>> body);
    void LoadLocalNews();
    // True when the text read as news (the items are then the text's).
    bool ReadNews(std::string_view text);
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view text);

    std::filesystem::path dataFolder_;
    std::string storageBucketBase_;
    std::string contentHostBase_;
    std::shared_ptr<engine::IHttpClient> client_;
    engine::RoutineHandle routine_;
    std::uint64_t newsRequest_ = 0;
    int requestCount_ = 0;
};

// A loading-bar task that follows the news download and completes with the load.
class NewsLoadingProgressTask final : public LoadingProgressTask {
public:
    NewsLoadingProgressTask(NewsService* newsService, float totalProgress, float minProgressRate);
    float GetProgress() override { return newsService_ ? newsService_->GetDownloadProgress() : 0.0f; }

private:
    NewsService* newsService_;
    engine::Subscription completed_;
};

}  // namespace brenmoor
