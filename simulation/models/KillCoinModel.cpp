/*
 * Keeps a kill coin's entry in the match grid in step with its life and hands the coin to the view
 * made for it. Construction runs Initialize, so a new coin is filed at once; a reused one goes
 * through Destroy, then Initialize. The grid calls are skipped when the grid reference is null or
 * already destroyed.
 */
#include "simulation/models/KillCoinModel.h"

#include <glm/gtc/quaternion.hpp>
#include "data/descriptions/PelletDescription.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/models/EntityViews.h"

namespace brenmoor {

KillCoinModel::KillCoinModel(const KillCoinDescription& description, std::uint16_t id, std::uint8_t killerId,
                             const glm::vec3& position, Grid2DMaxRadiusReference* gridReference)
    : description_(&description), gridReference_(gridReference) {
    Initialize(id, killerId, position);
}

std::int32_t KillCoinModel::gridTypeId() const { return Grid2DMaxRadiusObjectType::KILL_COIN; }

float KillCoinModel::radius() const { return description_->colliderRadius; }

void KillCoinModel::Initialize(std::uint16_t id, std::uint8_t killerId, const glm::vec3& position) {
    // Stored before Insert, because gridId and gridPosition read these fields. An entry filed
    // earlier is not removed here.
    id_ = id;
    killerId_ = killerId;
    position_ = position;
    if (gridReference_ != nullptr && !gridReference_->destroyed()) gridReference_->GetGrid().Insert(GetGridObject());
    PositionChangedEvent.Invoke();
}

void KillCoinModel::Destroy() {
    if (gridReference_ != nullptr && !gridReference_->destroyed()) gridReference_->GetGrid().Remove(GetGridObject());
}

engine::GameObject* KillCoinModel::CreateView(engine::Transform* parent, ICollectEffectPool* collectEffectPool,
                                              const engine::GameObject& viewTemplate) {
    engine::GameObject* view = engine::Instantiate(viewTemplate, position_, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), parent);
    if (view == nullptr) return nullptr;
    // A view without an IKillCoinView component is still returned, just not bound to the coin.
    if (auto* coinView = view->GetComponent<IKillCoinView>()) coinView->SetModel(*this, collectEffectPool);
    return view;
}

}  // namespace brenmoor
