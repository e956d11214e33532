// The makers through which the bot descriptions build their steering models.
#include "data/descriptions/DescriptionFactory.h"
#include "data/descriptions/PelletDescription.h"
#include "simulation/bots/SnakeBotModel.h"
#include "simulation/critters/PowerUpBotModel.h"

namespace brenmoor {
namespace {

// Initializing this constant runs the lambda, so the maker is installed as part of static
// initialization; the bool only gives the call something to initialize.
const bool SnakeBotModelMakerInstalled = [] {
    DescriptionFactory<SnakeBotModel, SnakeBotDescription>::Install(
        [](const SnakeBotDescription& description) { return std::make_unique<SnakeBotModel>(description); });
    return true;
}();

// The same for the power-up bots; each call makes a new model, owned by the caller.
const bool PowerUpBotModelMakerInstalled = [] {
    DescriptionFactory<PowerUpBotModel, PowerUpBotDescription>::Install(
        [](const PowerUpBotDescription& description) { return std::make_unique<PowerUpBotModel>(description); });
    return true;
}();

}  // namespace
}  // namespace brenmoor
