#include "backend/SocialNodeCache.h"

#include <chrono>
#include <utility>

#include "backend/requests/WebServiceRequest.h"
#include "backend/services/IUserService.h"
#include "core/app/CoroutineManager.h"

namespace brenmoor {

namespace {

std::int64_t SteadyTicks() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SocialNodeCache::SocialNodeCache(IUserService* userService, float timeToLiveSeconds, MonotonicClock clock)
    : Cache(TimeSpan::FromSeconds(timeToLiveSeconds)), userService_(userService), clock_(std::move(clock)) {
    if (!clock_) clock_ = SteadyTicks;
}

SocialNodeCache::~SocialNodeCache() {
    *alive_ = false;
    CoroutineManager::StopCoroutineAndSetToNull(batchCoroutine_);
}

DateTime SocialNodeCache::GetLocalNow() const { return DateTime(clock_()); }

bool SocialNodeCache::RetrieveData(const CollectionPtr& collection) {
    if (destroyed_) {
        // Nothing is asked for once destroyed; the caller hears at once that it is missing.
        collection->SetData(nullptr);
        return true;
    }
    batchUserIds_.push_back(collection->key());
    batchCollections_.push_back(collection);
    if (!batchCoroutine_.IsRunning()) {
        batchCoroutine_ = CoroutineManager::StartCoroutine(BatchRoutine());
        // Without a routine host (shutting down) no batch can wait for its frame: the
        // lookup answers as missing rather than never.
        if (!batchCoroutine_) {
            batchUserIds_.clear();
            batchCollections_.clear();
            collection->SetData(nullptr);
            return true;
        }
    }
    return false;
}

engine::Routine SocialNodeCache::BatchRoutine() {
    // Every lookup of the current frame joins this batch.
    co_await engine::NextFrame{};
    SendBatch();
}

void SocialNodeCache::SendBatch() {
    batchCoroutine_.Reset();
    auto serverRequest = std::make_shared<ServerRequest>();
    for (std::size_t i = 0; i < batchUserIds_.size(); ++i)
        serverRequest->lookups.emplace_back(batchUserIds_[i], batchCollections_[i]);
    std::vector<std::string> ids = std::move(batchUserIds_);
    batchUserIds_.clear();
    batchCollections_.clear();
    if (ids.empty()) return;
    if (userService_ == nullptr) {
        OnGetBasicSocials(serverRequest, nullptr);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<ServerRequest> weakRequest = serverRequest;
    serverRequests_.push_back(serverRequest);
    serverRequest->request =
        userService_->GetBasicSocials(ids, [this, alive, weakRequest](SocialProfilesResultNode* result) {
            auto living = alive.lock();
            auto request = weakRequest.lock();
            if (!living || !*living || !request) return;
            OnGetBasicSocials(request, result);
        });
    // A service that answered at once has already removed the call.
}

void SocialNodeCache::OnGetBasicSocials(const std::shared_ptr<ServerRequest>& serverRequest,
                                        SocialProfilesResultNode* result) {
    if (serverRequest->answered) return;
    serverRequest->answered = true;
    for (auto it = serverRequests_.begin(); it != serverRequests_.end(); ++it) {
        if (*it == serverRequest) {
            serverRequests_.erase(it);
            break;
        }
    }
    std::vector<std::pair<std::string, CollectionPtr>> lookups = std::move(serverRequest->lookups);
    serverRequest->lookups.clear();
    // A failed answer, or one without profiles, resolves nothing; ids the answer leaves out
    // stay pending too (their callers are not called, later lookups of them join them).
    if (result == nullptr || result->HasError() || !result->basicSocials.has_value()) return;
    // A callback may destroy the cache or drop it altogether.
    std::shared_ptr<bool> alive = alive_;
    for (auto& node : *result->basicSocials) {
        if (!node || !node->userId) continue;
        for (auto it = lookups.begin(); it != lookups.end(); ++it) {
            if (it->first != *node->userId) continue;
            CollectionPtr collection = it->second;
            lookups.erase(it);
            Profile profile(std::move(node));
            ResolveRequest(collection, profile, true);
            break;
        }
        if (!*alive || destroyed_) return;
    }
}

void SocialNodeCache::Destroy() {
    destroyed_ = true;
    std::vector<std::shared_ptr<ServerRequest>> inFlight = std::move(serverRequests_);
    serverRequests_.clear();
    for (const auto& serverRequest : inFlight) {
        serverRequest->answered = true;
        if (serverRequest->request) serverRequest->request->Cancel();
    }
    CoroutineManager::StopCoroutineAndSetToNull(batchCoroutine_);
    batchUserIds_.clear();
    batchCollections_.clear();
    Cache::Destroy();
    Clear();
    journal_.Destroyed();
}

}  // namespace brenmoor
