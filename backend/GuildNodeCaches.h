#pragma once
// The guild caches: the guild a user belongs to, and the recommended guilds for a language
// and play-style mix, each kept for its poll time on the monotonic clock. Concurrent
// lookups of one key share one guild call; the answer is kept as a copy of what it carried
// (the service's node lives only for its callback). A failed answer is kept like a
// success until it expires. Destroying a cache cancels its calls in flight.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/nodes/GuildResultNodes.h"
#include "backend/services/IGuildService.h"
#include "core/collections/Cache.h"
#include "data/nodes/GuildLibrary.h"

namespace brenmoor {

struct SearchGuildsResultNodeCacheKey {
    std::string langIsoCode;
    float casualRatio = 0.0f;
    // Exact comparison: a ratio one bit apart is another key.
    bool operator==(const SearchGuildsResultNodeCacheKey& other) const {
        return langIsoCode == other.langIsoCode && casualRatio == other.casualRatio;
    }
};

struct SearchGuildsResultNodeCacheKeyHash {
    std::size_t operator()(const SearchGuildsResultNodeCacheKey& key) const {
        const auto text = static_cast<std::uint32_t>(std::hash<std::string>{}(key.langIsoCode));
        const auto ratio = static_cast<std::uint32_t>(std::hash<float>{}(key.casualRatio));
        return (17u * 23u + text) * 23u + ratio;
    }
};

// Monotonic time in 100 ns ticks; the steady clock unless a test gives its own.
using GuildCacheClock = std::function<std::int64_t()>;

// Monotonic ticks of the steady clock, the caches' default clock.
std::int64_t GuildCacheSteadyTicks();

// What both guild caches share: the guild service, the clock, the calls in flight and their
// cancelling. A subclass sends its call through Retrieve, turning the service's answer into a
// kept copy.
template <class Key, class Node, class Hash = std::hash<Key>>
class GuildServiceCache : public Cache<Key, std::shared_ptr<const Node>, Hash> {
    using Base = Cache<Key, std::shared_ptr<const Node>, Hash>;

public:
    using typename Base::CollectionPtr;
    ~GuildServiceCache() override { *alive_ = false; }
    void Destroy() override {
        *alive_ = false;
        std::vector<std::shared_ptr<IGuildRequest>> inFlight = std::move(guildRequests_);
        guildRequests_.clear();
        for (const auto& request : inFlight) request->Cancel();
        this->Clear();
    }
    std::size_t requestCount() const { return guildRequests_.size(); }

protected:
    // The copy of an answer, or null when the call gave none.
    using Answer = std::function<void(std::shared_ptr<Node> copy)>;

    GuildServiceCache(IGuildService* guildService, float pollSeconds, GuildCacheClock clock)
        : Base(TimeSpan::FromSeconds(pollSeconds)), guildService_(guildService), clock_(std::move(clock)) {
        if (!clock_) clock_ = GuildCacheSteadyTicks;
    }
    DateTime GetLocalNow() const override { return DateTime(clock_()); }

    // `send` makes the call with the answer handler it is given and returns the call. Without a
    // service the key resolves as nothing at once.
    template <class Send>
    bool Retrieve(const CollectionPtr& collection, Send send) {
        if (guildService_ == nullptr) {
            collection->SetData(nullptr);
            return true;
        }
        std::weak_ptr<bool> alive = alive_;
        auto slot = std::make_shared<std::shared_ptr<IGuildRequest>>();
        auto answered = std::make_shared<bool>(false);
        Answer answer = [this, alive, collection, slot, answered](std::shared_ptr<Node> copy) {
            auto living = alive.lock();
            if (!living || !*living) return;
            *answered = true;
            if (*slot) Forget(*slot);
            // Error answers are kept too; only a missing answer is not.
            const bool store = copy != nullptr;
            this->ResolveRequest(collection, std::move(copy), store);
        };
        std::shared_ptr<IGuildRequest> request = send(*guildService_, std::move(answer));
        if (*answered) return true;
        *slot = request;
        if (request) guildRequests_.push_back(request);
        return false;
    }

private:
    void Forget(const std::shared_ptr<IGuildRequest>& request) {
        for (auto it = guildRequests_.begin(); it != guildRequests_.end(); ++it) {
            if (*it == request) {
                guildRequests_.erase(it);
                return;
            }
        }
    }

    IGuildService* guildService_;
    GuildCacheClock clock_;
    std::vector<std::shared_ptr<IGuildRequest>> guildRequests_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class BasicGuildNodeCache final : public GuildServiceCache<std::string, BasicGuildResultNode> {
public:
    BasicGuildNodeCache(IGuildService* guildService, float pollSeconds, GuildCacheClock clock = {})
        : GuildServiceCache(guildService, pollSeconds, std::move(clock)) {}

protected:
    bool RetrieveData(const CollectionPtr& collection) override;
};

class SearchGuildsResultNodeCache final
    : public GuildServiceCache<SearchGuildsResultNodeCacheKey, SearchGuildsResultNode,
                               SearchGuildsResultNodeCacheKeyHash> {
public:
    SearchGuildsResultNodeCache(IGuildService* guildService, float pollSeconds, GuildCacheClock clock = {})
        : GuildServiceCache(guildService, pollSeconds, std::move(clock)) {}
    RequestHandle Get(const std::string& langIsoCode, float casualRatio, Callback callback) {
        return Cache::Get(SearchGuildsResultNodeCacheKey{langIsoCode, casualRatio}, std::move(callback));
    }
    using Cache::Get;

protected:
    bool RetrieveData(const CollectionPtr& collection) override;
};

}  // namespace brenmoor
