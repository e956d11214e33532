/*
 * Connects to a game server with a netcode connect token, keeps the connection alive and carries
 * payloads both ways. A receive thread only stamps datagrams and queues them; a tick, run by the
 * caller under the client's lock, decodes them, advances the connection state and then sends what
 * is due. Outgoing payloads wait in a second queue that Send fills without that lock, and both
 * directions draw buffers from one shared pool. A timeout while connecting moves on to the token's
 * next address, and failures end in a negative state that must be cleared by disconnecting before
 * another connect.
 */
#include "engine/netcode/Client.h"

#include <tbb/concurrent_queue.h>

#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/netcode/ChallengeToken.h"
#include "engine/netcode/Clock.h"
#include "engine/netcode/ConnectToken.h"
#include "engine/netcode/Crypto.h"
#include "engine/netcode/Packet.h"
#include "engine/netcode/ReplayProtection.h"
#include "engine/netcode/Stopwatch.h"
#include "engine/netcode/UdpSocket.h"

namespace brenmoor::engine::netcode {

const char* ToString(ClientState state) {
    switch (state) {
        case ClientState::ImmediatelyDisconnected: return "immediately disconnected";
        case ClientState::ConnectTokenExpired: return "connect token expired";
        case ClientState::InvalidConnectToken: return "invalid connect token";
        case ClientState::ConnectionTimedOut: return "connection timed out";
        case ClientState::ChallengeResponseTimedOut: return "challenge response timed out";
        case ClientState::ConnectionRequestTimedOut: return "connection request timed out";
        case ClientState::ConnectionDenied: return "connection denied";
        case ClientState::Disconnected: return "disconnected";
        case ClientState::SendingConnectionRequest: return "sending connection request";
        case ClientState::SendingChallengeResponse: return "sending challenge response";
        case ClientState::Connected: return "connected";
    }
    // Reached only when the integer behind the state matches no enumerator.
    return "unknown";
}

namespace {

// Send copies at most kMaxPayloadBytes into one of these, so its copy stays within the array.
constexpr std::size_t kBufferBytes = 2048;
using Buffer = std::array<std::uint8_t, kBufferBytes>;

// Handlers called under the client's lock; adding and removing also take it, so a handler
// may remove itself (the lock is recursive).
template <typename... Args>
class LockedHandlers {
public:
    using Fn = std::function<void(Args...)>;
    // Ids start at 1 and are not reused after a removal, so 0 never names a handler.
    std::uint64_t Add(Fn fn) {
        entries_.push_back(std::make_shared<Entry>(Entry{++nextId_, std::move(fn), false}));
        return nextId_;
    }
    // Marks the entry as well as erasing it, because a Raise in progress may still hold it in its
    // snapshot. An unknown id changes nothing.
    void Remove(std::uint64_t id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries_.erase(it);
                return;
            }
        }
    }
    void Clear() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    void Raise(Args... args) {
        if (entries_.empty()) return;
        if (entries_.size() == 1) {
            // The extra reference keeps the entry, and the function running inside it, alive if
            // the handler removes itself. This path also spares copying the vector.
            std::shared_ptr<Entry> only = entries_.front();
            only->fn(args...);
            return;
        }
        // Iterating over a copy lets handlers add or remove entries without invalidating the loop.
        // One added during the call is first raised next time; one removed before its turn is
        // skipped.
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (!e->removed) e->fn(args...);
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        Fn fn;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 0;
};

struct Datagram {
    std::unique_ptr<Buffer> buffer;
    int size = 0;
    Address from;
    std::int64_t receivedTick = 0;
};

// The stopwatch is borrowed, so it must outlive the entry's stay in the queue. If the payload is
// dropped instead of sent, it is never started.
struct QueuedPayload {
    std::unique_ptr<Buffer> buffer;
    int length = 0;
    Stopwatch* stopwatch = nullptr;
};

}  // namespace

struct Client::Impl {
    explicit Impl(IClock& c) : clock(c) { crypto::Init(); }

    IClock& clock;
    // Recursive because handlers run while it is held and may call back into Disconnect or the
    // handler functions on the same thread.
    mutable std::recursive_mutex lock;
    // Atomic, like the values below it, so that the accessors and Send can read it without waiting
    // for a running tick.
    std::atomic<int> state{static_cast<int>(ClientState::Disconnected)};
    std::atomic<int> clientIndex{0};
    std::atomic<int> maxClients{0};
    std::atomic<int> tickRate{60};
    std::atomic<double> keepAlive{kDefaultKeepAliveSeconds};
    std::array<std::atomic<std::uint64_t>, kNumPacketTypes> sentCounts{};

    // Guards only currentAddress, which lets serverAddress() answer during a long tick. It is
    // taken after the main lock and is never held while a handler runs.
    mutable std::mutex addressLock;
    std::optional<Address> currentAddress;

    ConnectToken token;
    std::size_t serverIndex = 0;
    UdpSocket socket;
    std::thread receiver;
    std::atomic<bool> stopReceiving{false};
    // The queues allocate through the standard allocator rather than oneTBB's: the library is
    // not instrumented for the thread checker, which then cannot see its pages freed by one
    // client and reused by the next.
    tbb::concurrent_queue<Datagram, std::allocator<Datagram>> received;
    // Spent buffers come back here from the tick and the receive thread, and TakeBuffer allocates
    // only when none is left. Reused buffers keep their old bytes, so only the stored length says
    // what is valid.
    tbb::concurrent_queue<std::unique_ptr<Buffer>, std::allocator<std::unique_ptr<Buffer>>> pool;
    tbb::concurrent_queue<QueuedPayload, std::allocator<QueuedPayload>> sendQueue;

    ReplayProtection replay;
    // Number for the next encrypted packet. Connection requests do not use it; they carry the
    // token's own sequence.
    std::uint64_t sequence = 0;
    ChallengePacket challenge;
    double connectStartTime = 0;
    double lastReceiveTime = 0;
    // Negative infinity means nothing has been sent in this phase, so the send-rate check passes
    // at once.
    double lastSendTime = 0;
    double lastTickTime = 0;
    double idleTime = 0;
    std::array<std::uint8_t, kMaxPacketBytes> packetOut{};
    std::array<std::uint8_t, kBufferBytes> scratch{};

    LockedHandlers<ClientState> stateHandlers;
    LockedHandlers<const std::uint8_t*, int, std::int64_t> messageHandlers;

    ClientState State() const { return static_cast<ClientState>(state.load()); }

    std::unique_ptr<Buffer> TakeBuffer() {
        std::unique_ptr<Buffer> buffer;
        if (!pool.try_pop(buffer)) buffer = std::make_unique<Buffer>();
        return buffer;
    }

    // Stores the new state before raising it, so a handler that asks for the state sees the new
    // one. Setting the current state again raises nothing.
    void SetState(ClientState next) {
        if (State() == next) return;
        state.store(static_cast<int>(next));
        stateHandlers.Raise(next);
    }

    void Count(PacketType type) { sentCounts[static_cast<int>(type)].fetch_add(1); }

    // ---- socket and receive thread ----

    bool OpenFor(const Address& server) {
        // Ends any earlier connection first: assigning to a std::thread that is still joinable
        // would terminate the program.
        CloseSocket();
        Address bind;
        // The local address takes the server's type so that the socket can reach it.
        bind.type = server.type;
        if (!socket.Open(bind)) return false;
        stopReceiving.store(false);
        // Starts only once the socket is open and the stop flag is cleared. The thread never reads
        // currentAddress, so setting that afterwards is fine; early datagrams wait in the queue
        // for a tick.
        receiver = std::thread([this] { ReceiveLoop(); });
        std::lock_guard guard(addressLock);
        currentAddress = server;
        return true;
    }

    void CloseSocket() {
        if (receiver.joinable()) {
            // The flag must be set before the wake, or the loop could wake, find it clear and wait
            // again. The join happens under the client's lock, so ReceiveLoop must never take that
            // lock.
            stopReceiving.store(true);
            socket.Wake();
            receiver.join();
        }
        socket.Close();
        // Leftover datagrams belong to the connection being closed. Draining after the join
        // ensures that the thread cannot add more behind this loop.
        Datagram dropped;
        while (received.try_pop(dropped)) pool.push(std::move(dropped.buffer));
        std::lock_guard guard(addressLock);
        currentAddress.reset();
    }

    void ReceiveLoop() {
        while (!stopReceiving.load()) {
            socket.Wait(50);
            // Reads until the socket has nothing more to give, so a burst is taken after a single
            // wait. The buffer is fetched before the size is known and goes back to the pool when
            // nothing arrives.
            for (;;) {
                Datagram datagram;
                datagram.buffer = TakeBuffer();
                datagram.size = socket.ReceiveFrom(datagram.from, *datagram.buffer);
                if (datagram.size <= 0) {
                    pool.push(std::move(datagram.buffer));
                    break;
                }
                // Stamped here rather than in the tick, so the time a datagram spends queued does
                // not shift its receive time.
                datagram.receivedTick = clock.NowTicks();
                received.push(std::move(datagram));
            }
        }
    }

    void SendPacket(PacketType type, std::size_t size) {
        // A size of 0 means the writer produced no packet.
        if (size == 0) return;
        Address to;
        {
            std::lock_guard guard(addressLock);
            if (!currentAddress) return;
            // Copies the address so that the lock is not held during the send. Only sends the
            // socket accepts are counted.
            to = *currentAddress;
        }
        if (socket.SendTo(to, std::span<const std::uint8_t>(packetOut.data(), size))) Count(type);
    }

    // Every call uses up a sequence number, even if the packet then fails to go out, so a number
    // is not repeated before the next Reset.
    void SendEncrypted(PacketType type, std::span<const std::uint8_t> body) {
        SendPacket(type,
                   WriteEncryptedPacket(type, body, sequence++, token.protocolId, token.clientToServerKey, packetOut));
    }

    // ---- state changes ----

    void DropQueuedPayloads() {
        QueuedPayload payload;
        while (sendQueue.try_pop(payload)) pool.push(std::move(payload.buffer));
    }

    void Reset() {
        replay.Reset();
        sequence = 0;
        clientIndex.store(0);
        maxClients.store(0);
        idleTime = 0;
    }

    // The order matters. Disconnect packets need the address that CloseSocket clears and the
    // sequence that Reset zeroes. The state changes last, so its handlers find the connection
    // fully torn down and may start a new one after a plain disconnect.
    void Finish(ClientState next, bool notifyServer) {
        if (notifyServer && State() == ClientState::Connected) {
            for (int i = 0; i < kNumDisconnectPackets; ++i) SendEncrypted(PacketType::Disconnect, {});
        }
        CloseSocket();
        DropQueuedPayloads();
        Reset();
        SetState(next);
    }

    // Moves on to the token's next server, or fails with `failure`.
    void NextServerOrFail(ClientState failure, double time) {
        // Addresses whose socket cannot be opened are skipped. With three addresses and
        // serverIndex 0, it tries 1, then 2, and at 3 gives up with the failure passed in.
        // connectStartTime stays as it was, so the token's lifetime covers all attempts together.
        while (++serverIndex < token.serverAddresses.size()) {
            if (!OpenFor(token.serverAddresses[serverIndex])) continue;
            Reset();
            lastReceiveTime = time;
            lastSendTime = -std::numeric_limits<double>::infinity();
            SetState(ClientState::SendingConnectionRequest);
            return;
        }
        Finish(failure, false);
    }

    // ---- ticking ----

    void ProcessDatagram(const Datagram& datagram, double time) {
        {
            std::lock_guard guard(addressLock);
            // Drops datagrams from any sender but the current server before spending work on
            // decrypting them.
            if (!currentAddress || !(datagram.from == *currentAddress)) return;
        }
        PacketView view;
        std::span<const std::uint8_t> bytes(datagram.buffer->data(), static_cast<std::size_t>(datagram.size));
        if (ReadEncryptedPacket(bytes, kClientAcceptedPackets, token.protocolId, token.serverToClientKey, &replay,
                                scratch, view) != ReadStatus::Ok)
            return;
        const ClientState current = State();
        switch (view.type) {
            case PacketType::ConnectionDenied:
                // A denial counts only while connecting; a connected client ignores it.
                if (current == ClientState::SendingConnectionRequest ||
                    current == ClientState::SendingChallengeResponse)
                    Finish(ClientState::ConnectionDenied, false);
                break;
            case PacketType::ConnectionChallenge:
                // The state is tested first, so a repeated challenge is not parsed and cannot
                // overwrite the one being answered.
                if (current == ClientState::SendingConnectionRequest && ParseChallengeBody(view.body, challenge)) {
                    lastReceiveTime = time;
                    // Lets the response leave in this same tick instead of waiting out the send
                    // interval.
                    lastSendTime = -std::numeric_limits<double>::infinity();
                    SetState(ClientState::SendingChallengeResponse);
                }
                break;
            case PacketType::KeepAlive: {
                KeepAlivePacket keepAlive;
                if (!ParseKeepAliveBody(view.body, keepAlive)) break;
                // The first keep-alive after the challenge response is what completes the
                // connection. The index and client limit are stored before the state changes, so a
                // handler for Connected can read them.
                if (current == ClientState::SendingChallengeResponse) {
                    clientIndex.store(static_cast<int>(keepAlive.clientIndex));
                    maxClients.store(static_cast<int>(keepAlive.maxClients));
                    lastReceiveTime = time;
                    idleTime = 0;
                    SetState(ClientState::Connected);
                } else if (current == ClientState::Connected) {
                    lastReceiveTime = time;
                }
                break;
            }
            case PacketType::Payload:
                // Payloads that arrive before that keep-alive are dropped; they do not complete
                // the connection.
                if (current == ClientState::Connected) {
                    lastReceiveTime = time;
                    messageHandlers.Raise(view.body.data(), static_cast<int>(view.body.size()), datagram.receivedTick);
                }
                break;
            case PacketType::Disconnect:
                if (current == ClientState::Connected) Finish(ClientState::Disconnected, false);
                break;
            default: break;
        }
    }

    void ReceivePackets(double time) {
        Datagram datagram;
        // The state is checked before each pop because a packet or a handler may have ended the
        // connection. The datagram in hand is a local, so its buffer still returns to the pool
        // afterwards.
        while (State() > ClientState::Disconnected && received.try_pop(datagram)) {
            ProcessDatagram(datagram, time);
            pool.push(std::move(datagram.buffer));
        }
    }

    void TickConnecting(double time) {
        // Measures the lifetime from the start of Connect instead of comparing the expiry with the
        // local clock, so a clock that differs from the issuer's does no harm. A token created at
        // 1000 and expiring at 1030 allows 30 seconds. ConnectToken::Read rejects an expiry before
        // the creation time, so the subtraction cannot wrap.
        const double lifetime = static_cast<double>(token.expireTimestamp - token.createTimestamp);
        if (time - connectStartTime >= lifetime) {
            Finish(ClientState::ConnectTokenExpired, false);
            return;
        }
        // A timeout of zero or less turns this check off and leaves only the token's lifetime as a
        // limit.
        if (token.timeoutSeconds > 0 && time - lastReceiveTime >= token.timeoutSeconds) {
            NextServerOrFail(State() == ClientState::SendingConnectionRequest ? ClientState::ConnectionRequestTimedOut
                                                                              : ClientState::ChallengeResponseTimedOut,
                             time);
            return;
        }
        // Requests and responses are repeated at kPacketSendRate until the server answers, since
        // UDP may lose any of them.
        if (lastSendTime + 1.0 / kPacketSendRate > time) return;
        lastSendTime = time;
        if (State() == ClientState::SendingConnectionRequest) {
            ConnectionRequestPacket request;
            request.protocolId = token.protocolId;
            request.expireTimestamp = token.expireTimestamp;
            request.sequence = token.sequence;
            request.privateData = token.privateData;
            SendPacket(PacketType::ConnectionRequest, WriteConnectionRequest(request, packetOut));
        } else {
            SendPacket(PacketType::ConnectionResponse,
                       WriteChallengePacket(PacketType::ConnectionResponse, challenge, sequence++, token.protocolId,
                                            token.clientToServerKey, packetOut));
        }
    }

    void TickConnected(double time, double delta) {
        // Checked before sending, so queued payloads are dropped once the server has been silent
        // too long. The server is still sent the disconnect packets.
        if (time - lastReceiveTime >= kConnectedTimeoutSeconds) {
            Finish(ClientState::ConnectionTimedOut, true);
            return;
        }
        bool sentAny = false;
        QueuedPayload payload;
        while (sendQueue.try_pop(payload)) {
            SendEncrypted(PacketType::Payload, std::span<const std::uint8_t>(payload.buffer->data(),
                                                                             static_cast<std::size_t>(payload.length)));
            // Started after the send, so it leaves out the time spent in the queue. One that is
            // already running keeps its earlier start.
            if (payload.stopwatch != nullptr && !payload.stopwatch->IsRunning()) payload.stopwatch->Start();
            pool.push(std::move(payload.buffer));
            sentAny = true;
        }
        if (sentAny) {
            // Payloads show the server that the client is alive, so they postpone the keep-alive.
            idleTime = 0;
            return;
        }
        idleTime += delta;
        // An interval of zero or less sends a keep-alive on every tick without payloads.
        if (idleTime >= keepAlive.load()) {
            std::array<std::uint8_t, kKeepAliveBodyBytes> body{};
            const std::uint32_t index = static_cast<std::uint32_t>(clientIndex.load());
            const std::uint32_t max = static_cast<std::uint32_t>(maxClients.load());
            // Writes both numbers lowest byte first: an index of 258 becomes 2, 1, 0, 0 in bytes 0
            // to 3, and the maximum fills bytes 4 to 7.
            for (int i = 0; i < 4; ++i) {
                body[i] = static_cast<std::uint8_t>(index >> (8 * i));
                body[4 + i] = static_cast<std::uint8_t>(max >> (8 * i));
            }
            SendEncrypted(PacketType::KeepAlive, body);
            idleTime = 0;
        }
    }

    void Tick() {
        if (State() == ClientState::Disconnected) return;
        const double time = clock.NowSeconds();
        // A clock that steps back counts as no time passed, so idleTime never shrinks.
        const double delta = std::max(0.0, time - lastTickTime);
        lastTickTime = time;
        if (State() < ClientState::Disconnected) return;
        // Receiving comes first, so a reply that a message handler queues goes out in this same
        // tick. The state is read again below because receiving may have changed it.
        ReceivePackets(time);
        if (State() == ClientState::Connected) {
            TickConnected(time, delta);
        } else if (State() > ClientState::Disconnected) {
            TickConnecting(time);
        }
    }

    void Connect(std::span<const std::uint8_t> bytes) {
        if (State() != ClientState::Disconnected)
            throw InvalidOperationError(std::string("netcode client: Connect needs the disconnected state, not ") +
                                        ToString(State()));
        Reset();
        // Send takes no lock, so a payload may have slipped in after the last connection drained
        // the queue.
        DropQueuedPayloads();
        if (!ConnectToken::Read(bytes, token)) {
            SetState(ClientState::InvalidConnectToken);
            return;
        }
        const double time = clock.NowSeconds();
        connectStartTime = time;
        lastReceiveTime = time;
        lastTickTime = time;
        lastSendTime = -std::numeric_limits<double>::infinity();
        serverIndex = 0;
        // Index 0 exists because ConnectToken::Read refuses an empty address list.
        if (OpenFor(token.serverAddresses[0])) {
            SetState(ClientState::SendingConnectionRequest);
        } else {
            serverIndex = 0;
            // Increments the index before use, so it goes on with the second address.
            NextServerOrFail(ClientState::ConnectionRequestTimedOut, time);
        }
    }
};

Client::Client() : Client(SystemClock::Instance()) {}
Client::Client(IClock& clock) : impl_(std::make_unique<Impl>(clock)) {}

Client::~Client() {
    std::lock_guard guard(impl_->lock);
    // Cleared before Finish so that its state change reaches no handler during destruction.
    impl_->stateHandlers.Clear();
    impl_->messageHandlers.Clear();
    impl_->Finish(ClientState::Disconnected, true);
}

void Client::Connect(std::span<const std::uint8_t> connectToken) {
    std::lock_guard guard(impl_->lock);
    impl_->Connect(connectToken);
}

void Client::Disconnect() {
    std::lock_guard guard(impl_->lock);
    impl_->Finish(ClientState::Disconnected, true);
}

void Client::DisconnectWithoutNotifyingServer() {
    std::lock_guard guard(impl_->lock);
    impl_->Finish(ClientState::Disconnected, false);
}

void Client::TryTick() {
    std::lock_guard guard(impl_->lock);
    impl_->Tick();
}

void Client::Send(std::span<const std::uint8_t> data, Stopwatch* stopwatchToStart) {
    if (impl_->State() != ClientState::Connected)
        throw InvalidOperationError(std::string("netcode client: Send needs the connected state, not ") +
                                    ToString(impl_->State()));
    if (data.empty() || data.size() > kMaxPayloadBytes)
        throw std::invalid_argument("netcode client: a payload holds 1 to 1200 bytes, not " +
                                    std::to_string(data.size()));
    QueuedPayload payload;
    // The data is copied, so the caller may reuse its memory as soon as Send returns.
    payload.buffer = impl_->TakeBuffer();
    std::memcpy(payload.buffer->data(), data.data(), data.size());
    payload.length = static_cast<int>(data.size());
    payload.stopwatch = stopwatchToStart;
    impl_->sendQueue.push(std::move(payload));
}

ClientState Client::state() const { return impl_->State(); }
int Client::clientIndex() const { return impl_->clientIndex.load(); }
int Client::maxClients() const { return impl_->maxClients.load(); }

std::optional<Address> Client::serverAddress() const {
    std::lock_guard guard(impl_->addressLock);
    return impl_->currentAddress;
}

int Client::tickRate() const { return impl_->tickRate.load(); }

void Client::SetTickRate(int tickRate) {
    if (tickRate < 1 || tickRate > 1000)
        throw std::out_of_range("netcode client: the tick rate is 1 to 1000, not " + std::to_string(tickRate));
    impl_->tickRate.store(tickRate);
}

double Client::keepAlive() const { return impl_->keepAlive.load(); }
void Client::SetKeepAlive(double seconds) { impl_->keepAlive.store(seconds); }

Client::HandlerId Client::AddStateChangedHandler(StateChangedHandler handler) {
    std::lock_guard guard(impl_->lock);
    return impl_->stateHandlers.Add(std::move(handler));
}

void Client::RemoveStateChangedHandler(HandlerId id) {
    std::lock_guard guard(impl_->lock);
    impl_->stateHandlers.Remove(id);
}

Client::HandlerId Client::AddMessageReceivedHandler(MessageReceivedHandler handler) {
    std::lock_guard guard(impl_->lock);
    return impl_->messageHandlers.Add(std::move(handler));
}

void Client::RemoveMessageReceivedHandler(HandlerId id) {
    std::lock_guard guard(impl_->lock);
    impl_->messageHandlers.Remove(id);
}

// Counts run over the client's whole life; a new connection does not clear them.
std::uint64_t Client::sentPacketCount(PacketType type) const {
    return impl_->sentCounts[static_cast<int>(type)].load();
}

}  // namespace brenmoor::engine::netcode
