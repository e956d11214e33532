// The makers through which the pellet and kill-coin descriptions build their models.
#include "data/descriptions/DescriptionFactory.h"
#include "data/descriptions/PelletDescription.h"
#include "simulation/models/KillCoinModel.h"
#include "simulation/models/PelletModel.h"

namespace brenmoor {
namespace {

// The constant exists for its initialiser, which installs the maker during static initialisation;
// the value itself carries nothing. The template arguments are part of the factory's type, so code
// that makes a pellet must name the same list, or it uses another factory type that this call does
// not fill.
const bool PelletModelMakerInstalled = [] {
    DescriptionFactory<PelletModel, PelletDescription, const glm::vec3&, const std::string&, Grid2DMaxRadiusReference*,
                       bool>::Install([](const PelletDescription& description, const glm::vec3& position,
                                         const std::string& prefabName, Grid2DMaxRadiusReference* gridReference,
                                         bool online) {
        // The grid reference is passed on unchecked, so a null one reaches the model's
        // constructor.
        return std::make_unique<PelletModel>(description, position, prefabName, gridReference, online);
    });
    return true;
}();

// Installed in the same way, but this list carries the coin's id and its killer's id, and has no
// prefab name or online flag.
const bool KillCoinModelMakerInstalled = [] {
    DescriptionFactory<KillCoinModel, KillCoinDescription, uint16_t, uint8_t, const glm::vec3&,
                       Grid2DMaxRadiusReference*>::Install([](const KillCoinDescription& description, uint16_t id,
                                                              uint8_t killerId, const glm::vec3& position,
                                                              Grid2DMaxRadiusReference* gridReference) {
        return std::make_unique<KillCoinModel>(description, id, killerId, position, gridReference);
    });
    return true;
}();

}  // namespace
}  // namespace brenmoor
