// The records are plain data; this file is where their registrations are compiled.
#include "data/descriptions/GuildDescription.h"
