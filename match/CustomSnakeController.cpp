#include "match/CustomSnakeController.h"

#include "engine/GameObject.h"
#include "presentation/snake/ISnakeViews.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

void CustomSnakeController::Initialize(ISnakeViews* snakeManager,
                                       const CustomLevelDescription* customLevelDescription) {
    snakeManager_ = snakeManager;
    customLevelDescription_ = customLevelDescription;
    snakeViewCreated_.Unsubscribe();
    if (snakeManager_ != nullptr)
        snakeViewCreated_ =
            snakeManager_->SnakeViewCreatedEvent().Subscribe([this](SnakeView* view) { OnSnakeViewCreated(view); });
}

void CustomSnakeController::OnSnakeViewCreated(SnakeView* view) {
    if (view == nullptr || view->model() == nullptr) return;
    SnakeModel* model = view->model();
    const PlayerModel* player = model->playerModel;
    if (player == nullptr || !player->customSnakeSettings || !player->customSnakeSettings->useTargetFollowMovement)
        return;
    if (view->gameObject().GetComponent<FollowTargetControlsComponent>() != nullptr) return;
    auto* follow = view->gameObject().AddComponent<FollowTargetControlsComponent>();
    follow->controls.SetFollower(view->head() != nullptr ? view->head() : &view->transform());
    model->SetMovementControls(&follow->controls);
}

void CustomSnakeController::OnDestroy() { snakeViewCreated_.Unsubscribe(); }

}  // namespace brenmoor
