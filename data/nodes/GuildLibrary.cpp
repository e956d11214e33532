#include "data/nodes/GuildLibrary.h"
