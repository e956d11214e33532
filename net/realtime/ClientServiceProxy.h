#pragma once
// A client service stacked on another (realClientService) for testing under bad network
// conditions: it forwards to the service below and raises that service's events as its own.
// The background tick and the destruction pass through too, so keep-alive and tear-down
// reach the real service whatever proxies sit on top of it.
#include "net/realtime/ClientService.h"

namespace brenmoor {

class ClientServiceProxy : public ClientService {
public:
    ClientServiceProxy() = default;
    ~ClientServiceProxy() override;

    ClientService* realClientService() const { return realClientService_; }
    // Moves this proxy's listeners from the current service below to `service` (may be null).
    void SetRealClientService(ClientService* service);

    std::int32_t connectionId() const override;
    using ClientService::connectionId;
    std::string lastNotDisconnectedStatus() const override;
    std::optional<engine::netcode::Address> endPoint() const override;
    NetcodeLink::NetcodeClientStatus status() const override;
    void SetTickrate(int tickrate) override;
    void Update() override;
    void Connect(std::string_view connectionToken, std::function<void()> onConnectionFailedCallback) override;
    void Disconnect() override;
    void DisconnectWithoutNotifyingServer() override;
    bool IsConnected() const override;
    double keepAlive() const override;
    void keepAlive(double seconds) override;
    void Tick() override;
    void Destroy() override;

    virtual void OnConnected() { FireConnectedEvent(); }
    virtual void OnDisconnected() { FireDisconnectedEvent(); }
    virtual void OnMessage(const Packets& packets) { FireMessageEvent(packets); }

private:
    void Unsubscribe();

    ClientService* realClientService_ = nullptr;
    ServiceEvent<>::Id connectedId_ = 0;
    ServiceEvent<>::Id disconnectedId_ = 0;
    ServiceEvent<const Packets&>::Id messageId_ = 0;
};

}  // namespace brenmoor
