/*
 * Turns guild service answers into nodes the caches can own. Both RetrieveData overrides hand
 * Retrieve a lambda that makes the call; the callback inside it builds the copy and passes it to
 * the answer handler, which resolves the waiting lookup. The error text is copied first, so a
 * failed answer takes the same path as a good one.
 */
#include "backend/GuildNodeCaches.h"

#include <chrono>
#include <utility>

#include "backend/services/IGuildService.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

std::int64_t GuildCacheSteadyTicks() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // The cast drops any part of a tick: 250 ns gives 2.
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

namespace {

// The raw text: one that names no guild error is still a failure.
void CopyError(const IBaseGuildResultNode& from, ServerResultNode& to) {
    if (from.HasErrorText()) to.error = from.GetError();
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

}  // namespace

bool BasicGuildNodeCache::RetrieveData(const CollectionPtr& collection) {
    // Holding the collection by reference is enough here because Retrieve runs this lambda before
    // it returns; the inner callback may run later, so it owns the answer handler.
    return Retrieve(collection, [&collection](IGuildService& service, Answer answer) {
        return service.GetUserGuild(collection->key(), [answer = std::move(answer)](const IBasicGuildResultNode* result) {
            if (result == nullptr) return answer(nullptr);
            auto copy = std::make_shared<BasicGuildResultNode>();
            CopyError(*result, *copy);
            // With no guild the field stays null, but the copy itself is not null, so that result
            // is cached too.
            if (const IBasicGuildNode* guild = result->GetGuild()) {
                copy->guild = std::make_unique<BasicGuildNode>();
                copy->guild->id = guild->GetId();
                copy->guild->avatarId = guild->GetAvatarId();
                copy->guild->name = guild->GetName();
            }
            answer(std::move(copy));
        });
    });
}

bool SearchGuildsResultNodeCache::RetrieveData(const CollectionPtr& collection) {
    return Retrieve(collection, [&collection](IGuildService& service, Answer answer) {
        const SearchGuildsResultNodeCacheKey& key = collection->key();
        return service.FindRecommendedGuilds(
            key.langIsoCode, key.casualRatio, [answer = std::move(answer)](const ISearchGuildsResultNode* result) {
                if (result == nullptr) return answer(nullptr);
                auto copy = std::make_shared<SearchGuildsResultNode>();
                CopyError(*result, *copy);
                // Set before the loop, so an answer without guilds carries an empty list rather
                // than no list.
                copy->guilds.emplace();
                for (const ISearchGuildNode* guild : result->GetGuilds()) {
                    auto node = std::make_unique<SearchGuildNode>();
                    CopyExtended(*guild, *node);
                    node->numPlayers = guild->GetNumPlayers();
                    copy->guilds->push_back(std::move(node));
                }
                answer(std::move(copy));
            });
    });
}

}  // namespace brenmoor
