#include "backend/nodes/ServerResultNode.h"
