// The records are plain data; this file is where their registration is compiled.
#include "data/descriptions/PowerUpDescriptions.h"
