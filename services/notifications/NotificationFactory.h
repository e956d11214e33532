#pragma once
// The game's notifications: every reminder record of the database, asked in database order
// each time the application leaves the foreground, titled with the application's localised
// name. Nothing is made before the local user is ready.
#include <memory>
#include <string>
#include <vector>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"
#include "services/notifications/NotificationDescriptions.h"

namespace brenmoor {

class IGameDateTime;
class ILocalization;

class NotificationFactory final : public NotificationFactoryBase<NotificationDescription> {
public:
    static constexpr const char* APP_NAME_TOKEN = "NotificationsAppName";

    // `languageLoaded` is the localisation's event, when it has one.
    NotificationFactory(IMainController& mainController, IGameDateTime* gameDateTime, ILocalization* localization,
                        engine::Event<>* languageLoaded = nullptr);
    NotificationFactory(const NotificationFactory&) = delete;
    NotificationFactory& operator=(const NotificationFactory&) = delete;

    std::vector<const NotificationDescription*> descriptions() const override { return descriptions_; }
    std::unique_ptr<INotification> CreateNotification(const NotificationDescription& description) override;
    void Destroy();

    const std::string& appTitle() const { return appTitle_; }
    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void ReadAppTitle();

    IMainController* mainController_;
    IGameDateTime* gameDateTime_;
    ILocalization* localization_;
    std::string appTitle_;
    BrenmoorLocalUser* localUser_ = nullptr;
    std::vector<const NotificationDescription*> descriptions_;
    engine::Subscription userReady_;
    engine::Subscription languageLoaded_;

    ManagerJournal::Entry journal_{"NotificationFactory"};
};

}  // namespace brenmoor
