#pragma once
// A yield step that reports how far a routine has come.
#include <string>

namespace brenmoor {

struct YieldProgress {
    float progress = 0.0f;
    std::string info;
    YieldProgress() = default;
    YieldProgress(float p, std::string i) : progress(p), info(std::move(i)) {}
};

}  // namespace brenmoor
