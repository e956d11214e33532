/*
 * Puts the local user's level and experience on screen, read from the user's level item. The text
 * gets its user through the LocalUserWidget hooks, while the bar, which derives from ProgressBar,
 * does the same wait for the user in its own OnEnable and hands over to Follow. Both then redraw
 * on the item's events, and let go of the item and their subscriptions when disabled.
 */
#include "ui/widgets/PlayerLevelWidgets.h"

#include <string>

#include "core/app/IMainController.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/ItemComponents.h"
#include "data/items/PlayerItems.h"
#include "engine/ui/Text.h"
#include "ui/localization/Localization.h"
#include "ui/rewards/RewardScreenServices.h"

namespace brenmoor {

void PlayerLevelText::OnUserAvailable(BrenmoorLocalUser& user) {
    // Resets first, because a user without a level item assigns nothing to the subscription below,
    // and the previous user's would live on.
    OnUserGone();
    playerLevelItem_ = user.playerLevelItem();
    if (playerLevelItem_ != nullptr) levelUp_ = playerLevelItem_->LevelUpEvent.Subscribe([this] { Refresh(); });
    Refresh();
}

void PlayerLevelText::OnUserGone() {
    levelUp_.Unsubscribe();
    playerLevelItem_ = nullptr;
}

void PlayerLevelText::Refresh() {
    if (text == nullptr || playerLevelItem_ == nullptr) return;
    // A level missing from the table still has its number.
    const int32_t level = playerLevelItem_->levelDescription != nullptr ? playerLevelItem_->levelDescription->level
                                                                        : playerLevelItem_->level;
    ILocalization* localization = ILocalization::instance();
    if (localization == nullptr) {
        text->text = std::to_string(level);
        return;
    }
    // The token has to be in place before the text is fetched on the next line, which fills it in.
    localization->SetReplacementToken("level", std::to_string(level));
    text->text = localization->GetWithReplacementTokens("PlayerLevel");
}

void PlayerLevelProgressBar::OnEnable() {
    const RewardScreenServices& services = RewardScreenServices::Get();
    if (BrenmoorLocalUser* user = services.user()) {
        Follow(*user);
        return;
    }
    IMainController* controller = services.controller();
    // A non-zero id means a handler is already waiting, so enabling twice does not add another.
    if (controller == nullptr || userReady_ != 0) return;
    userReady_ = controller->UserReadyEvent.Add([this](BrenmoorLocalUser* user) {
        // The handler serves once. It needs the stored id to remove itself, so the id is zeroed
        // only afterwards.
        if (IMainController* c = RewardScreenServices::Get().controller()) c->UserReadyEvent.Remove(userReady_);
        userReady_ = 0;
        if (user != nullptr && isActiveAndEnabled()) Follow(*user);
    });
}

void PlayerLevelProgressBar::OnDisable() {
    if (userReady_ != 0)
        if (IMainController* controller = RewardScreenServices::Get().controller())
            controller->UserReadyEvent.Remove(userReady_);
    userReady_ = 0;
    countUpdated_.Unsubscribe();
    levelUp_.Unsubscribe();
    playerLevelItem_ = nullptr;
}

void PlayerLevelProgressBar::Follow(BrenmoorLocalUser& user) {
    countUpdated_.Unsubscribe();
    levelUp_.Unsubscribe();
    playerLevelItem_ = user.playerLevelItem();
    if (playerLevelItem_ != nullptr) levelUp_ = playerLevelItem_->LevelUpEvent.Subscribe([this] { Refresh(); });
    if (playerLevelItem_ != nullptr)
        if (StackableComponent* stack = playerLevelItem_->stackableComponent())
            countUpdated_ = stack->CountUpdatedEvent.Subscribe([this] { Refresh(); });
    Refresh();
}

void PlayerLevelProgressBar::Refresh() {
    if (playerLevelItem_ == nullptr) {
        // No experience yet: an empty bar.
        if (text != nullptr) text->text.clear();
        SetProgress(0.0f);
        return;
    }
    const int32_t exp = playerLevelItem_->exp();
    const int32_t threshold = playerLevelItem_->levelDescription != nullptr ? playerLevelItem_->levelDescription->exp : 0;
    if (text != nullptr) text->text = std::to_string(exp) + "/" + std::to_string(threshold);
    // A level without a threshold (the last, or one missing from the table) reads as full.
    const float progress = threshold > 0 ? static_cast<float>(exp) / static_cast<float>(threshold) : 1.0f;
    // With 30 of 120 the bar stands at 0.25; with 150 of 120 the ratio of 1.25 is cut to 1, while
    // the text still reads 150/120.
    SetProgress(progress < 1.0f ? progress : 1.0f);
}

}  // namespace brenmoor
