#include "social/GuildManager.h"

#include <utility>

#include "data/descriptions/GuildDescription.h"

namespace brenmoor {

GuildManager::GuildManager(IMainController& mainController, IGuildService* guildService,
                           IGuildValidationService* guildValidationService, Messenger* messenger,
                           ChatManager* chatManager, IGameDateTime* gameDateTime,
                           const IGuildDescription* guildDescription, GuildCacheClock clock)
    : mainController_(&mainController),
      guildService_(guildService),
      guildValidationService_(guildValidationService),
      messenger_(messenger),
      chatManager_(chatManager),
      gameDateTime_(gameDateTime),
      guildDescription_(guildDescription) {
    const float basicPoll =
        guildDescription != nullptr ? static_cast<float>(guildDescription->GetPollBasicGuildNodeTime()) : 0.0f;
    const float searchPoll =
        guildDescription != nullptr ? static_cast<float>(guildDescription->GetPollSearchGuildsResultNodeTime()) : 0.0f;
    basicGuildNodeCache_ = std::make_unique<BasicGuildNodeCache>(guildService_, basicPoll, clock);
    searchGuildsResultNodeCache_ = std::make_unique<SearchGuildsResultNodeCache>(guildService_, searchPoll, clock);
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
}

BasicGuildNodeCache::RequestHandle GuildManager::GetCachedOrRetrieveUserGuild(const std::string& userId,
                                                                              BasicGuildNodeCache::Callback callback) {
    if (!basicGuildNodeCache_) {
        if (callback) callback(nullptr);
        return nullptr;
    }
    return basicGuildNodeCache_->Get(userId, std::move(callback));
}

SearchGuildsResultNodeCache::RequestHandle GuildManager::FindCachedOrRetrieveRecommendedGuilds(
    const std::string& language, float casualRatio, SearchGuildsResultNodeCache::Callback callback) {
    if (!searchGuildsResultNodeCache_) {
        if (callback) callback(nullptr);
        return nullptr;
    }
    return searchGuildsResultNodeCache_->Get(language, casualRatio, std::move(callback));
}

void GuildManager::TrimCache() {
    if (basicGuildNodeCache_) basicGuildNodeCache_->ClearExpiredData();
    if (searchGuildsResultNodeCache_) searchGuildsResultNodeCache_->ClearExpiredData();
}

void GuildManager::Destroy() {
    journal_.Destroyed();
    userReady_.Unsubscribe();
    // Destroyed and dropped: a lookup after this answers at once with nothing.
    if (basicGuildNodeCache_) basicGuildNodeCache_->Destroy();
    if (searchGuildsResultNodeCache_) searchGuildsResultNodeCache_->Destroy();
    basicGuildNodeCache_.reset();
    searchGuildsResultNodeCache_.reset();
}

}  // namespace brenmoor
