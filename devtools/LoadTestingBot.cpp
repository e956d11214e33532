#include "devtools/LoadTestingBot.h"

namespace brenmoor {

LoadTestingBot::LoadTestingBot(std::unique_ptr<LoadTestingSnakeBot> bot, const TimeInfo* timeInfo)
    : snakeBot_(std::move(bot)),
      aiTask_(std::make_shared<LoadTestingSnakeBotAITask>(snakeBot_.get())),
      aiJob_(aiTask_),
      updateTask_(std::make_shared<LoadTestingSnakeBotUpdateTask>(snakeBot_.get(), timeInfo)),
      updateJob_(updateTask_) {}

LoadTestingBot::~LoadTestingBot() {
    aiJob_.Dispose();
    updateJob_.Dispose();
}

void LoadTestingBot::Destroy() { Destroy(true); }

void LoadTestingBot::Destroy(bool disconnectGracefully) {
    aiJob_.Dispose();
    updateJob_.Dispose();
    if (snakeBot_) snakeBot_->Destroy(disconnectGracefully);
}

}  // namespace brenmoor
