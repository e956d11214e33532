#include "backend/GuildNodeCaches.h"

#include <chrono>
#include <utility>

#include "backend/services/IGuildService.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

namespace {

std::int64_t SteadyTicks() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void CopyError(const IBaseGuildResultNode& from, ServerResultNode& to) {
    if (from.guildError() != GuildError::None) to.error = std::string(engine::EnumName(from.guildError()));
}

template <class Node>
void CopyExtended(const IExtendedGuildNode& from, Node& to) {
    to.id = from.GetId();
    to.avatarId = from.GetAvatarId();
    to.name = from.GetName();
    to.description = from.GetDescription();
    to.language = from.GetLanguage();
    to.joinPolicy = from.GetJoinPolicy();
    to.playStyle = from.GetPlayStyle();
}

template <class List>
void RemoveRequest(List& list, const std::shared_ptr<IGuildRequest>& request) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == request) {
            list.erase(it);
            return;
        }
    }
}

}  // namespace

BasicGuildNodeCache::BasicGuildNodeCache(IGuildService* guildService, float pollSeconds, GuildCacheClock clock)
    : Cache(TimeSpan::FromSeconds(pollSeconds)), guildService_(guildService), clock_(std::move(clock)) {
    if (!clock_) clock_ = SteadyTicks;
}

BasicGuildNodeCache::~BasicGuildNodeCache() { *alive_ = false; }

DateTime BasicGuildNodeCache::GetLocalNow() const { return DateTime(clock_()); }

bool BasicGuildNodeCache::RetrieveData(const CollectionPtr& collection) {
    if (guildService_ == nullptr) {
        collection->SetData(nullptr);
        return true;
    }
    std::weak_ptr<bool> alive = alive_;
    auto slot = std::make_shared<std::shared_ptr<IGuildRequest>>();
    auto answered = std::make_shared<bool>(false);
    auto request = guildService_->GetUserGuild(
        collection->key(), [this, alive, collection, slot, answered](const IBasicGuildResultNode* result) {
            auto living = alive.lock();
            if (!living || !*living) return;
            *answered = true;
            if (*slot) RemoveRequest(guildRequests_, *slot);
            if (result == nullptr) {
                ResolveRequest(collection, nullptr, false);
                return;
            }
            auto copy = std::make_shared<BasicGuildResultNode>();
            CopyError(*result, *copy);
            if (const IBasicGuildNode* guild = result->GetGuild()) {
                copy->guild = std::make_unique<BasicGuildNode>();
                copy->guild->id = guild->GetId();
                copy->guild->avatarId = guild->GetAvatarId();
                copy->guild->name = guild->GetName();
            }
            ResolveRequest(collection, copy, !copy->HasError());
        });
    if (*answered) return true;
    *slot = request;
    if (request) guildRequests_.push_back(request);
    return false;
}

void BasicGuildNodeCache::Destroy() {
    *alive_ = false;
    std::vector<std::shared_ptr<IGuildRequest>> inFlight = std::move(guildRequests_);
    guildRequests_.clear();
    for (const auto& request : inFlight) request->Cancel();
    Clear();
}

SearchGuildsResultNodeCache::SearchGuildsResultNodeCache(IGuildService* guildService, float pollSeconds,
                                                         GuildCacheClock clock)
    : Cache(TimeSpan::FromSeconds(pollSeconds)), guildService_(guildService), clock_(std::move(clock)) {
    if (!clock_) clock_ = SteadyTicks;
}

SearchGuildsResultNodeCache::~SearchGuildsResultNodeCache() { *alive_ = false; }

DateTime SearchGuildsResultNodeCache::GetLocalNow() const { return DateTime(clock_()); }

bool SearchGuildsResultNodeCache::RetrieveData(const CollectionPtr& collection) {
    if (guildService_ == nullptr) {
        collection->SetData(nullptr);
        return true;
    }
    std::weak_ptr<bool> alive = alive_;
    auto slot = std::make_shared<std::shared_ptr<IGuildRequest>>();
    auto answered = std::make_shared<bool>(false);
    const SearchGuildsResultNodeCacheKey& key = collection->key();
    auto request = guildService_->FindRecommendedGuilds(
        key.langIsoCode, key.casualRatio,
        [this, alive, collection, slot, answered](const ISearchGuildsResultNode* result) {
            auto living = alive.lock();
            if (!living || !*living) return;
            *answered = true;
            if (*slot) RemoveRequest(guildRequests_, *slot);
            if (result == nullptr) {
                ResolveRequest(collection, nullptr, false);
                return;
            }
            auto copy = std::make_shared<SearchGuildsResultNode>();
            CopyError(*result, *copy);
            copy->guilds.emplace();
            for (const ISearchGuildNode* guild : result->GetGuilds()) {
                auto node = std::make_unique<SearchGuildNode>();
                CopyExtended(*guild, *node);
                node->numPlayers = guild->GetNumPlayers();
                copy->guilds->push_back(std::move(node));
            }
            ResolveRequest(collection, copy, !copy->HasError());
        });
    if (*answered) return true;
    *slot = request;
    if (request) guildRequests_.push_back(request);
    return false;
}

void SearchGuildsResultNodeCache::Destroy() {
    *alive_ = false;
    std::vector<std::shared_ptr<IGuildRequest>> inFlight = std::move(guildRequests_);
    guildRequests_.clear();
    for (const auto& request : inFlight) request->Cancel();
    Clear();
}

}  // namespace brenmoor
