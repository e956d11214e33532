/*
 * Acts as the factory and registry for link clients and servers. Each creation makes a child scene
 * object, adds the link component, gives it a shared netcode.io object and records that object in
 * a static list. Client creation and destruction are announced through events, which the ticking
 * component uses to add and drop its jobs. OnDestroy stops everything still listed and resets the
 * registry, so Init can start afresh.
 */
#include "net/realtime/NetcodeLinkManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/netcode/Client.h"
#include "engine/netcode/Clock.h"
#include "engine/netcode/Server.h"
#include "net/realtime/NetcodeLinkClient.h"
#include "net/realtime/NetcodeLinkServer.h"

namespace brenmoor::NetcodeLink {

NetcodeLinkManager* NetcodeLinkManager::Instance = nullptr;
std::map<std::int32_t, NetcodeClient*> NetcodeLinkManager::clients;
NetcodeIOSupportStatus NetcodeLinkManager::status = NetcodeIOSupportStatus::Unknown;
engine::Event<engine::netcode::Client*> NetcodeLinkManager::ClientCreatedEvent;
engine::Event<engine::netcode::Client*> NetcodeLinkManager::ClientDestroyedEvent;
std::vector<std::shared_ptr<engine::netcode::Client>> NetcodeLinkManager::internal_clients;
std::vector<std::shared_ptr<engine::netcode::Server>> NetcodeLinkManager::internal_servers;
std::map<std::int32_t, std::function<void(NetcodeClient*)>> NetcodeLinkManager::pendingClientCreatedCallbacks;
std::int32_t NetcodeLinkManager::clientHandle = 0;
std::int32_t NetcodeLinkManager::serverHandle = 0;
engine::netcode::IClock* NetcodeLinkManager::clock_ = nullptr;

// Repeated calls do nothing while the manager is alive. DontDestroyOnLoad keeps it, and the
// clients and servers beneath it, across scene loads.
void NetcodeLinkManager::Init() {
    if (Instance != nullptr && Instance->IsAlive()) return;
    engine::GameObject* object = engine::GameObject::Create("__netcode_io_mgr");
    engine::DontDestroyOnLoad(object);
    Instance = object->AddComponent<NetcodeLinkManager>();
}

engine::GameObject& NetcodeLinkManager::ManagerObject() {
    if (Instance == nullptr || !Instance->IsAlive()) throw std::logic_error("NetcodeLinkManager: Init has not run");
    return Instance->gameObject();
}

void NetcodeLinkManager::SetClock(engine::netcode::IClock* clock) { clock_ = clock; }

const engine::netcode::IClock& NetcodeLinkManager::CurrentClock() {
    if (clock_ != nullptr) return *clock_;
    return engine::netcode::SystemClock::Instance();
}

// Answers at once, before returning, and does not consult the stored status.
void NetcodeLinkManager::QuerySupport(const std::function<void(NetcodeIOSupportStatus)>& callback) {
    callback(NetcodeIOSupportStatus::Available);
}

void NetcodeLinkManager::CreateClient(NetcodeIOClientProtocol, const std::function<void(NetcodeClient*)>& callback) {
    engine::GameObject& manager = ManagerObject();
    // The number only names the scene object. Handle keeps its default 0 and the link is not
    // entered in clients.
    const std::int32_t n = clientHandle++;
    engine::GameObject* object =
        engine::GameObject::Create("__netcode_client_" + std::to_string(n), &manager.transform());
    NetcodeClient* link = object->AddComponent<NetcodeClient>();
    auto client =
        clock_ ? std::make_shared<engine::netcode::Client>(*clock_) : std::make_shared<engine::netcode::Client>();
    // The order matters: the link needs its netcode.io client first, then the event lets listeners
    // such as the ticking component prepare, and only then may the callback start using the link.
    link->SetInternalClient(client);
    internal_clients.push_back(client);
    ClientCreatedEvent.Invoke(client.get());
    if (callback) callback(link);
}

// The variant for a handle chosen by the caller: it records the link in clients and runs the
// callback waiting under that handle, if there is one.
void NetcodeLinkManager::OnNetcodeIOClientCreated(std::int32_t handle) {
    engine::GameObject& manager = ManagerObject();
    engine::GameObject* object =
        engine::GameObject::Create("__netcode_client_" + std::to_string(handle), &manager.transform());
    NetcodeClient* link = object->AddComponent<NetcodeClient>();
    link->Handle = handle;
    auto client =
        clock_ ? std::make_shared<engine::netcode::Client>(*clock_) : std::make_shared<engine::netcode::Client>();
    link->SetInternalClient(client);
    internal_clients.push_back(client);
    clients[handle] = link;
    ClientCreatedEvent.Invoke(client.get());
    auto pending = pendingClientCreatedCallbacks.find(handle);
    if (pending != pendingClientCreatedCallbacks.end()) {
        // Moved out and erased before the call, so it runs at most once and may itself change the
        // pending map.
        auto callback = std::move(pending->second);
        pendingClientCreatedCallbacks.erase(pending);
        if (callback) callback(link);
    }
}

void NetcodeLinkManager::DestroyClient(NetcodeClient* link) {
    if (link == nullptr) return;
    // This reference keeps the client alive through the event after the list has dropped its own.
    std::shared_ptr<engine::netcode::Client> client = link->internalClientShared();
    std::erase(internal_clients, client);
    auto entry = clients.find(link->Handle);
    // The pointer is compared because links from CreateClient all have Handle 0. Without it,
    // destroying one would remove an unrelated link registered under handle 0.
    if (entry != clients.end() && entry->second == link) clients.erase(entry);
    // Raised before Dispose, so the ticking component has finished and dropped the client's job
    // before the link is torn down.
    ClientDestroyedEvent.Invoke(client.get());
    link->Dispose();
}

// Returns the server unstarted, which lets the caller subscribe and adjust settings before calling
// StartServer.
NetcodeServer* NetcodeLinkManager::CreateServer(const std::string& ip, int port, std::uint64_t protocolID,
                                                int maxClients, std::span<const std::uint8_t> privateKey) {
    engine::GameObject& manager = ManagerObject();
    const std::int32_t n = serverHandle++;
    engine::GameObject* object =
        engine::GameObject::Create("__netcode_server_" + std::to_string(n), &manager.transform());
    NetcodeServer* link = object->AddComponent<NetcodeServer>();
    auto server = clock_
                      ? std::make_shared<engine::netcode::Server>(maxClients, ip, port, protocolID, privateKey, *clock_)
                      : std::make_shared<engine::netcode::Server>(maxClients, ip, port, protocolID, privateKey);
    link->SetInternalServer(server);
    internal_servers.push_back(server);
    return link;
}

void NetcodeLinkManager::OnDestroy() {
    // A manager that is no longer the current one must not stop the clients and servers of its
    // successor.
    if (Instance != this) return;
    // Disconnects and stops first, because clearing the lists may release the last references.
    for (auto& client : internal_clients) client->Disconnect();
    for (auto& server : internal_servers) server->Stop();
    internal_clients.clear();
    internal_servers.clear();
    clients.clear();
    pendingClientCreatedCallbacks.clear();
    // A new manager is a new run of the bridge: its scene objects are numbered from 0 again.
    clientHandle = 0;
    serverHandle = 0;
    Instance = nullptr;
}

}  // namespace brenmoor::NetcodeLink
