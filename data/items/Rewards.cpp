// Compiled once so that the reward descriptions are registered in every program.
#include "data/items/Rewards.h"
