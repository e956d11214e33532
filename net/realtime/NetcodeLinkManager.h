#pragma once
// Creates and destroys the link clients and servers, each on a scene object under the
// manager's "__netcode_io_mgr". All state is static; Init must run once before the first
// client or server is made. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "net/realtime/NetcodeStatus.h"

namespace brenmoor::engine::netcode {
class Client;
class IClock;
class Server;
}  // namespace brenmoor::engine::netcode

namespace brenmoor::NetcodeLink {

class NetcodeClient;
class NetcodeServer;

class NetcodeLinkManager final : public engine::Component {
public:
    static NetcodeLinkManager* Instance;
    static std::map<std::int32_t, NetcodeClient*> clients;
    static NetcodeIOSupportStatus status;
    static engine::Event<engine::netcode::Client*> ClientCreatedEvent;
    static engine::Event<engine::netcode::Client*> ClientDestroyedEvent;
    static std::vector<std::shared_ptr<engine::netcode::Client>> internal_clients;
    static std::vector<std::shared_ptr<engine::netcode::Server>> internal_servers;
    static std::map<std::int32_t, std::function<void(NetcodeClient*)>> pendingClientCreatedCallbacks;
    static std::int32_t clientHandle;
    static std::int32_t serverHandle;

    static void Init();
    static void QuerySupport(const std::function<void(NetcodeIOSupportStatus)>& callback);
    static NetcodeIOSupportStatus Status() { return status; }
    // The protocol has no effect: a client speaks whatever its token's addresses need.
    static void CreateClient(NetcodeIOClientProtocol protocol, const std::function<void(NetcodeClient*)>& callback);
    static void DestroyClient(NetcodeClient* client);
    static NetcodeServer* CreateServer(const std::string& ip, int port, std::uint64_t protocolID, int maxClients,
                                       std::span<const std::uint8_t> privateKey);
    static void OnNetcodeIOStatusAvailable(NetcodeIOSupportStatus newStatus) { status = newStatus; }
    static void OnNetcodeIOClientCreated(std::int32_t handle);

    // The clock of the netcode.io clients and servers made from now on (real time unless
    // set; tests simulate it).
    static void SetClock(engine::netcode::IClock* clock);
    // The clock set, or the system clock: the one the transport stamps received packets with.
    static const engine::netcode::IClock& CurrentClock();

    void OnDestroy() override;

private:
    static engine::GameObject& ManagerObject();
    static engine::netcode::IClock* clock_;
};

}  // namespace brenmoor::NetcodeLink
