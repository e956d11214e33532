// Every description class must be registered before the database reads class names. A class
// registers itself in its header (BRENMOOR_REGISTER); including each header here makes sure
// the registration is linked into every program that uses the database.
#include "data/descriptions/Description.h"
#include "data/descriptions/ExperimentDescription.h"

namespace brenmoor {

void LinkDescriptionCatalog() {}

}  // namespace brenmoor
