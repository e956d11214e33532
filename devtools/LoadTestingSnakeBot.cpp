#include "devtools/LoadTestingSnakeBot.h"

#include "net/realtime/GameClientUtils.h"

namespace brenmoor {

LoadTestingSnakeBot::LoadTestingSnakeBot(std::unique_ptr<IGameClient> client,
                                         RealTimeServiceManager* realTimeServiceManager)
    : Base(std::move(client), realTimeServiceManager, kTickrate, true) {
    StopUpdateClientCoroutine();
}

LoadTestingSnakeBot::LoadTestingSnakeBot(RealTimeServiceManager* realTimeServiceManager, const FrameTimer* frameTimer)
    : LoadTestingSnakeBot(GameClientUtils::Create(true, frameTimer, false, kTickrate, 0), realTimeServiceManager) {}

void LoadTestingSnakeBot::OnGetToken(const TokenResult& result) {
    if (!result.error.empty() || result.token.empty()) {
        ConnectionFailed(Status::None, result.error);
        return;
    }
    ConnectWithoutRegistering(result.token, result.clusterName);
}

bool LoadTestingSnakeBot::TryStartServiceImpl(IncomingGameStateMessage& record) {
    if (client() == nullptr) return false;
    return client()->ProcessMessages<StartCountdownReliableMessage>(
        record, [this](const StartCountdownReliableMessage& message) { CountdownEvent.Invoke(message); });
}

void LoadTestingSnakeBot::TryUpdateClientImpl(IGameClient& client, float time) { client.SendPlayerMoves({}, time); }

}  // namespace brenmoor
