#pragma once
// Placeholder of the messenger service: it registers with the real-time service manager
// and counts reconnection attempts; it connects nowhere yet.
#include <memory>
#include "core/app/ManagerJournal.h"

#include "engine/Event.h"
#include "net/realtime/RealTimeServiceManager.h"

namespace brenmoor {

class FrameTimer;
class IExchangeService;

class MessengerClientPlaceholder {
public:
    // The netcode.io client's connected status.
    static constexpr int Connected = 3;

    static std::unique_ptr<MessengerClientPlaceholder> Create(FrameTimer* frameTimer, bool connectionIdRequired,
                                                              int tickRate, float keepAlive, int offlineConnectionId) {
        auto client = std::make_unique<MessengerClientPlaceholder>();
        client->frameTimer = frameTimer;
        client->connectionIdRequired = connectionIdRequired;
        client->tickRate = tickRate;
        client->keepAlive = keepAlive;
        client->offlineConnectionId = offlineConnectionId;
        return client;
    }
    int status() const { return status_; }

    FrameTimer* frameTimer = nullptr;
    bool connectionIdRequired = false;
    int tickRate = 0;
    float keepAlive = 0.0f;
    int offlineConnectionId = 0;

private:
    int status_ = 0;
};

class Messenger final : public IActiveRealTimeService {
public:
    Messenger(std::unique_ptr<MessengerClientPlaceholder> client, IExchangeService* exchangeService,
              RealTimeServiceManager* realTimeServiceManager, bool updateItself)
        : client_(std::move(client)),
          exchangeService_(exchangeService),
          manager_(realTimeServiceManager),
          updateItself_(updateItself) {
        if (manager_) manager_->Register(this);
    }
    Messenger(const Messenger&) = delete;
    Messenger& operator=(const Messenger&) = delete;

    engine::Event<> PayloadReceivedEvent;

    // Starts a reconnection unless connected.
    void Resume() {
        if (client_->status() != MessengerClientPlaceholder::Connected) ++reconnectCount_;
    }
    int reconnectCount() const { return reconnectCount_; }
    const MessengerClientPlaceholder& client() const { return *client_; }

    void DestroyService() override { destroyed_ = true; }
    void Destroy() {
        journal_.Destroyed();
        if (manager_) manager_->Unregister(this);
        manager_ = nullptr;
        destroyed_ = true;
    }
    bool destroyed() const { return destroyed_; }

private:
    std::unique_ptr<MessengerClientPlaceholder> client_;
    IExchangeService* exchangeService_;
    RealTimeServiceManager* manager_;
    bool updateItself_;
    int reconnectCount_ = 0;
    bool destroyed_ = false;

    ManagerJournal::Entry journal_{"Messenger"};
};

}  // namespace brenmoor
