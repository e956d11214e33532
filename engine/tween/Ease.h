#pragma once
// Easing functions: map a 0..1 progress to an eased 0..1 (overshooting for
// Back and Elastic).

namespace brenmoor::engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Eased value of progress t (clamped to 0..1); 0 at 0 and 1 at 1 for every ease.
float EaseValue(Ease ease, float t);

}  // namespace brenmoor::engine
