// The records have no behaviour beyond their header; this file compiles their registration.
#include "data/items/MatchItems.h"
