/*
 * Files offline pellets in the match grid and binds pellets to their views. The constructor only
 * stores values; Initialize files the pellet and Destroy takes it out, so a pellet is reused by
 * calling them in turn. With a null or destroyed grid reference the grid is left alone and the
 * rest still runs.
 */
#include "simulation/models/PelletModel.h"

#include <utility>

#include "data/descriptions/PelletDescription.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "simulation/grids/Grid2DMaxRadiusReference.h"
#include "simulation/models/EntityViews.h"

namespace brenmoor {

PelletModel::PelletModel(const PelletDescription& description, const glm::vec3& position, std::string templateName,
                         Grid2DMaxRadiusReference* gridReference, bool online)
    : description_(&description),
      position_(position),
      templateName_(std::move(templateName)),
      gridReference_(gridReference),
      online_(online) {}

std::int32_t PelletModel::gridTypeId() const { return Grid2DMaxRadiusObjectType::PELLET; }

float PelletModel::radius() const { return description_->colliderRadius; }

void PelletModel::Initialize(std::uint16_t id, const glm::vec3& position) {
    id_ = id;
    position_ = position;
    // Undoes a SetScale from an earlier use of the same pellet.
    scale_ = glm::vec3(1.0f);
    if (ShouldUseGridReference() && gridReference_ != nullptr && !gridReference_->destroyed())
        gridReference_->GetGrid().Insert(GetGridObject());
    PositionChangedEvent.Invoke();
}

void PelletModel::Destroy() { RemoveFromGrid(); }

void PelletModel::RemoveFromGrid() {
    // online_ has no setter, so this test agrees with the one in Initialize: an online pellet is
    // neither inserted nor removed.
    if (ShouldUseGridReference() && gridReference_ != nullptr && !gridReference_->destroyed())
        gridReference_->GetGrid().Remove(GetGridObject());
}

engine::GameObject* PelletModel::CreateView(engine::Transform* parent, const engine::GameObject& viewTemplate) {
    // Starts from the template's own rotation, where a kill coin's view starts with none.
    engine::GameObject* view =
        engine::Instantiate(viewTemplate, position_, viewTemplate.transform().rotation(), parent);
    if (view == nullptr) return nullptr;
    if (auto* pelletView = view->GetComponent<IPelletView>()) pelletView->SetModel(*this);
    return view;
}

}  // namespace brenmoor
