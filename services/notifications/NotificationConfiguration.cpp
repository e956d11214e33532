#include "services/notifications/NotificationConfiguration.h"

#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/AccountItems.h"
#include "data/items/BrenmoorLocalUser.h"

namespace brenmoor {

NotificationConfiguration::NotificationConfiguration(IMainController& mainController)
    : mainController_(&mainController) {
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
}

void NotificationConfiguration::OnUserReady(BrenmoorLocalUser* user) {
    localUser_ = user;
    settingsItem_ = nullptr;
    if (user == nullptr) return;
    settingsItem_ = user->FindItem<UserSettingsItem>();
    if (settingsItem_ != nullptr) return;
    const auto* description = DescriptionDatabase::instance().FindDescription<UserSettingsItemDescription>();
    if (description != nullptr) settingsItem_ = user->FindOrCreateItem<UserSettingsItem>(*description);
}

bool NotificationConfiguration::IsChannelEnabled(int32_t channel) const {
    // Looked up each time: the item the user holds now, not one a reload replaced.
    const UserSettingsItem* item = localUser_ != nullptr ? localUser_->FindItem<UserSettingsItem>() : nullptr;
    return item != nullptr && item->IsChannelEnabled(channel);
}

void NotificationConfiguration::Destroy() {
    journal_.Destroyed();
    userReady_.Unsubscribe();
    // The user goes with the tear-down; until the next start-up every channel reads as off.
    localUser_ = nullptr;
    settingsItem_ = nullptr;
}

}  // namespace brenmoor
