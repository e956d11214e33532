#include "backend/nodes/UserResultNode.h"
