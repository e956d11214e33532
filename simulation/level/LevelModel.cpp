#include "simulation/level/LevelModel.h"

#include "data/descriptions/LevelDescription.h"

namespace brenmoor {

LevelModel::LevelModel(const LevelDescription& description_) : description(&description_), bounds(description_.bounds) {}

}  // namespace brenmoor
