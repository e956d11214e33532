/*
 * Supplies each reminder record with what it needs to build its notification: the user, the clock,
 * the localisation and the application title. The user arrives through the ready event and the
 * title is cached, while the list of records is taken once, at construction. Until a user is
 * there, and again after Destroy, CreateNotification answers null.
 */
#include "services/notifications/NotificationFactory.h"

#include "core/localization/ILocalization.h"
#include "core/time/IGameDateTime.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"

namespace brenmoor {

NotificationFactory::NotificationFactory(IMainController& mainController, IGameDateTime* gameDateTime,
                                         ILocalization* localization, engine::Event<>* languageLoaded)
    : mainController_(&mainController), gameDateTime_(gameDateTime), localization_(localization) {
    ReadAppTitle();
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { localUser_ = user; });
    // A language change retitles the notifications of later backgrounds.
    if (languageLoaded != nullptr) languageLoaded_ = languageLoaded->Subscribe([this] { ReadAppTitle(); });
    // Only pointers are kept, so the records must stay in place for as long as the factory is
    // used, and records added later are not picked up.
    for (NotificationDescription& description : DescriptionDatabase::instance().FindDescriptions<NotificationDescription>())
        descriptions_.push_back(&description);
}

void NotificationFactory::ReadAppTitle() {
    // Without a localisation the token itself serves as the title.
    appTitle_ = localization_ != nullptr ? localization_->Get(APP_NAME_TOKEN) : std::string(APP_NAME_TOKEN);
}

std::unique_ptr<INotification> NotificationFactory::CreateNotification(const NotificationDescription& description) {
    if (localUser_ == nullptr || gameDateTime_ == nullptr || localization_ == nullptr) return nullptr;
    return description.CreateNotifications(*localUser_, *gameDateTime_, *localization_, appTitle_);
}

void NotificationFactory::Destroy() {
    journal_.Destroyed();
    userReady_.Unsubscribe();
    languageLoaded_.Unsubscribe();
    // The tear-down frees the user next, while the notification manager stays until the next
    // start-up: a background in between makes nothing.
    localUser_ = nullptr;
}

}  // namespace brenmoor
