/*
 * Joins a channel's message types to a connection: SendMessage builds a packet in a reused buffer,
 * and OnMessage turns a received batch into listener calls. While paused, OnMessage reads the
 * acknowledgements and stores the messages; the first batch after the pause delivers them before
 * its own. Both routes build their jobs in CreateDataMessageJobs and end in HandleMessage, which
 * feeds the clock and the sequence times before it fires the event. Connecting and sending go
 * through clientService_, the outermost link of a chain of proxies around the owned netcode.io
 * service, and this client's event handlers move along that chain.
 */
#pragma once
// The generic client of one real-time channel over netcode.io. Receiving: each batch the
// client service delivers gets its acknowledgements read, is parsed in parallel (one worker
// job per packet), then each message in arrival order has its clock fields rebased, the
// connection clock synchronised and is handed to the listeners, highest priority first.
// Sending: acknowledgement header, the channel's fields and the pending reliable messages are
// written into one send buffer and handed to the client service with the packet's stopwatch.
//
// No lock of its own: callers that use it from two threads lock the client object.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/FrameTimer.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/io/ByteStreamWriter.h"
#include "engine/jobs/JobScheduler.h"
#include "engine/native/NativeArray.h"
#include "engine/netcode/Clock.h"
#include "net/protocol/QueuedMessage.h"
#include "net/realtime/ClientServiceProxy.h"
#include "net/realtime/INetcodeClient.h"
#include "net/realtime/MessageReliabilityService.h"
#include "net/realtime/NetcodeIOClientService.h"
#include "net/realtime/NetcodeLinkManager.h"
#include "net/realtime/NetworkPacket.h"
#include "net/realtime/NetworkTime.h"
#include "net/realtime/ServerSequenceTime.h"

namespace brenmoor {

// A derived channel client supplies the types and the two job factories. TDataMessageJob must
// offer Result, Length and Dispose, and TDataMessage must carry rawSequence, time, sendTime,
// serverTime, receivedTick and rtt, since the receive path uses them directly.
template <typename TDataMessage, typename TDataMessageJob, typename TOutgoingDataMessage>
class NetcodeClient : public virtual INetcodeClient<TDataMessage, TOutgoingDataMessage> {
public:
    using Interface = INetcodeClient<TDataMessage, TOutgoingDataMessage>;
    using typename Interface::ClientListener;
    using typename Interface::MessageListener;
    using Packets = ClientService::Packets;

    // Room for one outgoing packet: header, channel fields and reliable messages share these 2048
    // bytes.
    static constexpr int kDataBufferSize = 2048;
    // One tick is 100 ns, so 80,000 ticks divided by this are 0.008 seconds.
    static constexpr double kTicksPerSecond = 10'000'000.0;

    // The frame timer is borrowed and must outlive the client. The handlers are attached to the
    // netcode.io service here, while there is no proxy yet; AddClientServiceProxy moves them
    // later.
    NetcodeClient(const FrameTimer* frameTimer, bool connectionIdRequired, int tickrate, double keepAlive, bool debug)
        : debug_(debug),
          frameTimer_(frameTimer),
          networkTime_(frameTimer, true, debug),
          dataBuffer_(kDataBufferSize, engine::Allocator::Persistent),
          utcClock_(NetcodeLink::NetcodeLinkManager::CurrentClock()) {
        auto service = std::make_unique<NetcodeIOClientService>(connectionIdRequired);
        service->SetTickrate(tickrate);
        service->keepAlive(keepAlive);
        realClientService_ = std::move(service);
        clientService_ = realClientService_.get();
        Subscribe(*clientService_);
        messageReliabilityService_ = std::make_unique<MessageReliabilityService>(utcClock_);
    }
    // A derived destructor may already have run ReleaseBase; this second run then finds destroyed_
    // set and the lists empty. From here on virtual calls reach only this class, because the
    // derived part is gone.
    ~NetcodeClient() override { ReleaseBase(); }
    NetcodeClient(const NetcodeClient&) = delete;
    NetcodeClient& operator=(const NetcodeClient&) = delete;

    typename Interface::ClientEvent ConnectedEvent;
    typename Interface::ClientEvent DisconnectedEvent;
    engine::Event<bool> PauseEvent;

    // --- INetcodeClient<>
    engine::HandlerId AddPauseListener(std::function<void(bool)> listener) override {
        return PauseEvent.Add(std::move(listener));
    }
    void RemovePauseListener(engine::HandlerId id) override { PauseEvent.Remove(id); }
    std::int32_t connectionId() const override { return clientService_ ? clientService_->connectionId() : -1; }
    std::int64_t bytesSent() const override { return bytesSent_; }
    std::int64_t bytesReceived() const override { return bytesReceived_; }
    std::int32_t lastPacketSequence() const override { return lastPacketSequence_; }
    std::int32_t packetLostCount() const override { return messageReliabilityService_->packetLostCount(); }
    bool isPaused() const override { return isPaused_; }
    // Only stores the flag: the network client raises no PauseEvent.
    void isPaused(bool value) override { isPaused_ = value; }
    std::string serverName() const override { return serverName_; }
    std::string lastNotDisconnectedStatus() const override {
        return clientService_ ? clientService_->lastNotDisconnectedStatus() : std::string();
    }
    std::int64_t lastReceivedTimeTick() const override { return lastReceivedTimeTick_; }
    std::optional<engine::netcode::Address> endPoint() const override {
        return clientService_ ? clientService_->endPoint() : std::nullopt;
    }
    NetcodeLink::NetcodeClientStatus status() const override {
        return clientService_ ? clientService_->status() : NetcodeLink::NetcodeClientStatus::Disconnected;
    }
    NetworkTime& networkTime() override { return networkTime_; }

    // Closes an established connection before opening the new one. A token that is not base64
    // raises FormatError out of the netcode.io service, and serverName_ has already changed by
    // then.
    void Connect(std::string_view connectionToken, const std::string& serverName,
                 std::function<void()> onConnectionFailedCallback) override {
        if (clientService_->IsConnected()) clientService_->Disconnect();
        serverName_ = serverName;
        clientService_->Connect(connectionToken, std::move(onConnectionFailedCallback));
    }
    void Disconnect() override {
        clientService_->Disconnect();
        // The round-trip time belongs to the closed connection. Without the reset GetRTT would
        // return it on the next connection until a new one is measured.
        lastDataMessageRtt_ = {};
    }
    void DisconnectWithoutNotifyingServer() override { clientService_->DisconnectWithoutNotifyingServer(); }
    bool IsConnected() const override { return clientService_ != nullptr && clientService_->IsConnected(); }
    // Reaches the netcode.io service beneath any proxy.
    void SetTickrate(int rate) override { realClientService_->SetTickrate(rate); }
    // Held-back packets are not looked at here: only a new batch delivers them.
    void Update() override { clientService_->Update(); }
    // The background keep-alive's tick (proxies pass it down to the netcode.io service).
    void Tick() override { clientService_->Tick(); }
    // Empty while not connected and until the first round trip is measured. The value keeps the
    // unit of lastDataMessageRtt_, which the receive path divides by 1000 to get seconds.
    std::optional<float> GetRTT() const override {
        if (!IsConnected() || !lastDataMessageRtt_.HasValue()) return std::nullopt;
        return static_cast<float>(lastDataMessageRtt_.value);
    }
    void QueueReliableMessage(std::shared_ptr<IOutgoingReliableMessage> reliableMessage) override {
        messageReliabilityService_->QueueReliableMessage(std::move(reliableMessage));
    }
    // Unsubscribes, destroys the client service (proxies pass it down to the netcode.io
    // service) and releases the send buffer. Only the first call does anything.
    void Destroy() override {
        if (destroyed_) return;
        // Set before the teardown starts, so a nested call returns at once.
        destroyed_ = true;
        // The handlers come off before the service is destroyed, so events it raises while closing
        // do not reach a client that is being torn down.
        Unsubscribe(*clientService_);
        clientService_->Destroy();
        if (dataBuffer_.IsCreated()) dataBuffer_.Dispose();
    }
    std::int32_t GetSequence(std::uint16_t rawSequence) const override {
        return serverSequenceTime_.GetSequence(rawSequence);
    }
    float GetMessageTime(std::uint16_t rawSequence) const override { return serverSequenceTime_.GetTime(rawSequence); }

    // --- INetcodeClient<TDataMessage, TOutgoingDataMessage>
    engine::HandlerId AddConnectedListener(ClientListener listener) override {
        return ConnectedEvent.Add(std::move(listener));
    }
    void RemoveConnectedListener(engine::HandlerId id) override { ConnectedEvent.Remove(id); }
    engine::HandlerId AddDisconnectedListener(ClientListener listener) override {
        return DisconnectedEvent.Add(std::move(listener));
    }
    void RemoveDisconnectedListener(engine::HandlerId id) override { DisconnectedEvent.Remove(id); }
    // Plain listeners join at priority 0; one registered through PrioritizedMessageEvent with a
    // higher priority hears a message before them.
    void AddMessageListener(MessageListener listener) override {
        prioritizedMessageEvent_.AddEventListener(std::move(listener), 0);
    }
    void RemoveMessageListener(const MessageListener& listener) override {
        prioritizedMessageEvent_.RemoveEventListener(listener);
    }
    IPrioritizedEvent<TDataMessage>& PrioritizedMessageEvent() override { return prioritizedMessageEvent_; }

    // Copies exactly the written bytes out of the send buffer, so its unused tail is not sent.
    // bytesSent_ also grows when the netcode.io service drops the packet for want of a connection,
    // as that drop is not reported back. A 100-byte packet adds 100 plus the fixed datagram
    // overhead.
    void SendMessage(TOutgoingDataMessage& message) override {
        engine::netcode::Stopwatch* stopwatch = nullptr;
        const int length = WriteBuffer(message, stopwatch);
        std::vector<std::uint8_t> bytes(dataBuffer_.GetUnsafePtr(), dataBuffer_.GetUnsafePtr() + length);
        clientService_->SendMessage(bytes, stopwatch);
        bytesSent_ += static_cast<std::int64_t>(bytes.size()) + kDatagramOverheadByteCount;
    }

    // --- the class's own
    bool IsLocal(std::int32_t id) const { return clientService_ != nullptr && id == clientService_->connectionId(); }
    bool debug() const { return debug_; }
    void debug(bool value) { debug_ = value; }
    ClientService& clientService() const { return *clientService_; }
    ClientService& realClientService() const { return *realClientService_; }
    // Null, not an empty list, when no proxy is installed.
    const std::vector<ClientServiceProxy*>* clientServiceProxies() const {
        return clientServiceProxies_.empty() ? nullptr : &clientServiceProxies_;
    }
    MessageReliabilityService& messageReliabilityService() const { return *messageReliabilityService_; }
    ServerSequenceTime& serverSequenceTime() { return serverSequenceTime_; }
    const std::deque<QueuedMessage>& messageQueue() const { return messageQueue_; }
    std::uint32_t lastMessageReceivedServerTime() const { return lastMessageReceivedServerTime_; }
    Opt<double> lastDataMessageRtt() const { return lastDataMessageRtt_; }
    const engine::NativeArray<std::uint8_t>& dataBuffer() const { return dataBuffer_; }

    // The proxy is not owned; it stays in the chain until removed.
    void AddClientServiceProxy(ClientServiceProxy& proxy) {
        // The listeners leave the current service for the proxy, which then takes that service as
        // its inner one. With A installed, adding B makes the chain B, then A, then the netcode.io
        // service.
        clientService_->TransferEventListeners(proxy);
        proxy.SetRealClientService(clientService_);
        clientServiceProxies_.push_back(&proxy);
        SetClientService(proxy);
    }
    // Unlinks a proxy from any place in the chain and ignores one that is not in it. With A and
    // then B added, removing A points B at the netcode.io service and leaves the listeners on B.
    // Removing B instead moves the listeners to A and makes A the current service.
    void RemoveClientServiceProxy(ClientServiceProxy& proxy) {
        auto it = std::find(clientServiceProxies_.begin(), clientServiceProxies_.end(), &proxy);
        if (it == clientServiceProxies_.end()) return;
        const std::size_t i = static_cast<std::size_t>(it - clientServiceProxies_.begin());
        proxy.SetRealClientService(nullptr);
        // Proxies are stored in the order they were added, so the inner neighbour is the previous
        // element, or the owned service for the first one.
        ClientService* inner = i == 0 ? realClientService_.get() : clientServiceProxies_[i - 1];
        if (i + 1 < clientServiceProxies_.size()) {
            clientServiceProxies_[i + 1]->SetRealClientService(inner);
        } else {
            // This client's listeners sit on the outermost proxy, so they have to move only when
            // that one is removed.
            proxy.TransferEventListeners(*inner);
            SetClientService(*inner);
        }
        clientServiceProxies_.erase(it);
    }
    // Searches from the innermost proxy outwards and returns the first that can be cast to T, or
    // null.
    template <typename T>
    T* GetClientServiceProxy() const {
        for (ClientServiceProxy* proxy : clientServiceProxies_)
            if (auto* typed = dynamic_cast<T*>(proxy)) return typed;
        return nullptr;
    }
    // Swaps the pointer only. The caller has to move the listeners itself, as the two proxy
    // methods do.
    void SetClientService(ClientService& service) { clientService_ = &service; }

    // The client service's batch of received payloads, in arrival order. A listener's error
    // propagates out of here: the rest of the batch is not delivered (and, when it came from
    // the held-back queue, neither is the new batch); every job goes back to its pool first.
    void OnMessage(const Packets& packets) {
        // Stamped for paused batches too. The same reading then serves all messages delivered by
        // this call, held-back ones included, so their ages are measured against one instant.
        lastReceivedTimeTick_ = utcClock_.NowTicks();
        if (isPaused_) {
            EnqueueMessage(packets);
            return;
        }
        const std::int64_t frameTicks = FrameTicks();
        // Held-back messages go first, which keeps the order of arrival across a pause.
        TryProcessMessageQueue(lastReceivedTimeTick_, frameTicks);
        HandleMessages(packets, lastReceivedTimeTick_, frameTicks);
    }

protected:
    // Each channel client writes its own fields, then calls this: the reliable groups.
    virtual void WriteMessage(engine::ByteStreamWriter& writer, TOutgoingDataMessage& message,
                              std::uint16_t rawSequence) {
        // The pending messages are added to the outgoing message under this packet's sequence
        // before the group is written; in the other order Write would miss them.
        messageReliabilityService_->TryAddReliableMessages(message.reliableMessages(), rawSequence);
        message.reliableMessages().Write(writer);
    }
    // Runs on the thread that delivers the batch, before the job is scheduled.
    virtual TDataMessageJob CreateNetcodePacketJobData(const NetcodeLink::NetcodePacket& packet) = 0;
    // The job may refer to the queued message: TryProcessMessageQueue declares the deque before
    // the jobs, so the deque is destroyed after them.
    virtual TDataMessageJob CreateQueuedMessageJobData(QueuedMessage& message) = 0;
    // Called once the listeners have had the job's message, or when parsing or delivery failed.
    // The default frees the job; an override can keep it for reuse instead, but must not leave it
    // tied to the old packet.
    virtual void ReturnToPool(TDataMessageJob& objectToReturn) { objectToReturn.Dispose(); }

    // For the channel clients' destructors: the base's part of Destroy, safe to repeat.
    void ReleaseBase() {
        if (!destroyed_) Destroy();
        // Proxies may outlive the client: they let go of the services about to go.
        for (ClientServiceProxy* proxy : clientServiceProxies_) proxy->SetRealClientService(nullptr);
        clientServiceProxies_.clear();
        // The borrowed proxies may be gone by the next access, so the current service falls back
        // to the owned one.
        clientService_ = realClientService_.get();
        for (QueuedMessage& queued : messageQueue_) queued.Dispose();
        messageQueue_.clear();
    }

    void OnConnected() {
        // A new connection may report lower server times than the last one. Without this reset
        // HandleMessage would take its messages for late ones and leave the clock unsynchronised
        // until they caught up.
        lastMessageReceivedServerTime_ = 0;
        ConnectedEvent.Invoke(this);
    }
    void OnDisconnected() { DisconnectedEvent.Invoke(this); }

private:
    // Ticks counted by the frame timer, or 0 without a timer. HandleMessage takes them off the
    // current time.
    std::int64_t FrameTicks() const { return frameTimer_ != nullptr ? frameTimer_->ElapsedTicks() : 0; }

    void Subscribe(ClientService& service) {
        connectedId_ = service.ConnectedEvent.Add([this] { OnConnected(); });
        disconnectedId_ = service.DisconnectedEvent.Add([this] { OnDisconnected(); });
        messageId_ = service.MessageEvent.Add([this](const Packets& packets) { OnMessage(packets); });
    }
    // Uses the ids stored by Subscribe on whichever service is outermost now, so they have to stay
    // valid when listeners are transferred.
    void Unsubscribe(ClientService& service) {
        service.ConnectedEvent.Remove(connectedId_);
        service.DisconnectedEvent.Remove(disconnectedId_);
        service.MessageEvent.Remove(messageId_);
    }

    int WriteBuffer(TOutgoingDataMessage& message, engine::netcode::Stopwatch*& stopwatch) {
        engine::ByteStreamWriter writer(dataBuffer_);
        std::uint16_t rawSequence = 0;
        // The header goes first. SendPacket also yields the sequence, which WriteMessage needs to
        // tie reliable messages to the packet that carries them.
        messageReliabilityService_->SendPacket(writer, rawSequence, stopwatch);
        WriteMessage(writer, message, rawSequence);
        return writer.Length();
    }

    // Has to run once for each packet: on arrival while paused, otherwise just before delivery. A
    // second run for a held-back message would count its bytes twice and pass on its
    // acknowledgements again.
    void ReceivePacket(const IIncomingDataMessage& message, int length) {
        bytesReceived_ += static_cast<std::int64_t>(length) + kDatagramOverheadByteCount;
        lastPacketSequence_ = message.RawSequence();
        // lastDataMessageRtt_ is handed over so that the service can update it; apart from
        // Disconnect nothing else here changes it.
        messageReliabilityService_->ReceivePacket(message.RawSequence(), message.AckBits(), message.Ack(),
                                                  message.ReceivedTick(), message.Sleep(), lastDataMessageRtt_);
    }

    // The acknowledgements are handled at once although the message waits, so a pause does not
    // hold them up. The round-trip time is stored with the message, because lastDataMessageRtt_
    // may have moved on by the time it is delivered. A packet without a buffer is queued with an
    // empty payload.
    void EnqueueMessage(const Packets& packets) {
        for (const NetcodeLink::NetcodePacket& packet : packets) {
            std::span<const std::uint8_t> payload;
            if (packet.PacketBuffer) payload = packet.PacketBuffer->data();
            QueuedMessage queued(payload, packet.receivedTick);
            ReceivePacket(queued, queued.length);
            if (lastDataMessageRtt_.HasValue()) queued.rtt = lastDataMessageRtt_;
            messageQueue_.push_back(std::move(queued));
        }
    }

    // Schedules one job for each item and blocks until they have ended. The result keeps the order
    // of the items whichever job finishes first, so delivery can follow arrival.
    template <typename Items, typename Fill>
    std::vector<TDataMessageJob> CreateDataMessageJobs(Items& items, Fill fill) {
        std::vector<TDataMessageJob> jobs;
        // Reserved in full, so that no push_back moves a job that is already scheduled.
        jobs.reserve(items.size());
        std::vector<engine::JobHandle> handles;
        handles.reserve(items.size());
        for (auto& item : items) {
            jobs.push_back(fill(item));
            handles.push_back(engine::JobScheduler::Schedule(jobs.back()));
        }
        // Every job is waited for, also when one failed, so none outlives this call.
        std::exception_ptr failure;
        for (const engine::JobHandle& handle : handles) {
            try {
                handle.Complete();
            } catch (...) {
                // Only the first failure is kept and rethrown. One packet that fails to parse
                // therefore stops the whole batch before any of its messages is delivered.
                if (!failure) failure = std::current_exception();
            }
        }
        if (failure) {
            for (TDataMessageJob& job : jobs) ReturnToPool(job);
            std::rethrow_exception(failure);
        }
        return jobs;
    }

    // Returns the jobs of a batch from `next` on when its delivery ends early.
    struct ReturnUndelivered {
        NetcodeClient& client;
        std::vector<TDataMessageJob>& jobs;
        // Advanced only after a job was returned, so it names the job being delivered. If the
        // third of five deliveries throws, it is 2 and the destructor returns jobs 2, 3 and 4;
        // after a full run it equals the size and nothing is left to do.
        std::size_t next = 0;
        ~ReturnUndelivered() {
            for (; next < jobs.size(); ++next) client.ReturnToPool(jobs[next]);
        }
    };

    void HandleMessages(const Packets& packets, std::int64_t nowTicks, std::int64_t frameTicks) {
        std::vector<TDataMessageJob> jobs = CreateDataMessageJobs(
            packets, [this](const NetcodeLink::NetcodePacket& packet) { return CreateNetcodePacketJobData(packet); });
        // Declared after jobs, so it is destroyed first and still finds the vector.
        ReturnUndelivered rest{*this, jobs};
        for (; rest.next < jobs.size(); ++rest.next) {
            TDataMessageJob& job = jobs[rest.next];
            TDataMessage m = job.Result();
            // Comes before the round-trip time is read, since this packet's acknowledgements may
            // bring a new one.
            ReceivePacket(m, job.Length());
            Opt<double> rtt;
            if (lastDataMessageRtt_.HasValue()) {
                m.rtt = lastDataMessageRtt_;
                // Synchronize works in seconds, so a stored 80 becomes 0.08.
                rtt = lastDataMessageRtt_.value / 1000.0;
            } else {
                m.rtt = {};
            }
            HandleMessage(m, nowTicks, frameTicks, rtt);
            // Returned only after the listeners have run, as the message may still refer to data
            // held by the job.
            ReturnToPool(job);
        }
    }

    void TryProcessMessageQueue(std::int64_t nowTicks, std::int64_t frameTicks) {
        if (messageQueue_.empty()) return;
        // Taken out first: a packet queued while these are delivered waits for the next batch.
        std::deque<QueuedMessage> pending = std::move(messageQueue_);
        // A moved-from deque is valid but its contents are unspecified, so it is emptied
        // explicitly.
        messageQueue_.clear();
        std::vector<TDataMessageJob> jobs = CreateDataMessageJobs(
            pending, [this](QueuedMessage& queued) { return CreateQueuedMessageJobData(queued); });
        ReturnUndelivered rest{*this, jobs};
        for (; rest.next < jobs.size(); ++rest.next) {
            TDataMessageJob& job = jobs[rest.next];
            TDataMessage m = job.Result();
            Opt<double> rtt;
            // This is the value stored on arrival, not the current one. ReceivePacket already ran
            // for these messages in EnqueueMessage and is not called again.
            if (m.rtt.HasValue()) rtt = m.rtt.value / 1000.0;
            HandleMessage(m, nowTicks, frameTicks, rtt);
            ReturnToPool(job);
        }
    }

    void HandleMessage(TDataMessage& m, std::int64_t nowTicks, std::int64_t frameTicks, Opt<double> rtt) {
        // The first message fixes the time origin that CorrectTime needs, so the order matters;
        // the sequence table then receives the corrected time.
        networkTime_.TryInitialize(m.serverTime);
        m.CorrectTime(networkTime_.serverTimeOrigin());
        serverSequenceTime_.TryAddSequenceTime(m.rawSequence, m.time);
        // A message sent before the newest one is still delivered but leaves the clock alone.
        // After 5000, one with 4980 skips this block, while another 5000 enters it.
        if (m.sendTime >= lastMessageReceivedServerTime_) {
            lastMessageReceivedServerTime_ = m.sendTime;
            const double clientTime = engine::Time::timeAsDouble();
            // The send time in seconds plus the packet's age. The age is measured from the current
            // time less the frame's ticks, to match the frame-based clientTime. With sendTime
            // 5000, nowTicks 100,000,000, frameTicks 20,000 and receivedTick 99,900,000, the age
            // is 80,000 ticks and the result 5.008. A packet received later than that point gives
            // a negative age.
            const double serverTime = static_cast<double>(m.sendTime) / 1000.0 +
                                      static_cast<double>(nowTicks - frameTicks - m.receivedTick) / kTicksPerSecond;
            networkTime_.Synchronize(clientTime, serverTime, rtt);
        }
        // Fired last, so listeners already see the clock and the sequence time updated for this
        // message.
        prioritizedMessageEvent_.Fire(m);
    }

    bool debug_;
    const FrameTimer* frameTimer_;
    PrioritizedEvent<TDataMessage> prioritizedMessageEvent_;
    NetworkTime networkTime_;
    // Both byte counters include the overhead per datagram and keep running across reconnects.
    std::int64_t bytesSent_ = 0;
    std::int64_t bytesReceived_ = 0;
    // Stays -1 until the first packet has been handled.
    std::int32_t lastPacketSequence_ = -1;
    std::string serverName_;
    std::int64_t lastReceivedTimeTick_ = 0;
    // The last proxy added, or the owned service when there is none.
    ClientService* clientService_ = nullptr;
    std::unique_ptr<ClientService> realClientService_;
    // Borrowed pointers, innermost proxy first.
    std::vector<ClientServiceProxy*> clientServiceProxies_;
    std::unique_ptr<MessageReliabilityService> messageReliabilityService_;
    std::deque<QueuedMessage> messageQueue_;
    engine::NativeArray<std::uint8_t> dataBuffer_;
    Opt<double> lastDataMessageRtt_;
    ServerSequenceTime serverSequenceTime_;
    std::uint32_t lastMessageReceivedServerTime_ = 0;
    bool isPaused_ = false;
    const engine::netcode::IClock& utcClock_;
    engine::HandlerId connectedId_ = 0;
    engine::HandlerId disconnectedId_ = 0;
    engine::HandlerId messageId_ = 0;
    bool destroyed_ = false;

protected:
    bool WalksCopies() const override { return false; }
};

}  // namespace brenmoor
