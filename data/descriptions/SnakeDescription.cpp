// Compiled once so that the snake description is registered in every program.
#include "data/descriptions/SnakeDescription.h"
