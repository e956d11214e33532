/*
 * Listens for snake views being created and, where the player's custom settings ask for it, adds a
 * follower component to the view's object and makes its controls the model's movement controls.
 * From then on the component passes the living snake's head position to those controls on each
 * update.
 */
#include "match/CustomSnakeController.h"

#include "engine/GameObject.h"
#include "presentation/snake/ISnakeViews.h"
#include "presentation/snake/SnakeView.h"
#include "simulation/models/PlayerModel.h"
#include "simulation/snake/SnakeModel.h"

namespace brenmoor {

void FollowTargetControlsComponent::Awake() {
    engine::Transform& self = transform();
    // The target shares the view's parent instead of being its child, so it doesn't move along
    // with the view.
    engine::GameObject* target = engine::GameObject::Create(gameObject().name() + TARGET_SUFFIX, self.parent());
    target->transform().SetPosition(self.position());
    ownTarget_ = target;
    controls.SetTarget(&target->transform());
}

void FollowTargetControlsComponent::Update() {
    if (snakeModel != nullptr && snakeModel->isAlive) controls.SetFollowerPosition(snakeModel->headPosition());
}

void FollowTargetControlsComponent::OnDestroy() {
    // The reference is weak because the target may already have been destroyed elsewhere.
    if (engine::GameObject* target = ownTarget_.Get()) engine::Destroy(target);
    ownTarget_ = engine::WeakRef<engine::GameObject>();
    controls.SetTarget(nullptr);
}

void CustomSnakeController::Initialize(ISnakeViews* snakeManager,
                                       const CustomLevelDescription* customLevelDescription) {
    snakeManager_ = snakeManager;
    customLevelDescription_ = customLevelDescription;
    // Dropping the old subscription first lets a repeated call switch managers, and a null manager
    // simply ends the listening.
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
    // A view announced twice keeps its first follower.
    if (view->gameObject().GetComponent<FollowTargetControlsComponent>() != nullptr) return;
    auto* follow = view->gameObject().AddComponent<FollowTargetControlsComponent>();
    follow->snakeModel = model;
    // Set here so that steering has the real head position before the first Update.
    follow->controls.SetFollowerPosition(model->headPosition());
    model->SetMovementControls(&follow->controls);
}

void CustomSnakeController::OnDestroy() { snakeViewCreated_.Unsubscribe(); }

}  // namespace brenmoor
