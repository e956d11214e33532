#include "social/FriendsManager.h"

#include "backend/SocialNodeCache.h"

namespace brenmoor {

void FriendsManager::Destroy() {
    journal_.Destroyed();
    if (socialNodeCache_) socialNodeCache_->Destroy();
}

}  // namespace brenmoor
