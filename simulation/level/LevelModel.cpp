#include "simulation/level/LevelModel.h"

#include "data/descriptions/DescriptionFactory.h"
#include "data/descriptions/LevelDescription.h"

namespace brenmoor {

LevelModel::LevelModel(const LevelDescription& description_)
    : description(&description_), bounds(description_.bounds) {}

}  // namespace brenmoor

namespace brenmoor {
namespace {
// A level description makes its model through this maker.
const bool LevelModelMakerInstalled = [] {
    DescriptionFactory<LevelModel, LevelDescription>::Install(
        [](const LevelDescription& description) { return std::make_unique<LevelModel>(description); });
    return true;
}();
}  // namespace
}  // namespace brenmoor
