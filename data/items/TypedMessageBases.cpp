// Compiled once so that the task and achievement descriptions are registered in every program.
#include "data/items/TypedMessageBases.h"
