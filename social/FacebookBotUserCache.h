#pragma once
// Placeholder of the bot user cache: it takes what the main controller hands it; its own behaviour comes with its
// subsystem.
#include <functional>
#include <string>

#include "core/app/ManagerJournal.h"

namespace brenmoor {

class FacebookBotUserCache {
public:
    FacebookBotUserCache() {}
    FacebookBotUserCache(const FacebookBotUserCache&) = delete;
    FacebookBotUserCache& operator=(const FacebookBotUserCache&) = delete;

    void Destroy() { journal_.Destroyed(); }
    void Clear() {}
    // Drops the entries whose user id `drop` selects.
    void Trim(const std::function<bool(const std::string& userId)>& drop) { (void)drop; }

    ManagerJournal::Entry journal_{"FacebookBotUserCache"};
};

}  // namespace brenmoor
