#pragma once
// Placeholder of the bot user cache: it takes what the main controller hands it; its own behaviour comes with its
// subsystem.
#include "core/app/ManagerJournal.h"

namespace brenmoor {

class FacebookBotUserCache {
public:
    FacebookBotUserCache() {}
    FacebookBotUserCache(const FacebookBotUserCache&) = delete;
    FacebookBotUserCache& operator=(const FacebookBotUserCache&) = delete;

    void Destroy() { journal_.Destroyed(); }
    void Clear() {}

    ManagerJournal::Entry journal_{"FacebookBotUserCache"};
};

}  // namespace brenmoor
