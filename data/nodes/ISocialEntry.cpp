#include "data/nodes/ISocialEntry.h"
