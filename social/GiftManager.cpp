#include "social/GiftManager.h"

#include "core/app/GameActionQueue.h"

namespace brenmoor {

void GiftManager::Resume() {
    enabled_ = true;
    std::vector<std::shared_ptr<IGameAction>> waiting;
    waiting.swap(waitingGifts_);
    for (auto& gift : waiting) ReceiveGift(std::move(gift));
}

void GiftManager::ReceiveGift(std::shared_ptr<IGameAction> giftAction) {
    if (giftAction == nullptr) return;
    if (!enabled_ || gameActionQueue_ == nullptr) {
        waitingGifts_.push_back(std::move(giftAction));
        return;
    }
    gameActionQueue_->EnqueueGameAction(std::move(giftAction));
}

}  // namespace brenmoor
