#include "data/items/VideoAdDescriptions.h"

#include <algorithm>

namespace brenmoor {

bool AdProviderDescription::Supports(RuntimePlatform platform) const {
    return std::find(platforms.begin(), platforms.end(), platform) != platforms.end();
}

}  // namespace brenmoor
