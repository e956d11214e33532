#pragma once
// One simulated player of the load tests: a match-channel service at 30 ticks a second whose
// bot manager drives the client itself (the update routine is stopped at once). It connects
// outside the service manager, so backgrounding the application does not touch it.
#include <memory>

#include "engine/Event.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/protocol/OutgoingGameStateMessage.h"
#include "net/realtime/IGameClient.h"
#include "net/realtime/RealTimeService.h"

namespace brenmoor {

class FrameTimer;

class LoadTestingSnakeBot final
    : public RealTimeService<IGameClient, IncomingGameStateMessage, OutgoingGameStateMessage> {
public:
    using Base = RealTimeService<IGameClient, IncomingGameStateMessage, OutgoingGameStateMessage>;
    static constexpr int kTickrate = 30;

    LoadTestingSnakeBot(std::unique_ptr<IGameClient> client, RealTimeServiceManager* realTimeServiceManager);
    // The network game client at 30 ticks a second.
    LoadTestingSnakeBot(RealTimeServiceManager* realTimeServiceManager, const FrameTimer* frameTimer);

    // Raised with every start-countdown message; the first one starts the bot.
    engine::Event<const StartCountdownReliableMessage&> CountdownEvent;

    using Base::OnGetToken;
    void OnGetToken(const TokenResult& result) override;

protected:
    bool TryStartServiceImpl(IncomingGameStateMessage& record) override;
    void TryUpdateClientImpl(IGameClient& client, float time) override;
};

}  // namespace brenmoor
