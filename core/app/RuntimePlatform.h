#pragma once
// The platform the client runs on, numbered as configuration records store it (a list of
// platforms a provider supports, for example). This client is the Android build.
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class RuntimePlatform : int { IPhone = 8, Android = 11 };
BRENMOOR_ENUM(RuntimePlatform, IPhone, Android)

inline constexpr RuntimePlatform CurrentRuntimePlatform = RuntimePlatform::Android;

}  // namespace brenmoor
