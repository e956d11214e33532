/*
 * Keeps a score record per snake id and settles which rank the local player's entry shows.
 * Initialize fills the records from the snakes already present, then follows the snake manager's
 * created and destroyed events, while state messages reach OnMessage and set playerRank_. The
 * scores list holds raw pointers to records that owned_ keeps alive, so the two must change
 * together. HandleLocalPlayerEntry joins both paths, taking the record from scores and the rank
 * from the messages.
 */
#include "match/modes/EndlessLeaderboardPanel.h"

#include <algorithm>

#include "data/descriptions/GameModeDescription.h"
#include "data/descriptions/SnakeDescription.h"
#include "match/controller/SnakeManager.h"
#include "net/protocol/IncomingGameStateMessage.h"
#include "net/realtime/IGameClient.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

// The pellet count is read from the model at each call, so the score follows the snake's growth
// without being stored.
float EndlessModeScore::GetScore() const {
    return snakeModel != nullptr ? static_cast<float>(SnakeDescription::GetEndlessScore(snakeModel->pelletCount()))
                                 : 0.0f;
}

EndlessLeaderboardPanel::EndlessLeaderboardPanel() {
    messageListener_ = Callback<IncomingGameStateMessage&>::Bind(this, &EndlessLeaderboardPanel::OnMessage);
}

void EndlessLeaderboardPanel::Initialize(PlayerManager* playerManager, SnakeManager* snakeManager,
                                         const EndlessModeDescription* description, IGameClient* client) {
    // Must run before client_ is replaced, so that the listener comes off the client it was added
    // to.
    RemoveSubscriptions();
    BaseLeaderboardPanel::Initialize(playerManager);
    snakeManager_ = snakeManager;
    description_ = description;
    client_ = client;
    scores.clear();
    owned_.clear();
    if (client_ != nullptr) {
        client_->AddMessageListener(messageListener_);
        listening_ = true;
    }
    if (snakeManager == nullptr) return;
    // The subscriptions below report only later snakes, so those already present are added here.
    for (SnakeView* view : snakeManager->GetSnakes()) AddSnake(view);
    subscriptions_.push_back(snakeManager->SnakeCreatedEvent.Subscribe([this](SnakeView* v) { AddSnake(v); }));
    subscriptions_.push_back(snakeManager->SnakeDestroyedEvent.Subscribe([this](SnakeView* v) { RemoveSnake(v); }));
}

int EndlessLeaderboardPanel::maxEntries() const {
    return description_ != nullptr ? std::max(0, description_->updateStateMessageScoreCount) : 0;
}

int EndlessLeaderboardPanel::LocalSnakeId() const {
    SnakeManager* snakes = snakeManager_.Get();
    return snakes != nullptr ? snakes->localPlayerSnakeId() : -1;
}

void EndlessLeaderboardPanel::AddSnake(SnakeView* view) {
    if (view == nullptr || view->model() == nullptr) return;
    const int id = view->model()->id();
    // One record per snake id: a second view with a known id adds nothing.
    for (const LeaderboardScore* score : scores)
        if (score->snakeId == id) return;
    owned_.push_back(std::make_unique<EndlessModeScore>(view->model()->playerModel, view->model(), id));
    scores.push_back(owned_.back().get());
}

void EndlessLeaderboardPanel::RemoveSnake(SnakeView* view) {
    if (view == nullptr || view->model() == nullptr) return;
    const int id = view->model()->id();
    // The pointers go before the records they point to, as this test reads snakeId through them.
    std::erase_if(scores, [id](const LeaderboardScore* score) { return score->snakeId == id; });
    std::erase_if(owned_, [id](const std::unique_ptr<EndlessModeScore>& score) { return score->snakeId == id; });
}

void EndlessLeaderboardPanel::OnMessage(IncomingGameStateMessage& message) {
    if (client_ == nullptr) return;
    const int sequence = client_->GetSequence(message.rawSequence);
    // An equal sequence is still read; only a lower one is dropped.
    if (sequence < lastMessageSequence_) return;
    lastMessageSequence_ = sequence;
    int rank = message.playerStateCollection.playerRank;
    if (rank == 0) {
        // No rank from the server: last.
        SnakeManager* snakes = snakeManager_.Get();
        rank = snakes != nullptr ? static_cast<int>(snakes->GetSnakes().size()) : 0;
        // A local snake that is absent from the list counts as one more: 7 snakes with it among
        // them give rank 7, 7 others without it give 8.
        if (snakes == nullptr || snakes->localPlayerSnake() == nullptr) ++rank;
    }
    playerRank_ = rank;
}

void EndlessLeaderboardPanel::HandleLocalPlayerEntry(int localSnakeId) {
    const int index = LocalScoreIndex(localSnakeId);
    if (index < 0) {
        if (playerEntry() != nullptr) playerEntry()->Hide();
        return;
    }
    // Until the server's first rank arrives, the local order stands in.
    const int rank = playerRank_ > 0 ? playerRank_ : index + 1;
    ShowPlayerEntry(*scores[static_cast<std::size_t>(index)], rank, rank - 1);
}

void EndlessLeaderboardPanel::RemoveSubscriptions() {
    subscriptions_.clear();
    // The listening_ flag makes a repeated call harmless.
    if (client_ != nullptr && listening_) client_->RemoveMessageListener(messageListener_);
    listening_ = false;
}

}  // namespace brenmoor
