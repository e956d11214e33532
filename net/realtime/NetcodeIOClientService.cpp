/*
 * Takes one link client through connecting, receiving, losing the connection and destruction, and
 * turns its callbacks into connected, message and disconnected events. Connect leads to
 * OnClientConnected, which reports the connection at once or leaves that to the first packet. From
 * then on a state watcher sets a shared atomic flag when the connection is lost, and a later
 * Update turns the flag into the disconnected event. Update therefore has to be called regularly,
 * or losses go unreported.
 */
#include "net/realtime/NetcodeIOClientService.h"

#include <array>

#include "engine/netcode/Client.h"
#include "net/realtime/NetcodeLinkClient.h"
#include "net/realtime/NetcodeLinkManager.h"

namespace brenmoor {

using NetcodeLink::NetcodeClientStatus;

// The link client is held by a weak reference only, while ownership of the inner client is shared.
// The state can therefore still be read after the link client is gone.
NetcodeIOClientService::NetcodeIOClientService(bool connectionIdRequired)
    : connectionIdRequired_(connectionIdRequired) {
    connectionId_ = -1;
    NetcodeLink::NetcodeLinkManager::CreateClient(NetcodeLink::NetcodeIOClientProtocol::IPv4,
                                                  [this](NetcodeLink::NetcodeClient* link) {
                                                      client_ = engine::WeakRef<NetcodeLink::NetcodeClient>(link);
                                                      internal_ = link->internalClientShared();
                                                  });
    // CreateClient has to call back before it returns, since internal_ and client_ are used right
    // below.
    if (!internal_) throw std::logic_error("NetcodeIOClientService: the link client was not created");
    auto last = lastNotDisconnectedStatus_;
    // Holds the shared atomic and not this, so a call still under way while the service is
    // destroyed writes to live memory. State 0 is skipped, which keeps the last other status
    // readable after the connection has closed.
    stateWatcher_ = internal_->AddStateChangedHandler([last](engine::netcode::ClientState state) {
        if (static_cast<int>(state) != 0) last->store(static_cast<int>(state));
    });
    packetSubscription_ = client_->NetworkMessageEvent.Subscribe(
        [this](NetcodeLink::NetcodeClient*, const std::vector<NetcodeLink::NetcodePacket>& packets) {
            OnPackets(packets);
        });
}

// Destroy may have run already; it leaves both watcher ids at 0, so neither handler is removed
// twice.
NetcodeIOClientService::~NetcodeIOClientService() {
    *alive_ = false;
    packetSubscription_.Unsubscribe();
    if (internal_) {
        if (stateWatcher_ != 0) internal_->RemoveStateChangedHandler(stateWatcher_);
        RemoveLossWatcher();
    }
}

// Turns each four characters into up to three bytes. TWFu has the values 19, 22, 5 and 46, which
// join to 0x4D616E and give 77, 97 and 110; TQ== gives the single byte 77. Empty text gives an
// empty result.
std::vector<std::uint8_t> NetcodeIOClientService::DecodeBase64(std::string_view text) {
    static const std::array<int, 256> table = [] {
        std::array<int, 256> t{};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = i;
        return t;
    }();
    if (text.size() % 4 != 0)
        throw FormatError("The connect token is not a valid base64 text: its length is not a multiple of 4.");
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int values[4];
        int padding = 0;
        for (int j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // Padding is accepted only as the last one or two characters of the whole text. After
            // one '=' anything else is refused, so TQ=A fails.
            if (c == '=' && i + 4 == text.size() && j >= 2) {
                values[j] = 0;
                ++padding;
            } else if (padding > 0 || (values[j] = table[static_cast<unsigned char>(c)]) < 0) {
                throw FormatError("The connect token is not a valid base64 text.");
            }
        }
        const std::uint32_t bits = static_cast<std::uint32_t>(values[0]) << 18 |
                                   static_cast<std::uint32_t>(values[1]) << 12 |
                                   static_cast<std::uint32_t>(values[2]) << 6 | static_cast<std::uint32_t>(values[3]);
        out.push_back(static_cast<std::uint8_t>(bits >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(bits >> 8));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(bits));
    }
    return out;
}

void NetcodeIOClientService::Connect(std::string_view connectionToken,
                                     std::function<void()> onConnectionFailedCallback) {
    // Clears the member before calling out, so a failure is reported once and the callee can start
    // a new Connect without its handler being wiped afterwards.
    connectionFailedCallback_ = [this, onConnectionFailedCallback](NetcodeClientStatus) {
        connectionFailedCallback_ = nullptr;
        if (onConnectionFailedCallback) onConnectionFailedCallback();
    };
    std::vector<std::uint8_t> token = DecodeBase64(connectionToken);
    NetcodeLink::NetcodeClient* link = client_.Get();
    if (link == nullptr) throw std::logic_error("NetcodeIOClientService: the link client is gone");
    std::weak_ptr<bool> alive = alive_;
    link->Connect(
        token,
        [this, alive] {
            if (auto a = alive.lock(); a && *a) OnClientConnected();
        },
        [this, alive](NetcodeClientStatus state) {
            if (auto a = alive.lock(); a && *a && connectionFailedCallback_) {
                // Runs from a copy, because the handler clears the member that stores it and would
                // otherwise destroy itself while running.
                auto failed = connectionFailedCallback_;
                failed(state);
            }
        });
}

// Without a required id the connection counts from here. Otherwise only a mark is left, and
// TryHandleConnectCallback reports it once the id is known.
void NetcodeIOClientService::OnClientConnected() {
    if (!connectionIdRequired_)
        ReportConnection();
    else
        connectCallback_ = true;
}

void NetcodeIOClientService::OnPackets(const std::vector<NetcodeLink::NetcodePacket>& packets) {
    // The id is taken from the first packet while none is known. The connection is reported before
    // the batch is passed on, so listeners hear of it ahead of its first message.
    if (connectionId_ < 0 && !packets.empty()) {
        connectionId_ = packets.front().ClientID;
        TryHandleConnectCallback();
    }
    FireMessageEvent(packets);
}

// OnPackets calls this when the id arrives, and Update calls it while waiting. The call from
// Update is what notices a connection that closed before any packet came.
void NetcodeIOClientService::TryHandleConnectCallback() {
    if (!connectCallback_) return;
    if (internal_->state() == engine::netcode::ClientState::Disconnected) {
        connectCallback_ = false;
        if (connectionFailedCallback_) {
            auto failed = connectionFailedCallback_;
            failed(static_cast<NetcodeClientStatus>(kImmediatelyDisconnected));
        }
        return;
    }
    if (!connectionIdRequired_ || connectionId_ >= 0) {
        connectCallback_ = false;
        ReportConnection();
    }
}

void NetcodeIOClientService::ReportConnection() {
    // Drops the watcher of an earlier connection, so two are never installed together.
    RemoveLossWatcher();
    auto disconnected = disconnectedCallback_;
    auto last = lastNotDisconnectedStatus_;
    lossWatcher_ = internal_->AddStateChangedHandler([disconnected, last](engine::netcode::ClientState state) {
        const int value = static_cast<int>(state);
        // Zero and negative states count as a loss. Only the flag is set here, so the listeners
        // run on the thread that calls Update and not on the one that changed the state.
        if (value < 1)
            disconnected->store(true);
        else
            last->store(value);
    });
    connectionFailedCallback_ = nullptr;
    FireConnectedEvent();
}

// The fields are cleared before the event fires, so a listener finds the service ready for a new
// Connect. The watcher goes before the link is closed, as that state change could otherwise set
// the flag again and report the same loss twice.
void NetcodeIOClientService::ReportDisconnection() {
    connectionFailedCallback_ = nullptr;
    connectCallback_ = false;
    connectionId_ = -1;
    RemoveLossWatcher();
    if (NetcodeLink::NetcodeClient* link = client_.Get()) link->Disconnect();
    FireDisconnectedEvent();
}

void NetcodeIOClientService::RemoveLossWatcher() {
    if (lossWatcher_ != 0) internal_->RemoveStateChangedHandler(lossWatcher_);
    lossWatcher_ = 0;
}

void NetcodeIOClientService::TryHandleDisconnectCallback() {
    // Reads and clears in one atomic step, so a loss flagged by another thread in between is not
    // overwritten.
    if (disconnectedCallback_->exchange(false)) ReportDisconnection();
}

void NetcodeIOClientService::Update() {
    // Nothing is handled while connected; a loss is reported by the first Update that finds the
    // connection down.
    if (IsConnected()) return;
    TryHandleConnectCallback();
    TryHandleDisconnectCallback();
}

std::optional<engine::netcode::Address> NetcodeIOClientService::endPoint() const {
    NetcodeLink::NetcodeClient* link = client_.Get();
    return link ? link->endPoint() : std::nullopt;
}

double NetcodeIOClientService::keepAlive() const { return internal_->keepAlive(); }
void NetcodeIOClientService::keepAlive(double seconds) { internal_->SetKeepAlive(seconds); }

// Raises no event itself: the loss watcher sees the state change, and a later Update reports it.
void NetcodeIOClientService::Disconnect() {
    if (NetcodeLink::NetcodeClient* link = client_.Get()) link->Disconnect();
}

void NetcodeIOClientService::DisconnectWithoutNotifyingServer() {
    if (NetcodeLink::NetcodeClient* link = client_.Get()) link->DisconnectWithoutNotifyingServer();
}

bool NetcodeIOClientService::IsConnected() const {
    // A channel that needs an id does not count as connected until a packet has brought one, even
    // when netcode.io already says so.
    if (connectionIdRequired_ && connectionId_ < 0) return false;
    return status() == NetcodeClientStatus::Connected;
}

void NetcodeIOClientService::SendMessage(std::span<const std::uint8_t> buffer,
                                         engine::netcode::Stopwatch* stopwatchToStart) {
    NetcodeLink::NetcodeClient* link = client_.Get();
    if (link == nullptr) return;
    try {
        link->Send(buffer, stopwatchToStart);
    } catch (const engine::netcode::InvalidOperationError&) {
        // Not connected: the packet is dropped.
    }
}

void NetcodeIOClientService::SetTickrate(int tickrate) { internal_->SetTickRate(tickrate); }

NetcodeClientStatus NetcodeIOClientService::status() const {
    // Relies on both enums using the same numbers.
    return static_cast<NetcodeClientStatus>(static_cast<int>(internal_->state()));
}

std::string NetcodeIOClientService::lastNotDisconnectedStatus() const {
    const int value = lastNotDisconnectedStatus_->load();
    // 0 is the starting value, which the watchers do not store, so it means that no other state
    // has been seen yet.
    if (value == 0) return "Initialized";
    switch (static_cast<NetcodeClientStatus>(value)) {
        case NetcodeClientStatus::None: return "None";
        case NetcodeClientStatus::ConnectTokenExpired: return "ConnectTokenExpired";
        case NetcodeClientStatus::InvalidConnectToken: return "InvalidConnectToken";
        case NetcodeClientStatus::ConnectionTimedOut: return "ConnectionTimedOut";
        case NetcodeClientStatus::ConnectionResponseTimeout: return "ConnectionResponseTimeout";
        case NetcodeClientStatus::ConnectionRequestTimeout: return "ConnectionRequestTimeout";
        case NetcodeClientStatus::ConnectionDenied: return "ConnectionDenied";
        case NetcodeClientStatus::Disconnected: return "Disconnected";
        case NetcodeClientStatus::SendingConnectionRequest: return "SendingConnectionRequest";
        case NetcodeClientStatus::SendingConnectionResponse: return "SendingConnectionResponse";
        case NetcodeClientStatus::Connected: return "Connected";
    }
    // A state without a name above is shown as its number.
    return std::to_string(value);
}

// Does nothing once the link client is gone. The handlers come off first, so closing the link
// delivers no more packets and flags no loss. internal_ is kept, so status still has a client to
// ask.
void NetcodeIOClientService::Destroy() {
    NetcodeLink::NetcodeClient* link = client_.Get();
    if (link == nullptr) return;
    packetSubscription_.Unsubscribe();
    internal_->RemoveStateChangedHandler(stateWatcher_);
    stateWatcher_ = 0;
    RemoveLossWatcher();
    NetcodeLink::NetcodeLinkManager::DestroyClient(link);
}

void NetcodeIOClientService::Tick() {
    if (NetcodeLink::NetcodeClient* link = client_.Get()) link->Tick();
}

}  // namespace brenmoor
