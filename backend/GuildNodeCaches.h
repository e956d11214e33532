#pragma once
// The guild caches: the guild a user belongs to, and the recommended guilds for a language
// and play-style mix, each kept for its poll time on the monotonic clock. Concurrent
// lookups of one key share one guild call; the answer is kept as a copy of what it carried
// (the service's node lives only for its callback). A failed answer is handed to the
// callers but not stored. Destroying a cache cancels its calls in flight.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/nodes/GuildResultNodes.h"
#include "core/collections/Cache.h"
#include "data/nodes/GuildLibrary.h"

namespace brenmoor {

class IGuildService;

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

class BasicGuildNodeCache final : public Cache<std::string, std::shared_ptr<const BasicGuildResultNode>> {
public:
    BasicGuildNodeCache(IGuildService* guildService, float pollSeconds, GuildCacheClock clock = {});
    ~BasicGuildNodeCache() override;
    void Destroy() override;
    std::size_t requestCount() const { return guildRequests_.size(); }

protected:
    bool RetrieveData(const CollectionPtr& collection) override;
    DateTime GetLocalNow() const override;

private:
    IGuildService* guildService_;
    GuildCacheClock clock_;
    std::vector<std::shared_ptr<IGuildRequest>> guildRequests_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class SearchGuildsResultNodeCache final
    : public Cache<SearchGuildsResultNodeCacheKey, std::shared_ptr<const SearchGuildsResultNode>,
                   SearchGuildsResultNodeCacheKeyHash> {
public:
    SearchGuildsResultNodeCache(IGuildService* guildService, float pollSeconds, GuildCacheClock clock = {});
    ~SearchGuildsResultNodeCache() override;
    RequestHandle Get(const std::string& langIsoCode, float casualRatio, Callback callback) {
        return Cache::Get(SearchGuildsResultNodeCacheKey{langIsoCode, casualRatio}, std::move(callback));
    }
    using Cache::Get;
    void Destroy() override;
    std::size_t requestCount() const { return guildRequests_.size(); }

protected:
    bool RetrieveData(const CollectionPtr& collection) override;
    DateTime GetLocalNow() const override;

private:
    IGuildService* guildService_;
    GuildCacheClock clock_;
    std::vector<std::shared_ptr<IGuildRequest>> guildRequests_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
