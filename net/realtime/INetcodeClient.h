#pragma once
// The faces of a real-time channel client that the services, the match, the background
// keep-alive and the offline loopback share: INetcodeClient<> is channel-independent,
// INetcodeClient<TDataMessage, TOutgoingDataMessage> adds the channel's messages.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/netcode/Address.h"
#include "net/protocol/Callback.h"
#include "net/protocol/IIncomingDataMessage.h"
#include "net/protocol/IReliableMessage.h"
#include "net/realtime/NetcodeStatus.h"
#include "net/realtime/PrioritizedEvent.h"

namespace brenmoor {

class NetworkTime;

template <typename... Messages>
class INetcodeClient;

template <>
class INetcodeClient<> {
public:
    virtual ~INetcodeClient() = default;

    virtual engine::HandlerId AddPauseListener(std::function<void(bool)> listener) = 0;
    virtual void RemovePauseListener(engine::HandlerId id) = 0;
    virtual std::int32_t connectionId() const = 0;
    virtual std::int64_t bytesSent() const = 0;
    virtual std::int64_t bytesReceived() const = 0;
    virtual std::int32_t lastPacketSequence() const = 0;
    virtual std::int32_t packetLostCount() const = 0;
    virtual bool isPaused() const = 0;
    virtual void isPaused(bool value) = 0;
    virtual std::string serverName() const = 0;
    virtual std::string lastNotDisconnectedStatus() const = 0;
    // UTC, 100-ns ticks.
    virtual std::int64_t lastReceivedTimeTick() const = 0;
    virtual std::optional<engine::netcode::Address> endPoint() const = 0;
    virtual NetcodeLink::NetcodeClientStatus status() const = 0;
    virtual NetworkTime& networkTime() = 0;
    // `connectionToken`: the backend's base64 connect token; the callback runs when the attempt fails.
    virtual void Connect(std::string_view connectionToken, const std::string& serverName,
                         std::function<void()> onConnectionFailedCallback) = 0;
    virtual void Disconnect() = 0;
    virtual void DisconnectWithoutNotifyingServer() = 0;
    virtual bool IsConnected() const = 0;
    virtual void SetTickrate(int rate) = 0;
    virtual void Update() = 0;
    virtual void Tick() = 0;
    // Milliseconds, as the reliability service measures it; empty without a sample.
    virtual std::optional<float> GetRTT() const = 0;
    virtual void QueueReliableMessage(std::shared_ptr<IOutgoingReliableMessage> reliableMessage) = 0;
    virtual void Destroy() = 0;
    virtual std::int32_t GetSequence(std::uint16_t rawSequence) const = 0;
    // Seconds of server time.
    virtual float GetMessageTime(std::uint16_t rawSequence) const = 0;
};

template <typename TDataMessage, typename TOutgoingDataMessage>
class INetcodeClient<TDataMessage, TOutgoingDataMessage> : public virtual INetcodeClient<> {
public:
    using ClientEvent = engine::Event<INetcodeClient<TDataMessage, TOutgoingDataMessage>*>;
    using ClientListener = std::function<void(INetcodeClient<TDataMessage, TOutgoingDataMessage>*)>;
    using MessageListener = Callback<TDataMessage&>;

    virtual engine::HandlerId AddConnectedListener(ClientListener listener) = 0;
    virtual void RemoveConnectedListener(engine::HandlerId id) = 0;
    virtual engine::HandlerId AddDisconnectedListener(ClientListener listener) = 0;
    virtual void RemoveDisconnectedListener(engine::HandlerId id) = 0;
    // At priority 0, after the services' own listeners.
    virtual void AddMessageListener(MessageListener listener) = 0;
    virtual void RemoveMessageListener(const MessageListener& listener) = 0;
    virtual IPrioritizedEvent<TDataMessage>& PrioritizedMessageEvent() = 0;
    // Calls handle for each record of type T in packet order; false (and no call) when there is none.
    // An error raised by handle propagates to the caller.
    template <typename T>
    bool ProcessMessages(TDataMessage& updateStateMessage, const std::function<void(const T&)>& handle) {
        return VisitRecords<T>(updateStateMessage, handle) > 0;
    }
    virtual void SendMessage(TOutgoingDataMessage& message) = 0;

protected:
    // The network client walks the packet's list in place (a record type the channel lacks
    // is an error); the loopback client walks a copy, so records added by a handler wait for
    // the next walk, and takes a missing list for an empty one.
    virtual bool WalksCopies() const = 0;

private:
    template <typename T>
    int VisitRecords(IIncomingDataMessage& message, const std::function<void(const T&)>& handle) {
        if (WalksCopies()) {
            engine::NativeList<T>* list = nullptr;
            try {
                list = &message.GetMessages<T>();
            } catch (const std::invalid_argument&) {
                return 0;
            }
            if (!list->IsCreated() || list->Length() == 0) return 0;
            std::vector<T> copy(list->begin(), list->end());
            for (const T& record : copy) handle(record);
            return static_cast<int>(copy.size());
        }
        engine::NativeList<T>& list = message.GetMessages<T>();
        if (!list.IsCreated()) return 0;
        const int count = list.Length();
        if (count == 0) return 0;
        for (int i = 0; i < count; ++i) handle(list[i]);
        return count;
    }
};

}  // namespace brenmoor
