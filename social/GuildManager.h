#pragma once
// The guild manager: it takes what the main controller hands it, listens for the local user
// and keeps the two guild caches (a user's guild, the recommended guilds of a language and
// play-style mix), each for its poll time of the guild rules. The rest of its behaviour comes
// with its subsystem.
#include <memory>
#include <string>

#include "backend/GuildNodeCaches.h"
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"

namespace brenmoor {

class ChatManager;
class IGameDateTime;
class IGuildDescription;
class IGuildService;
class IGuildValidationService;
class Messenger;

class GuildManager {
public:
    // Without guild rules the caches keep nothing (a poll time of 0) but still merge the
    // lookups of one key that overlap.
    GuildManager(IMainController& mainController, IGuildService* guildService,
                 IGuildValidationService* guildValidationService, Messenger* messenger, ChatManager* chatManager,
                 IGameDateTime* gameDateTime, const IGuildDescription* guildDescription = nullptr,
                 GuildCacheClock clock = {});
    GuildManager(const GuildManager&) = delete;
    GuildManager& operator=(const GuildManager&) = delete;

    // The user's guild: at once from the cache while it is fresh, else through one
    // "GetUserGuild" call that every overlapping lookup of the same user joins.
    BasicGuildNodeCache::RequestHandle GetCachedOrRetrieveUserGuild(const std::string& userId,
                                                                    BasicGuildNodeCache::Callback callback);
    // The recommended guilds of a language and casual ratio, cached the same way.
    SearchGuildsResultNodeCache::RequestHandle FindCachedOrRetrieveRecommendedGuilds(
        const std::string& language, float casualRatio, SearchGuildsResultNodeCache::Callback callback);

    // Both caches drop their expired entries.
    void TrimCache();
    // Both caches are destroyed (their guild calls under way are cancelled).
    void Destroy();

    BrenmoorLocalUser* localUser() const { return localUser_; }
    const IGuildDescription* guildDescription() const { return guildDescription_; }
    BasicGuildNodeCache* basicGuildNodeCache() const { return basicGuildNodeCache_.get(); }
    SearchGuildsResultNodeCache* searchGuildsResultNodeCache() const { return searchGuildsResultNodeCache_.get(); }

private:
    void OnUserReady(BrenmoorLocalUser* user) { localUser_ = user; }
    BrenmoorLocalUser* localUser_ = nullptr;
    // Kept for the guild behaviour still to come.
    [[maybe_unused]] IMainController* mainController_;
    IGuildService* guildService_;
    [[maybe_unused]] IGuildValidationService* guildValidationService_;
    [[maybe_unused]] Messenger* messenger_;
    [[maybe_unused]] ChatManager* chatManager_;
    [[maybe_unused]] IGameDateTime* gameDateTime_;
    const IGuildDescription* guildDescription_;
    std::unique_ptr<BasicGuildNodeCache> basicGuildNodeCache_;
    std::unique_ptr<SearchGuildsResultNodeCache> searchGuildsResultNodeCache_;
    engine::Subscription userReady_;

    ManagerJournal::Entry journal_{"GuildManager"};
};

}  // namespace brenmoor
