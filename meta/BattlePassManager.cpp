#include "meta/BattlePassManager.h"

#include <exception>

#include "core/time/GameDateTime.h"
#include "data/descriptions/BattlePassDescriptions.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/MetaDescriptions.h"
#include "engine/Log.h"

namespace brenmoor {

BattlePassItem* BattlePassManager::battlePass() const {
    if (localUser_ == nullptr || !DescriptionDatabase::HasInstance()) return nullptr;
    const DateTime now = GameDateTime::instance != nullptr ? GameDateTime::instance->NowUtc() : DateTime::UtcNow();
    try {
        for (BattlePassItemDescription& pass :
             DescriptionDatabase::instance().FindDescriptions<BattlePassItemDescription>())
            if (pass.IsActive(now)) return localUser_->FindOrCreateItem<BattlePassItem>(pass);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[BattlePassManager.battlePass] ") + e.what());
    }
    return nullptr;
}

}  // namespace brenmoor
