#pragma once

namespace brenmoor {

// The device's A/B test bucket, 0 to 999, drawn once and kept in the preferences.
class TestBucket {
public:
    static int GetBucketNumber();
};

}  // namespace brenmoor
