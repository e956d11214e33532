// Every description class must be registered before the database reads class names. A class
// registers itself in its header (BRENMOOR_REGISTER); including each header here makes sure
// the registration is linked into every program that uses the database.
#include "data/descriptions/Description.h"
#include "data/descriptions/ExperimentDescription.h"
#include "data/costs/Appointment.h"
#include "data/costs/CardSeasonDescription.h"
#include "data/descriptions/LevelDescription.h"
#include "data/descriptions/PelletDescription.h"
#include "data/descriptions/SnakeDescription.h"
#include "data/items/Costs.h"
#include "data/items/GameItems.h"
#include "data/items/ItemComponents.h"
#include "data/items/ItemDescription.h"
#include "data/items/ItemNodes.h"
#include "data/items/ItemReferences.h"
#include "data/items/BucketRewards.h"
#include "data/items/Bucket.h"
#include "data/items/SnakeSkinItem.h"

namespace brenmoor {

void LinkDescriptionCatalog() {}

}  // namespace brenmoor
