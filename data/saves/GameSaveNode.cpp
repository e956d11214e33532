// Compiled once so that the save tree's classes are registered in every program.
#include "data/saves/GameSaveNode.h"
