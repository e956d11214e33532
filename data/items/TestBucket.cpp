#include "data/items/TestBucket.h"

#include "data/items/RequirementPlatform.h"
#include "engine/Random.h"

namespace brenmoor {

int TestBucket::GetBucketNumber() {
    int bucket = RequirementPlatform::ReadPrefInt(PrefName::TestBucket, -1);
    if (bucket < 0) {
        bucket = engine::Random::Range(0, 1000);
        RequirementPlatform::WritePrefInt(PrefName::TestBucket, bucket);
    }
    return bucket;
}

}  // namespace brenmoor
