#pragma once
// The bot profiles' cache lives with the other Facebook profile caches.
#include "social/facebook/FacebookUserCaches.h"
