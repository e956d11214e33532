#pragma once
// The messenger service as its users see it: payload listeners by payload class, removal
// listeners, the reconnection notice, and sending reliable messages of their own.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Event.h"
#include "net/protocol/IReliableMessage.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/protocol/MessengerTypedEvent.h"
#include "net/realtime/IRealTimeService.h"

namespace brenmoor {

class IMessenger : public virtual IPersistentRealTimeService {
public:
    using RemoveListener = std::function<void(const RemoveMessengerMessageReliableMessage&, std::int32_t)>;

    virtual MessengerTypedEvent<AddMessengerMessageReliableMessage>& GetPayloadReceivedEvent() = 0;
    virtual engine::HandlerId AddRemoveMessageReceivedListener(RemoveListener listener) = 0;
    virtual void RemoveRemoveMessageReceivedListener(engine::HandlerId id) = 0;
    virtual engine::HandlerId AddReconnectingListener(std::function<void()> listener) = 0;
    virtual void RemoveReconnectingListener(engine::HandlerId id) = 0;
    virtual bool IsMessengerConnected() const = 0;
    virtual float GetMessengerClientTime(float serverTime) const = 0;
    virtual void Send(std::shared_ptr<IOutgoingReliableMessage> reliableMessage) = 0;
    virtual void SetMessengerTickrate(int rate) = 0;
};

}  // namespace brenmoor
