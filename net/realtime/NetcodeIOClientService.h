#pragma once
// The client service over one link client of the netcode.io bridge: turns the backend's
// base64 connect token into a connection, learns the connection id from the first packet
// when the channel requires one, and reports each loss of the connection once.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "net/realtime/ClientService.h"

namespace brenmoor {

namespace engine::netcode {
class Client;
}
namespace NetcodeLink {
class NetcodeClient;
}

// Text that is not in the form it must have (a connect token that is not base64).
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class NetcodeIOClientService final : public ClientService {
public:
    // The state given to the failure handler when the connection is gone while its id is awaited.
    static constexpr int kImmediatelyDisconnected = -98;

    // Needs NetcodeLinkManager::Init to have run (the link client is made at once).
    explicit NetcodeIOClientService(bool connectionIdRequired);
    ~NetcodeIOClientService() override;

    std::optional<engine::netcode::Address> endPoint() const override;
    double keepAlive() const override;
    void keepAlive(double seconds) override;
    // FormatError for a token that is not standard base64.
    void Connect(std::string_view connectionToken, std::function<void()> onConnectionFailedCallback) override;
    void Disconnect() override;
    void DisconnectWithoutNotifyingServer() override;
    bool IsConnected() const override;
    // Dropped silently while the netcode.io client is not connected.
    void SendMessage(std::span<const std::uint8_t> buffer, engine::netcode::Stopwatch* stopwatchToStart) override;
    void SetTickrate(int tickrate) override;
    NetcodeLink::NetcodeClientStatus status() const override;
    std::string lastNotDisconnectedStatus() const override;
    void Destroy() override;
    void Update() override;
    void Tick() override;

    // Reports a loss seen and not yet reported.
    void TryHandleDisconnectCallback();

    NetcodeLink::NetcodeClient* client() const { return client_.Get(); }
    bool connectionIdRequired() const { return connectionIdRequired_; }
    bool connectCallback() const { return connectCallback_; }
    bool disconnectedCallback() const { return disconnectedCallback_->load(); }
    bool hasConnectionFailedCallback() const { return static_cast<bool>(connectionFailedCallback_); }

    // Standard base64 with padding; FormatError otherwise.
    static std::vector<std::uint8_t> DecodeBase64(std::string_view text);

private:
    void OnClientConnected();
    void OnPackets(const std::vector<NetcodeLink::NetcodePacket>& packets);
    void TryHandleConnectCallback();
    void ReportConnection();
    void ReportDisconnection();
    void RemoveLossWatcher();

    engine::WeakRef<NetcodeLink::NetcodeClient> client_;
    std::shared_ptr<engine::netcode::Client> internal_;
    std::function<void(NetcodeLink::NetcodeClientStatus)> connectionFailedCallback_;
    bool connectCallback_ = false;
    // Written by the state watchers on the thread that changes the state.
    std::shared_ptr<std::atomic<bool>> disconnectedCallback_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<int>> lastNotDisconnectedStatus_ = std::make_shared<std::atomic<int>>(0);
    const bool connectionIdRequired_;
    std::uint64_t stateWatcher_ = 0;
    std::uint64_t lossWatcher_ = 0;
    engine::Subscription packetSubscription_;
    // Guards callbacks queued in the link client that outlive this service.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
