// The record has no behaviour beyond its header; this file compiles its registration.
#include "services/ads/FakeAdProviderDescription.h"
