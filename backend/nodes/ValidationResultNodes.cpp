#include "backend/nodes/ValidationResultNodes.h"
