#include "data/nodes/GuildResultInterfaces.h"
