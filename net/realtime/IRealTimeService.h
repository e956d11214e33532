#pragma once
// The channel-independent face of a real-time service that the service manager, menus and
// game actions hold, and the face of a service that lives for the whole run.
#include <functional>
#include <optional>

#include "engine/Event.h"

namespace brenmoor {

class IRealTimeService {
public:
    virtual ~IRealTimeService() = default;

    virtual engine::HandlerId AddConnectedListener(std::function<void()> listener) = 0;
    virtual void RemoveConnectedListener(engine::HandlerId id) = 0;
    virtual engine::HandlerId AddDisconnectedListener(std::function<void()> listener) = 0;
    virtual void RemoveDisconnectedListener(engine::HandlerId id) = 0;
    virtual engine::HandlerId AddDestroyedListener(std::function<void(IRealTimeService*)> listener) = 0;
    virtual void RemoveDestroyedListener(engine::HandlerId id) = 0;
    virtual bool keepAliveExtended() const = 0;
    virtual void keepAliveExtended(bool value) = 0;
    // Milliseconds; empty without a client or a sample.
    virtual std::optional<float> rtt() const = 0;
    virtual void StartSendKeepAliveMessages() = 0;
    virtual void StopSendKeepAliveMessages() = 0;
    virtual void Disconnect() = 0;
    virtual void Destroy() = 0;
};

class IPersistentRealTimeService : public virtual IRealTimeService {
public:
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
};

}  // namespace brenmoor
