/*
 * Forwards calls to the service below and listens to its three events, passing them through the
 * virtual On... methods so that a derived proxy can delay or drop them. The subscription ids tie
 * the proxy to one service at a time and are used to detach when the service changes or the proxy
 * is destroyed.
 */
#include "net/realtime/ClientServiceProxy.h"

#include <stdexcept>

namespace brenmoor {

namespace {

// Turns a call made before a service is set into std::logic_error instead of a null dereference.
ClientService& Real(ClientService* service) {
    if (service == nullptr) throw std::logic_error("ClientServiceProxy: no service below the proxy");
    return *service;
}

}  // namespace

// The listeners capture `this`, so they must go before the proxy does. The service below must
// still exist here, or have been replaced by null beforehand.
ClientServiceProxy::~ClientServiceProxy() { Unsubscribe(); }

void ClientServiceProxy::Unsubscribe() {
    if (realClientService_ == nullptr) return;
    realClientService_->ConnectedEvent.Remove(connectedId_);
    realClientService_->DisconnectedEvent.Remove(disconnectedId_);
    realClientService_->MessageEvent.Remove(messageId_);
    // Ids are handed out from 1, so 0 matches no listener and a second Unsubscribe removes
    // nothing.
    connectedId_ = disconnectedId_ = messageId_ = 0;
}

// Detaching first means that setting the same service again does not deliver its events twice.
// Listeners to be moved up with TransferEventListeners must be moved before this call, because the
// transfer takes every entry, including the ones added here.
void ClientServiceProxy::SetRealClientService(ClientService* service) {
    Unsubscribe();
    realClientService_ = service;
    if (service == nullptr) return;
    connectedId_ = service->ConnectedEvent.Add([this] { OnConnected(); });
    disconnectedId_ = service->DisconnectedEvent.Add([this] { OnDisconnected(); });
    messageId_ = service->MessageEvent.Add([this](const Packets& packets) { OnMessage(packets); });
}

std::int32_t ClientServiceProxy::connectionId() const { return Real(realClientService_).connectionId(); }
std::string ClientServiceProxy::lastNotDisconnectedStatus() const {
    return Real(realClientService_).lastNotDisconnectedStatus();
}
std::optional<engine::netcode::Address> ClientServiceProxy::endPoint() const {
    return Real(realClientService_).endPoint();
}
NetcodeLink::NetcodeClientStatus ClientServiceProxy::status() const { return Real(realClientService_).status(); }
void ClientServiceProxy::SetTickrate(int tickrate) { Real(realClientService_).SetTickrate(tickrate); }
void ClientServiceProxy::Update() { Real(realClientService_).Update(); }
void ClientServiceProxy::Connect(std::string_view connectionToken, std::function<void()> onConnectionFailedCallback) {
    Real(realClientService_).Connect(connectionToken, std::move(onConnectionFailedCallback));
}
void ClientServiceProxy::Disconnect() { Real(realClientService_).Disconnect(); }
void ClientServiceProxy::DisconnectWithoutNotifyingServer() {
    Real(realClientService_).DisconnectWithoutNotifyingServer();
}
bool ClientServiceProxy::IsConnected() const { return Real(realClientService_).IsConnected(); }
double ClientServiceProxy::keepAlive() const { return Real(realClientService_).keepAlive(); }
void ClientServiceProxy::keepAlive(double seconds) { Real(realClientService_).keepAlive(seconds); }

// Tick and Destroy do nothing without a service, unlike the forwarders above, which throw.
void ClientServiceProxy::Tick() {
    if (realClientService_ != nullptr) realClientService_->Tick();
}

void ClientServiceProxy::Destroy() {
    if (realClientService_ != nullptr) realClientService_->Destroy();
}

}  // namespace brenmoor
