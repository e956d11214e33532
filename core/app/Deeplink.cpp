#include "core/app/Deeplink.h"

#include "core/utils/AndroidUtils.h"

namespace brenmoor {

bool Deeplink::TryOpen() const {
    if (!IsValid()) return false;
    ApplicationUtils::OpenDeeplinkWithFallback(androidDeeplink, fallbackLink);
    return true;
}

}  // namespace brenmoor
