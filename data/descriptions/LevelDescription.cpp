// Compiled once so that the level description classes are registered in every program.
#include "data/descriptions/LevelDescription.h"
