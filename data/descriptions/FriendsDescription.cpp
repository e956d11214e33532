// The record is plain data; this file is where its registration is compiled.
#include "data/descriptions/FriendsDescription.h"
