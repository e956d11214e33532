/*
 * Runs the news load as one routine: it reads the cached file, asks the bucket for the current
 * hash and, if that differs, downloads the file named after it. The member hash describes the
 * cache file as last read from disk, remoteHash the last value parsed from the bucket, and news
 * the last text that could be read. Each request is a nested routine that polls an Answer filled
 * by the client's callback. Configure cancels a running load, so it belongs before Start.
 */
#include "services/news/NewsService.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "core/app/CoroutineManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/http/HttpClient.h"

namespace brenmoor {

namespace {
std::string WithSlash(std::string base) {
    // An empty base stays empty, because LoadNews takes emptiness as the sign not to ask that
    // side.
    if (!base.empty() && base.back() != '/') base += '/';
    return base;
}
}  // namespace

// What a request's completion leaves for the waiting routine; shared, so a completion that
// arrives after a cancel writes nowhere that matters.
struct NewsService::Answer {
    bool done = false;
    engine::HttpResponse response;
};

NewsService& NewsService::instance() {
    static NewsService service;
    return service;
}

NewsService::~NewsService() { TryCancel(); }

void NewsService::Configure(std::filesystem::path dataFolder, std::string storageBucketBase,
                            std::string contentHostBase, std::shared_ptr<engine::IHttpClient> client) {
    // This must come before client_ is replaced: the request id belongs to the old client, and a
    // running load still uses the old addresses.
    TryCancel();
    dataFolder_ = std::move(dataFolder);
    storageBucketBase_ = WithSlash(std::move(storageBucketBase));
    contentHostBase_ = WithSlash(std::move(contentHostBase));
    client_ = std::move(client);
}

std::string NewsService::LOCAL_URI() const {
    const std::filesystem::path folder = dataFolder_.empty() ? engine::Application::persistentDataPath() : dataFolder_;
    return (folder / LOCAL_FILENAME).string();
}

std::string NewsService::REMOTE_HASH_URI() const {
    return storageBucketBase_ + NEWS_FOLDER + HASH_FILENAME;
}

std::string NewsService::REMOTE_URI() const {
    return contentHostBase_ + engine::Log::Format(REMOTE_FILE_PATTERN, remoteHash.ToString());
}

void NewsService::Start() {
    TryCancel();
    routine_ = CoroutineManager::StartCoroutine(LoadNews());
}

void NewsService::TryCancel() {
    CoroutineManager::StopCoroutineAndSetToNull(routine_);
    // An id of 0 means no request is in flight. Clearing it afterwards lets TryCancel be called
    // repeatedly without cancelling the same request twice.
    if (newsRequest_ != 0 && client_) client_->Cancel(newsRequest_);
    newsRequest_ = 0;
}

engine::Routine NewsService::LoadNews() {
    // The cached items are in place before the first request, so a failed download leaves them
    // available.
    LoadLocalNews();
    if (client_ && !storageBucketBase_.empty()) {
        auto body = std::make_shared<std::optional<std::string>>();
        co_await LoadUri(REMOTE_HASH_URI(), body);
        if (*body) {
            if (std::optional<NewsHash> parsed = NewsHash::Parse(**body))
                remoteHash = *parsed;
            else
                engine::Log::Warning("[NewsService.LoadRemoteNewsHash] The news hash does not read as a hash");
        }
        if (!(hash == remoteHash) && !contentHostBase_.empty()) {
            // ReadNews puts the new items in place before the write is tried, so a failed write
            // loses only the cache and this run still has the new news.
            auto file = std::make_shared<std::optional<std::string>>();
            co_await LoadUri(REMOTE_URI(), file);
            // Only a text that reads as news is kept: a broken download never replaces a good cache.
            if (*file && ReadNews(**file) && !WriteAtomically(LOCAL_URI(), **file))
                engine::Log::Warning("[NewsService.LoadRemoteNews] The news cache could not be written");
        }
    }
    // Both events are raised after failed requests too, completion first; the second carries null
    // if no text has ever been read.
    LoadCompletedEvent.Invoke();
    NewsReadyEvent.Invoke(news.get());
}

// Both parameters are taken by value so that they live in the routine's frame across its
// suspensions.
engine::Routine NewsService::LoadUri(std::string url, std::shared_ptr<std::optional<std::string>> body) {
    auto answer = std::make_shared<Answer>();
    engine::HttpRequest request;
    request.method = "GET";
    request.url = std::move(url);
    ++requestCount_;
    // The callback captures only the shared answer, not the service, so it can still run after
    // this routine is gone.
    newsRequest_ = client_->Send(std::move(request), [answer](engine::HttpResponse response) {
        answer->response = std::move(response);
        answer->done = true;
    });
    // A frame at a time: a waiting condition that owns a shared pointer does not survive the
    // compiler's handling of temporaries in a suspended routine.
    while (!answer->done) co_await engine::NextFrame{};
    newsRequest_ = 0;
    // Any other outcome leaves the body as none, which the caller can tell from a successful but
    // empty answer.
    if (answer->response.outcome == engine::HttpOutcome::Success) *body = std::move(answer->response.body);
}

void NewsService::LoadLocalNews() {
    // Binary mode keeps line ends unchanged, so the hash covers the exact bytes on disk.
    std::ifstream file(LOCAL_URI(), std::ios::binary);
    if (!file) return;
    std::ostringstream text;
    text << file.rdbuf();
    if (!file.good() && !file.eof()) return;
    const std::string cached = text.str();
    hash = NewsHash::Compute(cached);
    ReadNews(cached);
}

bool NewsService::ReadNews(std::string_view text) {
    std::optional<std::vector<NewsItemNode>> items = ReadNewsText(text);
    if (!items) return false;
    // A new list replaces the pointer and the old list is never altered, so whoever shares it can
    // go on reading. A text that fails leaves the current items alone.
    news = std::make_shared<const std::vector<NewsItemNode>>(std::move(*items));
    return true;
}

bool NewsService::WriteAtomically(const std::filesystem::path& path, std::string_view text) {
    std::error_code error;
    // An error here is not checked by itself; a missing folder makes opening the temporary file
    // fail below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // The text goes to "news.json.tmp" beside "news.json", so an interrupted write leaves the
        // old cache whole. The enclosing block closes the stream before the rename.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing pushes buffered bytes out now, so that a full disk shows up in the check below
        // and not after the rename.
        file.flush();
        if (!file) {
            file.close();
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

NewsLoadingProgressTask::NewsLoadingProgressTask(NewsService* newsService, float total, float rate)
    : LoadingProgressTask(total, rate), newsService_(newsService) {
    // Completion is raised whether or not the download succeeded, so a network failure does not
    // hold up this task. A cancelled load raises nothing.
    if (newsService_) completed_ = newsService_->LoadCompletedEvent.Subscribe([this] { OnCompleted(); });
}

}  // namespace brenmoor
